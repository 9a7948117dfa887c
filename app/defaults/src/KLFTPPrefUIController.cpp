#include "app/defaults/KLFTPPrefUIController.h"

#include "KLPreferenceControls.h"
#include "KLPreferenceStrings.h"
#include "KLShareAccountsModel.h"
#include "shared/accounts/KLAppPublishDelegate.h"
#include "shared/accounts/KLFtpSftpUtility.h"
#include "shared/accounts/KLPublishSites.h"
#include "shared/accounts/KLServerAccount.h"
#include "shared/appservices/KLAppInfo.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kExampleFolder = QStringLiteral("http://www.example.com/images");

QString text(const QString &key, const QString &english)
{
    const QString found = localizedPreferenceString(key);
    return found == key ? english : found;
}

} // namespace

// Hears the account's sign-in for the pane while the pane lives.
class KLFTPPrefUIController::Delegate : public KLAppPublishDelegate
{
public:
    explicit Delegate(KLFTPPrefUIController *pane) : mPane(pane) {}
    void didEndWithInfo(const QVariantMap &, KLAccount &) override
    {
        if (mPane)
            mPane->authenticated();
    }
    void didErrorOccured(const platform::Error &error, KLAccount &) override
    {
        if (mPane)
            mPane->failed(error.localizedDescription());
    }
    void forget() { mPane = nullptr; }

private:
    KLFTPPrefUIController *mPane;
};

