// The commands that open the built-in browser from outside its layout: when
// they are enabled and which layout information they ask for.
#include "DocumentTestSupport.h"

#include "app/webcapture/KLWebBrowserAction.h"
#include "app/webcapture/KLWebCaptureActionHandler.h"

#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLMainLayout.h"
#include "shared/appservices/KLServiceKeys.h"
#include "shared/capturedocuments/KLDocumentBundleKeys.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/capturedocuments/KLImageDocument.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace documenttests;

namespace {

class RecordingLayout : public KLMainLayout
{
public:
    qint32 activeLayout() const override { return active; }
    void changeLayout(qint32 layout, const QVariantMap &info, std::function<void()>) override { changes.append({ layout, info }); }
    void setEnabledToolbar(bool) override {}
    void validateToolbar() override {}
    bool hasAttachedSheet() const override { return false; }

    qint32 active = kOrganizerLayout;
    QList<QPair<qint32, QVariantMap>> changes;
};

class KLWebBrowserActionTest : public ::testing::Test
{
protected:
    void SetUp() override { KLAppServices::appServices().registerServiceObject(layout, kMainLayoutService); }
    void TearDown() override
    {
        KLAppServices::appServices().unregisterService(kMainLayoutService);
        KLEngine::sharedEngine().setSelectedDocuments({});
    }

    TestOrganizer organizer;
    std::shared_ptr<RecordingLayout> layout = std::make_shared<RecordingLayout>();
};

TEST_F(KLWebBrowserActionTest, TheBrowserOpensAtItsHomePageUnlessItIsShown)
{
    EXPECT_TRUE(KLWebBrowserAction::shouldEnableSnapFromKelvanoBrowser());
    KLWebBrowserAction::snapFromKelvanoBrowser(nullptr);
    ASSERT_EQ(layout->changes.size(), 1);
    EXPECT_EQ(layout->changes.first().first, KLMainLayout::kWebCaptureLayout);
    EXPECT_EQ(layout->changes.first().second.value(KLWebCaptureActionHandler::kWebCaptureModeKey).toLongLong(), 1);

    layout->active = KLMainLayout::kWebCaptureLayout;
    EXPECT_FALSE(KLWebBrowserAction::shouldEnableSnapFromKelvanoBrowser());
}

TEST_F(KLWebBrowserActionTest, AWebArchiveOpensFromTheOneSelectedDocumentThatKeepsOne)
{
    const std::shared_ptr<KLImageDocument> kept = savedCapture(organizer, testPicture({ 40, 30 }), QStringLiteral("Kept"));
    const std::shared_ptr<KLImageDocument> plain = savedCapture(organizer, testPicture({ 40, 30 }), QStringLiteral("Plain"));
    QFile archive(kept->documentPath() + QStringLiteral("/Kept.") + kWebArchiveExtension);
    ASSERT_TRUE(archive.open(QIODevice::WriteOnly));
    archive.write("MIME-Version: 1.0\r\n");
    archive.close();

    const QPair<QStringList, bool> cases[] = {
        { {}, false },
        { { kept->documentKey() }, true },
        { { plain->documentKey() }, false },
        { { kept->documentKey(), plain->documentKey() }, false },
    };
    for (const auto &[selected, enabled] : cases) {
        KLEngine::sharedEngine().setSelectedDocuments(selected);
        EXPECT_EQ(KLWebBrowserAction::shouldEnableWebArchive(), enabled) << selected.join(u' ').toStdString();
    }
    KLWebBrowserAction::openWebArchive();
    ASSERT_EQ(layout->changes.size(), 1);
    EXPECT_EQ(layout->changes.first().second.value(KLWebCaptureActionHandler::kWebCaptureModeKey).toLongLong(), 2);
}

} // namespace
