/*
 * Lets the user pick another library folder and switches the program to it. The sheet's end goes
 * to executeChooseLibraryaction, which sends a package with the Kelvano extension through
 * migration first and hands a native one straight to mLibrarySwitch. Both ways check the path with
 * isAuthenticLibraryPath before the switch, and both end in the caller's completion, for a
 * migration only once that has reported back.
 */
#include "app/defaults/KLChooseLibraryAction.h"

#include "KLLibraryFolders.h"
#include "KLPreferenceStrings.h"
#include "app/migration/KLKelvanoDBMigrateAction.h"
#include "shared/appservices/KLAnalyticsSink.h"
#include "shared/appservices/KLAppInfo.h"
#include "shared/defaults/KLUserPreferences.h"
#include "shared/utilities/NSFileManagerServices.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QTimer>

KLChooseLibraryAction::KLChooseLibraryAction(KLLibrarySwitch librarySwitch, Migration migration, QObject *parent)
    : QObject(parent), mLibrarySwitch(std::move(librarySwitch)), mMigration(std::move(migration))
{
    // A migration handed in replaces the built-in one; the default goes through startMigration and
    // captures this.
    if (!mMigration)
        mMigration = [this](const QString &path, std::function<void(const QString &)> done) { startMigration(path, std::move(done)); };
}

KLChooseLibraryAction::~KLChooseLibraryAction() = default;

void KLChooseLibraryAction::showChooseLibraryWindowForWindow(QWidget *window, Completion completion, Offer offer)
{
    // Kept because startMigration needs a parent window after this call has returned.
    mWindow = window;
    // A library package is a folder: the sheet chooses folders and the end checks the extension.
    auto *panel = new QFileDialog(window);
    panel->setObjectName(QStringLiteral("ChooseLibraryPanel"));
    panel->setAttribute(Qt::WA_DeleteOnClose);
    // The native dialog has no Qt layout to extend, so the message label below could not be added
    // to it.
    panel->setOption(QFileDialog::DontUseNativeDialog);
    panel->setFileMode(QFileDialog::Directory);
    panel->setDirectory(libraryPanelStartFolder(offer == Offer::AnyLibrary ? kChooseLibraryPath : kChooseKelvanoLibraryPath));
    panel->setWindowModality(Qt::WindowModal);
    mAccessoryView = new QLabel(localizedPreferenceString(QStringLiteral("Kelvano Library Selection Migration Message")), panel);
    mAccessoryView->setObjectName(QStringLiteral("KLLibraryAccesoryView"));
    mAccessoryView->setWordWrap(true);
    mAccessoryView->hide();
    // Below the sheet's own rows, across its width.
    if (auto *grid = qobject_cast<QGridLayout *>(panel->layout()))
        grid->addWidget(mAccessoryView, grid->rowCount(), 0, 1, -1);
    connect(panel, &QFileDialog::currentChanged, this, [this](const QString &path) {
        if (mAccessoryView)
            mAccessoryView->setVisible(QFileInfo(path).suffix() == KLAppInfo::kelvanoPackageExtension());
    });
    // finished comes for a cancel as well as an accept, so completion also runs when nothing was
    // chosen. value(0) gives an empty path for an empty list instead of failing.
    connect(panel, &QFileDialog::finished, this, [this, panel, completion = std::move(completion)](int result) {
        const QStringList chosen = panel->selectedFiles();
        executeChooseLibraryaction(chosen.value(0), result == QDialog::Accepted && !chosen.isEmpty(), completion);
    });
    panel->open();
}

void KLChooseLibraryAction::executeChooseLibraryaction(const QString &packagePath, bool accepted,
                                                       const Completion &completion)
{
    // The early return leaves completion to the migration; falling through would call it at once
    // and refuse the folder for its extension.
    if (accepted && QFileInfo(packagePath).suffix() == KLAppInfo::kelvanoPackageExtension()) {
        migrateKelvanoLibrary(packagePath, completion);
        return;
    }
    if (accepted) {
        const QFileInfo package(packagePath);
        if (package.suffix() == KLAppInfo::packageExtension())
            chooseLibraryCount(true);
        // A native package must be a folder, bear the extension and pass the library check.
        // Picking the library already in use passes them too, but asks for no restart.
        if (!package.isDir() || package.suffix() != KLAppInfo::packageExtension()
            || !NSFileManagerServices::isAuthenticLibraryPath(packagePath))
            KLUserPreferences::selectedLocationNotValidMsg();
        else if (package.absoluteFilePath() != QFileInfo(KLAppInfo::packageLocation()).absoluteFilePath())
            mLibrarySwitch.restartWithLibrary(packagePath);
    }
    if (completion)
        completion();
}

void KLChooseLibraryAction::migrateKelvanoLibrary(const QString &path, const Completion &completion)
{
    // An empty result means there is no library to open: nothing is counted or switched, yet
    // completion still runs.
    mMigration(path, [this, completion](const QString &migrated) {
        if (!migrated.isEmpty()) {
            chooseLibraryCount(false);
            secureAccessToPackageLocation(migrated);
        }
        if (completion)
            completion();
    });
}

void KLChooseLibraryAction::secureAccessToPackageLocation(const QString &path)
{
    if (!NSFileManagerServices::isAuthenticLibraryPath(path)) {
        KLUserPreferences::selectedLocationNotValidMsg();
        return;
    }
    mLibrarySwitch.restartWithLibrary(path);
}

void KLChooseLibraryAction::startMigration(const QString &path, std::function<void(const QString &migrated)> done)
{
    mDbMigrateAction = std::make_unique<KLKelvanoDBMigrateAction>(mWindow ? mWindow->window() : nullptr);
    mDbMigrateAction->setMigrateType(KLKelvanoDBMigrateAction::kSwitchStyle);
    mDbMigrateAction->setKelvanoLibraryPath(path);
    // The handler belongs to the migration object, so destroying that object here would take away
    // the captures of the code still running; the zero timer puts the reset off to the event loop.
    mDbMigrateAction->migrateWithCompletionHandler([this, done = std::move(done)](quint64, const QString &migrated) {
        // The migration goes once its completion has returned.
        QTimer::singleShot(0, this, [this] { mDbMigrateAction.reset(); });
        done(migrated);
    });
}

void KLChooseLibraryAction::chooseLibraryCount(bool ownLibrary)
{
    KLAnalyticsSink::post(QStringLiteral("Pixmosa-Library Action"),
                          { { QStringLiteral("Choose Library Action"),
                              ownLibrary ? QStringLiteral("Choose-Pixmosa-Library Count")
                                         : QStringLiteral("Choose-Kelvano-Library Count") } });
}
