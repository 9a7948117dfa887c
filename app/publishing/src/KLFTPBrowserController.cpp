/*
 * Lets the user walk a remote server's folders in a column view, make a new folder and choose one
 * as a destination. Requests go out through the data source and the answers come back later
 * through the delegate; mPendingListings matches an answer, by path, to the model row waiting for
 * it. setDatasource has to come before switchToHomeDirectory, which starts the first listing.
 * Opening a folder hangs on the view's current index, whether the user or the code changes it.
 * Choosing and cancelling both report through addDestination and end in cleanupBrowser, which lets
 * go of the data source.
 */
#include "app/publishing/KLFTPBrowserController.h"

#include "KLPublishingStrings.h"
#include "QFReachability/QFReachability.h"
#include "app/publishing/KLErrorUtility.h"
#include "shared/accounts/KLAccount.h"
#include "shared/accounts/KLFTPBrowserDatasource.h"
#include "shared/accounts/KLFTPBrowserDelegate.h"
#include "shared/appservices/KLAlertPresenter.h"
#include "shared/sitecontract/KLSiteConstants.h"

#include <QApplication>
#include <QColumnView>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The roles on a row hold its full remote path, whether it opens as a folder, and whether its own
// listing has arrived.
constexpr int kPathRole = Qt::UserRole + 1;
constexpr int kFolderRole = Qt::UserRole + 2;
constexpr int kListedRole = Qt::UserRole + 3;
constexpr qint64 kChangeDirectoryRequest = 7;
constexpr qint64 kNewFolderRequest = 8;

// Folders always open a column, filled once their listing arrives.
class FolderModel : public QStandardItemModel
{
public:
    using QStandardItemModel::QStandardItemModel;
    bool hasChildren(const QModelIndex &parent) const override
    {
        return parent.isValid() ? parent.data(kFolderRole).toBool() : QStandardItemModel::hasChildren(parent);
    }
};

// Reads the first letter of an ls-style permission string: "lrwxrwxrwx" is a link, an empty string
// is not.
bool isLink(const QString &permission)
{
    return permission.startsWith(QLatin1Char('l'), Qt::CaseInsensitive);
}

// Avoids a doubled slash at the server's root: "/" and "img" give "/img", "/www" and "img" give
// "/www/img".
QString joined(const QString &folder, const QString &name)
{
    return folder.endsWith(QLatin1Char('/')) ? QString(folder + name) : QString(folder + QLatin1Char('/') + name);
}

QIcon entryIcon(const QString &name, bool folder)
{
    const QStyle *style = QApplication::style();
    if (folder)
        return QIcon::fromTheme(QStringLiteral("folder"), style->standardIcon(QStyle::SP_DirIcon));
    // The file is not on this machine, so its type comes from the extension alone.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(name, QMimeDatabase::MatchExtension);
    return QIcon::fromTheme(type.iconName(), style->standardIcon(QStyle::SP_FileIcon));
}

// One row of a listing: a folder (or a link, which may lead to one) opens;
// anything else shows, greyed.
QStandardItem *entryItem(const QVariantMap &entry, const QString &parentPath)
{
    const QString permission = entry.value(kResourcePermission).toString();
    // Either the listing's own flag or a leading "d" in the permissions is enough to make the
    // entry a directory.
    const bool directory = entry.value(kResourceDirectory).toBool() || permission.startsWith(QLatin1Char('d'));
    const bool opens = directory || isLink(permission);
    QString title = entry.value(kResourceName).toString();
    // A link can be listed with its target: "www -> /srv/www" is cut to "www", so that the path
    // stored below names the link itself.
    if (isLink(permission) && title.contains(QLatin1String(" ->")))
        title = title.section(QLatin1String(" ->"), 0, 0);
    auto *item = new QStandardItem(entryIcon(title, directory), title);
    item->setData(joined(parentPath, title), kPathRole);
    item->setData(opens, kFolderRole);
    item->setFlags(opens ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags);
    return item;
}

} // namespace

