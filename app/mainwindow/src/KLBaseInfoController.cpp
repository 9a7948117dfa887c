/*
 * Builds the panel that shows and edits a document's details, and writes what was typed back to
 * the library. buildView() has to run first: it creates the fields, their edit hooks and the
 * notification observers. loadInformationForDocuments() then writes pending edits to the documents
 * shown so far, fills the fields for the new selection and makes it the target of later edits. Two
 * lists carry this: mDocList is the current selection, mPrevDocList the documents the fields
 * belong to and the ones written to. An edited flag per field keeps untouched fields from being
 * written, and a refused write is reported in an alert.
 */
#include "app/mainwindow/KLBaseInfoController.h"

#include "KLContainerFill.h"
#include "KLMainWindowStrings.h"
#include "KLNotesField.h"

#include "app/publishing/KLSiteDescriptor.h"
#include "app/ui/KLTokenFieldView.h"

#include "shared/accounts/KLPublishSites.h"
#include "shared/appservices/KLAlertPresenter.h"
#include "shared/appservices/KLAnalyticsSink.h"
#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLMainLayout.h"
#include "shared/appservices/KLServiceKeys.h"
#include "shared/capturedocuments/KLDocument.h"
#include "shared/capturedocuments/KLDocumentBundleKeys.h"
#include "shared/capturedocuments/KLDocumentSerializeService.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/database/KLDatabaseInterface.h"
#include "shared/database/KLDatabaseKeys.h"
#include "shared/documents/KLDocumentSummaryKeys.h"
#include "shared/library/KLOrganizerHandler.h"
#include "shared/utilities/NSFileManagerServices.h"
#include "shared/values/KLValue.h"

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/MediumDateFormat.h"

#include <QClipboard>
#include <QComboBox>
#include <QCompleter>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringListModel>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The table under "Shared by" grows with its rows up to this many, then scrolls.
constexpr int kSharedByRowHeight = 20;
constexpr int kSharedByVisibleRows = 3;
constexpr std::chrono::milliseconds kTagCompletionDelay { 500 };
constexpr int kEmptyTagsHeight = 19;
constexpr int kTagsShownLineHeight = 19;
constexpr int kTagsLineHeight = 14;
constexpr int kTagsMaximumShownLines = 5;

// Both 0 and 101 count as written; a document whose write returns another code is listed in the
// partial-write alert.
bool isSuccess(int result)
{
    return result == 0 || result == 101;
}

// The share codes: their text and the site their upload link is stored under.
struct ShareSite
{
    QString text;
    QString siteId;
};

// Codes known to the site descriptors come first. The desktop services below have a name but no
// site id, so their rows get no Copy button; an unknown code gives an empty text and id.
ShareSite shareSite(qint64 code)
{
    if (const KLSiteDescriptor *site = KLSiteDescriptor::forShareCode(code))
        return { site->facts().name, site->facts().siteId };
    // The desktop's sharing services.
    switch (code) {
    case 8: return { QStringLiteral("Facebook"), {} };
    case 9: return { QStringLiteral("Twitter"), {} };
    case 10: return { QStringLiteral("Vimeo"), {} };
    case 11: return { QStringLiteral("AirDrop"), {} };
    case 12: return { QStringLiteral("Messages"), {} };
    default: return {};
    }
}

// The document types the pop-up offers, in the order of their codes.
const QList<std::pair<int, QString>> &documentTypes()
{
    // The code is kept as the pop-up item's data, so writeType() reads it back with currentData()
    // and showing a document finds its entry with findData(). The order here affects the display
    // and not what is stored.
    static const QList<std::pair<int, QString>> types {
        { kHelperScreenCapture, QStringLiteral("ScreenCapture") },
        { kWebPageCapture, QStringLiteral("WebPageCapture") },
        { kCameraStillImage, QStringLiteral("CameraImage") },
        { kImportedItem, QStringLiteral("ImportedItem") },
        { kScreenRecording, QStringLiteral("ScreenRecording") },
        { kPhoneItem, QStringLiteral("PhoneItem") },
        { kDeviceStillImage, QStringLiteral("DeviceImage") },
        { kDeviceRecording, QStringLiteral("DeviceRecording") },
        { kCameraRecording, QStringLiteral("CameraRecording") },
        { kBlankCanvas, QStringLiteral("BlankCanvas") },
    };
    return types;
}

// Tags that could not be read show the same as no tags: an empty text.
QString tagsText(const KLDocumentInfo &info)
{
    return info.documentTags().value_or(QStringList()).join(QStringLiteral(", "));
}

// The text as compared for completion: case folded, accents dropped.
QString foldedForCompletion(const QString &text)
{
    // Decomposition splits "É" into "E" and a combining accent; dropping the accent and folding
    // the case leaves "e", so "ecole" and "École" compare equal.
    QString folded;
    for (const QChar c : text.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing)
            folded += c;
    return folded.toCaseFolded();
}

