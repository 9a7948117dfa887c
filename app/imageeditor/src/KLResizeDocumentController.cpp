/*
 * Builds and runs the resize sheet, which offers three ways to give a size: linked width and
 * height, a percentage, or free width and height. The constructor builds the widgets once, and
 * displaying the sheet stores a completion handler and resets the fields from the document. Edits
 * keep the linked fields and the Resize button in step. On Resize the fields are turned into a
 * size, checked, and handed to resizeWithNewSize(), and finishWithSize() then delivers it to the
 * stored handler. The group of fields can also be moved into another view and read there without
 * the sheet.
 */
#include "app/imageeditor/KLResizeDocumentController.h"

#include "KLCanvasCommandSupport.h"

#include "app/imageeditor/KLDimensionFormatter.h"

#include "shared/appservices/KLAlertPresenter.h"
#include "shared/appservices/KLAppInfo.h"
#include "shared/capturedocuments/KLImageDocument.h"
#include "shared/values/KLPercentageFormatter.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {
// How far past the original picture a size may go.
constexpr double kMaximumScale = 8.0;

// Text that is empty or does not parse gives 0, which the later checks for a size of at least 1
// turn away.
float fieldValue(const QString &text)
{
    return text.trimmed().toFloat();
}

// Rounds half away from zero, in single precision.
double rounded(float value)
{
    return double(std::round(value));
}

// QLineEdit hands out its validator as const, hence the cast. The result is null for a validator
// of another type and callers use it unchecked, so the fields must keep the validators they were
// built with.
template<typename Formatter>
Formatter *formatterOf(QLineEdit *field)
{
    return qobject_cast<Formatter *>(const_cast<QValidator *>(field->validator()));
}
} // namespace

KLResizeDocumentController::KLResizeDocumentController(std::shared_ptr<KLImageDocument> document)
    : mInputDocument(std::move(document))
{
    loadInterface();
}

KLResizeDocumentController::~KLResizeDocumentController()
{
    // Once moved into another view, the group is no longer a child of the sheet and needs its own
    // delete. If it was never moved, this pointer is null and the sheet deletes the group as its
    // child.
    delete mMovedDimensionsView;
    delete mResizeDocumentWindow;
}

