/*
 * Builds the settings pane for one file-server account and carries values between its fields and
 * the account object. loadAccount comes first: it makes the account active in the base class and
 * fills the fields, and most other methods read the account back from there. Edits reach the
 * account by signal handlers, while the connection values are written together just before a
 * sign-in or on savePendingChanges. A sign-in runs from authenticate to the account and returns
 * through didEndWithInfo or didErrorOccured. The account's validated flag decides whether the
 * browse, path, format and web address controls are open, and updateExampleLink recomputes the
 * sample link after changes that affect it.
 */
#include "app/defaults/KLFTPPrefUIController.h"

#include "KLPreferenceAlert.h"
#include "KLPreferenceControls.h"
#include "KLPreferenceStrings.h"
#include "KLShareAccountsModel.h"
#include "app/defaults/KLPreferenceShareController.h"
#include "app/publishing/KLErrorUtility.h"
#include "app/publishing/KLFTPBrowserController.h"
#include "app/publishing/KLSiteDescriptor.h"
#include "shared/accounts/KLFtpSftpUtility.h"
#include "shared/accounts/KLPublishSites.h"
#include "shared/accounts/KLServerAccount.h"
#include "shared/appservices/KLAppInfo.h"
#include "shared/defaults/KLPreferenceUtility.h"
#include "shared/sitecontract/KLSiteErrorCodes.h"
#include "shared/ui/KLInterfaceImages.h"

#include "platform/system/SecretStore.h"

#include <QCheckBox>
#include <QColumnView>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Shown as the web address placeholder, and also used as the base of the example link while that
// field is empty.
const QString kExampleFolder = QStringLiteral("http://www.example.com/images");
constexpr int kSignInRequest = 1;

// The image formats of uploads by their export codes, titled by the files'
// extensions.
const QList<std::pair<QString, int>> &uploadImageFormats()
{
    // The list order is the order in the combo box, and the codes do not follow it: PDF sits at
    // index 5 with code 3. Lookups therefore go through the item data and not the index.
    static const QList<std::pair<QString, int>> formats = {
        { QStringLiteral("PNG"), 0 },
        { QStringLiteral("JPG"), 1 },
        { QStringLiteral("TIFF"), 2 },
        { QStringLiteral("GIF"), 4 },
        { QStringLiteral("BMP"), 5 },
        { QStringLiteral("PDF"), 3 },
    };
    return formats;
}

QString paneText(const char *key)
{
    return localizedPreferenceString(QString::fromLatin1(key));
}

// The row's label, which names its field to a screen reader too.
QLabel *paneRowLabel(const char *key, QWidget *field)
{
    QLabel *label = preferenceLabel(paneText(key));
    label->setBuddy(field);
    return label;
}

} // namespace

KLFTPPrefUIController::KLFTPPrefUIController(KLPreferenceShareController *shareDelegate)
    : KLSitePrefCommonController(shareDelegate)
{
    // The widgets must exist before observe connects to them.
    buildView();
    observe();
}

KLFTPPrefUIController::~KLFTPPrefUIController()
{
    // A view the Sharing pane never took is the pane's own.
    if (mFTPView && !mFTPView->parent())
        delete mFTPView.data();
}

// The view starts without a parent. Until the share delegate takes it through loadView, this
// object has to delete it.
void KLFTPPrefUIController::buildView()
{
    mFTPView = new QWidget;
    mFTPView->setObjectName(QStringLiteral("ServerAccountPane"));
    auto *layout = new QVBoxLayout(mFTPView);
    layout->setContentsMargins(0, 0, 0, 0);
    mSite = preferenceSectionTitle(QString());
    layout->addWidget(mSite);
    layout->addWidget(buildConnectionRows());
    layout->addWidget(buildDestinationRows());
    layout->addWidget(buildWebRows());
    // The stretch takes the spare height, so the rows stay together at the top.
    layout->addStretch(1);
}