// Passes the account's answers on to the controller. It is held by shared_ptr and may therefore
// outlive the browser, which is why it keeps a plain pointer that can be cleared instead of being
// the controller itself.
class KLFTPBrowserController::Delegate : public KLFTPBrowserDelegate
{
public:
    explicit Delegate(KLFTPBrowserController *browser) : mBrowser(browser) {}
    void serverDidLoadContentsOfDirectry(const QVariantList &entries, const QString &folder) override
    {
        if (mBrowser)
            mBrowser->serverDidLoadContentsOfDirectry(entries, folder);
    }
    // The accounts list a folder as soon as they have connected for it: a
    // connection alone brings nothing to show.
    void didEndWithInfo(const QVariantMap &, KLAccount &) override {}
    void didErrorOccured(const platform::Error &error, KLAccount &sender) override
    {
        if (mBrowser)
            mBrowser->didErrorOccured(error, sender);
    }
    // After this call the null tests above drop whatever still arrives.
    void forget() { mBrowser = nullptr; }

private:
    KLFTPBrowserController *mBrowser;
};

// The folder name panel is made as a child of the browser panel, so buildPanel has to run first.
KLFTPBrowserController::KLFTPBrowserController() : mDelegate(std::make_shared<Delegate>(this))
{
    buildPanel();
    buildFolderNamePanel();
}

KLFTPBrowserController::~KLFTPBrowserController()
{
    // The way back is cut before anything is destroyed; a late answer would otherwise reach a dead
    // controller.
    mDelegate->forget();
    if (const auto source = datasource())
        source->setBrowserDelegate({});
    // setBaseWindow makes the panel a child of the base window, which may have deleted it already;
    // the pointer is then null and delete does nothing.
    delete mBrowserPanel.data();
}

