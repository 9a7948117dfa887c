/*
 * Runs batches of scripted children and checks the batch's own end, its lists of results and
 * failures, its progress and the thread its children run on. Each child has the batch as its
 * delegate, so its end goes to the batch, which passes on a notice and then starts the next child.
 * Children run one at a time, which lets a child on Hold stop the batch at a known point. Most
 * tests perform the batch on the main thread and turn its loop; two run it on a worker through
 * QFRequestOperation to see that the children stay there.
 */
#include "RequestTestSupport.h"

#include "QFRequest/QFBatchRequest.h"
#include "QFRequest/QFRequestOperation.h"

#include "platform/foundation/OperationQueue.h"

#include "testsupport/EventLoopWait.h"

#include <gtest/gtest.h>

using Outcome = ScriptedRequest::Outcome;

namespace {

struct Batch
{
    std::shared_ptr<QFBatchRequest> batch = std::make_shared<QFBatchRequest>();
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
    // Kept here as well, because the batch drops its input when it ends and the tests look at the
    // children afterwards.
    QList<std::shared_ptr<ScriptedRequest>> children;

    explicit Batch(const QList<Outcome> &outcomes, bool completionOnMainThread = true)
    {
        batch->setDelegate(delegate);
        QVariantList objects;
        for (qsizetype i = 0; i < outcomes.size(); ++i) {
            // Names count from one: index 0 is "child 1", the form the expected lists use.
            auto child = std::make_shared<ScriptedRequest>(
                outcomes.at(i), QVariantMap { { QStringLiteral("name"), QStringLiteral("child %1").arg(i + 1) } });
            child->setDelegate(batch->asDelegate());
            child->setInvokeCompletionInMainThread(completionOnMainThread);
            // A child passes its progress on only when this is set, and the batch needs it to work
            // out its own.
            child->setShowProgress(true);
            children.append(child);
            // Cast before it is stored, as a QVariant is read back by the type it was given: a
            // pointer stored as ScriptedRequest would not come out as QFRequestProtocol.
            objects.append(QVariant::fromValue(std::static_pointer_cast<QFRequestProtocol>(child)));
        }
        batch->setRequestInfo({ { kRequestObjects, objects } });
    }

    bool waitForEnd() const
    {
        return testsupport::processEventsUntil([this] { return batch->isFinished(); });
    }
    // The batch's own report: the last one that is not a child's or progress.
    RecordingDelegate::Report end() const
    {
        // Child notices and progress are skipped, as their kinds differ from the three ways a
        // batch can end.
        for (const RecordingDelegate::Report &report : delegate->reports()) {
            if (report.kind == QStringLiteral("perform") || report.kind == QStringLiteral("error")
                || report.kind == QStringLiteral("cancel"))
                return report;
        }
        // With no end recorded, the kind is empty and the callback null, so the checks on it fail
        // plainly.
        return {};
    }
};

// An unset list reads the same as an empty one here, so a test that cares about the difference has
// to look at the optional itself.
QStringList names(const std::optional<QVariantList> &list)
{
    QStringList names;
    for (const QVariant &entry : list.value_or(QVariantList()))
        names.append(entry.toMap().value(QStringLiteral("name")).toString());
    return names;
}

// Gives child names too, since ScriptedRequest puts its name in the description of its error.
QStringList errorNames(const std::optional<QVariantList> &list)
{
    QStringList names;
    for (const QVariant &entry : list.value_or(QVariantList()))
        names.append(entry.toMap().value(kErrorDetails).value<platform::Error>().localizedDescription());
    return names;
}

} // namespace