// Makes the fields needed for a sign-in, with the button, the busy indicator and the tested mark
// beside each other in an unlabelled row.
QWidget *KLFTPPrefUIController::buildConnectionRows()
{
    auto *box = new QWidget;
    auto *rows = new QFormLayout(box);
    rows->setContentsMargins(0, 0, 0, 0);
    mName = preferenceTextField(QStringLiteral("AccountName"));
    mServer = preferenceTextField(QStringLiteral("Server"));
    mPort = preferenceTextField(QStringLiteral("Port"));
    mUser = preferenceTextField(QStringLiteral("User"));
    mPassword = preferenceTextField(QStringLiteral("Password"));
    mPassword->setEchoMode(QLineEdit::Password);
    rows->addRow(paneRowLabel("Share_Account_Name", mName), mName);
    rows->addRow(paneRowLabel("Share_Server", mServer), mServer);
    rows->addRow(paneRowLabel("Share_Port", mPort), mPort);
    rows->addRow(paneRowLabel("Share_User", mUser), mUser);
    rows->addRow(paneRowLabel("Share_Password", mPassword), mPassword);
    auto *check = new QHBoxLayout;
    mAuthenticate = new QPushButton(paneText("Share_Authenticate"));
    mProgress = preferenceBusyIndicator();
    // The mark and the space after it are two characters, which status() cuts off again. A longer
    // or shorter prefix needs a change there and in showTested.
    mTested = preferenceLabel(QStringLiteral("\u2713 ") + paneText("Share_Account_Tested"), 11);
    mTested->hide();
    check->addWidget(mAuthenticate);
    check->addWidget(mProgress);
    check->addWidget(mTested);
    check->addStretch(1);
    rows->addRow(QString(), check);
    connect(mAuthenticate, &QPushButton::clicked, this, [this] { authenticate(); });
    return box;
}

QWidget *KLFTPPrefUIController::buildDestinationRows()
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(preferenceLabel(paneText("Share_Destinations")));
    // Three columns: the name, the path and a narrow one for the row's delete button. Rows are
    // made by reloadDestinations.
    mDestinations = new QTableWidget(0, 3);
    mDestinations->setHorizontalHeaderLabels({ paneText("Share_Destination_Name"), paneText("Share_Destination_Path"), QString() });
    mDestinations->verticalHeader()->hide();
    mDestinations->horizontalHeader()->setFixedHeight(19);
    // The path column takes whatever width is left over, while the button column stays at its
    // fixed width.
    mDestinations->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    mDestinations->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Fixed);
    mDestinations->setColumnWidth(2, 28);
    mDestinations->setSelectionBehavior(QAbstractItemView::SelectRows);
    mDestinations->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells cannot be typed into, so the table remains a plain picture of the account's
    // destination list and has no edits to write back.
    mDestinations->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mDestinations->setMaximumHeight(110);
    mDestinations->setAccessibleName(paneText("Share_Destinations"));
    // The rows in the pane's dark grey (0.1875); a plain header with one
    // separator line, after the name.
    mDestinations->setShowGrid(false);
    mDestinations->setStyleSheet(QStringLiteral(
        "QTableWidget { background: rgb(48, 48, 48); color: rgb(230, 230, 230); border: none; }"
        "QHeaderView::section { background: rgb(48, 48, 48); color: rgb(230, 230, 230); border: none; padding-left: 4px; }"
        "QHeaderView::section:first { border-right: 1px solid rgb(96, 96, 96); }"));
    layout->addWidget(mDestinations);
    auto *paths = new QHBoxLayout;
    mPath = preferenceTextField(QStringLiteral("Path"));
    mPath->setPlaceholderText(paneText("Share_Path_Placeholder"));
    mPath->setAccessibleName(paneText("Share_Destination_Path"));
    mBrowse = new QPushButton(paneText("Share_Browse"));
    mAddPath = new QPushButton(paneText("Share_Add_Path"));
    paths->addWidget(mPath, 1);
    paths->addWidget(mBrowse);
    paths->addWidget(mAddPath);
    layout->addLayout(paths);
    // The shortcut belongs to the whole view and not to the button, so it fires even when the
    // button is off and has to check that itself.
    auto *browse = new QShortcut(QKeySequence(QStringLiteral("Ctrl+B")), mFTPView);
    connect(browse, &QShortcut::activated, this, [this] {
        if (mBrowse->isEnabled())
            displayFTPBrowser();
    });
    connect(mBrowse, &QPushButton::clicked, this, [this] { displayFTPBrowser(); });
    connect(mAddPath, &QPushButton::clicked, this, [this] { addPath(); });
    // Return in the field does not pass through the Add button's enabled state, so addPath makes
    // its own check for empty text.
    connect(mPath, &QLineEdit::returnPressed, this, [this] { addPath(); });
    // With a row selected, the example link is built from that destination.
    connect(mDestinations, &QTableWidget::itemSelectionChanged, this, [this] { updateExampleLink(); });
    return box;
}