void KLFTPBrowserController::buildPanel()
{
    mBrowserPanel = new QDialog;
    mBrowserPanel->setObjectName(QStringLiteral("FTPBrowser"));
    mBrowserPanel->setWindowTitle(publishingString(QStringLiteral("FTPBrowser")));
    mBrowserPanel->setWindowModality(Qt::WindowModal);
    auto *layout = new QVBoxLayout(mBrowserPanel);
    auto *top = new QHBoxLayout;
    mBackButton = new QToolButton;
    mBackButton->setArrowType(Qt::LeftArrow);
    mBackButton->setToolTip(publishingString(QStringLiteral("Back")));
    mForwardButton = new QToolButton;
    mForwardButton->setArrowType(Qt::RightArrow);
    mForwardButton->setToolTip(publishingString(QStringLiteral("Forward")));
    mFilePathPopUp = new QComboBox;
    mFilePathPopUp->setFixedSize(311, 25);
    mDetailButton = new QToolButton;
    mDetailButton->setCheckable(true);
    mDetailButton->setArrowType(Qt::UpArrow);
    top->addWidget(mBackButton);
    top->addWidget(mForwardButton);
    top->addStretch(1);
    top->addWidget(mFilePathPopUp);
    top->addStretch(1);
    top->addWidget(mDetailButton);
    layout->addLayout(top);
    auto *separator = new QFrame;
    separator->setFrameShape(QFrame::HLine);
    mModel = new FolderModel(this);
    mBrowserView = new QColumnView;
    mBrowserView->setModel(mModel);
    mBrowserView->setMinimumSize(560, 260);
    mBrowserView->setResizeGripsVisible(false);
    auto *bottomSeparator = new QFrame;
    bottomSeparator->setFrameShape(QFrame::HLine);
    layout->addWidget(separator);
    layout->addWidget(mBrowserView, 1);
    layout->addWidget(bottomSeparator);
    auto *bottom = new QHBoxLayout;
    mNewFolderButton = new QPushButton(publishingString(QStringLiteral("New Folder")));
    mLoadDataProgressIndicator = new QProgressBar;
    // An empty range makes the bar show activity without an amount, as nobody knows beforehand how
    // long a listing takes.
    mLoadDataProgressIndicator->setRange(0, 0);
    mLoadDataProgressIndicator->setMaximumWidth(80);
    mLoadDataProgressIndicator->setTextVisible(false);
    mLoadDataProgressIndicator->hide();
    mCancelButton = new QPushButton(publishingString(QStringLiteral("CANCEL")));
    mAddSelectedPathToTable = new QPushButton(publishingString(QStringLiteral("Choose")));
    mAddSelectedPathToTable->setDefault(true);
    bottom->addWidget(mNewFolderButton);
    bottom->addWidget(mLoadDataProgressIndicator);
    bottom->addStretch(1);
    bottom->addWidget(mCancelButton);
    bottom->addWidget(mAddSelectedPathToTable);
    layout->addLayout(bottom);
    // detailButtonTriggered hides and shows these together; the path pop-up and the Cancel and
    // Choose buttons stay visible.
    mFolderViews = { separator, mBackButton, mForwardButton, mNewFolderButton, mBrowserView, bottomSeparator };
    mBackButton->setEnabled(false);
    mForwardButton->setEnabled(false);

    connect(mBackButton, &QToolButton::clicked, this, [this] { backButtonTriggered(0); });
    connect(mForwardButton, &QToolButton::clicked, this, [this] { backButtonTriggered(1); });
    // activated is sent for the user's choice alone, so updatePathPopUp can refill the box without
    // starting a listing.
    connect(mFilePathPopUp, &QComboBox::activated, this, [this](int index) { popUpMenuSelection(index); });
    connect(mDetailButton, &QToolButton::toggled, this, [this](bool on) { detailButtonTriggered(on); });
    connect(mNewFolderButton, &QPushButton::clicked, this, [this] { createNewFolder(); });
    connect(mCancelButton, &QPushButton::clicked, this, [this] { cancelBrowserView(); });
    connect(mAddSelectedPathToTable, &QPushButton::clicked, this, [this] { selectPath(); });
    // Escape and the window's close button count as Cancel. cleanupBrowser resets the data source,
    // so a rejection after it does not report a second time.
    connect(mBrowserPanel, &QDialog::rejected, this, [this] {
        if (mDelegate && datasource())
            cancelBrowserView();
    });
    // The selection model belongs to the setModel call above. Another setModel would replace it,
    // and this connection would have to be made again.
    connect(mBrowserView->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) { folderOpened(current); });
}

void KLFTPBrowserController::buildFolderNamePanel()
{
    mAddFileNamePanel = new QDialog(mBrowserPanel);
    mAddFileNamePanel->setObjectName(QStringLiteral("NewFolderName"));
    mAddFileNamePanel->setWindowTitle(publishingString(QStringLiteral("New Folder")));
    mAddFileNamePanel->setWindowModality(Qt::WindowModal);
    auto *layout = new QVBoxLayout(mAddFileNamePanel);
    layout->addWidget(new QLabel(publishingString(QStringLiteral("New Folder Name"))));
    mNewFolderName = new QLineEdit;
    mNewFolderName->setMinimumWidth(260);
    layout->addWidget(mNewFolderName);
    auto *buttons = new QHBoxLayout;
    auto *cancel = new QPushButton(publishingString(QStringLiteral("CANCEL")));
    mAddNewFolderButton = new QPushButton(publishingString(QStringLiteral("Add")));
    mAddNewFolderButton->setDefault(true);
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    buttons->addWidget(mAddNewFolderButton);
    layout->addLayout(buttons);
    // textEdited is not sent for setText, so controlTextDidChange can correct the field without
    // calling itself.
    connect(mNewFolderName, &QLineEdit::textEdited, this, [this] { controlTextDidChange(); });
    connect(mAddNewFolderButton, &QPushButton::clicked, this, [this] { sendNewFolderName(); });
    connect(cancel, &QPushButton::clicked, this, [this] { cancelTheFolderPanel(); });
}

void KLFTPBrowserController::setDatasource(const std::shared_ptr<KLFTPBrowserDatasource> &datasource)
{
    mDatasource = datasource;
}

