/*
 * Leads the user from an earlier library package to a migrated copy, or to its documents imported
 * into the current library, as a chain of callbacks. Panels open without blocking and carry on
 * from their finished or destroyed signals; the copy runs on mCopyQueue and returns to the main
 * thread in didEndLibraryMigrationAtPath(). From there a failure goes to showFailure(), which may
 * start the copy again, while the other results lead to endWith(), which closes the veils and runs
 * the stored completion. The veils are children of the main window held in QPointers, so a null
 * pointer means not shown.
 */
#include "app/migration/KLKelvanoDBMigrateAction.h"

#include "KLMigrationStrings.h"
#include "app/import/KLImportHandler.h"
#include "app/migration/KLMigrationDestination.h"
#include "app/ui/QFAnimationImageView.h"

#include "shared/appservices/KLAnalyticsSink.h"
#include "shared/appservices/KLAppInfo.h"
#include "shared/library/KLFileImportRequest.h"
#include "shared/library/KLKelvanoConversion.h"
#include "shared/library/KLKelvanoLibrarySearch.h"
#include "shared/ui/NSAlertExtension.h"
#include "shared/utilities/NSFileManagerServices.h"
#include "shared/values/KLValue.h"

#include "platform/foundation/FileUtilities.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <chrono>

namespace {

// Blocks in the alert and turns its return code into the index that callers compare with 0, 1 and
// 2. The subtraction relies on consecutive codes: the third button's, two above the first's, gives
// 2.
int askWithAlert(const KLAlertRequest &request)
{
    auto alert = NSAlertExtension::klAlertWithMessageText(request.messageText, request.defaultButton,
                                                          request.alternateButton, request.otherButton,
                                                          request.informativeText);
    return int(NSAlertExtension::runModal(*alert) - NSAlertExtension::kAlertFirstButtonReturn);
}

// value() answers an empty string past the end of the list, so one or two labels do as well as
// three. A label's position is the number that ask() later returns for it.
KLAlertRequest alert(const QString &message, const QString &informativeText, const QStringList &buttons)
{
    KLAlertRequest request;
    request.messageText = message;
    request.informativeText = informativeText;
    request.defaultButton = buttons.value(0);
    request.alternateButton = buttons.value(1);
    request.otherButton = buttons.value(2);
    return request;
}

// Where a panel for the earlier library starts: the folder of the package
// found (no new search on the main thread), else the Pictures folder around
// the default library's folder.
QString earlierLibraryStartFolder()
{
    const QString found = KLKelvanoLibrarySearch::rememberedPath();
    if (!found.isEmpty())
        return found;
    return QFileInfo(QFileInfo(KLAppInfo::defaultPackageLocation()).absolutePath()).absolutePath();
}

// A veil over the whole main window, inside it: a dark, see-through
// background with a title above what the caller adds to its layout.
QWidget *makeVeil(QWidget *mainWindow, const QString &name, const QString &background, const QString &title)
{
    auto *veil = new QWidget(mainWindow);
    veil->setObjectName(name);
    veil->setAttribute(Qt::WA_StyledBackground);
    // The background is bound to the object name to keep it off the labels, while the QLabel rule
    // also reaches labels added later. The name must therefore be usable as a style sheet id.
    veil->setStyleSheet(QStringLiteral("#%1 { background: %2; } QLabel { color: white; }").arg(name, background));
    auto *layout = new QVBoxLayout(veil);
    // Together with the stretch that callers add at the end, this holds the content in the
    // vertical middle.
    layout->addStretch();
    auto *heading = new QLabel(title, veil);
    heading->setObjectName(QStringLiteral("title"));
    heading->setAlignment(Qt::AlignCenter);
    QFont font = heading->font();
    font.setPointSizeF(font.pointSizeF() * 1.6);
    font.setBold(true);
    heading->setFont(font);
    layout->addWidget(heading);
    // The size is taken once and does not follow a resize. A child made after its parent is on
    // screen stays hidden until show() is called.
    veil->setGeometry(mainWindow->rect());
    veil->show();
    veil->raise();
    return veil;
}

// Needs a veil from makeVeil(), because the cast to QVBoxLayout is unchecked. It also adds the
// closing stretch, so it has to be the last addition.
QProgressBar *addBusyIndicator(QWidget *veil)
{
    auto *progress = new QProgressBar(veil);
    // An equal minimum and maximum of 0 makes Qt draw a busy bar without a percentage.
    progress->setRange(0, 0);
    progress->setMaximumWidth(320);
    static_cast<QVBoxLayout *>(veil->layout())->addWidget(progress, 0, Qt::AlignHCenter);
    static_cast<QVBoxLayout *>(veil->layout())->addStretch();
    return progress;
}

// Alpha counts up to 255 here, so 166 hides about 65 percent of what lies below.
const QString kBlackVeil = QStringLiteral("rgba(0, 0, 0, 166)");
constexpr int kTransferFrameCount = 55;
constexpr QSize kTransferSize(384, 64);
constexpr QSize kLoadingSize(64, 64);
// Each of the two steps of the offer's farewell.
constexpr int kCompletionStep = 1000;
// How often an import waiting for a modal window to close looks again.
constexpr std::chrono::milliseconds kModalRetry(250);

// Depends on the object name given in makeVeil(). Callers use the result directly, so that name
// and this lookup must change together.
QLabel *titleOf(QWidget *veil)
{
    return veil->findChild<QLabel *>(QStringLiteral("title"));
}

// Does nothing when isReplaceable() refuses, which includes a path where nothing exists. It can
// thus run before a first copy as well as after a failed one.
void removePackage(const QString &path, const QString &folder)
{
    if (KLMigrationDestination::isReplaceable(path, folder))
        QDir(path).removeRecursively();
}

} // namespace