QWidget *KLFTPPrefUIController::buildWebRows()
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *rows = new QFormLayout;
    mImageFormat = new QComboBox;
    // The export code travels as the item's data. It is what gets stored in the account, and
    // findData uses it to find the item again.
    for (const auto &[title, code] : uploadImageFormats())
        mImageFormat->addItem(title, code);
    mWebAddress = preferenceTextField(QStringLiteral("WebAddress"));
    mWebAddress->setPlaceholderText(kExampleFolder);
    rows->addRow(paneRowLabel("Share_Image_Format", mImageFormat), mImageFormat);
    rows->addRow(paneRowLabel("Share_Web_Address", mWebAddress), mWebAddress);
    layout->addLayout(rows);
    mCopyLink = preferenceCheckBox(paneText("Share_Copy_Link"));
    mAppendPaths = preferenceCheckBox(paneText("Share_Append_Paths"));
    layout->addWidget(mCopyLink);
    layout->addWidget(mAppendPaths);
    layout->addWidget(preferenceLabel(formattedPreferenceString(QStringLiteral("ExampleURL"), { KLAppInfo::appName() }), 11));
    mExample = preferenceLabel(QString(), 11);
    // Lets the user select the sample link and copy it.
    mExample->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(mExample);
    // activated comes from a choice by the user and not from setCurrentIndex, so filling the pane
    // does not write the format back to the account.
    connect(mImageFormat, &QComboBox::activated, this, [this] { selectPublishImageFormat(); });
    // toggled also fires when code changes the box. loadAccount blocks it for that reason, and
    // handlePendingTasksWithContextInfo relies on it to store the 0.
    connect(mCopyLink, &QCheckBox::toggled, this, [this](bool on) {
        if (getActiveAccount())
            getActiveAccount()->updateProperty(kCopyURLToClipBoard, on ? 1 : 0);
    });
    connect(mAppendPaths, &QCheckBox::toggled, this, [this](bool on) {
        if (getActiveAccount())
            getActiveAccount()->updateProperty(kAppendPathsToBaseURL, on ? 1 : 0);
        updateExampleLink();
    });
    return box;
}

// Connects the text fields and the notifications. Must run once, after buildView, since a second
// run would double each handler.
void KLFTPPrefUIController::observe()
{
    // textChanged fires for setText as well as for typing, so textDidChange also runs while the
    // pane is being filled from an account.
    for (QLineEdit *field : { mName, mServer, mPort, mUser, mPassword, mPath, mWebAddress })
        connect(field, &QLineEdit::textChanged, this, [this, field] { textDidChange(field); });
    // editingFinished comes on Return or when the field loses focus, not for setText. The work
    // that suits a finished entry, such as completing the web address, waits for it.
    connect(mName, &QLineEdit::editingFinished, this, [this] { accountNameEdited(); });
    connect(mWebAddress, &QLineEdit::editingFinished, this, [this] { readWebAddress(); });
    auto &center = platform::NotificationCenter::defaultCenter();
    // A name edited in the Sharing pane's list shows here as well.
    mObservers.push_back(center.addObserver(kAccountNameChangedNotification, [this](const platform::Notification &) { showAccountName(); }));
    mObservers.push_back(center.addObserver(kFTPLocationAdded, [this](const platform::Notification &notification) {
        // The sender is compared by address, so a location added to some other account leaves this
        // table alone.
        if (getActiveAccount() && notification.sender == getActiveAccount().get())
            reloadDestinations();
    }));
}

// Gives null both when no account is active and when the active one is of another kind. Callers
// use it as their guard.
std::shared_ptr<KLServerAccount> KLFTPPrefUIController::serverAccount() const
{
    return std::dynamic_pointer_cast<KLServerAccount>(getActiveAccount());
}