void KLResizeDocumentController::loadInterface()
{
    auto *sheet = new QDialog;
    mResizeDocumentWindow = sheet;
    sheet->setWindowModality(Qt::WindowModal);
    auto *layout = new QVBoxLayout(sheet);
    mDescriptionTextField = new QLabel(sheet);
    mDescriptionTextField->setWordWrap(true);
    layout->addWidget(mDescriptionTextField);

    mDimensionsView = new QGroupBox(sheet);
    auto *dimensions = new QVBoxLayout(mDimensionsView);
    mImageDimensionsPopUp = new QComboBox(mDimensionsView);
    mImageDimensionsPopUp->addItem(QDialog::tr("Proportional"), int(kProportional));
    mImageDimensionsPopUp->addItem(QDialog::tr("Percentage"), int(kPercentage));
    mImageDimensionsPopUp->addItem(QDialog::tr("Custom"), int(kCustom));
    dimensions->addWidget(mImageDimensionsPopUp);
    // Pages must be added in the order of the mode values, since a mode's value is also used as
    // the page index.
    mTabView = new QStackedWidget(mDimensionsView);
    dimensions->addWidget(mTabView);

    auto *proportional = new QWidget(mTabView);
    auto *proportionalForm = new QFormLayout(proportional);
    mConstrainProportionsWidthTextField = addDimensionField(*proportional);
    mConstrainProportionsHeightTextField = addDimensionField(*proportional);
    // The chain between the linked fields.
    mLinkImage = new QLabel(QStringLiteral("\u26D3"), proportional);
    proportionalForm->addRow(QDialog::tr("Width"), mConstrainProportionsWidthTextField);
    proportionalForm->addRow(QString(), mLinkImage);
    proportionalForm->addRow(QDialog::tr("Height"), mConstrainProportionsHeightTextField);
    mTabView->addWidget(proportional);

    auto *percentage = new QWidget(mTabView);
    auto *percentageForm = new QFormLayout(percentage);
    mPercentageTextField = new QLineEdit(percentage);
    mPercentageTextField->setValidator(new KLPercentageFormatter(mPercentageTextField));
    // textEdited fires for typing but not for setText(), so filling the partner field from
    // controlTextDidChange() does not call it again.
    QObject::connect(mPercentageTextField, &QLineEdit::textEdited, mPercentageTextField,
                     [this] { controlTextDidChange(mPercentageTextField); });
    percentageForm->addRow(QDialog::tr("Percentage"), mPercentageTextField);
    mTabView->addWidget(percentage);

    auto *custom = new QWidget(mTabView);
    auto *customForm = new QFormLayout(custom);
    mCustomWidthTextField = addDimensionField(*custom);
    mCustomHeightTextField = addDimensionField(*custom);
    customForm->addRow(QDialog::tr("Width"), mCustomWidthTextField);
    customForm->addRow(QDialog::tr("Height"), mCustomHeightTextField);
    mTabView->addWidget(custom);
    layout->addWidget(mDimensionsView);

    auto *buttons = new QDialogButtonBox(sheet);
    mResizeButton = buttons->addButton(QDialog::tr("Resize"), QDialogButtonBox::AcceptRole);
    mResizeButton->setObjectName(QStringLiteral("mResizeButton"));
    QPushButton *cancelButton = buttons->addButton(QDialogButtonBox::Cancel);
    layout->addWidget(buttons);
    QObject::connect(mResizeButton, &QPushButton::clicked, sheet, [this] { resizeDocument(); });
    QObject::connect(cancelButton, &QPushButton::clicked, sheet, [this] { cancel(); });
    // Escape and closing the window cancel as the button does.
    QObject::connect(sheet, &QDialog::rejected, sheet, [this] { mCompletionHandler = nullptr; });
    // activated is sent for the user's choices alone, so the setCurrentIndex() inside
    // selectImageDimensions() does not start it over.
    QObject::connect(mImageDimensionsPopUp, &QComboBox::activated, mImageDimensionsPopUp,
                     [this](int index) { selectImageDimensions(mImageDimensionsPopUp->itemData(index).toInt()); });
    mImageDimensionsPopUp->setCurrentIndex(0);
    mTabView->setCurrentIndex(0);
    mAspectRatio = 0;
}

QLineEdit *KLResizeDocumentController::addDimensionField(QWidget &parent)
{
    auto *field = new QLineEdit(&parent);
    field->setValidator(new KLDimensionFormatter(field));
    QObject::connect(field, &QLineEdit::textEdited, field, [this, field] { controlTextDidChange(field); });
    return field;
}

// Returns while the sheet is still open, and the result comes through the handler. The description
// is fetched here and not in loadInterface(), because that runs from the base constructor, where a
// subclass's text cannot be reached yet.
void KLResizeDocumentController::displayResizeDocumentSheetForWindow(QWidget *window,
                                                                     std::function<void(QSizeF)> completionHandler)
{
    mCompletionHandler = std::move(completionHandler);
    mResizeDocumentWindow->setObjectName(nibName());
    mDescriptionTextField->setText(descriptionText());
    mResizeDocumentWindow->setParent(window, mResizeDocumentWindow->windowFlags() | Qt::Sheet);
    doInitialSettings();
    mResizeDocumentWindow->open();
}

QSizeF KLResizeDocumentController::documentSize() const
{
    return mInputDocument ? mInputDocument->documentSize() : QSizeF();
}

// The document is told to update its original size before it is read, so the limits rest on the
// current value.
QSizeF KLResizeDocumentController::refreshedOriginalSize() const
{
    if (!mInputDocument)
        return QSizeF();
    mInputDocument->updateOriginalImageSize();
    return mInputDocument->originalImageSize();
}

int KLResizeDocumentController::mode() const
{
    return mImageDimensionsPopUp->currentData().toInt();
}

// The limits follow the original picture, not the present document size, so repeated resizes
// cannot creep past them. An original width of 640.5 is cut to 640 and allows up to 5120.
void KLResizeDocumentController::setFieldMaxima(QLineEdit *width, QLineEdit *height, const QSizeF &original)
{
    formatterOf<KLDimensionFormatter>(width)->setMaximumNumber(qint64(kMaximumScale * std::trunc(original.width())));
    formatterOf<KLDimensionFormatter>(height)->setMaximumNumber(qint64(kMaximumScale * std::trunc(original.height())));
}