KLKelvanoDBMigrateAction::KLKelvanoDBMigrateAction(QWidget *mainWindow, Ask ask, platform::Clock &clock)
    : mMainWindow(mainWindow), mAsk(ask ? std::move(ask) : Ask(&askWithAlert)), mClock(clock)
{
    // With a single thread, a retry's copy cannot run beside an earlier one.
    mCopyQueue.setMaxThreadCount(1);
}

// The wait comes first because a queued copy reads mIsCancelled and posts to this object. The
// veils belong to the main window, which may outlive the action, so they are deleted here.
KLKelvanoDBMigrateAction::~KLKelvanoDBMigrateAction()
{
    mCopyQueue.waitForDone();
    closeMigrateUI();
    delete mScanProgressWindow.data();
}

int KLKelvanoDBMigrateAction::ask(const KLAlertRequest &request)
{
    return mAsk(request);
}

// The completion is stored before a step starts, since endWith() takes it from the member. Another
// call before the end replaces it, and the earlier completion is then not run. Switch style needs
// setKelvanoLibraryPath() beforehand.
void KLKelvanoDBMigrateAction::migrateWithCompletionHandler(Completion completion)
{
    mMigrationCompletionHandler = std::move(completion);
    if (mMigrateType == kLaunchStyle)
        displayMigrateUI();
    else if (mMigrateType == kSwitchStyle)
        showMigrationLocationPanelForKelvanoLibraryAtPath(mKelvanoLibraryPath);
    else if (mMigrateType == kDocumentImport)
        handleDocumentMigration();
}