// Shows an account in the pane. The fields are filled before the view is handed to the share
// delegate, so the pane appears with its values in place.
void KLFTPPrefUIController::loadAccount(const std::shared_ptr<KLAccount> &account, QWidget *container)
{
    // Accounts of another kind are turned away before the base class is told of them, which leaves
    // the account shown before untouched.
    if (!std::dynamic_pointer_cast<KLServerAccount>(account))
        return;
    // Comes before the filling, because initializeAccountInfoView reads the active account without
    // a null check.
    KLSitePrefCommonController::loadAccount(account, container);
    initializeAccountInfoView();
    showAccountName();
    // Only a missing entry gets the default of on. A stored 0 means the user switched it off and
    // is kept.
    if (!account->getAccountInfo().contains(kAppendPathsToBaseURL))
        account->updateProperty(kAppendPathsToBaseURL, 1);
    // Blocks the toggled handlers until the method returns, so that setting the boxes does not
    // write the loaded values back. The example link they would have refreshed is refreshed by
    // reloadDestinations below.
    const QSignalBlocker quietCopy(mCopyLink);
    const QSignalBlocker quietAppend(mAppendPaths);
    mCopyLink->setChecked(account->getPropertyforkey(kCopyURLToClipBoard).toInt() == 1);
    mAppendPaths->setChecked(account->getPropertyforkey(kAppendPathsToBaseURL).toInt() == 1);
    mWebAddress->setText(account->getPropertyforkey(kWebAddress).toString());
    // Follows the filling of the fields, because it works out the sign-in button's state from
    // their text.
    setRunning(false);
    reloadDestinations();
    if (shareDelegate())
        shareDelegate()->loadView(mFTPView);
}

// Copies the connection values, format and tested mark from the account into the controls. Needs
// an active server account, which both callers make sure of.
void KLFTPPrefUIController::initializeAccountInfoView()
{
    const auto account = serverAccount();
    mSite->setText(account->getPropertyforkey(kSiteName).toString());
    mServer->setText(account->getPropertyforkey(KProtocolURL).toString());
    const QString port = account->getPropertyforkey(kProtocolPortNumber).toString();
    const KLSiteDescriptor *site = KLSiteDescriptor::forSite(account->siteId());
    // A site without a descriptor gets port 0, which canAuthenticate refuses until the user types
    // a port.
    const int defaultPort = site ? site->facts().serverPort : 0;
    // An empty port and "0" both count as not set. If the site's port is 21, either one shows as
    // 21, while a stored "2121" is shown unchanged.
    mPort->setText(port.isEmpty() || port == QLatin1String("0") ? QString::number(defaultPort) : port);
    mUser->setText(account->getPropertyforkey(kUserName).toString());
    mPassword->setText(QString::fromUtf8(account->secret()));
    // Code 3 is found at index 5. An unknown code gives -1, which leaves the combo box without a
    // choice, and updateExampleLink then falls back to png.
    const int format = mImageFormat->findData(account->getPropertyforkey(kDefaultImageFormat).toInt());
    mImageFormat->setCurrentIndex(format);
    mAuthenticate->setEnabled(!mServer->text().isEmpty() && !mUser->text().isEmpty() && !mPassword->text().isEmpty());
    // Runs after the password field is set, since the mark depends on that field holding text.
    showTested(account->isValidated());
}

// Refreshes the fields of the account already shown. Unlike loadAccount it neither rebuilds the
// destinations nor hands the view over again.
void KLFTPPrefUIController::reloadAccountData()
{
    if (!serverAccount())
        return;
    initializeAccountInfoView();
    showAccountName();
    validateControls(getActiveAccount()->isValidated());
}

// Shows a name of the user's own as text and the default name as a placeholder. An empty field is
// read back as the default, so leaving it blank loses nothing.
void KLFTPPrefUIController::showAccountName()
{
    const auto account = getActiveAccount();
    if (!account)
        return;
    const QString defaultName = KLShareAccountsModel::defaultNameForAccount(*account);
    mName->setPlaceholderText(defaultName);
    if (account->accountName().isEmpty())
        account->setAccountName(defaultName);
    // The default name shows as the placeholder only.
    mName->setText(account->accountName() == defaultName ? QString() : account->accountName());
}

