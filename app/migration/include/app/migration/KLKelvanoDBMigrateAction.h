#pragma once

#include "shared/appservices/KLAlertPresenter.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/Error.h"

#include <QObject>
#include <QPointer>
#include <QSize>
#include <QThreadPool>
#include <QVariantMap>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class KLImportHandler;
class QFAnimationImageView;
class QFileDialog;
class QWidget;

// The library of the product's earlier name made this program's: migrated
// into a new library package that the user names and places (switch style,
// which the choose action then switches to), or its documents imported one
// by one into the current library. One action serves one migration or
// import and its retries; its owner keeps it until the completion has run.
// Main thread; the copy runs on a queue of its own.
class KLKelvanoDBMigrateAction : public QObject
{
    Q_OBJECT
public:
    // The completion's status: done (with the new package's path for a
    // migration), cancelled or given up, failed (an import only).
    enum Status : quint64 { kMigrationDone = 0,
                            kMigrationCancelled = 1,
                            kMigrationFailed = 2 };
    enum MigrateType : quint64 { kLaunchStyle = 0,
                                 kSwitchStyle = 1,
                                 kDocumentImport = 2 };
    using Completion = std::function<void(quint64 status, const QString &path)>;
    // Shows the alert and answers the button chosen: 0 the first, 1 the second, 2 the third.
    using Ask = std::function<int(const KLAlertRequest &request)>;

    // Panels, alerts and windows attach to mainWindow (none: modal for the program).
    // Its timed steps and animations follow clock.
    explicit KLKelvanoDBMigrateAction(QWidget *mainWindow = nullptr, Ask ask = {},
                                      platform::Clock &clock = platform::Clock::steady());
    ~KLKelvanoDBMigrateAction() override;

    quint64 migrateType() const { return mMigrateType; }
    void setMigrateType(quint64 type) { mMigrateType = type; }
    QString kelvanoLibraryPath() const { return mKelvanoLibraryPath; }
    void setKelvanoLibraryPath(const QString &path) { mKelvanoLibraryPath = path; }
    // How long a finished migration waits before it reports (3 seconds).
    void setCompletionDelay(int milliseconds) { mCompletionDelay = milliseconds; }

    // Starts by migrate type: the offer over the main window (launch style),
    // the destination panel for kelvanoLibraryPath() (switch style) or the
    // document import; any other type does nothing.
    void migrateWithCompletionHandler(Completion completion);

    // The step of the launch before the library loads: unless the offer was
    // dealt with before, looks for an earlier library under a progress veil
    // and offers its migration. Answers whether a migrated package is now the
    // library (its path stored as the library location).
    void didTriggerAppLaunchWithInfo(const QVariantMap &info, std::function<void(bool migrated)> completion);
    // The offer's buttons: choose the earlier package to migrate, or later.
    void importKelvanoLibrary();
    void migrateLater();

    // The save panel for the new package, in the earlier package's folder.
    void showMigrationLocationPanelForKelvanoLibraryAtPath(const QString &path);
    // The name the panel's entry is to use in folder, or nothing to keep the
    // panel open: an entry naming an existing item is replaced, kept beside
    // it under a copy name, or given up, as the user answers.
    std::optional<QString> panelUserEnteredFilename(const QString &folder, const QString &enteredName);
    void handleLibraryMigrationAtPath(const QString &source, const QString &destination);
    void didEndLibraryMigrationAtPath(const QString &source, const QString &destination, quint64 status,
                                      const platform::Error &error);
    void cancelMigration();

    void handleDocumentMigration();
    void handleDocumentMigrationAtPath(const QString &path);

    // The veils over the main window: the search's, the offer's (launch
    // style) and the copy's (switch style); null while not shown.
    QWidget *scanProgressWindow() const { return mScanProgressWindow; }
    QWidget *migrateWindow() const { return mMigrateWindow; }
    QWidget *switchLibraryWindow() const { return mSwitchLibraryWindow; }

private:
    // An open panel for an earlier library, starting beside the one found; not yet shown.
    QFileDialog *earlierLibraryPanel();
    // Imports the documents into the current library; the completion tells the result.
    void beginDocumentImport(const QStringList &documents);
    void showKelvanoLibrarySearchProgress(bool show);
    void displayMigrateUI();
    void resetProgress();
    void showFileTransferAnimation();
    void stopFileTransferAnimation();
    // The offer's farewell (the title changed, the transfer gone) before handler runs.
    void showMigrationCompletionAnimationWithCompletionHandler(std::function<void()> handler);
    void displaySwitchLibraryUI();
    void closeSwitchLibrayUI();
    void closeMigrateUI();
    void setMainWindowFixed(bool fixed);
    void endWith(quint64 status, const QString &path);
    void showFailure(const QString &source, const QString &destination, const platform::Error &error);
    void contactSupport(const QString &title, const platform::Error &error);
    int ask(const KLAlertRequest &request);

    QPointer<QWidget> mMainWindow;
    Ask mAsk;
    platform::Clock &mClock;
    quint64 mMigrateType = kLaunchStyle;
    QString mKelvanoLibraryPath;
    Completion mMigrationCompletionHandler;
    int mRetryCount = 0;
    // Read by the copy's queue before it begins.
    std::atomic<bool> mIsCancelled { false };
    int mCompletionDelay = 3000;
    // The main window's own size limits while the launch's offer holds its size.
    std::pair<QSize, QSize> mMainWindowSizeLimits;
    QPointer<QWidget> mScanProgressWindow;
    QPointer<QWidget> mMigrateWindow;
    QPointer<QWidget> mSwitchLibraryWindow;
    QPointer<QWidget> mImportButton;
    QPointer<QWidget> mCancelButton;
    QPointer<QFAnimationImageView> mLaserView;
    std::unique_ptr<KLImportHandler> mImportHandler;
    QThreadPool mCopyQueue;
};