void KLKelvanoDBMigrateAction::showMigrationLocationPanelForKelvanoLibraryAtPath(const QString &path)
{
    const QString folder = QFileInfo(path).absolutePath();
    const QString baseName = QFileInfo(KLAppInfo::packageName()).completeBaseName();
    auto *panel = new QFileDialog(mMainWindow);
    panel->setObjectName(QStringLiteral("MigrationLocationPanel"));
    panel->setAttribute(Qt::WA_DeleteOnClose);
    // Qt's own overwrite question is off because panelUserEnteredFilename() asks one that also
    // offers a copy name.
    panel->setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
    panel->setAcceptMode(QFileDialog::AcceptSave);
    panel->setFileMode(QFileDialog::AnyFile);
    panel->setNameFilter(QStringLiteral("*.") + KLAppInfo::packageExtension());
    panel->setDirectory(folder);
    panel->setLabelText(QFileDialog::FileName, migrationString(QStringLiteral("Migrate_Destimation_Name_Field")));
    panel->setLabelText(QFileDialog::Accept, migrationString(QStringLiteral("Migrate")));
    panel->selectFile(KLMigrationDestination::freeName(folder, baseName, KLAppInfo::packageExtension(), true));
    panel->setWindowModality(mMainWindow ? Qt::WindowModal : Qt::ApplicationModal);
    connect(panel, &QFileDialog::finished, this, [this, panel, path](int result) {
        const QStringList chosen = panel->selectedFiles();
        if (result != QDialog::Accepted || chosen.isEmpty()) {
            // The offer shows again; a switch has nothing to go back to and ends as cancelled.
            if (mMigrateType == kSwitchStyle)
                endWith(kMigrationCancelled, {});
            else
                resetProgress();
            return;
        }
        const QFileInfo entered(chosen.first());
        // A typed package extension is cut off, other endings stay in the name: "Trip.libPixmosa"
        // gives "Trip", while "Trip.2024" stays whole and becomes "Trip.2024.libPixmosa" below.
        const QString name = entered.suffix() == KLAppInfo::packageExtension() ? entered.completeBaseName() : entered.fileName();
        const std::optional<QString> accepted = panelUserEnteredFilename(entered.absolutePath(), name);
        // The finished panel deletes itself, so a refused name needs a new one. It opens without
        // blocking, so repeated refusals do not nest.
        if (!accepted) {
            showMigrationLocationPanelForKelvanoLibraryAtPath(path);
            return;
        }
        handleLibraryMigrationAtPath(path, entered.absolutePath() + u'/' + *accepted + u'.' + KLAppInfo::packageExtension());
    });
    panel->open();
}

std::optional<QString> KLKelvanoDBMigrateAction::panelUserEnteredFilename(const QString &folder, const QString &enteredName)
{
    const QString extension = KLAppInfo::packageExtension();
    const QString existing = folder + u'/' + enteredName + u'.' + extension;
    // exists() follows links and is false for one whose target is gone; the second test still
    // counts such a link as an item in the way.
    if (!QFileInfo::exists(existing) && !QFileInfo(existing).isSymLink())
        return enteredName;
    // Worked out before the question, so that the name shown in the alert is the one returned for
    // Duplicate.
    const QString proposed = KLMigrationDestination::freeName(folder, enteredName, extension, false);
    const int answer = ask(alert(migrationString(QStringLiteral("Migration Replace Alert Title"), { enteredName }),
                                 migrationString(QStringLiteral("Migration Replace Alert Message"), { proposed }),
                                 { migrationString(QStringLiteral("Duplicate")), migrationString(QStringLiteral("CANCEL")),
                                   migrationString(QStringLiteral("Replace")) }));
    if (answer == 0)
        return proposed;
    // Answers follow the button order, 0 for Duplicate and 2 for Replace. CANCEL, or another
    // value, returns nothing and the caller opens the panel again.
    if (answer != 2)
        return std::nullopt;
    // This check must stay ahead of the recursive delete: a plain file, a link or the library in
    // use may bear the entered name, and those are refused.
    if (!KLMigrationDestination::isReplaceable(existing, folder)) {
        ask(alert(migrationString(QStringLiteral("Migration Not Replaceable Title"), { enteredName }),
                  migrationString(QStringLiteral("Migration Not Replaceable Message")), { migrationString(QStringLiteral("OK")) }));
        return std::nullopt;
    }
    QDir(existing).removeRecursively();
    return enteredName;
}

