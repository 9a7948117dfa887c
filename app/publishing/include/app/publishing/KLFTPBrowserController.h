#pragma once

#include <QObject>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QStringList>
#include <QVariantList>

#include <map>
#include <memory>

class KLAccount;
class KLFTPBrowserDatasource;
class KLFTPBrowserDelegate;
class QColumnView;
class QComboBox;
class QDialog;
class QLineEdit;
class QMessageBox;
class QProgressBar;
class QPushButton;
class QStandardItemModel;
class QToolButton;
class QWidget;
namespace platform {
class Error;
}

// The sheet in which the user picks a folder of an FTP or SFTP server to
// publish to, or makes a new one there: the folders in columns from the
// folder the server logs the user into, back and forward, a menu of the
// folders above the one open, and New Folder. The browser knows the account
// only as its data source (KLFTPBrowserDatasource) and hears its listings and
// errors as its browser delegate; the folder taken goes to the account's
// destinations. Errors show one alert at a time on the sheet. Main thread.
class KLFTPBrowserController : public QObject
{
public:
    // The longest name a new folder may have.
    static constexpr int kMaximumFolderName = 250;

    KLFTPBrowserController();
    ~KLFTPBrowserController() override;

    void setDatasource(const std::shared_ptr<KLFTPBrowserDatasource> &datasource);
    std::shared_ptr<KLFTPBrowserDatasource> datasource() const { return mDatasource.lock(); }
    // The window the sheet goes on.
    void setBaseWindow(QWidget *window);
    QWidget *baseWindow() const { return mBaseWindow; }
    // Lists the login folder in the first column (the account's home, "."
    // while it has none).
    void switchToHomeDirectory();
    QDialog *browserSheetpanel() const { return mBrowserPanel; }
    QColumnView *browserView() const { return mBrowserView; }

    // The buttons: take the folder open (the login folder when none is),
    // cancel, back (0) or forward (1), a folder of the path menu, the
    // disclosure of the columns, and New Folder with its name panel.
    void selectPath();
    void cancelBrowserView();
    void backButtonTriggered(int segment);
    void popUpMenuSelection(int index);
    void detailButtonTriggered(bool on);
    void createNewFolder();
    void sendNewFolderName();
    void cancelTheFolderPanel();

    // The folder open now: the login folder while none is selected.
    QString currentPath() const;
    // The names of the entries listed in the folder open now.
    QStringList currentEntryNames() const;
    bool isBusy() const;
    QComboBox *pathPopUp() const { return mFilePathPopUp; }
    QToolButton *backButton() const { return mBackButton; }
    QToolButton *forwardButton() const { return mForwardButton; }
    QToolButton *detailButton() const { return mDetailButton; }
    QPushButton *newFolderButton() const { return mNewFolderButton; }
    QPushButton *takeButton() const { return mAddSelectedPathToTable; }
    QPushButton *cancelButton() const { return mCancelButton; }
    QDialog *folderNamePanel() const { return mAddFileNamePanel; }
    QLineEdit *newFolderNameField() const { return mNewFolderName; }
    QPushButton *addNewFolderButton() const { return mAddNewFolderButton; }
    // The error alert while it is up.
    QMessageBox *errorAlert() const;

private:
    class Delegate;
    friend class Delegate;

    void buildPanel();
    void buildFolderNamePanel();
    void serverDidLoadContentsOfDirectry(const QVariantList &entries, const QString &folder);
    void didErrorOccured(const platform::Error &error, KLAccount &sender);
    void folderOpened(const QModelIndex &index);
    void openFolder(const QModelIndex &index);
    void requestListing(const QString &path, const QModelIndex &folder);
    void fillFolder(const QModelIndex &folder, const QVariantList &entries);
    void controlTextDidChange();
    void updatePathPopUp();
    void updateStepButtons();
    void setBusy(bool busy);
    void cleanupBrowser();
    QModelIndex currentFolder() const;
    QModelIndex childNamed(const QModelIndex &folder, const QString &name) const;
    QString pathOf(const QModelIndex &folder) const;

    std::weak_ptr<KLFTPBrowserDatasource> mDatasource;
    std::shared_ptr<Delegate> mDelegate;
    QPointer<QWidget> mBaseWindow;
    QPointer<QDialog> mBrowserPanel;
    QColumnView *mBrowserView = nullptr;
    QStandardItemModel *mModel = nullptr;
    QToolButton *mBackButton = nullptr;
    QToolButton *mForwardButton = nullptr;
    QComboBox *mFilePathPopUp = nullptr;
    QToolButton *mDetailButton = nullptr;
    QPushButton *mNewFolderButton = nullptr;
    QPushButton *mAddSelectedPathToTable = nullptr;
    QPushButton *mCancelButton = nullptr;
    QProgressBar *mLoadDataProgressIndicator = nullptr;
    QList<QWidget *> mFolderViews;
    QDialog *mAddFileNamePanel = nullptr;
    QLineEdit *mNewFolderName = nullptr;
    QPushButton *mAddNewFolderButton = nullptr;
    QPointer<QMessageBox> mErrorAlert;

    QString mRootPath;
    // The folders asked for, by path: none is the login folder.
    std::map<QString, QPersistentModelIndex> mPendingListings;
    QStringList mForwardPathArray;
    QString mNewFolderNameToCreate;
    bool mbCreateNewFolder = false;
    bool mbStepping = false;
    bool mbIsErrorOccurred = false;
};
