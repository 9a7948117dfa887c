#include "shared/accounts/KLFTPAccount.h"

#include "shared/accounts/KLFTPBrowserDelegate.h"
#include "shared/accounts/KLPublishRequestProcessor.h"
#include "shared/accounts/KLPublishSites.h"

#include "QFRequest/QFRequestCallback.h"
#include "platform/network/NetworkReachability.h"
#include "platform/network/TestReachability.h"
#include "platform/system/MemorySecretStore.h"
#include "shared/sitecontract/KLSiteErrorCodes.h"
#include "shared/sitecontract/KLSiteErrorDomains.h"
#include "testsupport/EventLoopWait.h"
#include "testsupport/FtpTestServer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Hears what an account tells its delegate and its browser.
class Recorder : public KLFTPBrowserDelegate
{
public:
    void didEndWithInfo(const QVariantMap &info, KLAccount &) override { ended.append(info); }
    void didErrorOccured(const platform::Error &error, KLAccount &) override { errors.append(error); }
    void didErrorOccuredWhileUpload(const QVariantList &failed, KLAccount &) override { uploadErrors.append(failed); }
    void serverDidLoadContentsOfDirectry(const QVariantList &entries, const QString &folder) override
    {
        listings.append({ entries, folder });
    }

    qsizetype heard() const { return ended.size() + errors.size() + uploadErrors.size() + listings.size(); }
    QStringList namesListed(qsizetype index) const
    {
        QStringList names;
        for (const QVariant &entry : listings.value(index).first)
            names.append(entry.toMap().value(kResourceName).toString());
        return names;
    }

    QList<QVariantMap> ended;
    QList<platform::Error> errors;
    QList<QVariantList> uploadErrors;
    QList<std::pair<QVariantList, QString>> listings;
};

QByteArray randomBytes(qsizetype size)
{
    QList<quint32> words((size + 3) / 4);
    QRandomGenerator(11).fillRange(words.data(), words.size());
    return QByteArray(reinterpret_cast<const char *>(words.constData()), size);
}

class KLFTPAccountTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        platform::SecretStore::setShared(std::make_unique<platform::MemorySecretStore>());
        processor = std::make_unique<KLPublishRequestProcessor>(KLPublishRequestProcessor::builtInPlugInsPath());
    }
    void TearDown() override
    {
        account.reset();
        processor.reset();
        platform::SecretStore::setShared(nullptr);
    }

    // An account of the server, signed in when asked.
    void makeAccount(int port, const QString &password = FtpTestServer::kPassword)
    {
        account = std::make_shared<KLFTPAccount>(processor.get());
        account->initializeAccountInfo({ { kPublishSiteIdKey, kFTPSiteId }, { kAccountIdKey, QStringLiteral("3") }, { kSiteName, kFTP }, { KProtocolURL, QStringLiteral("127.0.0.1") }, { kProtocolPortNumber, QString::number(port) }, { kUserName, FtpTestServer::kUser }, { kUserPassword, password } });
        account->setBrowserDelegate(recorder);
    }
    bool signIn()
    {
        account->authenticateWithDelegate(recorder);
        return testsupport::processEventsUntil([&] { return recorder->heard() > 0; }) && recorder->errors.isEmpty();
    }
    bool waitForWord(qsizetype count = 1)
    {
        return testsupport::processEventsUntil([&] { return recorder->heard() >= count; });
    }
    QVariantMap item(const QString &key, const QString &path)
    {
        return { { kPublishDocumentKey, key }, { kPublishImageUrl, path } };
    }

    std::unique_ptr<KLPublishRequestProcessor> processor;
    std::shared_ptr<KLFTPAccount> account;
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
};

} // namespace

TEST(KLFTPAccountPaths, DestinationsBecomePathsInTheLoginFolder)
{
    struct Case
    {
        QString home;
        QString path;
        std::optional<QString> converted;
    };
    const Case cases[] = {
        { QStringLiteral("/home/ann"), QStringLiteral("/home/ann/www/shots"), QStringLiteral("/www/shots") },
        { QStringLiteral("/home/ann"), QStringLiteral("/home/ann"), QStringLiteral("/") },
        { QStringLiteral("/home/ann/"), QStringLiteral("/home/ann/"), QStringLiteral("/") },
        { QStringLiteral("/home/ann"), QStringLiteral("/data/home/ann/www"), std::nullopt },
        { QStringLiteral("/home/ann"), QStringLiteral("/home/anna/www"), std::nullopt },
        { QStringLiteral("/home/ann"), QStringLiteral("/home"), std::nullopt },
        { QStringLiteral("/"), QStringLiteral("/Bilder für Ann/2024"), QStringLiteral("/Bilder für Ann/2024") },
        { QString(), QStringLiteral("/www"), std::nullopt },
    };
    for (const Case &c : cases) {
        KLFTPAccount account;
        account.initializeAccountInfo({ { kHomeDirectory, c.home } });
        EXPECT_EQ(account.getConvertedPath(c.path), c.converted) << c.home.toStdString() << " " << c.path.toStdString();
    }
}