// Makes one attempt, and showFailure() calls it again with the same paths for a retry. It sets up
// the veils on the main thread, queues the copy and returns before the copy is done.
void KLKelvanoDBMigrateAction::handleLibraryMigrationAtPath(const QString &source, const QString &destination)
{
    if (source.isEmpty()) {
        didEndLibraryMigrationAtPath(source, destination, kMigrationCancelled, {});
        return;
    }
    const QString folder = QFileInfo(destination).absolutePath();
    removePackage(destination, folder);
    // Clears what an earlier cancelMigration() left set; otherwise the queued lambda would skip
    // the copy.
    mIsCancelled = false;
    if (mMigrateType == kSwitchStyle)
        displaySwitchLibraryUI();
    if (mMigrateWindow) {
        // No cancelling while the copy runs.
        titleOf(mMigrateWindow)->setText(migrationString(QStringLiteral("Importing Kelvano Library")));
        mImportButton->hide();
        mCancelButton->hide();
        mMigrateWindow->findChild<QLabel *>(QStringLiteral("message"))->hide();
        showFileTransferAnimation();
    }
    // On the queue the lambda uses the atomic flag and its own copies of the paths, but no
    // widgets. invokeMethod() with this as context brings the end back to the object's own thread,
    // where veils and alerts may be used.
    mCopyQueue.start([this, source, destination] {
        platform::Error error;
        bool copied = false;
        if (!mIsCancelled) {
            error = KLKelvanoConversion::copyKelvanoLibrary(source, destination);
            copied = error.isNull();
        }
        QMetaObject::invokeMethod(this, [this, source, destination, copied, error] {
            didEndLibraryMigrationAtPath(source, destination, copied ? kMigrationDone : kMigrationFailed, error);
        });
    });
}

// A failure keeps mRetryCount and the completion, because showFailure() has yet to choose between
// another attempt and a cancelled end. The other results clear the count and lead to endWith().
void KLKelvanoDBMigrateAction::didEndLibraryMigrationAtPath(const QString &source, const QString &destination,
                                                            quint64 status, const platform::Error &error)
{
    if (status == kMigrationFailed) {
        // What the failed copy left is removed before the alert, as far as isReplaceable() allows,
        // so that neither a retry nor giving up has to deal with half a package.
        removePackage(destination, QFileInfo(destination).absolutePath());
        closeSwitchLibrayUI();
        resetProgress();
        showFailure(source, destination, error);
        return;
    }
    mRetryCount = 0;
    // Set for a cancelled run too: the offer then counts as dealt with, and
    // didTriggerAppLaunchWithInfo() returns before its search.
    KLKelvanoLibrarySearch::setKelvanoLibraryMigrated();
    if (status != kMigrationDone) {
        endWith(kMigrationCancelled, {});
        return;
    }
    // With the default delay a switch reports 3000 ms after the copy. At launch the farewell adds
    // two steps of 1000 ms, making 5000 ms, and the veil stays up until then.
    mClock.after(std::chrono::milliseconds(mCompletionDelay), this, [this, destination] {
        showMigrationCompletionAnimationWithCompletionHandler([this, destination] {
            KLAnalyticsSink::post(QStringLiteral("Migartion Action"), { { QStringLiteral("Import"), QStringLiteral("Import") } });
            endWith(kMigrationDone, destination);
        });
    });
}

void KLKelvanoDBMigrateAction::showMigrationCompletionAnimationWithCompletionHandler(std::function<void()> handler)
{
    if (mMigrateType != kLaunchStyle || !mMigrateWindow) {
        handler();
        return;
    }
    mClock.after(std::chrono::milliseconds(kCompletionStep), this, [this, handler] {
        // The veil may have gone during the wait. The handler is still scheduled, since the
        // migration's completion depends on it.
        if (mMigrateWindow) {
            titleOf(mMigrateWindow)->setText(migrationString(QStringLiteral("Import Completed")));
            stopFileTransferAnimation();
        }
        mClock.after(std::chrono::milliseconds(kCompletionStep), this, handler);
    });
}

// mLaserView is a child of the offer's veil, so this and stopFileTransferAnimation() need
// mMigrateWindow to be set, which their callers check first.
void KLKelvanoDBMigrateAction::showFileTransferAnimation()
{
    mLaserView->show();
    mLaserView->startAnimating();
}

void KLKelvanoDBMigrateAction::stopFileTransferAnimation()
{
    mLaserView->stopAnimating();
    mLaserView->hide();
}