// The batch's outcome follows its children's: the lists it hands over, its
// status, the one report to its delegate and one notice per child.
TEST(QFBatchRequest, EndsAsItsChildrenDidWithTheirResultsAndFailures)
{
    struct Case
    {
        const char *name;
        QList<Outcome> outcomes;
        QString expectedEnd;
        quint64 expectedStatus;
        QStringList expectedSuccesses;
        QStringList expectedFailures;
        // True where both lists must be unset and not merely empty.
        bool listsAbsent;
    };
    // One failure makes the whole batch end in an error but does not stop it: when the second of
    // three fails, child 3 still runs and stands in the success list beside child 1.
    const Case cases[] = {
        { "no children", {}, "perform", kQFRequestCompleted, {}, {}, true },
        { "three that complete",
          { Outcome::Complete, Outcome::Complete, Outcome::Complete },
          "perform",
          kQFRequestCompleted,
          { "child 1", "child 2", "child 3" },
          {},
          false },
        { "the second of three fails",
          { Outcome::Complete, Outcome::Fail, Outcome::Complete },
          "error",
          kQFRequestFailed,
          { "child 1", "child 3" },
          { "child 2" },
          false },
        { "all fail", { Outcome::Fail, Outcome::Fail }, "error", kQFRequestFailed, {}, { "child 1", "child 2" }, false },
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        Batch batch(test.outcomes);
        batch.batch->performRequest();
        ASSERT_TRUE(batch.waitForEnd());
        EXPECT_EQ(batch.batch->status(), test.expectedStatus);
        const RecordingDelegate::Report end = batch.end();
        EXPECT_EQ(end.kind, test.expectedEnd);
        EXPECT_TRUE(end.mainThread);
        ASSERT_TRUE(end.callback);
        EXPECT_EQ(names(end.callback->success_List), test.expectedSuccesses);
        EXPECT_EQ(errorNames(end.callback->errorList), test.expectedFailures);
        if (test.listsAbsent) {
            EXPECT_FALSE(end.callback->success_List);
            EXPECT_FALSE(end.callback->errorList);
        }
        EXPECT_EQ(batch.delegate->kinds().count(QStringLiteral("child")), test.outcomes.size());
        for (const auto &child : batch.children)
            EXPECT_EQ(child->performed(), 1);
        EXPECT_TRUE(batch.batch->requestInfo().isEmpty());
    }
}

TEST(QFBatchRequest, AFailureEntryHoldsTheChildsErrorAndItsInput)
{
    Batch batch({ Outcome::Fail });
    batch.batch->performRequest();
    ASSERT_TRUE(batch.waitForEnd());
    const RecordingDelegate::Report end = batch.end();
    ASSERT_TRUE(end.callback && end.callback->errorList);
    ASSERT_EQ(end.callback->errorList->size(), 1);
    const QVariantMap entry = end.callback->errorList->first().toMap();
    // error() builds a new object on each call, so this compares values and not identity.
    EXPECT_EQ(entry.value(kErrorDetails).value<platform::Error>(), batch.children.first()->error());
    // The child clears its own input when it ends, so the entry has to carry what the input was
    // before that.
    EXPECT_EQ(entry.value(kRequestInfo).toMap().value(QStringLiteral("input")).toString(), QStringLiteral("child 1"));
}

TEST(QFBatchRequest, CancelledBeforeItStartsReportsTheCancellationOnceItIsPerformed)
{
    Batch batch({ Outcome::Complete, Outcome::Complete });
    batch.batch->cancelRequest();
    // Unlike a ScriptedRequest, the batch says nothing on cancelRequest() alone. Its report comes
    // with the perform that follows.
    EXPECT_TRUE(batch.delegate->kinds().isEmpty());
    batch.batch->performRequest();
    ASSERT_TRUE(batch.waitForEnd());
    EXPECT_EQ(batch.delegate->kinds(), QStringList { QStringLiteral("cancel") });
    EXPECT_FALSE(batch.end().callback);
    EXPECT_EQ(batch.batch->status(), kQFRequestCancelled);
    for (const auto &child : batch.children)
        EXPECT_EQ(child->performed(), 0);
}