// textDidChange has already stored the name while it was typed. What this adds is telling the
// share delegate to refresh the name on its side, once the entry is finished.
void KLFTPPrefUIController::accountNameEdited()
{
    const auto account = getActiveAccount();
    if (!account)
        return;
    account->setAccountName(mName->text().isEmpty() ? KLShareAccountsModel::defaultNameForAccount(*account) : mName->text());
    if (shareDelegate())
        shareDelegate()->refreshAccountName();
}

// Sends a change to the work its field needs. Server, port, user and password fall to the last
// branch, where only the sign-in button is updated and the account keeps its old values until
// readValuesFromFields.
void KLFTPPrefUIController::textDidChange(QLineEdit *field)
{
    const auto account = getActiveAccount();
    if (!account)
        return;
    if (field == mName)
        account->setAccountName(mName->text().isEmpty() ? KLShareAccountsModel::defaultNameForAccount(*account) : mName->text());
    else if (field == mPath)
        mAddPath->setEnabled(account->isValidated() && !mPath->text().isEmpty());
    else if (field == mWebAddress)
        updateExampleLink();
    else
        updateAuthenticateButton();
}

// Text that is not a number converts to 0, so an empty port, "abc" and "0" are refused alike.
// 65535 is the last port accepted and 65536 is refused.
bool KLFTPPrefUIController::canAuthenticate() const
{
    const int port = mPort->text().toInt();
    return !mServer->text().isEmpty() && !mUser->text().isEmpty() && !mPassword->text().isEmpty() && port > 0 && port <= 65535;
}

// Expects an active account, which textDidChange checks before calling.
void KLFTPPrefUIController::updateAuthenticateButton()
{
    const bool enable = canAuthenticate();
    // A sign-in under way keeps the button off.
    if (enable && getActiveAccount()->isAuthInProgress())
        return;
    // A sign-in under way holds back only switching on. When a required field is emptied, the
    // button goes off at once.
    mAuthenticate->setEnabled(enable);
}

// Hands the four connection values to the account in one update, with the port as text. This puts
// the password in the account object; requestCompleted asks for it to be stored after a successful
// sign-in.
void KLFTPPrefUIController::readValuesFromFields()
{
    if (!serverAccount())
        return;
    getActiveAccount()->updateAccountWithInfo(
        { { kUserName, mUser->text() }, { kUserPassword, mPassword->text() }, { KProtocolURL, mServer->text() }, { kProtocolPortNumber, mPort->text() } });
}

// Leaves the account shown. The proxy details are unloaded whatever the account is; the rest needs
// a server account.
void KLFTPPrefUIController::unloadAccount(bool cancel)
{
    unloadProxyDetails();
    const auto account = serverAccount();
    if (!account)
        return;
    // continueAuthentication clears the validated flag before it starts, so a first or repeated
    // sign-in still waiting for its answer can be cancelled here.
    if (cancel && !account->isValidated())
        account->cancelAuthenticationRequest();
    // Keeps a web address that was typed but not yet finished with Return or a change of focus.
    readWebAddress();
}

void KLFTPPrefUIController::savePendingChanges()
{
    readValuesFromFields();
    readWebAddress();
}

// Switches between waiting and idle. Going idle does not simply turn the button on: the fields are
// checked again, as they may have changed during the wait.
void KLFTPPrefUIController::setRunning(bool running)
{
    mProgress->setVisible(running);
    mAuthenticate->setEnabled(!running && canAuthenticate());
}

// Acts on true only; false leaves the progress and the button as they are.
void KLFTPPrefUIController::enableRevalidationControls(bool enable)
{
    if (enable)
        setRunning(false);
}