// Allows one retry. The first failure finds the count at 0, raises it to 1 and offers another
// attempt; if that fails too, the count is no longer 0 and the support alert appears. Giving up in
// either alert ends as cancelled, which resets the count.
void KLKelvanoDBMigrateAction::showFailure(const QString &source, const QString &destination, const platform::Error &error)
{
    const QString title = migrationString(QStringLiteral("Migration Failed Error Default Title"));
    if (mRetryCount++ == 0) {
        // A full disk gets a text that names the destination. The retry is still offered, as space
        // can be freed while the alert is open.
        const bool full = KLFileImportRequest::isDiskFull(error);
        const QString message = full
            ? migrationString(QStringLiteral("Migration Failed Disk Full Error Message"), { destination })
            : migrationString(QStringLiteral("Migration Failed Error Default Message With retry"))
                + QStringLiteral("(Error Code: %1 , Error Message: %2)").arg(error.code()).arg(error.localizedDescription());
        const int answer = ask(alert(full ? migrationString(QStringLiteral("Migration Failed Disk Full Error Title")) : title,
                                     message, { migrationString(QStringLiteral("OK")), migrationString(QStringLiteral("CANCEL")) }));
        if (answer == 0)
            handleLibraryMigrationAtPath(source, destination);
        else
            didEndLibraryMigrationAtPath(source, destination, kMigrationCancelled, {});
        return;
    }
    const int answer = ask(alert(title, migrationString(QStringLiteral("Migration Failed Error Default Message")),
                                 { migrationString(QStringLiteral("Contact Support")), migrationString(QStringLiteral("CANCEL")) }));
    if (answer == 0)
        contactSupport(title, error);
    didEndLibraryMigrationAtPath(source, destination, kMigrationCancelled, {});
}

// Title and description are percent-encoded so that their own "&" or "?" cannot split the query:
// "Disk & quota" becomes "Disk%20%26%20quota". Strict parsing expects that encoding. An empty
// description leaves the body out.
void KLKelvanoDBMigrateAction::contactSupport(const QString &title, const platform::Error &error)
{
    const auto escaped = [](const QString &text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); };
    const QString description = error.localizedDescription();
    const QString query = description.isEmpty()
        ? QStringLiteral("SUBJECT=%1").arg(escaped(title))
        : QStringLiteral("SUBJECT=%1&body=%2").arg(escaped(title), escaped(description));
    QDesktopServices::openUrl(QUrl(QStringLiteral("mailto:%1?%2").arg(KLValue::supportMailId(), query), QUrl::StrictMode));
}

// Ends the run at once through the cancelled branch, which does not use the destination, so an
// empty one will do.
void KLKelvanoDBMigrateAction::cancelMigration()
{
    mIsCancelled = true;
    didEndLibraryMigrationAtPath(mKelvanoLibraryPath, {}, kMigrationCancelled, {});
}

// The handler is moved out of the member before it is called, so it runs once per start and may
// itself start a new migration. The veils are closed before it runs.
void KLKelvanoDBMigrateAction::endWith(quint64 status, const QString &path)
{
    closeMigrateUI();
    if (Completion completion = std::exchange(mMigrationCompletionHandler, {}))
        completion(status, path);
}

// Callers connect to finished and then call open(). The panel deletes itself on closing, so they
// copy the chosen path out before that.
QFileDialog *KLKelvanoDBMigrateAction::earlierLibraryPanel()
{
    auto *panel = new QFileDialog(mMainWindow);
    panel->setObjectName(QStringLiteral("KelvanoLibraryPanel"));
    panel->setAttribute(Qt::WA_DeleteOnClose);
    panel->setOption(QFileDialog::DontUseNativeDialog);
    // A library package is a folder: the panel chooses folders, the end checks the extension.
    panel->setFileMode(QFileDialog::Directory);
    panel->setNameFilter(QStringLiteral("*.") + KLAppInfo::kelvanoPackageExtension());
    panel->setDirectory(QFileInfo(earlierLibraryStartFolder()).absolutePath());
    panel->setWindowModality(mMainWindow ? Qt::WindowModal : Qt::ApplicationModal);
    return panel;
}