TEST_F(KLFTPAccountTest, SignsInAndLearnsItsLoginFolderOrSaysWhyNot)
{
    const FtpTestServer server;
    SKIP_UNLESS_SERVING(server);
    makeAccount(server.port());
    ASSERT_TRUE(signIn()) << recorder->errors.value(0).localizedDescription().toStdString();
    EXPECT_EQ(account->remoteHome(), QStringLiteral("/"));
    EXPECT_EQ(recorder->ended.value(0).value(kHomeDirectory), QStringLiteral("/"));
    EXPECT_FALSE(account->isAuthInProgress());

    struct Case
    {
        const char *name;
        QString address;
        int port;
        QString password;
        qint64 code;
    };
    const Case failures[] = {
        { "a wrong password", QStringLiteral("127.0.0.1"), server.port(), QStringLiteral("wrong"), 67 },
        { "nobody listens", QStringLiteral("127.0.0.1"), 1, FtpTestServer::kPassword, 7 },
        { "no server at all", QString(), server.port(), FtpTestServer::kPassword, kNoAddressErrorCode },
    };
    for (const Case &c : failures) {
        SCOPED_TRACE(c.name);
        recorder = std::make_shared<Recorder>();
        makeAccount(c.port, c.password);
        account->updateProperty(KProtocolURL, c.address);
        EXPECT_FALSE(signIn());
        ASSERT_EQ(recorder->errors.size(), 1);
        EXPECT_EQ(recorder->errors[0].code(), c.code);
        EXPECT_FALSE(recorder->errors[0].localizedDescription().contains(c.password));
    }
}

TEST_F(KLFTPAccountTest, TheBrowserListsMakesFoldersAndHearsWhatFails)
{
    const FtpTestServer server;
    SKIP_UNLESS_SERVING(server);
    QDir(server.root()).mkdir(QStringLiteral("www"));
    makeAccount(server.port());
    ASSERT_TRUE(signIn());

    account->createFolder(QStringLiteral("Shots ü"), QStringLiteral("/www"));
    ASSERT_TRUE(waitForWord(2));
    ASSERT_EQ(recorder->listings.size(), 1) << "the parent is listed again";
    EXPECT_EQ(recorder->listings[0].second, QStringLiteral("/www"));
    EXPECT_EQ(recorder->namesListed(0), QStringList { QStringLiteral("Shots ü") });
    const QVariantMap entry = recorder->listings[0].first.value(0).toMap();
    EXPECT_TRUE(entry.value(kResourceDirectory).toBool());
    EXPECT_TRUE(entry.value(kResourcePermission).toString().startsWith(QLatin1Char('d')));

    for (const QString &name : { QString(), QStringLiteral("a/b") }) {
        account->createFolder(name, QStringLiteral("/www"));
        EXPECT_EQ(recorder->errors.last(), platform::Error(kRemoteFolderNameErrorDomain, kRemoteFolderNameErrorCode));
    }
    EXPECT_EQ(recorder->errors.size(), 2);

    account->changeRemoteDirectory(QStringLiteral("/no such folder"));
    ASSERT_TRUE(waitForWord(5));
    EXPECT_EQ(recorder->errors.last().code(), kSourceFileNotFoundErrorCode);
}