// The tag being typed: the text after the last comma.
QString typedTag(const QString &text)
{
    // With "red, blu" this gives "blu". Without a comma lastIndexOf() returns -1, so the text is
    // taken from position 0, which is the whole of it.
    return text.mid(text.lastIndexOf(QLatin1Char(',')) + 1).trimmed();
}

} // namespace

KLBaseInfoController::KLBaseInfoController(platform::Clock &clock) : mTagCompletionTicker(clock)
{
}

KLBaseInfoController::~KLBaseInfoController()
{
    // The observers capture this, so they go before the view whose fields their handlers touch.
    mObservers.clear();
    // Deleting the view also ends the connections made with it as their context, whose lambdas
    // capture this.
    delete mInformationView.data();
}

QString KLBaseInfoController::localized(const QString &key)
{
    return localizedMainWindowString(key);
}

// Adds a read-only row whose text can be selected and copied. The label's key doubles as the
// object name, so the field can be found whatever the language.
QLabel *KLBaseInfoController::addValueRow(QFormLayout *form, const QString &labelKey)
{
    auto *value = new QLabel;
    value->setObjectName(labelKey);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    form->addRow(localized(labelKey), value);
    return value;
}

// Creates the fields, connects them, then shows the empty state. It calls addOwnRows() and,
// through setInfoForDocument(), clearOwnRows(), which subclasses override, so it has to run after
// the subclass is constructed and not from the base constructor.
void KLBaseInfoController::buildView()
{
    mInformationView = new QWidget;
    mInformationView->setObjectName(QStringLiteral("KLInformationView"));
    mInformationView->setAutoFillBackground(true);
    QPalette palette = mInformationView->palette();
    palette.setColor(QPalette::Window, KLValue::layoutSidebarBackgroundColor());
    palette.setColor(QPalette::WindowText, QColor(215, 215, 215));
    mInformationView->setPalette(palette);
    auto *column = new QVBoxLayout(mInformationView);
    auto *form = new QFormLayout;
    column->addLayout(form);
    column->addStretch(1);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);

    mDocumentName = new QLineEdit;
    form->addRow(localized(QStringLiteral("Name")), mDocumentName);
    mDocumentType = new QComboBox;
    for (const auto &[code, key] : documentTypes())
        mDocumentType->addItem(localized(key), code);
    form->addRow(localized(QStringLiteral("Type")), mDocumentType);
    mDocumentTitle = new QLineEdit;
    mDocumentTitle->setPlaceholderText(localized(QStringLiteral("Title")));
    form->addRow(localized(QStringLiteral("Title")), mDocumentTitle);
    mDocuemntTags = new KLTokenFieldView;
    mDocuemntTags->setPlaceholderText(localized(QStringLiteral("Tags")));
    form->addRow(localized(QStringLiteral("Tags")), mDocuemntTags);
    mDocumentDescription = new KLNotesField;
    mDocumentDescription->setPlaceholderText(localized(QStringLiteral("Notes")));
    mDocumentDescription->setMaximumHeight(90);
    form->addRow(localized(QStringLiteral("Notes")), mDocumentDescription);
    mDateField = addValueRow(form, QStringLiteral("Created"));
    mSizeField = addValueRow(form, QStringLiteral("Size"));
    mFileSizeField = addValueRow(form, QStringLiteral("FileSize"));
    mDocumentSharedBy = new QTableWidget(0, 2);
    mDocumentSharedBy->horizontalHeader()->hide();
    mDocumentSharedBy->verticalHeader()->hide();
    mDocumentSharedBy->horizontalHeader()->setStretchLastSection(true);
    mDocumentSharedBy->setSelectionMode(QAbstractItemView::NoSelection);
    mDocumentSharedBy->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Nothing in it to choose or edit: Tab passes it by (its copy buttons take the focus).
    mDocumentSharedBy->setFocusPolicy(Qt::NoFocus);
    // Rows of the height the table is sized for, without a frame or a
    // sideways bar, so that the rows it is sized for show whole.
    mDocumentSharedBy->verticalHeader()->setMinimumSectionSize(kSharedByRowHeight);
    mDocumentSharedBy->verticalHeader()->setDefaultSectionSize(kSharedByRowHeight);
    mDocumentSharedBy->setFrameShape(QFrame::NoFrame);
    mDocumentSharedBy->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Without entries the table takes no height; showSharedBy() sets it again with each filling.
    mDocumentSharedBy->setFixedHeight(0);
    form->addRow(localized(QStringLiteral("SharedBy")), mDocumentSharedBy);
    // The subclass's rows have to exist before setInfoForDocument(nullptr) below, which clears
    // them.
    addOwnRows(form);

    // textEdited comes from the user's typing and not from setText(), so filling the line edits
    // does not mark them as edited.
    QObject::connect(mDocumentName, &QLineEdit::textEdited, mInformationView, [this] { mNameIsUpdated = true; });
    // editingFinished also comes when the focus leaves a field nobody typed in; the flag keeps
    // that from becoming a rename. A name belongs to one document, so a multiple selection is not
    // renamed.
    QObject::connect(mDocumentName, &QLineEdit::editingFinished, mInformationView, [this] {
        if (mNameIsUpdated && isShowingOneDocument())
            editTitleOfDocumentTo(mDocumentName->text(), mPrevDocList.first());
    });
    QObject::connect(mDocumentTitle, &QLineEdit::textEdited, mInformationView, [this] { mTitleIsUpdated = true; });
    QObject::connect(mDocumentTitle, &QLineEdit::editingFinished, mInformationView, [this] { saveInfo(); });
    QObject::connect(mDocuemntTags, &QLineEdit::textEdited, mInformationView, [this] {
        mTagsIsUpdated = true;
        resizeTagsField();
    });
    QObject::connect(mDocuemntTags, &QLineEdit::editingFinished, mInformationView, [this] { saveInfo(); });
    // Unlike textEdited, textChanged also fires when the code sets the text. mFilling tells the
    // two apart; without it, showing a document would mark its notes as edited.
    QObject::connect(mDocumentDescription, &QPlainTextEdit::textChanged, mInformationView, [this] {
        if (!mFilling)
            mDescriptionIsUpdated = true;
    });
    // activated comes from a choice by the user, not from setCurrentIndex(), so showing a document
    // writes no type. The choice is written at once, without waiting for the focus to leave.
    QObject::connect(mDocumentType, &QComboBox::activated, mInformationView, [this] {
        mTypeIsUpdated = true;
        writeType();
    });

    setUpTagCompletion();
    observeDocumentEvents();
    clearEditedFlags();
    setInfoForDocument(nullptr);
}