void KLFTPBrowserController::setBaseWindow(QWidget *window)
{
    mBaseWindow = window;
    const Qt::WindowFlags flags = mBrowserPanel->windowFlags();
    // setParent without flags would make the panel an embedded child of the window; passing them
    // on with Qt::Dialog keeps it a dialog.
    mBrowserPanel->setParent(window, flags | Qt::Dialog);
}

// Starts from an empty model at the account's home. Choose and New Folder stay off until the first
// listing arrives, since there is no folder to act on before that.
void KLFTPBrowserController::switchToHomeDirectory()
{
    const auto source = datasource();
    if (!source)
        return;
    mAddSelectedPathToTable->setEnabled(false);
    mNewFolderButton->setEnabled(false);
    mForwardPathArray.clear();
    mModel->clear();
    // The home may be unknown until the account has connected; "." then stands for it, and
    // serverDidLoadContentsOfDirectry puts the real path in its place.
    mRootPath = source->remoteHome().isEmpty() ? QStringLiteral(".") : source->remoteHome();
    setBusy(true);
    // The delegate has to be in place before the request goes out, or its answer would have
    // nowhere to go.
    source->setBrowserDelegate(mDelegate);
    requestListing(mRootPath, QModelIndex());
}

// Asks for the contents of path and remembers the row they belong to; an invalid index means the
// root.
void KLFTPBrowserController::requestListing(const QString &path, const QModelIndex &folder)
{
    const auto source = datasource();
    if (!source)
        return;
    // A persistent index follows its row when others come or go. A second request for the same
    // path replaces the entry, so the first answer settles both and the next one is ignored.
    mPendingListings[path] = QPersistentModelIndex(folder);
    setBusy(true);
    // Without the network the request still goes; the account reports it.
    if (!source->canHandleNetworkError() && !QFReachability::sharedReachability().isInternetReachable())
        setBusy(false);
    source->changeRemoteDirectory(path);
}

void KLFTPBrowserController::serverDidLoadContentsOfDirectry(const QVariantList &entries, const QString &folder)
{
    const auto pending = mPendingListings.find(folder);
    // Nobody waits for this path any more, for example after an error or a cleanup emptied the
    // table.
    if (pending == mPendingListings.end())
        return;
    const QPersistentModelIndex index = pending->second;
    mPendingListings.erase(pending);
    const bool home = !index.isValid();
    // This has to happen before fillFolder, which builds the children's paths from mRootPath: with
    // the home at "/home/web", "img" becomes "/home/web/img" and not "./img".
    if (home && folder == QLatin1String(".") && datasource() && !datasource()->remoteHome().isEmpty())
        mRootPath = datasource()->remoteHome();
    mAddSelectedPathToTable->setEnabled(true);
    fillFolder(index, entries);
    // This is the listing that follows createFolder. At the root both indexes are invalid and
    // compare equal, so a folder made there is found too.
    if (mbCreateNewFolder && index == currentFolder()) {
        const QModelIndex created = childNamed(index, std::exchange(mNewFolderNameToCreate, {}));
        mbCreateNewFolder = false;
        if (created.isValid()) {
            // Selecting the new folder runs folderOpened, which requests its listing. The early
            // return keeps the progress bar on and New Folder off until that one arrives.
            mBrowserView->selectionModel()->setCurrentIndex(created, QItemSelectionModel::ClearAndSelect);
            mBrowserView->setFocus();
            return;
        }
    }
    mBrowserView->setFocus();
    setBusy(!mPendingListings.empty());
    // After an error New Folder stays off for this listing; the flag is then cleared, so the next
    // one turns the button on again.
    mNewFolderButton->setEnabled(!mbIsErrorOccurred);
    mbIsErrorOccurred = false;
    updatePathPopUp();
}