void KLKelvanoDBMigrateAction::handleDocumentMigration()
{
    QFileDialog *panel = earlierLibraryPanel();
    connect(panel, &QFileDialog::finished, this, [this, panel](int result) {
        // value(0) gives an empty path if nothing is selected; its suffix then fails the test
        // below and the run ends as cancelled.
        const QString chosen = panel->selectedFiles().value(0);
        if (result != QDialog::Accepted || QFileInfo(chosen).suffix() != KLAppInfo::kelvanoPackageExtension()) {
            endWith(kMigrationCancelled, {});
            return;
        }
        // The import starts once the panel is gone: none starts while a modal window is up.
        connect(panel, &QObject::destroyed, this, [this, chosen] { handleDocumentMigrationAtPath(chosen); });
    });
    panel->open();
}

void KLKelvanoDBMigrateAction::handleDocumentMigrationAtPath(const QString &path)
{
    const QStringList documents = KLKelvanoConversion::documentsWithOriginals(path);
    if (documents.isEmpty()) {
        ask(alert(migrationString(QStringLiteral("Empty Kelvano Library Title")),
                  migrationString(QStringLiteral("Empty Kelvano Library Message")), { migrationString(QStringLiteral("OK")) }));
        // A library without documents to import counts as done, not as failed, once the user has
        // seen the alert.
        endWith(kMigrationDone, {});
        return;
    }
    beginDocumentImport(documents);
}

void KLKelvanoDBMigrateAction::beginDocumentImport(const QStringList &documents)
{
    mImportHandler = std::make_unique<KLImportHandler>();
    mImportHandler->importer().setFileImportType(KLFileImporter::FileImport);
    mImportHandler->setBaseWindow(mMainWindow);
    const bool begun = mImportHandler->beginImportWithPaths(documents, [this](int result) {
        // The callback comes from the import handler, so the handler is destroyed on the next turn
        // of the event loop and not while its own code may still be running.
        QTimer::singleShot(0, this, [this, result] {
            mImportHandler.reset();
            KLAnalyticsSink::post(QStringLiteral("Pixmosa-Library Action"),
                                  { { QStringLiteral("Import-Kelvano-Files"), QStringLiteral("Import-Kelvano-Files") } });
            endWith(result == KLFileImporter::Imported ? kMigrationDone
                                                       : (result == KLFileImporter::Stopped ? kMigrationCancelled : kMigrationFailed),
                    {});
        });
    });
    if (begun)
        return;
    // A modal window is up, here or in the helper: the documents wait until it has closed.
    mImportHandler.reset();
    // Tries again every 250 ms with the same list and a new handler until an import begins; the
    // completion stays stored meanwhile.
    mClock.after(kModalRetry, this, [this, documents] { beginDocumentImport(documents); });
}

// Without a main window there is no veil and the copy simply runs on. A failed attempt closes the
// veil, so a retry builds a new one.
void KLKelvanoDBMigrateAction::displaySwitchLibraryUI()
{
    if (mSwitchLibraryWindow || !mMainWindow)
        return;
    mSwitchLibraryWindow = makeVeil(mMainWindow, QStringLiteral("SwitchLibrary"), QStringLiteral("rgba(28, 28, 28, 178)"),
                                    migrationString(QStringLiteral("Importing Kelvano Library")));
    auto *loading = new QFAnimationImageView(mClock, mSwitchLibraryWindow);
    loading->setObjectName(QStringLiteral("loadingImageView"));
    loading->setImageNames(QFAnimationImageView::loadingImageNames());
    loading->setFixedSize(kLoadingSize);
    auto *layout = static_cast<QVBoxLayout *>(mSwitchLibraryWindow->layout());
    layout->addWidget(loading, 0, Qt::AlignHCenter);
    layout->addStretch();
    loading->show();
    loading->startAnimating();
}

// Deleting the widget clears the QPointer, and deleting null does nothing, so repeated calls are
// fine.
void KLKelvanoDBMigrateAction::closeSwitchLibrayUI()
{
    delete mSwitchLibraryWindow.data();
}

// The transfer view and both buttons are children of the offer's veil and go with it, which sets
// their QPointers to null.
void KLKelvanoDBMigrateAction::closeMigrateUI()
{
    delete mMigrateWindow.data();
    closeSwitchLibrayUI();
}