void KLBaseInfoController::onMainThreadLater(std::function<void()> work)
{
    // The queued work may run after the controller is gone. mAlive goes with the controller, so an
    // expired weak pointer means the captured this must not be used, and the work is dropped.
    platform::dispatchMain([work = std::move(work), alive = std::weak_ptr<int>(mAlive)] {
        if (!alive.expired())
            work();
    });
}

// Called on the main thread, the work is done when this returns; from another thread it is queued
// and the caller goes on without waiting.
void KLBaseInfoController::onMainThread(std::function<void()> work)
{
    if (platform::isMainThread())
        work();
    else
        onMainThreadLater(std::move(work));
}

void KLBaseInfoController::observeDocumentEvents()
{
    platform::NotificationCenter &center = platform::NotificationCenter::defaultCenter();
    // A rename reloads the panel, later, so that the renaming finishes first.
    mObservers.push_back(center.addObserver(kKLDocumentNameChangeNotification, [this](const platform::Notification &) {
        onMainThreadLater([this] { documentNameDidChange(); });
    }));
    mObservers.push_back(center.addObserver(kDocumentSharedByIsUpdatedNotification, [this](const auto &notification) {
        // The key is copied out because the work runs later, outside the notification. The
        // selection is compared at that time, so an update for a document no longer selected alone
        // changes nothing.
        const QString key = notification.userInfo.value(kDocumentKey).toString();
        onMainThreadLater([this, key] {
            if (mDocList.size() == 1 && mDocList.first()->documentKey() == key)
                showSharedBy(mDocList.first());
        });
    }));
    mObservers.push_back(center.addObserver(kKLDocumentUpdateSizeNotification, [this](const platform::Notification &) {
        onMainThread([this] { updateSize(); });
    }));
    mObservers.push_back(center.addObserver(kKLDocumentUpdateContentNotification, [this](const platform::Notification &) {
        onMainThread([this] { docContentUpdated(); });
    }));
    // Text still being typed goes into the documents when a publish is announced, without the
    // field having lost the focus.
    mObservers.push_back(center.addObserver(kDocWillPublishNotification, [this](const platform::Notification &) {
        onMainThread([this] { saveInfo(); });
    }));
    mObservers.push_back(center.addObserver(kDocumentSaveNotification, [this](const platform::Notification &notification) {
        // The sender serves as an address to compare with and is not dereferenced, so it does no
        // harm if that object is gone by the time the work runs.
        const void *saved = notification.sender;
        onMainThread([this, saved] {
            if (mPreviousActivedocument && mPreviousActivedocument.get() == saved)
                mFileSizeField->setText(readableStringForFileSizeInBytes(sizeOnDisk(mPreviousActivedocument)));
        });
    }));
    mObservers.push_back(center.addObserver(kKLDocumentLoadNotification, [this](const platform::Notification &notification) {
        const void *loaded = notification.sender;
        onMainThread([this, loaded] {
            if (mPreviousActivedocument && mPreviousActivedocument.get() == loaded)
                documentDidLoad(mPreviousActivedocument);
        });
    }));
}

// --- Tags field ---------------------------------------------------------------------------------------------