KLFTPPrefUIController::KLFTPPrefUIController(QWidget *parent)
    : QWidget(parent), mDelegate(std::make_shared<Delegate>(this))
{
    setObjectName(QStringLiteral("ServerAccountPane"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    mSite = preferenceSectionTitle(QString());
    layout->addWidget(mSite);
    auto *rows = new QFormLayout;
    mName = preferenceLabel(QString());
    rows->addRow(preferenceLabel(localizedPreferenceString(QStringLiteral("Share_Account_Name"))), mName);
    mServer = preferenceTextField(QStringLiteral("Server"));
    mPort = preferenceTextField(QStringLiteral("Port"));
    mUser = preferenceTextField(QStringLiteral("User"));
    mPassword = preferenceTextField(QStringLiteral("Password"));
    mPassword->setEchoMode(QLineEdit::Password);
    rows->addRow(preferenceLabel(text(QStringLiteral("Share_Server"), QStringLiteral("Server:"))), mServer);
    rows->addRow(preferenceLabel(text(QStringLiteral("Share_Port"), QStringLiteral("Port:"))), mPort);
    rows->addRow(preferenceLabel(text(QStringLiteral("Share_User"), QStringLiteral("User name:"))), mUser);
    rows->addRow(preferenceLabel(text(QStringLiteral("Share_Password"), QStringLiteral("Password:"))), mPassword);
    layout->addLayout(rows);
    auto *check = new QHBoxLayout;
    mAuthenticate = new QPushButton(text(QStringLiteral("Share_Authenticate"), QStringLiteral("Authenticate")));
    mStatus = preferenceLabel(QString(), 11);
    mStatus->setWordWrap(true);
    check->addWidget(mAuthenticate);
    check->addWidget(mStatus, 1);
    layout->addLayout(check);

    layout->addWidget(preferenceLabel(text(QStringLiteral("Share_Destinations"), QStringLiteral("Folders to publish to:"))));
    mDestinations = new QListWidget;
    mDestinations->setMaximumHeight(90);
    // As dark as the pane's fields.
    mDestinations->setStyleSheet(QStringLiteral("QListWidget { background: rgb(97, 97, 97); color: rgb(230, 230, 230); border: none; border-radius: 5px; }"));
    layout->addWidget(mDestinations);
    auto *paths = new QHBoxLayout;
    mPath = preferenceTextField(QStringLiteral("Path"));
    mPath->setPlaceholderText(text(QStringLiteral("Share_Path_Placeholder"), QStringLiteral("Type here [E.g: /mypath]")));
    mAddPath = new QPushButton(text(QStringLiteral("Share_Add_Path"), QStringLiteral("Add")));
    mRemovePath = new QPushButton(text(QStringLiteral("Share_Remove_Path"), QStringLiteral("Remove")));
    paths->addWidget(mPath, 1);
    paths->addWidget(mAddPath);
    paths->addWidget(mRemovePath);
    layout->addLayout(paths);

    auto *web = new QFormLayout;
    mWebAddress = preferenceTextField(QStringLiteral("WebAddress"));
    mWebAddress->setPlaceholderText(kExampleFolder);
    web->addRow(preferenceLabel(text(QStringLiteral("Share_Web_Address"), QStringLiteral("Web address:"))), mWebAddress);
    layout->addLayout(web);
    mAppendPaths = preferenceCheckBox(text(QStringLiteral("Share_Append_Paths"), QStringLiteral("Add the folder's path to the web address")));
    layout->addWidget(mAppendPaths);
    mExample = preferenceLabel(QString(), 11);
    mExample->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(mExample);
    layout->addStretch(1);

    for (QLineEdit *field : { mServer, mPort, mUser, mPassword })
        connect(field, &QLineEdit::textChanged, this, [this] { updateAuthenticateButton(); });
    connect(mAuthenticate, &QPushButton::clicked, this, [this] { authenticate(); });
    connect(mAddPath, &QPushButton::clicked, this, [this] { addTypedPath(); });
    connect(mPath, &QLineEdit::returnPressed, this, [this] { addTypedPath(); });
    connect(mRemovePath, &QPushButton::clicked, this, [this] { removeSelectedPath(); });
    connect(mDestinations, &QListWidget::currentRowChanged, this, [this] { updateExampleLink(); });
    connect(mWebAddress, &QLineEdit::textChanged, this, [this] { updateExampleLink(); });
    connect(mWebAddress, &QLineEdit::editingFinished, this, [this] { readWebAddress(); });
    connect(mAppendPaths, &QCheckBox::toggled, this, [this](bool on) {
        if (mAccount)
            mAccount->updateProperty(kAppendPathsToBaseURL, on ? 1 : 0);
        updateExampleLink();
    });
}

KLFTPPrefUIController::~KLFTPPrefUIController()
{
    mDelegate->forget();
}

void KLFTPPrefUIController::loadAccount(const std::shared_ptr<KLAccount> &account)
{
    mAccount = std::dynamic_pointer_cast<KLServerAccount>(account);
    if (!mAccount)
        return;
    const bool ftp = mAccount->siteId() == kFTPSiteId;
    mSite->setText(mAccount->getPropertyforkey(kSiteName).toString());
    mName->setText(mAccount->accountName().isEmpty() ? KLShareAccountsModel::defaultNameForSite(mAccount->siteId()) : mAccount->accountName());
    mServer->setText(mAccount->getPropertyforkey(KProtocolURL).toString());
    const QString port = mAccount->getPropertyforkey(kProtocolPortNumber).toString();
    mPort->setText(port.isEmpty() || port == QLatin1String("0") ? QString(ftp ? QStringLiteral("21") : QStringLiteral("22")) : port);
    mUser->setText(mAccount->getPropertyforkey(kUserName).toString());
    mPassword->setText(QString::fromUtf8(mAccount->secret()));
    if (!mAccount->getAccountInfo().contains(kAppendPathsToBaseURL))
        mAccount->updateProperty(kAppendPathsToBaseURL, 1);
    const QSignalBlocker quiet(mAppendPaths);
    mAppendPaths->setChecked(mAccount->getPropertyforkey(kAppendPathsToBaseURL).toInt() == 1);
    mWebAddress->setText(mAccount->getPropertyforkey(kWebAddress).toString());
    mStatus->setText(localizedPreferenceString(mAccount->isValidated() ? QStringLiteral("Share_Account_Signed_In") : QStringLiteral("Share_Account_Not_Signed_In")));
    reloadDestinations();
    updateAuthenticateButton();
}

bool KLFTPPrefUIController::canAuthenticate() const
{
    const int port = mPort->text().toInt();
    return !mServer->text().isEmpty() && !mUser->text().isEmpty() && !mPassword->text().isEmpty() && port > 0 && port <= 65535;
}

void KLFTPPrefUIController::updateAuthenticateButton()
{
    mAuthenticate->setEnabled(mAccount && canAuthenticate() && !mAccount->isAuthInProgress());
}

void KLFTPPrefUIController::readValuesFromFields()
{
    if (!mAccount)
        return;
    mAccount->updateAccountWithInfo({ { kUserName, mUser->text() }, { kUserPassword, mPassword->text() }, { KProtocolURL, mServer->text() }, { kProtocolPortNumber, mPort->text() } });
}

void KLFTPPrefUIController::authenticate()
{
    if (!mAccount || !canAuthenticate())
        return;
    readWebAddress();
    readValuesFromFields();
    mAccount->setIsValidated(false);
    mAuthenticate->setEnabled(false);
    mStatus->setText(text(QStringLiteral("Share_Authenticating"), QStringLiteral("Connecting…")));
    mAccount->authenticateWithDelegate(mDelegate);
}

void KLFTPPrefUIController::authenticated()
{
    mAccount->setIsValidated(true);
    if (mAccount->getCategories().isEmpty() && !mAccount->remoteHome().isEmpty())
        mAccount->addDestination(mAccount->remoteHome());
    // The password is kept once it has proved right; a keyring that refuses says so.
    const platform::Error stored = mAccount->saveSecureData();
    mStatus->setText(stored ? text(QStringLiteral("Share_Password_Not_Stored"), QStringLiteral("Connected. The password could not be stored: %1")).arg(stored.localizedDescription())
                            : localizedPreferenceString(QStringLiteral("Share_Account_Signed_In")));
    reloadDestinations();
    updateAuthenticateButton();
}

void KLFTPPrefUIController::failed(const QString &reason)
{
    mStatus->setText(reason);
    updateAuthenticateButton();
}

QString KLFTPPrefUIController::status() const
{
    return mStatus->text();
}

void KLFTPPrefUIController::readWebAddress()
{
    QString address = mWebAddress->text().trimmed();
    if (!address.isEmpty() && !address.contains(QLatin1String("://")))
        address.prepend(QStringLiteral("http://"));
    mWebAddress->setText(address);
    if (mAccount)
        mAccount->updateProperty(kWebAddress, address);
    updateExampleLink();
}

QString KLFTPPrefUIController::exampleLink() const
{
    return mExample->text();
}

void KLFTPPrefUIController::updateExampleLink()
{
    if (!mAccount)
        return;
    const QVariantList destinations = mAccount->getCategories();
    const int row = mDestinations->currentRow() >= 0 ? mDestinations->currentRow() : int(destinations.size()) - 1;
    QString folder = destinations.value(row).toMap().value(kFilePath).toString();
    if (folder.isEmpty() || folder == QLatin1String("/"))
        folder = QStringLiteral("/paths");
    const QString file = KLAppInfo::appName() + QStringLiteral("_Capture.png");
    QVariantMap account = mAccount->getAccountInfo();
    account.insert(kWebAddress, mWebAddress->text().isEmpty() ? kExampleFolder : mWebAddress->text());
    // The same links the publish makes.
    const QVariantMap links = KLFtpSftpUtility::successInfoModifiedWithWebAddress({ { QStringLiteral("example"), QString(folder + QLatin1Char('/') + file) }, { kFilePath, folder } }, account);
    mExample->setText(links.value(QStringLiteral("example")).toString());
    mExample->setToolTip(mExample->text());
}

void KLFTPPrefUIController::reloadDestinations()
{
    mDestinations->clear();
    for (const QVariant &destination : mAccount->getCategories())
        mDestinations->addItem(destination.toMap().value(kFilePath).toString());
    const bool validated = mAccount->isValidated();
    for (QWidget *control : std::initializer_list<QWidget *> { mPath, mAddPath, mRemovePath, mWebAddress })
        control->setEnabled(validated);
    updateExampleLink();
}

void KLFTPPrefUIController::addTypedPath()
{
    if (!mAccount || mPath->text().isEmpty())
        return;
    mAccount->addDestination(mPath->text());
    mPath->clear();
    reloadDestinations();
}

void KLFTPPrefUIController::removeSelectedPath()
{
    const int row = mDestinations->currentRow();
    QVariantList destinations = mAccount ? mAccount->getCategories() : QVariantList();
    if (row < 0 || row >= destinations.size())
        return;
    destinations.removeAt(row);
    mAccount->updateProperty(kDestinationList, destinations);
    reloadDestinations();
}