void KLFTPBrowserController::fillFolder(const QModelIndex &folder, const QVariantList &entries)
{
    const QString parentPath = folder.isValid() ? folder.data(kPathRole).toString() : mRootPath;
    QStandardItem *parent = folder.isValid() ? mModel->itemFromIndex(folder) : mModel->invisibleRootItem();
    // A folder can be listed more than once, so the old rows go first. Indexes to them become
    // invalid here, which is why the forward steps are kept as names.
    parent->removeRows(0, parent->rowCount());
    for (const QVariant &entry : entries)
        parent->appendRow(entryItem(entry.toMap(), parentPath));
    // From now on openFolder shows these rows without asking the server again.
    parent->setData(true, kListedRole);
}

void KLFTPBrowserController::didErrorOccured(const platform::Error &error, KLAccount &sender)
{
    KLErrorUtility::Texts texts { QString(), error.localizedDescription() };
    // mbCreateNewFolder tells which request failed and so which text fits. It has to be read
    // before the last line of this method resets it.
    KLErrorUtility::setErrorMessage(texts, error, sender.siteId(), mbCreateNewFolder ? kNewFolderRequest : kChangeDirectoryRequest);
    // One error ends the wait for all listings; answers that still come in find no entry and are
    // dropped.
    mPendingListings.clear();
    setBusy(false);
    // One alert at a time: while it is open, further errors add no second one. It deletes itself
    // when closed.
    if (!mErrorAlert) {
        mErrorAlert = new QMessageBox(QMessageBox::Warning, texts.title, texts.title, QMessageBox::Ok, mBrowserPanel);
        mErrorAlert->setInformativeText(texts.message);
        mErrorAlert->setWindowModality(Qt::WindowModal);
        mErrorAlert->setAttribute(Qt::WA_DeleteOnClose);
        mErrorAlert->open();
    }
    mbIsErrorOccurred = true;
    // If making a folder failed, the current folder is still listed and the user may try again;
    // after a failed listing the button stays off.
    mNewFolderButton->setEnabled(std::exchange(mbCreateNewFolder, false));
}

// Runs on each change of the current index. An index that was cleared, or a row that is no folder,
// is left alone.
void KLFTPBrowserController::folderOpened(const QModelIndex &index)
{
    if (!index.isValid() || !index.data(kFolderRole).toBool())
        return;
    // A step by Back or Forward sets mbStepping just before it moves the index. Any other move is
    // a new way through the tree and drops the forward steps. The exchange makes the flag count
    // for one move.
    if (!std::exchange(mbStepping, false))
        mForwardPathArray.clear();
    openFolder(index);
}

void KLFTPBrowserController::openFolder(const QModelIndex &index)
{
    updatePathPopUp();
    updateStepButtons();
    if (index.isValid() && index.data(kListedRole).toBool()) {
        // The rows are already in the model, so there is no answer to wait for that would turn the
        // button on.
        mNewFolderButton->setEnabled(true);
        return;
    }
    mNewFolderButton->setEnabled(false);
    requestListing(pathOf(index), index);
}

// Segment 0 steps to the parent folder, any other segment forward again.
void KLFTPBrowserController::backButtonTriggered(int segment)
{
    const QModelIndex folder = currentFolder();
    if (segment == 0) {
        if (!folder.isValid())
            return;
        // From a/b/c two steps back store "c" and then "b"; takeLast hands them out in reverse,
        // "b" below a and then "c" below b.
        mForwardPathArray.append(folder.data(Qt::DisplayRole).toString());
        const QModelIndex parent = folder.parent();
        // setCurrentIndex calls folderOpened at once, which uses up the flag. A step to the root
        // ends in folderOpened's first test instead, so the flag has to be false there or the
        // user's next click would pass for a step.
        mbStepping = parent.isValid();
        if (parent.isValid())
            mBrowserView->selectionModel()->setCurrentIndex(parent, QItemSelectionModel::ClearAndSelect);
        else
            mBrowserView->selectionModel()->clearCurrentIndex();
        // The folder stepped into is asked afresh.
        requestListing(pathOf(parent), parent);
        updatePathPopUp();
        updateStepButtons();
        return;
    }
    if (mForwardPathArray.isEmpty())
        return;
    const QModelIndex target = childNamed(folder, mForwardPathArray.takeLast());
    // The folder may be gone since the fresh listing, and the deeper names lead nowhere without
    // it.
    if (!target.isValid()) {
        mForwardPathArray.clear();
        updateStepButtons();
        return;
    }
    mbStepping = true;
    mBrowserView->selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect);
}