int KLBaseInfoController::tagsFieldHeight(int tokenCount, qreal lineWidth, qreal fieldWidth, bool &firstLineEditing,
                                          const std::function<int(int)> &cellHeight)
{
    // An empty field keeps a fixed height of its own, and cellHeight is not called.
    if (tokenCount == 0)
        return kEmptyTagsHeight;
    // A field without a width yet counts as one line, which avoids dividing by zero. A text 450
    // wide in a field 200 wide gives 2.25, so 3 lines.
    int lines = fieldWidth > 0 ? int(std::ceil(lineWidth / fieldWidth)) : 1;
    // The first tag is held to one line once, even when its estimated width asks for more. The
    // flag is the caller's and is cleared here, so the next call with one tag uses the real line
    // count.
    if (tokenCount == 1 && lines >= 1) {
        if (firstLineEditing)
            lines = 1;
        firstLineEditing = false;
    }
    // The cell is measured within at most five lines: 7 lines of text count as 5 and offer it 5 *
    // 19 = 95.
    const int shownLines = std::min(lines, kTagsMaximumShownLines);
    const int cellLines = int(std::ceil(double(cellHeight(shownLines * kTagsShownLineHeight)) / kTagsLineHeight));
    // The taller of the measured cell and the line count wins. With 3 lines and a cell of 40, 40 /
    // 14 rounds up to 3, and the height is 3 * 14 + 1 = 43.
    return std::max(cellLines, shownLines) * kTagsLineHeight + 1;
}

void KLBaseInfoController::resizeTagsField()
{
    // The height depends on the field's current width, both for the line count and for the
    // measured cell.
    KLTokenFieldView *field = mDocuemntTags;
    const int height = tagsFieldHeight(int(field->tokens().size()), field->estimatedLineWidth(), field->width(),
                                       mTagFirstLineEditing, [field](int boundsHeight) {
                                           return field->cellHeightForBounds(QSize(field->width(), boundsHeight));
                                       });
    field->setFixedHeight(height);
}

// --- Tag completion -----------------------------------------------------------------------------------------

QStringList KLBaseInfoController::tagCompletions(const QStringList &allTags, const QString &typed)
{
    // Both sides are folded, so "caf" finds "Café"; the tags come back as they are spelled in the
    // library and in the order given. An empty prefix, as right after a comma, offers nothing,
    // where startsWith() would match the whole list.
    const QString prefix = foldedForCompletion(typed);
    if (prefix.isEmpty())
        return {};
    QStringList found;
    for (const QString &tag : allTags)
        if (foldedForCompletion(tag).startsWith(prefix))
            found << tag;
    return found;
}

void KLBaseInfoController::setUpTagCompletion()
{
    mTagCompleter = new QCompleter(new QStringListModel(mDocuemntTags), mDocuemntTags);
    // tagCompletions() has already chosen the matches. The completer's own filter is switched off,
    // as it would compare without dropping accents.
    mTagCompleter->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    // setWidget() merely places the pop-up at the field. Installed with QLineEdit::setCompleter(),
    // the completer would replace the field's whole text and with it the earlier tags.
    mTagCompleter->setWidget(mDocuemntTags);
    // A chosen tag replaces the one being typed; the tags before it stay.
    QObject::connect(mTagCompleter, qOverload<const QString &>(&QCompleter::activated), mDocuemntTags,
                     [this](const QString &tag) {
                         QString text = mDocuemntTags->text();
                         // With "red, blu" and the choice "blue", the text is cut to "red," and
                         // becomes "red, blue". With no comma it is cut to nothing and the choice
                         // stands alone.
                         text.truncate(text.lastIndexOf(QLatin1Char(',')) + 1);
                         mDocuemntTags->setText(text.isEmpty() ? tag : text + QLatin1Char(' ') + tag);
                         // setText() does not emit textEdited, so the flag has to be set here or
                         // the chosen tag would not be written.
                         mTagsIsUpdated = true;
                     });
    // Offered once typing has paused; each keystroke starts the wait again.
    QObject::connect(mDocuemntTags, &QLineEdit::textEdited, mDocuemntTags, [this] {
        // The view can be destroyed with its container while the wait runs; the guarded pointer
        // then reads null and nothing is offered.
        mTagCompletionTicker.start(kTagCompletionDelay, [this, field = QPointer<QLineEdit>(mDocuemntTags)] {
            mTagCompletionTicker.stop();
            if (field)
                offerTagCompletions();
        });
    });
}

void KLBaseInfoController::offerTagCompletions()
{
    // The library's tags are read anew for each offer, so tags added meanwhile are found. A failed
    // read counts as no tags and hides the pop-up.
    const QStringList found
        = tagCompletions(KLDatabaseInterface::sharedDatabaseInterface().readAllTags().value_or(QStringList()),
                         typedTag(mDocuemntTags->text()));
    // The cast relies on setUpTagCompletion() having given the completer a QStringListModel.
    static_cast<QStringListModel *>(mTagCompleter->model())->setStringList(found);
    if (found.isEmpty())
        mTagCompleter->popup()->hide();
    else
        mTagCompleter->complete();
}

