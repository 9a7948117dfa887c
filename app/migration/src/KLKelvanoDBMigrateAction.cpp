#include "app/migration/KLKelvanoDBMigrateAction.h"

#include "KLMigrationStrings.h"
#include "app/import/KLImportHandler.h"
#include "app/migration/KLMigrationDestination.h"

#include "shared/appservices/KLAnalyticsSink.h"
#include "shared/appservices/KLAppInfo.h"
#include "shared/library/KLFileImportRequest.h"
#include "shared/library/KLKelvanoConversion.h"
#include "shared/library/KLKelvanoLibrarySearch.h"
#include "shared/ui/NSAlertExtension.h"
#include "shared/values/KLValue.h"

#include "platform/foundation/FileUtilities.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace {

int askWithAlert(const KLAlertRequest &request)
{
    auto alert = NSAlertExtension::klAlertWithMessageText(request.messageText, request.defaultButton,
                                                          request.alternateButton, request.otherButton,
                                                          request.informativeText);
    return int(NSAlertExtension::runModal(*alert) - NSAlertExtension::kAlertFirstButtonReturn);
}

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

void removePackage(const QString &path, const QString &folder)
{
    if (KLMigrationDestination::isReplaceable(path, folder))
        QDir(path).removeRecursively();
}

} // namespace

KLKelvanoDBMigrateAction::KLKelvanoDBMigrateAction(QWidget *mainWindow, Ask ask)
    : mMainWindow(mainWindow), mAsk(ask ? std::move(ask) : Ask(&askWithAlert))
{
    mCopyQueue.setMaxThreadCount(1);
}

KLKelvanoDBMigrateAction::~KLKelvanoDBMigrateAction()
{
    mCopyQueue.waitForDone();
    closeSwitchLibrayUI();
}

int KLKelvanoDBMigrateAction::ask(const KLAlertRequest &request)
{
    return mAsk(request);
}

void KLKelvanoDBMigrateAction::migrateWithCompletionHandler(Completion completion)
{
    mMigrationCompletionHandler = std::move(completion);
    if (mMigrateType == kSwitchStyle)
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
            // A switch has nothing to go back to: it ends as cancelled.
            if (mMigrateType == kSwitchStyle)
                endWith(kMigrationCancelled, {});
            return;
        }
        const QFileInfo entered(chosen.first());
        const QString name = entered.suffix() == KLAppInfo::packageExtension() ? entered.completeBaseName() : entered.fileName();
        const std::optional<QString> accepted = panelUserEnteredFilename(entered.absolutePath(), name);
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
    if (!QFileInfo::exists(existing) && !QFileInfo(existing).isSymLink())
        return enteredName;
    const QString proposed = KLMigrationDestination::freeName(folder, enteredName, extension, false);
    const int answer = ask(alert(migrationString(QStringLiteral("Migration Replace Alert Title"), { enteredName }),
                                 migrationString(QStringLiteral("Migration Replace Alert Message"), { proposed }),
                                 { migrationString(QStringLiteral("Duplicate")), migrationString(QStringLiteral("CANCEL")),
                                   migrationString(QStringLiteral("Replace")) }));
    if (answer == 0)
        return proposed;
    if (answer != 2)
        return std::nullopt;
    if (!KLMigrationDestination::isReplaceable(existing, folder)) {
        ask(alert(migrationString(QStringLiteral("Migration Not Replaceable Title"), { enteredName }),
                  migrationString(QStringLiteral("Migration Not Replaceable Message")), { migrationString(QStringLiteral("OK")) }));
        return std::nullopt;
    }
    QDir(existing).removeRecursively();
    return enteredName;
}