void KLResizeDocumentController::showDocumentSize(QLineEdit *width, QLineEdit *height, const QSizeF &size)
{
    const KLDimensionFormatter *formatter = formatterOf<KLDimensionFormatter>(width);
    width->setText(formatter->stringForObjectValue(size.width()));
    height->setText(formatter->stringForObjectValue(size.height()));
}

// Puts the controls back to the linked mode whatever was used last. The fields and the ratio come
// from the present document size, the limits from the original picture.
void KLResizeDocumentController::doInitialSettings()
{
    mDimensionsView->show();
    mImageDimensionsPopUp->setCurrentIndex(mImageDimensionsPopUp->findData(int(kProportional)));
    mTabView->setCurrentIndex(kProportional);
    const QSizeF size = documentSize();
    setFieldMaxima(mConstrainProportionsWidthTextField, mConstrainProportionsHeightTextField, refreshedOriginalSize());
    showDocumentSize(mConstrainProportionsWidthTextField, mConstrainProportionsHeightTextField, size);
    mResizeButton->setEnabled(true);
    mLinkImage->show();
    // A ratio of 0 marks a document without height, and controlTextDidChange() tests for it before
    // dividing.
    mAspectRatio = size.height() > 0 ? size.width() / size.height() : 0.0;
}

// Switching modes discards what was typed: the chosen page starts again from the document's size,
// or from 100 percent, which is why Resize can be enabled at once.
void KLResizeDocumentController::selectImageDimensions(int tag)
{
    mImageDimensionsPopUp->setCurrentIndex(mImageDimensionsPopUp->findData(tag));
    if (tag >= 0 && tag < mTabView->count())
        mTabView->setCurrentIndex(tag);
    mResizeButton->setEnabled(true);
    const QSizeF size = documentSize();
    const QSizeF original = refreshedOriginalSize();
    switch (tag) {
    case kProportional:
        setFieldMaxima(mConstrainProportionsWidthTextField, mConstrainProportionsHeightTextField, original);
        showDocumentSize(mConstrainProportionsWidthTextField, mConstrainProportionsHeightTextField, size);
        mAspectRatio = size.height() > 0 ? size.width() / size.height() : 0.0;
        mLinkImage->show();
        break;
    case kPercentage: {
        mLinkImage->hide();
        // Converts the pixel limit into a percentage of the present size, with the tighter side
        // deciding. For an original of 200 by 100 and a document of 400 by 400, the scales are 4
        // and 2, so the limit is 200 percent, which makes the height 800, eight times the
        // original.
        const double widthScale = size.width() > 0 ? kMaximumScale * original.width() / size.width() : 0.0;
        const double heightScale = size.height() > 0 ? kMaximumScale * original.height() / size.height() : 0.0;
        formatterOf<KLPercentageFormatter>(mPercentageTextField)
            ->setMaximumNumber(qint64(std::trunc(100 * std::min(heightScale, widthScale))));
        mPercentageTextField->setText(QStringLiteral("100"));
        break;
    }
    case kCustom:
        setFieldMaxima(mCustomWidthTextField, mCustomHeightTextField, original);
        mLinkImage->hide();
        showDocumentSize(mCustomWidthTextField, mCustomHeightTextField, size);
        break;
    default:
        break;
    }
}

// isHidden() reports the label's own state, so the answer also holds while the sheet is not on
// screen.
bool KLResizeDocumentController::isLinkImageShown() const
{
    return !mLinkImage->isHidden();
}

// Typing in one linked field rewrites the other. With a ratio of 1.5, a width of 300 gives a
// height of 200, and a height of 200 gives a width of 300. An emptied field leaves its partner as
// it was and disables Resize.
void KLResizeDocumentController::controlTextDidChange(QLineEdit *field)
{
    const KLDimensionFormatter *formatter = formatterOf<KLDimensionFormatter>(mConstrainProportionsWidthTextField);
    if (field == mConstrainProportionsWidthTextField && !field->text().isEmpty() && mAspectRatio > 0)
        mConstrainProportionsHeightTextField->setText(
            formatter->stringForObjectValue(fieldValue(field->text()) / mAspectRatio));
    else if (field == mConstrainProportionsHeightTextField && !field->text().isEmpty())
        mConstrainProportionsWidthTextField->setText(
            formatter->stringForObjectValue(fieldValue(field->text()) * mAspectRatio));
    validateResizeButtonForTextfield(field);
}