void KLBaseInfoController::addToContainerView(QWidget *container, bool isToolPositionLeft)
{
    // The panel fills its container the same way on either side of the window.
    static_cast<void>(isToolPositionLeft);
    fillContainer(mInformationView, container);
}

QRectF KLBaseInfoController::layoutFrame() const
{
    // Without a container the panel has no place in the window, and the frame is empty.
    if (!mInformationView || !mInformationView->parentWidget())
        return {};
    return QRectF(mInformationView->mapTo(mInformationView->window(), QPoint(0, 0)), mInformationView->size());
}

// Reads mCollectionKey, so the key has to be set before the fields are filled; otherwise a
// document in the trash could show as editable.
bool KLBaseInfoController::isTrashSelected() const
{
    KLOrganizerHandler *organizer = KLOrganizerHandler::sharedOrganizerHandler();
    return organizer && !mCollectionKey.isEmpty() && organizer->collectionTypeForKey(mCollectionKey) == kTrashCollectionType;
}

// --- Showing --------------------------------------------------------------------------------------------------

bool KLBaseInfoController::shouldChangeInfo(const Document &first) const
{
    // Works on the new mDocList and the old mPrevDocList, so it has to be asked between the two
    // assignments in loadInformationForDocuments(). Without a layout service the organizer is
    // assumed, where the panel follows each selection.
    const auto layout = KLAppServices::appServices().serviceForKey<KLMainLayout>(kMainLayoutService);
    const qint32 active = layout ? layout->activeLayout() : KLMainLayout::kOrganizerLayout;
    if (active == KLMainLayout::kOrganizerLayout)
        return true;
    if (active != KLMainLayout::kEditLayout)
        return false;
    // In the edit layout a multiple selection, or the step from several documents to one, refills
    // the panel. Otherwise it does so when the document differs from the one shown, so selecting
    // the same one again leaves the text being typed alone.
    if (mDocList.size() > 1 || (mPrevDocList.size() >= 2 && mDocList.size() == 1))
        return true;
    return first != mPreviousActivedocument;
}

void KLBaseInfoController::loadInformationForDocuments(const QList<Document> &documents, const QString &collectionKey)
{
    // What was typed belongs to the documents shown until now.
    if (!mPrevDocList.isEmpty() && documents != mPrevDocList)
        saveInfo();
    mDocList = documents;
    mCollectionKey = collectionKey;
    // A null first document counts as an empty selection. Clearing mPrevDocList leaves later edits
    // without a target.
    if (mDocList.isEmpty() || !mDocList.first()) {
        setInfoForDocument(nullptr);
        mPrevDocList.clear();
        clearEditedFlags();
        return;
    }
    // The selection is remembered, but the fields still belong to the documents in mPrevDocList,
    // so that list and the edited flags stay as they are.
    if (!shouldChangeInfo(mDocList.first()))
        return;
    if (mDocList.size() == 1)
        setInfoForDocument(mDocList.first());
    else
        showMultipleSelection();
    // From here on edits go to the documents now shown.
    mPrevDocList = mDocList;
    clearEditedFlags();
}

// Empties the fields first, so nothing of the previous document remains, then fills them. A null
// document leaves the panel empty and locked. mFilling is set throughout, which keeps the notes
// from counting as edited.
void KLBaseInfoController::setInfoForDocument(const Document &document)
{
    mFilling = true;
    mPreviousActivedocument = document;
    mDocumentName->clear();
    mDocumentName->setPlaceholderText({});
    mDocumentTitle->clear();
    mDocuemntTags->clear();
    mDocumentDescription->clear();
    mDateField->clear();
    mSizeField->clear();
    mFileSizeField->clear();
    mSharedByInfo.clear();
    showSharedBy(nullptr);
    clearOwnRows();
    if (!document) {
        setEditable(false);
        mDocumentName->setPlaceholderText(localized(QStringLiteral("NoDocumentName")));
        mDocumentType->setCurrentIndex(-1);
        mFilling = false;
        return;
    }
    // A document in the trash is shown in full but cannot be edited.
    const bool trash = isTrashSelected();
    setEditable(!trash);
    KLDocumentInfo &info = document->documentInfo();
    mDocumentName->setText(info.documentName());
    // A long name shows from its beginning.
    mDocumentName->setCursorPosition(0);
    const QLocale locale;
    mDateField->setText(locale.toString(info.documentCreationDate().toLocalTime(),
                                        platform::mediumDateFormat(locale) + QLatin1Char(' ')
                                            + locale.timeFormat(QLocale::ShortFormat)));
    // A type missing from documentTypes() gives -1, which shows the pop-up without a choice.
    mDocumentType->setCurrentIndex(mDocumentType->findData(info.documentType()));
    mDocuemntTags->setText(tagsText(info));
    // setText() does not trigger the resizing that typing does, so it is done here.
    if (!mDocuemntTags->tokens().isEmpty())
        resizeTagsField();
    mDocumentDescription->setPlainText(info.documentDescription());
    mDocumentTitle->setText(info.documentTitle());
    showSharedBy(document);
    fillOwnRows(document);

    QSizeF size = info.documentSize();
    // A document whose size the library lacks but which knows it itself has it stored now. Should
    // the store fail, the library's size is still empty and the document's own is shown, so 800 by
    // 600 reads "800 x 600 px" either way.
    if (size.isEmpty() && !document->documentSize().isEmpty()) {
        static_cast<void>(info.updateDocumentSize(document->documentSize(), document->documentKey()));
        size = info.documentSize().isEmpty() ? document->documentSize() : info.documentSize();
    }
    showSize(document, size);
    mFilling = false;
}