// The old veil goes first in both cases, so showing twice leaves one veil and hiding without one
// does nothing.
void KLKelvanoDBMigrateAction::showKelvanoLibrarySearchProgress(bool show)
{
    delete mScanProgressWindow.data();
    if (show && mMainWindow) {
        mScanProgressWindow = makeVeil(mMainWindow, QStringLiteral("KLDBMigrateScanProgress"), kBlackVeil,
                                       migrationString(QStringLiteral("Searching Kelvano Library")));
        addBusyIndicator(mScanProgressWindow);
    }
}

// Calls must come in pairs, true before false. A second true would store the fixed size as the
// window's own limits, and false would then leave the window locked at it.
void KLKelvanoDBMigrateAction::setMainWindowFixed(bool fixed)
{
    if (!mMainWindow)
        return;
    if (fixed) {
        mMainWindowSizeLimits = { mMainWindow->minimumSize(), mMainWindow->maximumSize() };
        mMainWindow->setFixedSize(mMainWindow->size());
        return;
    }
    mMainWindow->setMinimumSize(mMainWindowSizeLimits.first);
    mMainWindow->setMaximumSize(mMainWindowSizeLimits.second);
}

// Each path shown here that finishes through finish() gives the window its size limits back before
// the completion runs. If the offer was dealt with before, the completion runs within this call
// and the window is not touched.
void KLKelvanoDBMigrateAction::didTriggerAppLaunchWithInfo(const QVariantMap &, std::function<void(bool migrated)> completion)
{
    if (KLKelvanoLibrarySearch::isKelvanoLibraryMigrated()) {
        completion(false);
        return;
    }
    setMainWindowFixed(true);
    showKelvanoLibrarySearchProgress(true);
    const auto finish = [this, completion](bool migrated) {
        setMainWindowFixed(false);
        completion(migrated);
    };
    mClock.after(std::chrono::milliseconds(500), this, [this, finish] {
        KLKelvanoLibrarySearch::searchForKelvanoLibrary([this, finish](bool found) {
            showKelvanoLibrarySearchProgress(false);
            // An empty path is treated like no find: the search is marked as dealt with and the
            // launch goes on with the current library.
            const QString path = found ? KLKelvanoLibrarySearch::searchKelvanoLibraryPath() : QString();
            if (path.isEmpty()) {
                KLKelvanoLibrarySearch::setKelvanoLibraryMigrated();
                finish(false);
                return;
            }
            mClock.after(std::chrono::milliseconds(100), this, [this, finish] {
                mMigrateType = kLaunchStyle;
                migrateWithCompletionHandler([finish](quint64 status, const QString &migrated) {
                    // Both parts are needed, the status and a path to switch to. The new location
                    // is stored before finish(), so a completion told true can already load from
                    // it.
                    const bool switched = status == kMigrationDone && !migrated.isEmpty();
                    if (switched)
                        KLAppInfo::updatePackageLocation(migrated);
                    finish(switched);
                });
            });
        });
    });
}

