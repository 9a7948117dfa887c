/*
 * Brings scripted requests to their different ends and checks what the delegate hears, on which
 * thread, and the state the request is left in. The test body runs on the main thread and turns
 * its event loop only inside processEventsUntil() or processEvents(), so a report posted to that
 * thread cannot arrive before the test waits for it. Requests are either performed directly or
 * wrapped in a QFRequestOperation, which a queue runs on a worker. Delegate and settings are put
 * in place before the start, since a worker may begin at once.
 */
#include "RequestTestSupport.h"

#include "QFRequest/QFRequestOperation.h"

#include "platform/foundation/OperationQueue.h"

#include "testsupport/EventLoopWait.h"
#include "testsupport/LogCapture.h"

#include <gtest/gtest.h>

#include <future>

using Outcome = ScriptedRequest::Outcome;

namespace {

// ScriptedRequest uses the name as its input and as the text of its error too, so this one map
// marks all three.
QVariantMap result(const QString &name)
{
    return { { QStringLiteral("name"), name } };
}

// Performs the request on the main thread and waits until it has ended.
void performAndWait(const std::shared_ptr<QFBaseRequest> &request)
{
    request->performRequest();
    // A failed ASSERT leaves only this helper, and the calling test goes on to its own checks.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return request->isFinished(); }));
}

} // namespace

// One request ends one way, with one report on the thread the rules name, and
// no request info once its delegate has heard of the end.
TEST(QFBaseRequest, EachWayToEndGivesOneReportWhereTheRulesSayAndClearsTheInput)
{
    struct Case
    {
        const char *name;
        Outcome outcome;
        bool cancelFirst;
        bool completionOnMainThread;
        QFRequestDelegate::Reports reports;
        QStringList expectedKinds;
        // Compared with each report that arrives, so it has no effect in rows that expect none.
        bool reportOnMainThread;
        quint64 finalStatus;
    };
    const auto all = QFRequestDelegate::kAllReports;
    // The row "fails" turns completionOnMainThread off and still expects its report on the main
    // thread: the setting moves completions, not failures. A delegate that does not take a kind of
    // report hears nothing, yet the request still reaches its final status and clears its input.
    const Case cases[] = {
        { "completes", Outcome::Complete, false, true, all, { "perform" }, true, kQFRequestCompleted },
        { "completes where it ran", Outcome::Complete, false, false, all, { "perform" }, false, kQFRequestCompleted },
        { "fails", Outcome::Fail, false, false, all, { "error" }, true, kQFRequestFailed },
        { "cancelled before it starts", Outcome::Hold, true, true, all, { "cancel" }, true, kQFRequestCancelled },
        { "fails to a delegate that takes completions only", Outcome::Fail, false, true, QFRequestDelegate::kPerformReport, {}, true, kQFRequestFailed },
        { "completes to a delegate that takes failures only", Outcome::Complete, false, true, QFRequestDelegate::kErrorReport, {}, true, kQFRequestCompleted },
        { "cancelled, to a delegate that takes no cancellation", Outcome::Hold, true, true, QFRequestDelegate::kPerformReport, {}, true, kQFRequestCancelled },
    };
    platform::OperationQueue queue(QStringLiteral("requests"));
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        auto delegate = std::make_shared<RecordingDelegate>(test.reports);
        auto request = std::make_shared<ScriptedRequest>(test.outcome, result(QStringLiteral("one")));
        request->setDelegate(delegate);
        request->setInvokeCompletionInMainThread(test.completionOnMainThread);
        // These requests are never performed. ScriptedRequest reports its end from cancelRequest()
        // itself, so there is something to wait for.
        if (test.cancelFirst) {
            request->cancelRequest();
        } else {
            // On a worker, so that "where it ran" is not the main thread.
            auto operation = std::make_shared<QFRequestOperation>(request);
            queue.addOperation(operation);
            ASSERT_TRUE(testsupport::processEventsUntil([&] { return operation->isFinished(); }));
        }
        // For the cancelled rows this is the only wait; the others have already seen their
        // operation finish.
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return request->isFinished(); }));
        EXPECT_EQ(request->status(), test.finalStatus);
        EXPECT_TRUE(request->requestInfo().isEmpty());
        EXPECT_EQ(delegate->kinds(), test.expectedKinds);
        for (const RecordingDelegate::Report &report : delegate->reports()) {
            EXPECT_EQ(report.mainThread, test.reportOnMainThread);
            // The delegate hears of the end before the status is final and the input gone.
            EXPECT_FALSE(report.infoDuring.isEmpty());
        }
    }
}

TEST(QFBaseRequest, TheCallbackCarriesTheResultOrTheError)
{
    auto delegate = std::make_shared<RecordingDelegate>();
    auto completing = std::make_shared<ScriptedRequest>(Outcome::Complete, result(QStringLiteral("done")));
    auto failing = std::make_shared<ScriptedRequest>(Outcome::Fail, result(QStringLiteral("broken")));
    completing->setDelegate(delegate);
    failing->setDelegate(delegate);
    // The first request has ended before the second starts, which fixes the order of the reports
    // in the shared delegate.
    performAndWait(completing);
    performAndWait(failing);
    const QList<RecordingDelegate::Report> reports = delegate->reports();
    ASSERT_EQ(reports.size(), 2);
    // Asserted before the next line dereferences it, as reading an unset result would be
    // undefined.
    ASSERT_TRUE(reports.at(0).callback && reports.at(0).callback->successInfo);
    EXPECT_EQ(*reports.at(0).callback->successInfo, result(QStringLiteral("done")));
    ASSERT_TRUE(reports.at(1).callback);
    EXPECT_EQ(reports.at(1).callback->error, failing->error());
    EXPECT_FALSE(reports.at(1).callback->successInfo);
}