// Starts a sign-in with what the fields hold. The old result is taken off the pane first, then the
// fields are copied to the account, and only then is the request made.
void KLFTPPrefUIController::authenticate()
{
    if (!serverAccount() || !canAuthenticate())
        return;
    readWebAddress();
    setRunning(true);
    mTested->hide();
    // The destination and web controls close here and open again in requestCompleted. After a
    // failure they stay closed, as the account is then not validated.
    validateControls(false);
    // Must come before the request, which is given only a delegate and so has to work from the
    // values held by the account.
    readValuesFromFields();
    // A discard left over from an earlier request would make didErrorOccured swallow the error of
    // this one.
    setDiscardResponse(false);
    // The servers are reached without an HTTP proxy: there is nothing to
    // check before the sign-in.
    continueAuthentication();
}

void KLFTPPrefUIController::continueAuthentication()
{
    const auto account = getActiveAccount();
    if (!account)
        return;
    // The account counts as unproved until the answer arrives, even if an earlier sign-in had
    // succeeded.
    account->setIsValidated(false);
    account->authenticateWithDelegate(requestDelegate());
}

// Ends the wait by the same path as a failed sign-in, with a connection error made here.
void KLFTPPrefUIController::cancelAuthentication()
{
    failedWithError(platform::Error::make(kNetworkConnectionError, kNetworkConnectionErrorCode, paneText("NetworkConnectionError")));
}

// The pane may have moved on to another account while the request ran. An answer from any account
// but the active one is ignored.
void KLFTPPrefUIController::didEndWithInfo(const QVariantMap &, KLAccount &sender)
{
    if (&sender == getActiveAccount().get())
        requestCompleted();
}

void KLFTPPrefUIController::didErrorOccured(const platform::Error &error, KLAccount &sender)
{
    if (&sender != getActiveAccount().get() || discardResponse())
        return;
    failedWithError(error);
}

// Applies a successful sign-in to the account and the pane. The flag is set first because
// reloadDestinations opens or closes the controls by it.
void KLFTPPrefUIController::requestCompleted()
{
    const auto account = serverAccount();
    account->setIsValidated(true);
    setRunning(false);
    showTested(true);
    validateControls(true);
    // An account without destinations gets the server's home folder as its first one, if the
    // server gave one. An existing list is left as it is.
    if (account->getCategories().isEmpty() && !account->remoteHome().isEmpty())
        account->addDestination(account->remoteHome());
    reloadDestinations();
    // The password is kept once it has proved right; a keyring that refuses says so.
    const platform::Error stored = account->saveSecureData();
    // An error here concerns only the storing of the password. The message is shown, but the
    // sign-in stands and the account remains validated.
    if (stored && shareDelegate())
        shareDelegate()->displayErrorMessage(formattedPreferenceString(QStringLiteral("Share_Password_Not_Stored_Message"), { stored.localizedDescription() }),
                                             paneText("Share_Password_Not_Stored_Title"));
}

void KLFTPPrefUIController::failedWithError(const platform::Error &error)
{
    setRunning(false);
    // Starts from the error's own description and an empty title. KLErrorUtility then gets these
    // texts with the site and the kind of request before they are shown.
    KLErrorUtility::Texts texts { error.localizedDescription(), QString() };
    KLErrorUtility::setErrorMessage(texts, error, getActiveAccount()->siteId(), kSignInRequest);
    if (shareDelegate())
        shareDelegate()->displayErrorMessage(texts.message, texts.title);
}

QString KLFTPPrefUIController::status() const
{
    return mTested->isHidden() ? QString() : mTested->text().mid(2);
}

// A sign-in that proved right is shown while the password is there to publish
// with: a store without a keyring forgets it when the program quits, which
// the pane says, and after a restart it is gone and the account is to be
// signed in again.
void KLFTPPrefUIController::showTested(bool validated)
{
    const bool kept = platform::SecretStore::shared().keepsSecretsAfterExit();
    mTested->setText(QStringLiteral("\u2713 ")
                     + (kept ? paneText("Share_Account_Tested")
                             : formattedPreferenceString(QStringLiteral("Share_Account_Tested_Session"), { KLAppInfo::appName() })));
    mTested->setVisible(validated && !mPassword->text().isEmpty());
}

// Opens or closes what needs a proven account. Adding a path also needs text in the path field, so
// its button is worked out separately.
void KLFTPPrefUIController::validateControls(bool validated)
{
    // The list names its element type because the controls are of different classes, from which
    // the compiler could not deduce a common one.
    for (QWidget *control : std::initializer_list<QWidget *> { mBrowse, mPath, mImageFormat, mWebAddress })
        control->setEnabled(validated);
    mAddPath->setEnabled(validated && !mPath->text().isEmpty());
}