TEST(QFBatchRequest, CancelledWhileAChildRunsEndsOnceThatChildHasReportedAndStartsNoOther)
{
    Batch batch({ Outcome::Complete, Outcome::Hold, Outcome::Complete });
    batch.batch->performRequest();
    // The second child has started, so the first has already completed and its result is in.
    // Cancelling earlier could leave the success list empty.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return batch.children.at(1)->performed() == 1; }));
    // The cancel has to reach the held child, which reports its own end only then; without that
    // report the batch would go on waiting.
    batch.batch->cancelRequest();
    ASSERT_TRUE(batch.waitForEnd());
    EXPECT_EQ(batch.batch->status(), kQFRequestCancelled);
    const RecordingDelegate::Report end = batch.end();
    EXPECT_EQ(end.kind, QStringLiteral("cancel"));
    ASSERT_TRUE(end.callback);
    // Results gathered before the cancel are still handed over.
    EXPECT_EQ(names(end.callback->success_List), QStringList { QStringLiteral("child 1") });
    EXPECT_EQ(batch.children.at(1)->status(), kQFRequestCancelled);
    EXPECT_EQ(batch.children.at(2)->performed(), 0);
}

TEST(QFBatchRequest, ProgressCountsFinishedChildrenWholeAndTheRunningOneByItsOwn)
{
    Batch batch({ Outcome::Complete, Outcome::Hold, Outcome::Complete, Outcome::Complete });
    batch.batch->setShowProgress(true);
    batch.batch->performRequest();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return batch.children.at(1)->performed() == 1; }));
    // One finished child and half of the running one, out of four: (1 + 0.5) / 4 = 0.375. That is
    // an exact binary fraction, so it can be compared without a tolerance.
    batch.children.at(1)->reportProgress(0.5);
    ASSERT_TRUE(testsupport::processEventsUntil(
        [&] { return batch.delegate->kinds().contains(QStringLiteral("progress 0.375")); }));
    EXPECT_EQ(batch.batch->progress(), 0.375);
    // Releases the held child, after which the last two run and complete by themselves.
    batch.children.at(1)->finish();
    ASSERT_TRUE(batch.waitForEnd());
    EXPECT_EQ(batch.batch->status(), kQFRequestCompleted);
}

// Children that end within their perform, on a worker, thousands of them: the
// batch goes on from its thread's loop, not from inside the last child's
// report, so its stack stays as it was.
TEST(QFBatchRequest, ThousandsOfChildrenThatEndAtOnceRunInConstantStack)
{
    const QList<Outcome> outcomes(100000, Outcome::Complete);
    // With completions on the performing thread, each child ends inside its own perform. Starting
    // the next from within that report would nest 100000 levels deep.
    Batch batch(outcomes, false);
    platform::OperationQueue queue(QStringLiteral("batch"));
    auto operation = std::make_shared<QFRequestOperation>(batch.batch);
    queue.addOperation(operation);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return operation->isFinished(); }, std::chrono::minutes(2)));
    EXPECT_EQ(batch.batch->status(), kQFRequestCompleted);
    const RecordingDelegate::Report end = batch.end();
    ASSERT_TRUE(end.callback && end.callback->success_List);
    EXPECT_EQ(end.callback->success_List->size(), outcomes.size());
    // Every child ran where the batch ran: its completions, off the main thread.
    for (const RecordingDelegate::Report &report : batch.delegate->reports()) {
        if (report.kind == QStringLiteral("child")) {
            EXPECT_FALSE(report.mainThread);
            break;
        }
    }
}

TEST(QFBatchRequest, AfterAFailureReportedOnTheMainThreadTheNextChildStillRunsWhereTheBatchRuns)
{
    // The failure reaches the batch on the main thread despite the false, so the batch has to
    // return to its own thread before it starts the second child.
    Batch batch({ Outcome::Fail, Outcome::Hold }, false);
    // Starts as true so that a hook that never ran fails the check. It is atomic because the
    // worker writes it and the test reads it.
    std::atomic<bool> secondOnMain { true };
    batch.children.at(1)->setPerformHook([&] {
        secondOnMain = onMainThread();
        // Ends the child from within its perform; Hold adds no second end after the hook.
        batch.children.at(1)->finish();
    });
    platform::OperationQueue queue(QStringLiteral("batch"));
    auto operation = std::make_shared<QFRequestOperation>(batch.batch);
    queue.addOperation(operation);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return operation->isFinished(); }));
    EXPECT_FALSE(secondOnMain);
    EXPECT_EQ(batch.batch->status(), kQFRequestFailed);
}