void KLResizeDocumentController::validateResizeButtonForTextfield(const QLineEdit *field)
{
    // Free fields do not fill each other, so both must hold text. In the other modes the edited
    // field is enough.
    if (mode() == kCustom)
        mResizeButton->setEnabled(!mCustomWidthTextField->text().isEmpty() && !mCustomHeightTextField->text().isEmpty());
    else
        mResizeButton->setEnabled(!field->text().isEmpty());
}

// The mode decides which texts count, and an unknown mode gives an empty size that later checks
// refuse. Linked sizes are rounded to whole numbers, while free ones are taken as typed.
QSizeF KLResizeDocumentController::newSizeForMode(int mode, const QString &width, const QString &height,
                                                  const QString &percentage, const QSizeF &documentSize)
{
    switch (mode) {
    case kProportional:
        return QSizeF(rounded(fieldValue(width)), rounded(fieldValue(height)));
    case kPercentage: {
        // The fraction of a percentage is dropped before scaling: 33.9 on a width of 250 counts as
        // 33, giving 82.5, which rounds to 83.
        const float whole = std::trunc(fieldValue(percentage));
        return QSizeF(rounded(float(whole * documentSize.width() / 100)), rounded(float(whole * documentSize.height() / 100)));
    }
    case kCustom:
        return QSizeF(fieldValue(width), fieldValue(height));
    default:
        return QSizeF(0, 0);
    }
}

void KLResizeDocumentController::displayResizeOptionsForView(QWidget *view)
{
    if (!view || !view->layout())
        return;
    // The group is initialised and reparented on the first call alone, so showing it again keeps
    // the user's entries.
    if (!mMovedDimensionsView) {
        doInitialSettings();
        view->layout()->addWidget(mDimensionsView);
        mMovedDimensionsView = mDimensionsView;
    }
    mDimensionsView->show();
}

void KLResizeDocumentController::hideDimensionsView(bool hide)
{
    mDimensionsView->setVisible(!hide);
}

bool KLResizeDocumentController::isDimensionViewDisplayed() const
{
    return mMovedDimensionsView && !mDimensionsView->isHidden();
}

// Outside the free mode the linked fields are passed along, and newSizeForMode() ignores them when
// it works from the percentage.
QSizeF KLResizeDocumentController::chosenSize() const
{
    const bool custom = mode() == kCustom;
    return newSizeForMode(mode(), (custom ? mCustomWidthTextField : mConstrainProportionsWidthTextField)->text(),
                          (custom ? mCustomHeightTextField : mConstrainProportionsHeightTextField)->text(),
                          mPercentageTextField->text(), documentSize());
}

bool KLResizeDocumentController::didUserUpdateSize() const
{
    const QSizeF size = chosenSize();
    return size.width() >= 1 && size.height() >= 1 && size != documentSize();
}

void KLResizeDocumentController::resizeDocument()
{
    // Closing with Accepted does not emit rejected, so the handler survives for finishWithSize().
    // The fields stay readable after the sheet has closed.
    mResizeDocumentWindow->done(QDialog::Accepted);
    const QSizeF size = chosenSize();
    if (size.width() < 1 || size.height() < 1) {
        mCompletionHandler = nullptr;
        KLAlertPresenter::show({ imageEditorString(QStringLiteral("Resize_Error_Title")),
                                 imageEditorString(QStringLiteral("Resize_Error_Msg")).arg(KLAppInfo::appName()),
                                 imageEditorString(QStringLiteral("OK")),
                                 {},
                                 {},
                                 true });
        return;
    }
    // An unchanged size ends quietly: nothing is resized, and the handler is dropped without being
    // called.
    if (size == documentSize()) {
        mCompletionHandler = nullptr;
        return;
    }
    resizeWithNewSize(size);
}

void KLResizeDocumentController::cancel()
{
    mResizeDocumentWindow->done(QDialog::Rejected);
}

void KLResizeDocumentController::finishWithSize(const QSizeF &size)
{
    // The handler is taken out before it is called, so it runs at most once per display, and a
    // completion that opens the sheet again can store a new one.
    if (const std::function<void(QSizeF)> completion = std::exchange(mCompletionHandler, nullptr))
        completion(size);
}