void KLBaseInfoController::showSize(const Document &document, QSizeF size)
{
    mSizeField->setText(QString::asprintf("%.0f x %.0f px", size.width(), size.height()));
    // The size on disk is summed from the bundle's folder at each call and not cached. The
    // document must not be null.
    mFileSizeField->setText(readableStringForFileSizeInBytes(sizeOnDisk(document)));
}

void KLBaseInfoController::updateSize()
{
    // Works on the engine's active document, which need not be the one shown: its stored size is
    // brought up to date in any case, the fields change if it is the single document on show.
    const Document active = KLEngine::sharedEngine().activeDocument();
    if (!active)
        return;
    KLDocumentInfo &info = active->documentInfo();
    // A movie without a stored size is left as it is, neither stored nor shown.
    if (active->documentMediaType() == kMovieMediaType && info.documentSize().isEmpty())
        return;
    if (!active->documentSize().isEmpty() && active->documentSize() != info.documentSize())
        static_cast<void>(info.updateDocumentSize(active->documentSize(), active->documentKey()));
    if (mDocList.size() == 1 && mDocList.first() == active && mPreviousActivedocument == active)
        showSize(active, info.documentSize().isEmpty() ? active->documentSize() : info.documentSize());
}

void KLBaseInfoController::showMultipleSelection()
{
    mFilling = true;
    // Empties the fields and locks them, so the calls that unlock them and set the placeholders
    // have to follow.
    setInfoForDocument(nullptr);
    const bool trash = isTrashSelected();
    setEditable(!trash);
    // A name is not shared between documents. Title, tags, notes and type stay open outside the
    // trash, and an edit there goes to each selected document.
    mDocumentName->setEnabled(false);
    mDocumentName->setPlaceholderText(localized(QStringLiteral("MultipleSelection")));
    mDocumentTitle->setPlaceholderText(trash ? localized(QStringLiteral("MultipleSelection")) : QString());
    for (QLabel *field : { mDateField, mSizeField, mFileSizeField })
        field->setText(QStringLiteral("--"));
    mFilling = false;
}

void KLBaseInfoController::setEditable(bool editable)
{
    for (QLineEdit *field : { mDocumentName, mDocumentTitle, static_cast<QLineEdit *>(mDocuemntTags) }) {
        field->setEnabled(editable);
        field->setReadOnly(!editable);
    }
    // The notes are made read-only but not disabled, so long notes can still be scrolled and
    // copied.
    mDocumentDescription->setReadOnly(!editable);
    mDocumentType->setEnabled(editable);
}

void KLBaseInfoController::showSharedBy(const Document &document)
{
    mSharedByInfo = document ? document->documentInfo().documentSharedBy() : QVariantList();
    // Removing the rows also deletes the Copy buttons of the previous document.
    mDocumentSharedBy->setRowCount(0);
    const QVariantMap links = document ? document->documentInfo().documentUploadURLs() : QVariantMap();
    for (const QVariant &value : mSharedByInfo) {
        const qint64 code = value.toLongLong();
        const ShareSite site = shareSite(code);
        const int row = mDocumentSharedBy->rowCount();
        mDocumentSharedBy->insertRow(row);
        // Code 0 stands for a document dragged out; its text comes from the subclass.
        mDocumentSharedBy->setItem(row, 0, new QTableWidgetItem(code == 0 ? draggedOutText() : site.text));
        // The Copy button needs both a site id and a stored link. It keeps the code and not the
        // link, so a click copies the link stored at that time.
        if (!site.siteId.isEmpty() && !links.value(site.siteId).toString().isEmpty()) {
            auto *copy = new QPushButton(localized(QStringLiteral("Copy")));
            copy->setFlat(true);
            QObject::connect(copy, &QPushButton::clicked, mInformationView, [this, code] { copyUploadURL(code); });
            mDocumentSharedBy->setCellWidget(row, 1, copy);
        }
    }
    // Two entries give a height of 40; five give 60 and the rest is reached by scrolling.
    mDocumentSharedBy->setFixedHeight(kSharedByRowHeight * std::min(int(mSharedByInfo.size()), kSharedByVisibleRows));
}