// Builds the offer in its first state, which resetProgress() restores later. An earlier offer is
// deleted first, and its children with it.
void KLKelvanoDBMigrateAction::displayMigrateUI()
{
    if (!mMainWindow)
        return;
    delete mMigrateWindow.data();
    mMigrateWindow = makeVeil(mMainWindow, QStringLiteral("KLDBMigrateUI"), kBlackVeil,
                              migrationString(QStringLiteral("Import Kelvano Library")));
    auto *layout = static_cast<QVBoxLayout *>(mMigrateWindow->layout());
    auto *message = new QLabel(migrationString(QStringLiteral("Kelvano Library Migration Offer"), { KLAppInfo::appName() }),
                               mMigrateWindow);
    // handleLibraryMigrationAtPath() and resetProgress() find the label by this name and use it
    // directly, so the name must stay the same there.
    message->setObjectName(QStringLiteral("message"));
    message->setAlignment(Qt::AlignCenter);
    message->setWordWrap(true);
    layout->addWidget(message);
    mLaserView = new QFAnimationImageView(mClock, mMigrateWindow);
    mLaserView->setObjectName(QStringLiteral("laserView"));
    mLaserView->setImageNames(QFAnimationImageView::numberedImageNames(QStringLiteral("Migration"), kTransferFrameCount));
    mLaserView->setFixedSize(kTransferSize);
    // Stays hidden until a copy starts, when showFileTransferAnimation() puts it in place of the
    // message and the buttons.
    mLaserView->hide();
    layout->addWidget(mLaserView, 0, Qt::AlignHCenter);
    auto *buttons = new QHBoxLayout;
    auto *later = new QPushButton(migrationString(QStringLiteral("Later")), mMigrateWindow);
    auto *import = new QPushButton(migrationString(QStringLiteral("Import")), mMigrateWindow);
    later->setObjectName(QStringLiteral("cancelButton"));
    import->setObjectName(QStringLiteral("importButton"));
    import->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(later);
    buttons->addWidget(import);
    buttons->addStretch();
    layout->addLayout(buttons);
    layout->addStretch();
    connect(import, &QPushButton::clicked, this, [this] { mClock.after(std::chrono::milliseconds(100), this, [this] { importKelvanoLibrary(); }); });
    connect(later, &QPushButton::clicked, this, &KLKelvanoDBMigrateAction::migrateLater);
    mImportButton = import;
    mCancelButton = later;
}

// Undoes what handleLibraryMigrationAtPath() and importKelvanoLibrary() changed on the veil, so
// the user can choose again. Without an offer, as in switch style, it does nothing.
void KLKelvanoDBMigrateAction::resetProgress()
{
    if (mMigrateWindow) {
        titleOf(mMigrateWindow)->setText(migrationString(QStringLiteral("Import Kelvano Library")));
        stopFileTransferAnimation();
        mMigrateWindow->findChild<QLabel *>(QStringLiteral("message"))->show();
        mImportButton->show();
        mCancelButton->show();
        mCancelButton->setEnabled(true);
    }
}

void KLKelvanoDBMigrateAction::importKelvanoLibrary()
{
    // Later is disabled while the user chooses a library, so that the offer cannot be ended from
    // under the panels. resetProgress() enables it again.
    if (mCancelButton)
        mCancelButton->setEnabled(false);
    QFileDialog *panel = earlierLibraryPanel();
    connect(panel, &QFileDialog::finished, this, [this, panel](int result) {
        const QString chosen = panel->selectedFiles().value(0);
        if (result != QDialog::Accepted || chosen.isEmpty()) {
            resetProgress();
            return;
        }
        // The alert or the next panel waits until this panel is destroyed. The path is captured by
        // value because the panel can no longer be asked.
        connect(panel, &QObject::destroyed, this, [this, chosen] {
            // The panel lets the user pick an ordinary folder, so the extension is checked here. A
            // folder that has it is remembered even if isAuthenticLibraryPath() then refuses it.
            const bool library = QFileInfo(chosen).isDir() && QFileInfo(chosen).suffix() == KLAppInfo::kelvanoPackageExtension();
            if (library)
                KLKelvanoLibrarySearch::rememberKelvanoLibrary(chosen);
            if (library && NSFileManagerServices::isAuthenticLibraryPath(chosen)) {
                showMigrationLocationPanelForKelvanoLibraryAtPath(chosen);
                return;
            }
            const int answer = ask(alert(QString(), migrationString(QStringLiteral("Choose some other library")),
                                         { migrationString(QStringLiteral("Choose")), migrationString(QStringLiteral("CANCEL")) }));
            // Choose starts over with a new panel, as often as the user likes; otherwise the offer
            // returns to its first state.
            if (answer == 0)
                importKelvanoLibrary();
            else
                resetProgress();
        });
    });
    panel->open();
}

// Putting the offer off is a cancelled migration: it closes the veil, reports kMigrationCancelled
// and marks the offer as dealt with.
void KLKelvanoDBMigrateAction::migrateLater()
{
    KLAnalyticsSink::post(QStringLiteral("Migartion Action"), { { QStringLiteral("Later"), QStringLiteral("Later") } });
    cancelMigration();
}