void KLFTPPrefUIController::readWebAddress()
{
    QString address = mWebAddress->text();
    if (!address.isEmpty() && !address.contains(QLatin1String("://")))
        address = QStringLiteral("http://%1").arg(address);
    mWebAddress->setText(address);
    if (getActiveAccount())
        getActiveAccount()->updateProperty(kWebAddress, address);
    updateExampleLink();
}

QString KLFTPPrefUIController::exampleLink() const
{
    return mExample->text();
}

// Works out the link for a made-up file from the controls as they stand, including edits not yet
// stored.
void KLFTPPrefUIController::updateExampleLink()
{
    const auto account = getActiveAccount();
    if (!account)
        return;
    const QVariantList destinations = account->getCategories();
    const QModelIndexList selected = mDestinations->selectionModel()->selectedRows();
    // Without a selection the last destination is used: row 2 of three. An empty list gives row
    // -1, for which value() below returns an empty entry instead of failing.
    const int row = selected.isEmpty() ? int(destinations.size()) - 1 : selected.first().row();
    QString folder = destinations.value(row).toMap().value(kFilePath).toString();
    // With no destination, or with the root folder, a sample folder stands in so that the link
    // shows where a path would go.
    if (destinations.isEmpty() || folder == QLatin1String("/"))
        folder = QStringLiteral("/paths");
    const QString extension = mImageFormat->currentIndex() < 0 ? QStringLiteral("png") : mImageFormat->currentText().toLower();
    const QString file = formattedPreferenceString(QStringLiteral("Kelvano_Capture."), { KLAppInfo::appName() }) + extension;
    // This is a copy. The typed address and the box's state go into it for the sample only, and
    // the account's own values do not change.
    QVariantMap info = account->getAccountInfo();
    info.insert(kWebAddress, mWebAddress->text().isEmpty() ? mWebAddress->placeholderText() : mWebAddress->text());
    info.insert(kAppendPathsToBaseURL, mAppendPaths->isChecked() ? 1 : 0);
    // The same links the publish makes.
    const QString path = folder.endsWith(QLatin1Char('/')) ? QString(folder + file) : QString(folder + QLatin1Char('/') + file);
    // The folder and file are joined with exactly one slash added where needed: "/img" and "/img/"
    // lead to the same path.
    const QVariantMap links = KLFtpSftpUtility::successInfoModifiedWithWebAddress({ { QStringLiteral("example"), path }, { kFilePath, folder } }, info);
    mExample->setText(links.value(QStringLiteral("example")).toString());
    mExample->setToolTip(mExample->text());
}

// Rebuilds the table from the account's list, then the controls and the example link that depend
// on it. Needs an active account, which its callers see to.
void KLFTPPrefUIController::reloadDestinations()
{
    const auto account = getActiveAccount();
    const QVariantList destinations = account->getCategories();
    // Shrinking the table drops the surplus rows. In the remaining ones setItem replaces the old
    // items, and the table owns the new items and buttons.
    mDestinations->setRowCount(int(destinations.size()));
    for (int row = 0; row < destinations.size(); ++row) {
        const QVariantMap entry = destinations.at(row).toMap();
        mDestinations->setItem(row, 0, new QTableWidgetItem(entry.value(kLocationName).toString()));
        mDestinations->setItem(row, 1, new QTableWidgetItem(entry.value(kFilePath).toString()));
        // Buttons are made anew on each reload because each remembers its row. After row 1 of
        // three is removed, the former row 2 gets a button for row 1.
        mDestinations->setCellWidget(row, 2, deleteButton(row));
    }
    validateControls(account->isValidated());
    updateExampleLink();
}

