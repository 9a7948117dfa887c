/*
 * Asks for the name and pixel size of a blank canvas in a window-modal sheet and has the engine
 * create the document. The fields start with a free choice of name and the main screen's size.
 * When the sheet ends, the completion runs first; on OK the texts are then checked, and either the
 * document is made or an alert shows.
 */
#include "app/imageeditor/KLEmptyCanvasAction.h"

#include "KLCanvasCommandSupport.h"

#include "shared/appservices/KLAlertPresenter.h"
#include "shared/capturedocuments/KLEngine.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace {
// The message is shown as given, while the informative text is a key looked up in the string
// table. Without a shared presenter nothing shows.
void alert(const QString &message, const QString &informative)
{
    if (const std::shared_ptr<KLAlertPresenter> presenter = KLAlertPresenter::sharedPresenter())
        presenter->presentAlert(
            { message, defaultTableString(informative), defaultTableString(QStringLiteral("OK")), {}, {}, false });
}

QLineEdit *dimensionField(QWidget *parent, int value)
{
    auto *field = new QLineEdit(QString::number(value), parent);
    // The validator restrains typing alone; createBlankDocument() checks the range again. The
    // field owns it as its parent.
    field->setValidator(new QIntValidator(1, KLEmptyCanvasAction::kMaximumDimension, field));
    return field;
}
} // namespace

QSize KLEmptyCanvasAction::defaultCanvasSize()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return QSize(1920, 1080);
    // In device pixels: a screen of 1440 by 900 at ratio 2 gives 2880 by 1800.
    return (QSizeF(screen->size()) * screen->devicePixelRatio()).toSize();
}

QString KLEmptyCanvasAction::defaultDocumentName()
{
    const QString name = defaultTableString(QStringLiteral("BlankCanvas_Name"));
    // The engine gets the standard name to check against names already in use.
    return KLEngine::sharedEngine().checkIfDefaultFileNameExists(name);
}

bool KLEmptyCanvasAction::createBlankDocument(const QString &name, const QString &width, const QString &height)
{
    // A name of nothing but spaces counts as empty.
    if (name.trimmed().isEmpty()) {
        alert(defaultTableString(QStringLiteral("BlankDocument_Name_AlertTitle")),
              QStringLiteral("BlankDocument_NameAlert"));
        return false;
    }
    // Text that is no number, or too large for an int, converts to 0 and so fails the range check.
    const int pixelsWide = width.trimmed().toInt();
    const int pixelsHigh = height.trimmed().toInt();
    if (pixelsWide < 1 || pixelsHigh < 1 || pixelsWide > kMaximumDimension || pixelsHigh > kMaximumDimension) {
        alert(QStringLiteral(" "), QStringLiteral("BlankDocument_AlertText"));
        return false;
    }
    KLEngine::sharedEngine().createBlankDocumentWithWidth(pixelsWide, pixelsHigh, name.trimmed());
    return true;
}

void KLEmptyCanvasAction::executeWithCompletionHandler(QWidget *window, std::function<void()> completion)
{
    // Qt deletes the sheet once it closes, and the fields and buttons go with it as its children.
    auto *sheet = new QDialog(window);
    sheet->setObjectName(QStringLiteral("KLEmptyCanvas"));
    sheet->setWindowModality(Qt::WindowModal);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    auto *form = new QFormLayout(sheet);
    auto *name = new QLineEdit(defaultDocumentName(), sheet);
    const QSize size = defaultCanvasSize();
    QLineEdit *width = dimensionField(sheet, size.width());
    QLineEdit *height = dimensionField(sheet, size.height());
    form->addRow(QDialog::tr("Name"), name);
    form->addRow(QDialog::tr("Width"), width);
    form->addRow(QDialog::tr("Height"), height);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, sheet);
    form->addRow(buttons);
    // An emptied name is filled in again when editing ends. One made of spaces is left alone and
    // refused on OK.
    QObject::connect(name, &QLineEdit::editingFinished, name, [name] {
        if (name->text().isEmpty())
            name->setText(defaultDocumentName());
    });
    QObject::connect(buttons, &QDialogButtonBox::accepted, sheet, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, sheet, &QDialog::reject);
    // The sheet ends before the document is made (or the alert shows).
    QObject::connect(sheet, &QDialog::finished, sheet, [sheet, name, width, height, completion](int result) {
        // Copied before the completion runs, so that creating the document does not depend on the
        // fields any more.
        const QString chosenName = name->text();
        const QString chosenWidth = width->text();
        const QString chosenHeight = height->text();
        sheet->hide();
        // Runs on Cancel as well as on OK, before it is known whether the document can be made.
        if (completion)
            completion();
        if (result == QDialog::Accepted)
            createBlankDocument(chosenName, chosenWidth, chosenHeight);
    });
    sheet->setFixedSize(sheet->sizeHint());
    // Returns at once; the result arrives through the finished signal.
    sheet->open();
}
