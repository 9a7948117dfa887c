// The main application's end of phone pairing with a phone of the tests (the
// pairing framework's browsing side) found through the loopback directory:
// the question, the pairing, and what the phone sends made into documents.

#include "PairingTestSupport.h"

#include "app/pairing/KLPacketInterpreter.h"

#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLMainLayout.h"
#include "shared/appservices/KLServiceKeys.h"
#include "shared/capturedocuments/KLDocument.h"
#include "shared/capturedocuments/KLEngine.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"

#include "Peerwick/QFPeerwickConstants.h"

#include "testsupport/KeyedArchiveFixture.h"
#include "testsupport/LogCapture.h"
#include "testsupport/MovieClip.h"
#include "testsupport/PhonePeer.h"

#include <QBuffer>
#include <QDir>
#include <QRandomGenerator>
#include <QtTest/QTest>

using namespace pairingtest;

namespace {

// The main window in its editing layout, where a document received is opened.
class EditingLayout : public KLMainLayout
{
public:
    qint32 activeLayout() const override { return kEditLayout; }
    void setEnabledToolbar(bool) override {}
    void validateToolbar() override {}
    bool hasAttachedSheet() const override { return false; }
};

QByteArray pngOf(const QImage &image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// The library's documents of the phone, one "<media type>" each.
QStringList phoneDocuments(librarytests::TestLibrary &library)
{
    QStringList kinds;
    for (const QStringList &row : library.rows(QStringLiteral("SELECT DocumentMediaType FROM Documents WHERE DocumentType = 6")))
        kinds << row.value(0);
    return kinds;
}

QStringList videoBundles(librarytests::TestLibrary &library)
{
    return QDir(library.packagePath() + QStringLiteral("/Videos")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
}

// A phone that found the computer and invited it: the sheet shows.
std::shared_ptr<testsupport::PhonePeer> invitingPhone(const std::shared_ptr<platform::ServiceDiscovery> &discovery)
{
    auto phone = testsupport::PhonePeer::make();
    phone->browse(discovery);
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return !phone->foundComputer().isEmpty(); }));
    EXPECT_TRUE(phone->invite());
    QMessageBox *sheet = waitForInviteSheet();
    EXPECT_TRUE(sheet);
    if (sheet) {
        // The name as it came, isolated so that it cannot reorder the question.
        EXPECT_EQ(sheet->informativeText(), QChar(0x2068) + QStringLiteral("Test Phone") + QChar(0x2069));
    }
    return phone;
}

// A phone that has been accepted through the sheet.
std::shared_ptr<testsupport::PhonePeer> pairedPhone(const std::shared_ptr<platform::ServiceDiscovery> &discovery)
{
    auto phone = invitingPhone(discovery);
    answerInviteSheet(QStringLiteral("Accept"));
    EXPECT_TRUE(phone->waitFor(QStringLiteral("accepted ") + phone->foundComputer())) << qPrintable(phone->events().join(u','));
    return phone;
}

} // namespace

TEST_F(PairingFixture, APhonePairsAndWhatItSendsBecomesDocumentsOfTheLibrary)
{
    KLAppServices::appServices().registerServiceObject(std::make_shared<EditingLayout>(), kMainLayoutService);
    publish();
    const std::shared_ptr<testsupport::PhonePeer> phone = pairedPhone(discovery);
    EXPECT_EQ(platform::UserDefaults::standardUserDefaults().stringArrayForKey(kConnectedDevices).value(0), QStringLiteral("Test Phone"));

    // An image record becomes a phone document, opened in the editor.
    testsupport::LogCapture log;
    phone->sendImageRecord(pngOf(librarytests::testPicture(3)));
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return phoneDocuments(library) == QStringList { QStringLiteral("0") }; }));
    ASSERT_TRUE(testsupport::processEventsUntil([] { return KLEngine::sharedEngine().activeDocument() != nullptr; }));
    EXPECT_TRUE(KLEngine::sharedEngine().activeDocument()->documentPath().startsWith(library.imagesPath()));

    // A movie becomes a movie document, and the browser is told.
    QTemporaryDir sent;
    const QString clip = sent.filePath(QStringLiteral("clip.mov"));
    ASSERT_EQ(testsupport::writeMovieClip(clip, {}), QString());
    int refreshed = 0;
    const platform::ObserverToken refresh = platform::NotificationCenter::defaultCenter().addObserver(
        kRefreshBrowser, [&refreshed](const platform::Notification &) { ++refreshed; });
    phone->sendFile(clip);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return phoneDocuments(library).size() == 2; }));
    EXPECT_EQ(phoneDocuments(library).value(1), QStringLiteral("1"));
    EXPECT_EQ(refreshed, 1);
    const QStringList movies = videoBundles(library);
    ASSERT_EQ(movies.size(), 1);

    // Bytes that are no movie become nothing, and go.
    QByteArray noise(200 * 1024, Qt::Uninitialized);
    QRandomGenerator generator { 75u };
    for (char &byte : noise)
        byte = char(generator.bounded(256));
    const QString noisePath = sent.filePath(QStringLiteral("noise.mov"));
    QFile noiseFile(noisePath);
    ASSERT_TRUE(noiseFile.open(QIODevice::WriteOnly));
    noiseFile.write(noise);
    noiseFile.close();
    phone->sendFile(noisePath);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return log.contains(QStringLiteral("is no movie")); }));
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return videoBundles(library) == movies; })) << qPrintable(videoBundles(library).join(u','));
    EXPECT_EQ(phoneDocuments(library).size(), 2);

    phone->disconnect();
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return log.contains(QStringLiteral("Did disconnect from device Test Phone")); }));
    KLAppServices::appServices().unregisterService(kMainLayoutService);
}

TEST_F(PairingFixture, RejectAndEscapeTurnThePhoneDownAndPairNothing)
{
    publish();
    for (const bool escape : { false, true }) {
        const auto phone = invitingPhone(discovery);
        QMessageBox *sheet = inviteSheet();
        ASSERT_TRUE(sheet);
        if (escape)
            QTest::keyClick(sheet, Qt::Key_Escape);
        else
            answerInviteSheet(QStringLiteral("Reject"));
        EXPECT_TRUE(phone->waitFor(QStringLiteral("declined ") + phone->foundComputer())) << (escape ? "Escape" : "Reject");
        EXPECT_FALSE(phone->isConnected());
    }
    EXPECT_TRUE(platform::UserDefaults::standardUserDefaults().stringArrayForKey(kConnectedDevices).isEmpty());
}

TEST(KLPacketInterpreter, DropsRecordsThatAreNotDictionariesOfPlainValues)
{
    EXPECT_EQ(KLPacketInterpreter::objectForData(testsupport::keyedArchive(QVariantMap { { QStringLiteral("Image"), QByteArray("x") } })),
              (QVariantMap { { QStringLiteral("Image"), QByteArray("x") } }));
    EXPECT_FALSE(KLPacketInterpreter::objectForData(testsupport::keyedArchive(QVariantList { QStringLiteral("not a dictionary") })));
    EXPECT_FALSE(KLPacketInterpreter::objectForData("Image"));
}