// The row's delete button: its picture shows while the pointer is over it.
QToolButton *KLFTPPrefUIController::deleteButton(int row)
{
    const QImage picture = KLInterfaceImages::imageNamed(QStringLiteral("Share_DeleteList")).bitmap(mFTPView->devicePixelRatioF());
    // A clear picture of the same size keeps the button's place while the pointer is elsewhere.
    QPixmap hidden(picture.size());
    hidden.fill(Qt::transparent);
    QIcon icon;
    icon.addPixmap(hidden, QIcon::Normal);
    icon.addPixmap(QPixmap::fromImage(picture), QIcon::Active);
    auto *remove = new QToolButton;
    // Qt draws a tool button's active icon under the pointer only when auto-raise is on; without
    // it the picture would stay hidden.
    remove->setAutoRaise(true);
    remove->setIcon(icon);
    // The size is in logical units: a picture of 32 pixels at a ratio of 2 takes up 16.
    remove->setIconSize(picture.deviceIndependentSize().toSize());
    remove->setToolTip(paneText("Share_Remove_Destination"));
    remove->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    connect(remove, &QToolButton::clicked, this, [this, row] { removeDestination(row); });
    return remove;
}

// Adds the typed path to the account and redraws the table. The field is cleared only afterwards,
// since its text is what gets added.
void KLFTPPrefUIController::addPath()
{
    const auto account = serverAccount();
    if (!account || mPath->text().isEmpty())
        return;
    account->addDestination(mPath->text());
    reloadDestinations();
    mPath->clear();
    mAddPath->setEnabled(false);
}

void KLFTPPrefUIController::removeDestination(int row)
{
    // Works on a copy of the list, which is written back whole under its property. A row outside
    // the list changes nothing.
    QVariantList destinations = getActiveAccount()->getCategories();
    if (row < 0 || row >= destinations.size())
        return;
    destinations.removeAt(row);
    getActiveAccount()->updateProperty(kDestinationList, destinations);
    reloadDestinations();
}

// Stores the export code from the item's data, so choosing PDF saves 3 and not its index 5.
void KLFTPPrefUIController::selectPublishImageFormat()
{
    if (getActiveAccount())
        getActiveAccount()->updateProperty(kDefaultImageFormat, mImageFormat->currentData().toInt());
    updateExampleLink();
}

// Something is pending when links are to be copied but there is no web address to build them from.
bool KLFTPPrefUIController::areTasksPending()
{
    return mCopyLink->isEnabled() && mCopyLink->isChecked() && mWebAddress->text().isEmpty();
}

// Asks whether to go on without a web address. On consent, link copying is switched off, which
// settles the pending state, and the action that was waiting is handed back to the share delegate.
void KLFTPPrefUIController::handlePendingTasksWithContextInfo(const std::optional<QVariantMap> &context)
{
    if (!mCopyLink->isChecked() || !mWebAddress->text().isEmpty() || !shareDelegate())
        return;
    contextInfo = context.value_or(QVariantMap());
    // Return keeps the account shown.
    const KLAlertRequest question = preferenceQuestion(paneText("Web_Address_Validation_Error_Title"), formattedPreferenceString(QStringLiteral("Web_Address_Validation_Error_Message"), { KLAppInfo::appName() }),
                                                       paneText("CONTINUE"), paneText("Cancel"));
    if (!shareDelegate()->ask(question))
        return;
    // Its toggled handler stores the 0 in the account.
    mCopyLink->setChecked(false);
    mWebAddress->clear();
    readWebAddress();
    // Empties the member before the delegate carries on, so the context is used once. An empty map
    // is passed on as no context.
    const QVariantMap kept = std::exchange(contextInfo, {});
    shareDelegate()->handleAcceptActionWithContextInfo(kept.isEmpty() ? std::nullopt : std::optional<QVariantMap>(kept));
}

void KLFTPPrefUIController::displayFTPBrowser()
{
    const auto account = serverAccount();
    if (!account)
        return;
    // Made on first use and then kept. The account and window are set on each opening, because the
    // active account may have changed since the last one.
    if (!mBrowserController)
        mBrowserController = std::make_unique<KLFTPBrowserController>();
    mBrowserController->setDatasource(account);
    mBrowserController->setBaseWindow(mFTPView->window());
    // Needs the datasource set above, as the home directory is that of the account's server.
    mBrowserController->switchToHomeDirectory();
    mBrowserController->browserSheetpanel()->open();
    mBrowserController->browserView()->setFocus();
}
