// The library's error sheets: the texts of each kind of code, and requests
// that come while a sheet is up, each shown in turn and reported to its own
// caller with its own type.
#include "OrganizeTestApplication.h"

#include "app/organize/KLOrganizeErrorHandler.h"

#include "shared/appservices/KLAppInfo.h"

#include <gtest/gtest.h>

namespace {

// Keeps each report as a pair of return code and type, in order of arrival, so a test can compare
// the whole list and notice a report that is missing, doubled or sent to the wrong caller. The
// window is only borrowed and must outlive the caller.
class Caller : public KLOrganizeErrorHandlerDelegate
{
public:
    explicit Caller(QWidget *window) : mWindow(window) {}
    void didEndErrorSheetWithReturnCode(qint64 returnCode, int type) override { ended.append({ returnCode, type }); }
    QWidget *mainWindow() const override { return mWindow; }
    QList<std::pair<qint64, int>> ended;

private:
    QWidget *mWindow;
};

} // namespace

TEST(KLOrganizeErrorHandlerTest, EachKindOfCodeHasItsTextsAndSuccessHasNone)
{
    // The message for code 8 is expected to name the library's path, so the path has to be set
    // before the texts are asked for.
    KLAppInfo::updatePackageLocation(QStringLiteral("/data/My Library.libPixmosa"));
    EXPECT_FALSE(KLOrganizeErrorHandler::textsForErrorCode(0));
    EXPECT_FALSE(KLOrganizeErrorHandler::textsForErrorCode(101));

    const auto readOnly = KLOrganizeErrorHandler::textsForErrorCode(8);
    ASSERT_TRUE(readOnly);
    EXPECT_TRUE(readOnly->title.contains(KLAppInfo::appName()));
    EXPECT_TRUE(readOnly->message.contains(QStringLiteral("/data/My Library.libPixmosa")));

    const struct
    {
        qint64 code;
        qint64 sameAs;
    } alike[] = { { 7, 13 }, { 3, 10 }, { 5, 26 }, { 999, 19 }, { 14, 14 } };
    // Both codes of a pair must share a title: 7 reads like 13, and 999 like 19. The code is
    // streamed so that a failure names its pair.
    for (const auto &[code, sameAs] : alike) {
        EXPECT_EQ(KLOrganizeErrorHandler::textsForErrorCode(code)->title,
                  KLOrganizeErrorHandler::textsForErrorCode(sameAs)->title)
            << code;
    }
    // Without this, the pairs above would also pass if one title served for every code.
    EXPECT_NE(KLOrganizeErrorHandler::textsForErrorCode(7)->title, KLOrganizeErrorHandler::textsForErrorCode(8)->title);

    const auto missing = KLOrganizeErrorHandler::textsForErrorCode(KLOrganizeErrorHandler::kFileMissingError);
    EXPECT_TRUE(missing->title.isEmpty());
    EXPECT_FALSE(missing->message.isEmpty());
    EXPECT_NE(KLOrganizeErrorHandler::textsForErrorCode(-3)->title, KLOrganizeErrorHandler::textsForErrorCode(999)->title);
}

TEST(KLOrganizeErrorHandlerTest, ARequestWhileASheetIsUpWaitsForItAndReachesItsOwnCaller)
{
    SheetWindow window;
    KLOrganizeErrorHandler &handler = KLOrganizeErrorHandler::sharedOrganizerErrorHandler();
    auto first = std::make_shared<Caller>(window.window());
    auto second = std::make_shared<Caller>(window.window());

    // The types 3, 4 and 5 differ so that a report carrying another request's type shows up. Code
    // 101 has no texts, and its type 5 is never reported.
    handler.putupErrorSheetWithErrorCode(8, first, 3);
    handler.putupErrorSheetWithErrorCode(13, second, 4);
    handler.putupErrorSheetWithErrorCode(101, second, 5);
    ASSERT_NE(window.sheet(), nullptr);
    EXPECT_EQ(window.sheet()->text(), KLOrganizeErrorHandler::textsForErrorCode(8)->title);
    EXPECT_EQ(handler.pendingRequests(), 2);

    window.press(1000);
    // The first caller has its answer by the time the second sheet is up, and the second caller
    // has heard nothing yet.
    EXPECT_EQ(first->ended, (QList<std::pair<qint64, int>> { { 1000, 3 } }));
    EXPECT_TRUE(second->ended.isEmpty());
    ASSERT_NE(window.sheet(), nullptr);
    EXPECT_EQ(window.sheet()->text(), KLOrganizeErrorHandler::textsForErrorCode(13)->title);

    window.press(1000);
    EXPECT_EQ(second->ended, (QList<std::pair<qint64, int>> { { 1000, 4 } }));
    EXPECT_EQ(handler.pendingRequests(), 0);
    EXPECT_EQ(window.sheet(), nullptr);
}