void KLBaseInfoController::copyUploadURL(qint64 code)
{
    if (!mPreviousActivedocument)
        return;
    const QString link = mPreviousActivedocument->documentInfo().documentUploadURLs().value(shareSite(code).siteId).toString();
    if (!link.isEmpty())
        QGuiApplication::clipboard()->setText(link);
}

void KLBaseInfoController::documentNameDidChange()
{
    const QList<Document> documents = mDocList;
    // With the shown documents forgotten, loading does not call saveInfo(), and in the edit layout
    // shouldChangeInfo() sees a different document and lets the same one be filled in again with
    // its new name.
    mPrevDocList.clear();
    mPreviousActivedocument = nullptr;
    loadInformationForDocuments(documents, mCollectionKey);
}

// Every file of the document's bundle: its pictures, the backup of the
// first one, the annotations' file, the summary and the thumbnail.
qint64 KLBaseInfoController::sizeOnDisk(const Document &document)
{
    return qint64(NSFileManagerServices::folderSizeWithPath(document->documentPath()));
}

QString KLBaseInfoController::readableStringForFileSizeInBytes(qint64 bytes)
{
    static const char *const units[] = { "B", "KB", "MB", "GB", "TB" };
    double value = double(bytes);
    int unit = 0;
    // Steps are of 1000, and exactly 1000 stays "1000 B". 1234567 is divided twice to 1.234567 and
    // reads "1.23 MB". The limit of 4 stops at the last unit, so larger values keep growing in TB.
    while (value > 1000 && unit < 4) {
        value /= 1000;
        ++unit;
    }
    QString number = QString::number(std::floor(value * 100 + 0.5) / 100, 'f', 2);
    // Trims "1.50" to "1.5" and "100.00" to "100". The loop ends once the point is gone, which
    // protects the zeros of the whole number.
    while (number.contains(QLatin1Char('.')) && (number.endsWith(QLatin1Char('0')) || number.endsWith(QLatin1Char('.'))))
        number.chop(1);
    return number + QLatin1Char(' ') + QLatin1String(units[unit]);
}

// --- Writing ------------------------------------------------------------------------------------------------

void KLBaseInfoController::clearEditedFlags()
{
    mTitleIsUpdated = mTagsIsUpdated = mDescriptionIsUpdated = mNameIsUpdated = mTypeIsUpdated = false;
}

void KLBaseInfoController::didChangeDocument()
{
    // Has to run before the notes are written, as writeField() clears the flag it looks at.
    if (mDescriptionIsUpdated)
        KLAnalyticsSink::post(kCountlyInfoNotesUpdated, {});
}

void KLBaseInfoController::loadInfo(const QVariantMap &info)
{
    mCollectionKey = info.value(kCollectionKey).toString();
    // Starts from no documents, so the early returns below leave the selection empty and not the
    // old one.
    mDocList.clear();
    KLOrganizerHandler *organizer = KLOrganizerHandler::sharedOrganizerHandler();
    QList<qint64> indices;
    for (const QVariant &index : info.value(kSelectionIndexSet).toList())
        indices << index.toLongLong();
    if (!organizer || indices.isEmpty()
        || organizer->collectionsManager().numberOfDocumentsFromCollectionForKey(mCollectionKey) <= 0)
        return;
    mDocList = organizer->documentAtIndices(indices, mCollectionKey);
    // Pending edits go to mPrevDocList, the documents still shown, and not to the one just looked
    // up. The fields are not refilled here.
    if (mDocList.size() == 1) {
        saveInfo();
        clearEditedFlags();
    }
}

// Writes the fields marked as edited to the documents in mPrevDocList. It is called on many
// occasions, such as a field losing the focus, a change of selection or a publish; a field without
// its flag costs nothing, so repeated calls are fine.
void KLBaseInfoController::saveInfo()
{
    didChangeDocument();
    // With no documents shown there is nothing to write to, and what was typed is forgotten.
    if (mPrevDocList.isEmpty()) {
        clearEditedFlags();
        return;
    }
    writeOwnFields();
    writeField(
        mTitleIsUpdated, localized(QStringLiteral("Title")), mDocumentTitle,
        [](const Document &document) { return document->documentInfo().documentTitle(); },
        [this](const Document &document) {
            return document->documentInfo().updateDocumentTitle(mDocumentTitle->text(), document->documentKey());
        });
    // The notes are not a QLineEdit, so no field is passed, and a refused write leaves the typed
    // text standing.
    writeField(
        mDescriptionIsUpdated, localized(QStringLiteral("Notes")), nullptr,
        [](const Document &document) { return document->documentInfo().documentDescription(); },
        [this](const Document &document) {
            return document->documentInfo().updateDescription(mDocumentDescription->toPlainText(),
                                                              document->documentKey());
        });
    writeField(
        mTagsIsUpdated, localized(QStringLiteral("Tags")), mDocuemntTags,
        [](const Document &document) { return tagsText(document->documentInfo()); },
        [this](const Document &document) {
            const int result = document->documentInfo().updateTags(mDocuemntTags->tokens(), document->documentKey());
            // The follow-up, such as putting the tags into a movie's file, waits until the library
            // has taken them.
            if (isSuccess(result))
                didWriteTags(document);
            return result;
        });
    if (mNameIsUpdated && isShowingOneDocument())
        editTitleOfDocumentTo(mDocumentName->text(), mPrevDocList.first());
    if (mTypeIsUpdated)
        writeType();
}