// The pop-up lists the current folder first and the root last, so the row number is the count of
// parents to go up. With a/b open, row 1 leads to a, and row 2 runs out of parents and gives the
// invalid index, the root.
void KLFTPBrowserController::popUpMenuSelection(int index)
{
    QModelIndex target = currentFolder();
    for (int step = 0; step < index && target.isValid(); ++step)
        target = target.parent();
    mForwardPathArray.clear();
    if (target.isValid())
        mBrowserView->selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect);
    else
        mBrowserView->selectionModel()->clearCurrentIndex();
    // Asks again even if the folder is listed, so choosing row 0 refreshes the current folder.
    requestListing(pathOf(target), target);
    updatePathPopUp();
    updateStepButtons();
    mBrowserView->setFocus();
}

// Pressed means folded: only the pop-up and the lower buttons remain, and the panel shrinks to fit
// them.
void KLFTPBrowserController::detailButtonTriggered(bool on)
{
    mDetailButton->setArrowType(on ? Qt::DownArrow : Qt::UpArrow);
    for (QWidget *widget : std::as_const(mFolderViews))
        widget->setVisible(!on);
    mBrowserPanel->adjustSize();
    mBrowserView->setFocus();
}

void KLFTPBrowserController::createNewFolder()
{
    mNewFolderName->setText(publishingString(QStringLiteral("Default New folder name")));
    mNewFolderName->selectAll();
    // setText does not trigger controlTextDidChange, so a button that an earlier name turned off
    // is turned on here.
    mAddNewFolderButton->setEnabled(true);
    mAddFileNamePanel->open();
}

void KLFTPBrowserController::controlTextDidChange()
{
    QString name = mNewFolderName->text();
    mAddNewFolderButton->setEnabled(!name.isEmpty());
    if (name.isEmpty())
        return;
    // A name that just reaches the limit is refused as well. It is cut, and Add stays off until
    // the next edit brings a shorter name.
    if (name.size() >= kMaximumFolderName) {
        mNewFolderName->setText(name.left(kMaximumFolderName));
        KLAlertRequest alert;
        alert.messageText = publishingString(QStringLiteral("Invalid File Name Error Title"));
        alert.informativeText = publishingString(QStringLiteral("Invalid File Name Error Message"));
        alert.defaultButton = publishingString(QStringLiteral("OK"));
        KLAlertPresenter::show(alert);
        mAddNewFolderButton->setEnabled(false);
    } else if (name.contains(QLatin1Char('/'))) {
        // A name is one component.
        name.remove(QLatin1Char('/'));
        // A pasted "a/b" becomes "ab". A lone "/" leaves an empty field, which sendNewFolderName
        // turns down.
        mNewFolderName->setText(name);
        QApplication::beep();
    }
}

void KLFTPBrowserController::sendNewFolderName()
{
    const QString name = mNewFolderName->text();
    const auto source = datasource();
    if (name.isEmpty() || !source)
        return;
    // The comparison is exact, so names that differ only in case count as different.
    if (currentEntryNames().contains(name)) {
        QApplication::beep();
        return;
    }
    mAddFileNamePanel->accept();
    // The name and the flag wait for the next listing of this folder, where
    // serverDidLoadContentsOfDirectry selects the new row.
    mNewFolderNameToCreate = name;
    mbCreateNewFolder = true;
    mNewFolderButton->setEnabled(false);
    const QModelIndex folder = currentFolder();
    // The account lists the folder again once the new one is made.
    mPendingListings[pathOf(folder)] = QPersistentModelIndex(folder);
    setBusy(true);
    source->createFolder(name, pathOf(folder));
    mNewFolderName->clear();
}