TEST(QFBaseRequest, ASecondReportOfTheEndIsDropped)
{
    testsupport::LogCapture log;
    auto delegate = std::make_shared<RecordingDelegate>();
    auto request = std::make_shared<ScriptedRequest>(Outcome::Hold, result(QStringLiteral("twice")));
    request->setDelegate(delegate);
    request->performRequest();
    // The second report is a failure after a completion, so a status that let the later one win
    // would show as failed.
    request->finishTwice();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return request->isFinished(); }));
    // The request may count as finished while a wrongly posted second report still waits in the
    // queue. One more turn of the loop would bring it out.
    QCoreApplication::processEvents();
    EXPECT_EQ(delegate->kinds(), QStringList { QStringLiteral("perform") });
    EXPECT_EQ(request->status(), kQFRequestCompleted);
    EXPECT_TRUE(log.contains(QStringLiteral("reported its end twice")));
}

TEST(QFBaseRequest, ProgressReachesTheDelegateOnlyWhenShownAndNeverAfterTheEnd)
{
    for (const bool shown : { false, true }) {
        SCOPED_TRACE(shown ? "shown" : "not shown");
        auto delegate = std::make_shared<RecordingDelegate>();
        auto request = std::make_shared<ScriptedRequest>(Outcome::Hold);
        request->setDelegate(delegate);
        request->setShowProgress(shown);
        request->performRequest();
        request->reportProgress(0.25);
        request->finish();
        // Comes after the end was reported but before the test has waited for the finished state.
        request->reportProgress(0.75);
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return request->isFinished(); }));
        QCoreApplication::processEvents();
        // The late value is still stored; only its report is held back. When shown, the delegate
        // gets "progress 0.25" and "perform", while progress() reads 0.75.
        EXPECT_EQ(request->progress(), 0.75);
        const QStringList expected = shown ? QStringList { QStringLiteral("progress 0.25"), QStringLiteral("perform") }
                                           : QStringList { QStringLiteral("perform") };
        EXPECT_EQ(delegate->kinds(), expected);
        for (const RecordingDelegate::Report &report : delegate->reports())
            EXPECT_TRUE(report.mainThread);
    }
}

TEST(QFBaseRequest, ARequestWhoseDelegateWentAwayStillEnds)
{
    auto request = std::make_shared<ScriptedRequest>(Outcome::Fail);
    {
        // The test's only reference to the delegate goes at the end of this block, before the
        // request is performed.
        auto delegate = std::make_shared<RecordingDelegate>();
        request->setDelegate(delegate);
    }
    performAndWait(request);
    EXPECT_EQ(request->status(), kQFRequestFailed);
    EXPECT_TRUE(request->requestInfo().isEmpty());
}

TEST(QFRequestOperation, WaitsUntilTheMainThreadHasDeliveredTheCompletion)
{
    platform::OperationQueue queue(QStringLiteral("requests"));
    auto delegate = std::make_shared<RecordingDelegate>();
    auto request = std::make_shared<ScriptedRequest>(Outcome::Hold);
    request->setDelegate(delegate);
    std::promise<void> performed;
    // The hook runs on the worker. It may fire only once, as a second set_value() on the same
    // promise throws.
    request->setPerformHook([&performed] { performed.set_value(); });
    auto operation = std::make_shared<QFRequestOperation>(request);
    queue.addOperation(operation);
    // Blocks without turning this thread's event loop. Waiting with processEventsUntil() instead
    // would let the completion through early and spoil the checks that follow.
    performed.get_future().wait();
    // Ended, its completion posted to the main thread, which does not turn its
    // loop yet.
    request->finish();
    EXPECT_FALSE(operation->isFinished());
    EXPECT_TRUE(delegate->kinds().isEmpty());
    // Only now does the loop turn, so the completion is delivered and the worker's operation can
    // finish.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return operation->isFinished(); }));
    EXPECT_EQ(delegate->kinds(), QStringList { QStringLiteral("perform") });
    EXPECT_EQ(request->status(), kQFRequestCompleted);
}

TEST(QFRequestOperation, ReturnsAtOnceForARequestThatEndsWithinItsPerform)
{
    auto request = std::make_shared<ScriptedRequest>(Outcome::Complete);
    // The completion is delivered on the performing thread, so the request has ended by the time
    // performRequest() returns.
    request->setInvokeCompletionInMainThread(false);
    auto delegate = std::make_shared<RecordingDelegate>();
    request->setDelegate(delegate);
    // Started on this thread: it could not return if it waited for a loop.
    QFRequestOperation operation(request);
    operation.start();
    EXPECT_TRUE(operation.isFinished());
    EXPECT_EQ(request->status(), kQFRequestCompleted);
    EXPECT_EQ(delegate->kinds(), QStringList { QStringLiteral("perform") });
}

// A cancel from another thread can land between a request being handed to
// its thread and its start: the start must not take it back.
TEST(QFBaseRequest, ACancelThatCameFirstIsNotUndoneByTheStart)
{
    // Hold keeps performRequest() from reporting an end of its own, so the status read afterwards
    // shows whether the start overwrote the cancel.
    auto request = std::make_shared<ScriptedRequest>(Outcome::Hold);
    request->cancelRequest();
    request->performRequest();
    EXPECT_EQ(request->status(), kQFRequestCancelled);
}