void KLBaseInfoController::writeField(bool &edited, const QString &fieldName, QLineEdit *field,
                                      const std::function<QString(const Document &)> &stored,
                                      const std::function<int(const Document &)> &write)
{
    if (!edited)
        return;
    // Cleared before writing, so that a call coming back into saveInfo() through the notification
    // or the alert does not write the field again.
    edited = false;
    QStringList failed;
    QString restored;
    bool written = false;
    for (const Document &document : mPrevDocList) {
        if (!document)
            continue;
        // Read before the write, both to tell whether the value really changed and to have
        // something to put back. Writing the same title again therefore posts no notification.
        const QString before = stored(document);
        if (isSuccess(write(document))) {
            written = written || stored(document) != before;
            continue;
        }
        if (failed.isEmpty())
            restored = before;
        // A refusal does not stop the loop: if the second of three documents fails, the other two
        // keep the new value and the alert names the second.
        failed << document->documentInfo().documentName();
    }
    if (written)
        platform::NotificationCenter::defaultCenter().post(kKLDocumentUpdateContentNotification, this);
    if (failed.isEmpty())
        return;
    // With several documents there is no single old value to put back, so the typed text stays.
    if (field && isShowingOneDocument()) {
        mFilling = true;
        field->setText(restored);
        mFilling = false;
    }
    reportPartialWrite(fieldName, failed);
}

void KLBaseInfoController::writeType()
{
    mTypeIsUpdated = false;
    const int type = mDocumentType->currentData().toInt();
    QStringList failed;
    for (const Document &document : mPrevDocList)
        if (document && !isSuccess(document->documentInfo().updateType(type, document->documentKey())))
            failed << document->documentInfo().documentName();
    // One success is enough: with one failure among three documents the others changed and are
    // announced. With no documents 0 < 0 is false, and nothing is posted.
    if (failed.size() < mPrevDocList.size())
        platform::NotificationCenter::defaultCenter().post(kKLDocumentUpdateContentNotification, this);
    if (!failed.isEmpty()) {
        // Puts the pop-up back to the type still stored, so it does not show a choice that was
        // refused.
        if (isShowingOneDocument())
            mDocumentType->setCurrentIndex(mDocumentType->findData(mPrevDocList.first()->documentInfo().documentType()));
        reportPartialWrite(localized(QStringLiteral("Type")), failed);
    }
}

void KLBaseInfoController::reportPartialWrite(const QString &fieldName, const QStringList &failedNames) const
{
    KLAlertRequest alert;
    alert.messageText = localized(QStringLiteral("PartialWriteTitle"));
    alert.informativeText = formattedMainWindowString(QStringLiteral("PartialWriteMessage"),
                                                      { fieldName.toLower(), failedNames.join(QStringLiteral(", ")) });
    alert.defaultButton = localized(QStringLiteral("OK"));
    alert.asSheetOnMainWindow = true;
    KLAlertPresenter::show(alert);
}

void KLBaseInfoController::editTitleOfDocumentTo(const QString &name, const Document &document)
{
    // Cleared before the rename and the alert, so that the name field losing its focus meanwhile
    // does not start the same rename again.
    mNameIsUpdated = false;
    KLOrganizerHandler *organizer = KLOrganizerHandler::sharedOrganizerHandler();
    // A name typed back to what it was is not a rename, and without this the organizer would be
    // asked to rename a document to its own name.
    if (!document || !organizer || document->documentInfo().documentName() == name)
        return;
    const int result = organizer->renameDocument(document, name);
    if (result == KLOrganizerHandler::Renamed)
        return;
    KLAlertRequest alert;
    alert.defaultButton = localized(QStringLiteral("OK"));
    alert.asSheetOnMainWindow = true;
    // A name already taken has its own message; each other refusal is reported as a name with
    // characters that cannot be used.
    if (result == KLOrganizerHandler::NameExists) {
        alert.messageText = QStringLiteral(" ");
        alert.informativeText = formattedMainWindowString(QStringLiteral("DUPLICATE_NAME"), { name });
    } else {
        alert.messageText = formattedMainWindowString(QStringLiteral("INVALID_FILENAME_CHARACTERS_NAME"), { name });
        alert.informativeText = localized(QStringLiteral("INVALID_FILENAME_CHARACTERS_TITLE"));
    }
    KLAlertPresenter::show(alert);
    // The refused name is replaced by the stored one if the document is still on show; the name of
    // another document shown by then is left alone.
    if (mPreviousActivedocument == document) {
        mFilling = true;
        mDocumentName->setText(document->documentInfo().documentName());
        mFilling = false;
    }
}