void KLFTPBrowserController::cancelTheFolderPanel()
{
    mNewFolderName->clear();
    mAddFileNamePanel->reject();
}

void KLFTPBrowserController::selectPath()
{
    // "." means something only to the connection that listed it, so the account's home is reported
    // in its place.
    if (const auto source = datasource())
        source->addDestination(currentPath() == QLatin1String(".") ? source->remoteHome() : currentPath());
    cleanupBrowser();
}

void KLFTPBrowserController::cancelBrowserView()
{
    // An empty destination tells the data source that nothing was chosen.
    if (const auto source = datasource())
        source->addDestination(QString());
    cleanupBrowser();
    mbCreateNewFolder = false;
}

void KLFTPBrowserController::cleanupBrowser()
{
    const auto source = datasource();
    // The local copy above still serves for the last calls, while datasource() already finds
    // nothing, so slots that run meanwhile do no harm to the session.
    mDatasource.reset();
    mBrowserPanel->hide();
    mBaseWindow = nullptr;
    if (source) {
        // The delegate goes before the requests are flushed, so that what flushing may still
        // report does not come back here.
        source->setBrowserDelegate({});
        source->flushFileFetchRequests();
    }
    mPendingListings.clear();
    mForwardPathArray.clear();
    mModel->clear();
    mFilePathPopUp->clear();
    setBusy(false);
    mNewFolderButton->setEnabled(false);
}

// An invalid result means the root, and pathOf, childNamed and fillFolder read it that way too.
QModelIndex KLFTPBrowserController::currentFolder() const
{
    const QModelIndex current = mBrowserView->currentIndex();
    return current.isValid() && current.data(kFolderRole).toBool() ? current : QModelIndex();
}

QString KLFTPBrowserController::pathOf(const QModelIndex &folder) const
{
    return folder.isValid() ? folder.data(kPathRole).toString() : mRootPath;
}

QString KLFTPBrowserController::currentPath() const
{
    return pathOf(currentFolder());
}

// Searches from the last row up, so among equal names the lowest row wins. Gives an invalid index
// if there is none.
QModelIndex KLFTPBrowserController::childNamed(const QModelIndex &folder, const QString &name) const
{
    for (int row = mModel->rowCount(folder) - 1; row >= 0; --row) {
        const QModelIndex child = mModel->index(row, 0, folder);
        if (child.data(Qt::DisplayRole).toString() == name)
            return child;
    }
    return {};
}

QStringList KLFTPBrowserController::currentEntryNames() const
{
    QStringList names;
    const QModelIndex folder = currentFolder();
    for (int row = 0; row < mModel->rowCount(folder); ++row)
        names.append(mModel->index(row, 0, folder).data(Qt::DisplayRole).toString());
    return names;
}

void KLFTPBrowserController::updatePathPopUp()
{
    mFilePathPopUp->clear();
    for (QModelIndex folder = currentFolder(); folder.isValid(); folder = folder.parent())
        mFilePathPopUp->addItem(entryIcon(QString(), true), folder.data(Qt::DisplayRole).toString());
    // The root shows by its last component: "/home/web/" gives "web". "/" has none and is shown as
    // it is.
    const QString root = mRootPath == QLatin1String("/") ? mRootPath : mRootPath.section(QLatin1Char('/'), -1, -1, QString::SectionSkipEmpty);
    mFilePathPopUp->addItem(entryIcon(QString(), true), root.isEmpty() ? mRootPath : root);
}

void KLFTPBrowserController::updateStepButtons()
{
    mBackButton->setEnabled(currentFolder().isValid());
    mForwardButton->setEnabled(!mForwardPathArray.isEmpty());
}

void KLFTPBrowserController::setBusy(bool busy)
{
    mLoadDataProgressIndicator->setVisible(busy);
}

QMessageBox *KLFTPBrowserController::errorAlert() const
{
    return mErrorAlert;
}

// Counts the listings still awaited, not the progress bar: without a network the bar may be off
// while a request is pending.
bool KLFTPBrowserController::isBusy() const
{
    return !mPendingListings.empty();
}