void KLKelvanoDBMigrateAction::handleLibraryMigrationAtPath(const QString &source, const QString &destination)
{
    if (source.isEmpty()) {
        didEndLibraryMigrationAtPath(source, destination, kMigrationCancelled, {});
        return;
    }
    const QString folder = QFileInfo(destination).absolutePath();
    removePackage(destination, folder);
    mIsCancelled = false;
    if (mMigrateType == kSwitchStyle)
        displaySwitchLibraryUI();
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

void KLKelvanoDBMigrateAction::didEndLibraryMigrationAtPath(const QString &source, const QString &destination,
                                                            quint64 status, const platform::Error &error)
{
    if (status == kMigrationFailed) {
        removePackage(destination, QFileInfo(destination).absolutePath());
        closeSwitchLibrayUI();
        showFailure(source, destination, error);
        return;
    }
    mRetryCount = 0;
    KLKelvanoLibrarySearch::setKelvanoLibraryMigrated();
    if (status != kMigrationDone) {
        endWith(kMigrationCancelled, {});
        return;
    }
    QTimer::singleShot(mCompletionDelay, this, [this, destination] {
        KLAnalyticsSink::post(QStringLiteral("Migartion Action"), { { QStringLiteral("Import"), QStringLiteral("Import") } });
        endWith(kMigrationDone, destination);
    });
}

void KLKelvanoDBMigrateAction::showFailure(const QString &source, const QString &destination, const platform::Error &error)
{
    const QString title = migrationString(QStringLiteral("Migration Failed Error Default Title"));
    if (mRetryCount++ == 0) {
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

void KLKelvanoDBMigrateAction::contactSupport(const QString &title, const platform::Error &error)
{
    const auto escaped = [](const QString &text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); };
    const QString description = error.localizedDescription();
    const QString query = description.isEmpty()
        ? QStringLiteral("SUBJECT=%1").arg(escaped(title))
        : QStringLiteral("SUBJECT=%1&body=%2").arg(escaped(title), escaped(description));
    QDesktopServices::openUrl(QUrl(QStringLiteral("mailto:%1?%2").arg(KLValue::supportMailId(), query), QUrl::StrictMode));
}

void KLKelvanoDBMigrateAction::cancelMigration()
{
    mIsCancelled = true;
    didEndLibraryMigrationAtPath(mKelvanoLibraryPath, {}, kMigrationCancelled, {});
}

void KLKelvanoDBMigrateAction::endWith(quint64 status, const QString &path)
{
    closeSwitchLibrayUI();
    if (Completion completion = std::exchange(mMigrationCompletionHandler, {}))
        completion(status, path);
}

void KLKelvanoDBMigrateAction::handleDocumentMigration()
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
    connect(panel, &QFileDialog::finished, this, [this, panel](int result) {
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
        endWith(kMigrationDone, {});
        return;
    }
    mImportHandler = std::make_unique<KLImportHandler>();
    mImportHandler->importer().setFileImportType(KLFileImporter::FileImport);
    mImportHandler->setBaseWindow(mMainWindow);
    mImportHandler->beginImportWithPaths(documents, [this](int result) {
        QTimer::singleShot(0, this, [this, result] {
            mImportHandler.reset();
            KLAnalyticsSink::post(QStringLiteral("Pixmosa-Library Action"),
                                  { { QStringLiteral("Import-Kelvano-Files"), QStringLiteral("Import-Kelvano-Files") } });
            endWith(result == KLFileImporter::Imported ? kMigrationDone
                                                       : (result == KLFileImporter::Stopped ? kMigrationCancelled : kMigrationFailed),
                    {});
        });
    });
}

void KLKelvanoDBMigrateAction::displaySwitchLibraryUI()
{
    if (mSwitchLibraryWindow || !mMainWindow)
        return;
    // Over the main window, inside it: a dark veil with the progress.
    auto *veil = new QWidget(mMainWindow);
    veil->setObjectName(QStringLiteral("SwitchLibrary"));
    veil->setAttribute(Qt::WA_StyledBackground);
    veil->setStyleSheet(QStringLiteral("#SwitchLibrary { background: rgba(28, 28, 28, 178); } QLabel { color: white; }"));
    auto *layout = new QVBoxLayout(veil);
    layout->addStretch();
    auto *title = new QLabel(migrationString(QStringLiteral("Importing Kelvano Library")), veil);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    auto *progress = new QProgressBar(veil);
    progress->setRange(0, 0);
    progress->setMaximumWidth(320);
    layout->addWidget(progress, 0, Qt::AlignHCenter);
    layout->addStretch();
    veil->setGeometry(mMainWindow->rect());
    veil->show();
    veil->raise();
    mSwitchLibraryWindow = veil;
}

void KLKelvanoDBMigrateAction::closeSwitchLibrayUI()
{
    delete mSwitchLibraryWindow.data();
}