TEST_F(KLFTPAccountTest, PublishesIntoTheChosenFolderAndGivesTheLinks)
{
    const FtpTestServer server;
    SKIP_UNLESS_SERVING(server);
    QDir(server.root()).mkpath(QStringLiteral("www/shots"));
    makeAccount(server.port());
    account->updateProperty(kWebAddress, QStringLiteral("https://example.org/pics"));
    account->updateProperty(kAppendPathsToBaseURL, 1);
    ASSERT_TRUE(signIn());
    recorder->ended.clear();

    QTemporaryDir local;
    const QByteArray first = randomBytes(2 * 1024 * 1024);
    const QList<std::pair<QString, QByteArray>> files = { { QStringLiteral("Capture 1.png"), first }, { QStringLiteral("Bild für Ann.jpg"), "jpeg" } };
    QVariantList items;
    for (const auto &[name, contents] : files) {
        QFile file(local.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
        items.append(item(QStringLiteral("doc-") + QString::number(items.size()), file.fileName()));
    }
    account->publishItems(items, { { kFilePath, QStringLiteral("/www/shots") } }, recorder);
    ASSERT_TRUE(waitForWord());
    ASSERT_TRUE(recorder->errors.isEmpty()) << recorder->errors[0].localizedDescription().toStdString();
    ASSERT_EQ(recorder->ended.size(), 1);
    for (const auto &[name, contents] : files) {
        QFile uploaded(QDir(server.root()).filePath(QStringLiteral("www/shots/") + name));
        ASSERT_TRUE(uploaded.open(QIODevice::ReadOnly)) << name.toStdString();
        EXPECT_EQ(uploaded.readAll(), contents);
    }
    const QVariantMap links = recorder->ended[0];
    EXPECT_EQ(links.value(QStringLiteral("doc-0")), QStringLiteral("https://example.org/pics/www/shots/Capture%201.png"));
    EXPECT_EQ(links.value(QStringLiteral("doc-1")), QStringLiteral("https://example.org/pics/www/shots/Bild%20f%C3%BCr%20Ann.jpg"));
    EXPECT_EQ(account->progress(), 0);
}

TEST_F(KLFTPAccountTest, APublishThatCannotLandFailsAndSaysWhy)
{
    const FtpTestServer server;
    SKIP_UNLESS_SERVING(server);
    makeAccount(server.port());
    account->updateProperty(kHomeDirectory, QStringLiteral("/srv/ann"));
    QTemporaryDir local;
    QFile file(local.filePath(QStringLiteral("a.png")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("png");
    file.close();

    account->publishItems({ item(QStringLiteral("doc"), file.fileName()) }, { { kFilePath, QStringLiteral("/data/srv/ann") } }, recorder);
    ASSERT_EQ(recorder->errors.size(), 1) << "told at once, nothing sent";
    EXPECT_EQ(recorder->errors[0], platform::Error::make(kOutsideHomeFolderErrorDomain, kOutsideHomeFolderErrorCode, kOutsideHomeFolderErrorDomain));

    recorder = std::make_shared<Recorder>();
    account->updateProperty(kHomeDirectory, QStringLiteral("/"));
    account->publishItems({ item(QStringLiteral("doc"), file.fileName()), item(QStringLiteral("gone"), local.filePath(QStringLiteral("missing.png"))) },
                          { { kFilePath, QStringLiteral("/") } }, recorder);
    ASSERT_TRUE(waitForWord(2));
    ASSERT_EQ(recorder->ended.size(), 1) << "the item that went up is told";
    EXPECT_TRUE(recorder->ended[0].contains(QStringLiteral("doc")));
    EXPECT_FALSE(recorder->ended[0].contains(QStringLiteral("gone")));
    ASSERT_EQ(recorder->uploadErrors.size(), 1);
    EXPECT_EQ(recorder->uploadErrors[0].size(), 1);

    recorder = std::make_shared<Recorder>();
    account->publishItems({ item(QStringLiteral("doc"), file.fileName()) }, { { kFilePath, QStringLiteral("/not there") } }, recorder);
    ASSERT_TRUE(waitForWord());
    EXPECT_TRUE(recorder->ended.isEmpty());
    ASSERT_EQ(recorder->uploadErrors.size(), 1);
    const platform::Error reason = recorder->uploadErrors[0].value(0).toMap().value(kErrorDetails).value<platform::Error>();
    EXPECT_EQ(reason.code(), kSourceFileNotFoundErrorCode);
}

TEST_F(KLFTPAccountTest, ACancelledUploadStopsAndTellsNothing)
{
    const FtpTestServer server;
    SKIP_UNLESS_SERVING(server);
    makeAccount(server.port());
    ASSERT_TRUE(signIn());
    recorder->ended.clear();
    QTemporaryDir local;
    QFile file(local.filePath(QStringLiteral("big.mov")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QByteArray contents = randomBytes(256 * 1024 * 1024);
    file.write(contents);
    file.close();

    account->publishItems({ item(QStringLiteral("doc"), file.fileName()) }, { { kFilePath, QStringLiteral("/") } }, recorder);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return account->progress() > 0; }));
    account->cancelUpload();
    EXPECT_EQ(account->progress(), 0);
    // The host goes only once its requests have ended.
    processor.reset();
    testsupport::processEventsUntil([] { return false; }, std::chrono::milliseconds(0));
    EXPECT_EQ(recorder->heard(), 0);
    EXPECT_LT(QFileInfo(QDir(server.root()).filePath(QStringLiteral("big.mov"))).size(), contents.size());
}

// A listing that failed is asked again when the network comes back, once per return.
TEST_F(KLFTPAccountTest, AFailedListingIsAskedAgainWhenTheNetworkReturns)
{
    qputenv("PIXMOSA_BACKEND_REACHABILITY", "test");
    auto *network = dynamic_cast<platform::TestReachability *>(&platform::NetworkReachability::shared());
    ASSERT_NE(network, nullptr);
    makeAccount(1);
    account->updateProperty(kHomeDirectory, QStringLiteral("/"));
    account->changeRemoteDirectory(QStringLiteral("/www"));
    ASSERT_TRUE(waitForWord());
    EXPECT_EQ(recorder->errors.size(), 1);

    network->setReachable(false);
    network->setReachable(true);
    ASSERT_TRUE(waitForWord(2));
    EXPECT_EQ(recorder->errors.size(), 2);

    account->flushFileFetchRequests();
    network->setReachable(false);
    network->setReachable(true);
    testsupport::processEventsUntil([] { return false; }, std::chrono::milliseconds(0));
    EXPECT_EQ(recorder->errors.size(), 2) << "flushed: nothing is asked again";
}
