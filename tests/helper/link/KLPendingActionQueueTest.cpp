/*
 * Checks a queue that stores calls for the main application as files in a folder and hands them on
 * later, in the order they were added. Most tests add calls, then pass replay a callback whose
 * result says whether a call arrived: true takes the entry out of the waiting ones, false ends the
 * replay. What should survive is read back through entries, at times from a second queue on the
 * same folder. The last test adds a middle state: a delivered capture with an identifier stays
 * aside on disk until it is confirmed as kept.
 */
#include "helper/link/KLPendingActionQueue.h"

#include "shared/records/KLCaptureResult.h"
#include "shared/records/KLRecordingResult.h"

#include "platform/foundation/PropertyList.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Call = KLPendingActionQueue::Call;

// The bytes need not be a real PNG: the tests pass words such as "first" and recognise each
// capture by them after the round trip.
QVariant capture(const QByteArray &png)
{
    KLCaptureImage image;
    image.capturedImage = png;
    image.imageScale = 2.0f;
    return KLCaptureResult { { image } }.toPropertyList();
}

// Keeps the order of the entries, so comparing the result checks their sequence as well as their
// names.
QStringList selectors(const QList<KLPendingActionQueue::Entry> &entries)
{
    QStringList names;
    for (const auto &entry : entries)
        names.append(entry.action.selectorName);
    return names;
}

// GoogleTest builds a new fixture for each test, so no test sees the files of another. The fixture
// only names the folder and leaves creating it to the queue.
class PendingQueue : public ::testing::Test
{
protected:
    QString folder() const { return mDir.filePath(QStringLiteral("PendingActions")); }

    QTemporaryDir mDir;
};

} // namespace

TEST_F(PendingQueue, KeepsCallsOnDiskInOrderUntilTheyAreDelivered)
{
    {
        // This queue is gone at the end of the block, so what the next one finds can only come
        // from the disk.
        KLPendingActionQueue queue(folder());
        ASSERT_TRUE(queue.add(Call::CaptureDidEndWithInfo, { capture("first") }).isNull());
        ASSERT_TRUE(queue.add(Call::Preferences, { qint64(0) }).isNull());
        ASSERT_TRUE(queue.add(Call::OpenActiveBrowserURL, {}).isNull());
        ASSERT_TRUE(queue.add(Call::CaptureDidEndWithInfo, { capture("second") }).isNull());
    }
    // A queue of the next start of the program finds them.
    KLPendingActionQueue queue(folder());
    const QList<KLPendingActionQueue::Entry> waiting = queue.entries();
    EXPECT_EQ(selectors(waiting),
              (QStringList { QStringLiteral("captureDidEndWithInfo:"), QStringLiteral("Preferences:"),
                             QStringLiteral("openActiveBrowserURLInKelvano:"), QStringLiteral("captureDidEndWithInfo:") }));
    // Index 2 is the call added with no arguments: it comes back without a list, not with an empty
    // one.
    EXPECT_FALSE(waiting.at(2).action.argumentList.has_value());
    // The mask leaves only the read bits of group and others, so zero means that neither can list
    // the folder of waiting captures.
    EXPECT_EQ(QFileInfo(folder()).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);

    QList<QByteArray> delivered;
    EXPECT_EQ(queue.replay([&](const KLPendingActionQueue::Entry &entry) {
        // Only the two captures are recorded here, while the returned 4 counts the other two calls
        // as well.
        if (entry.call == Call::CaptureDidEndWithInfo)
            delivered.append(*KLCaptureResult::fromPropertyList(entry.action.argumentList->first())->images.first().capturedImage);
        return true;
    }),
              4);
    EXPECT_EQ(delivered, (QList<QByteArray> { "first", "second" }));
    // Delivered once: nothing is left to replay.
    EXPECT_TRUE(queue.isEmpty());
    EXPECT_EQ(queue.replay([](const auto &) {
        ADD_FAILURE() << "replayed twice";
        return true;
    }),
              0);
}

TEST_F(PendingQueue, ACallThatDoesNotArriveWaitsWithTheRest)
{
    KLPendingActionQueue queue(folder());
    ASSERT_TRUE(queue.add(Call::CaptureDidEndWithInfo, { capture("a") }).isNull());
    ASSERT_TRUE(queue.add(Call::ImportItems, { QStringList { QStringLiteral("/tmp/a.png") } }).isNull());
    ASSERT_TRUE(queue.add(Call::AboutKelvano, { qint64(0) }).isNull());

    int offered = 0;
    // The capture is accepted and the import refused, which ends the replay: two calls offered,
    // one delivered. The third is never offered, so it cannot overtake the refused one, and both
    // still wait in their old order.
    EXPECT_EQ(queue.replay([&](const KLPendingActionQueue::Entry &entry) {
        ++offered;
        return entry.call != Call::ImportItems;
    }),
              1);
    EXPECT_EQ(offered, 2);
    EXPECT_EQ(selectors(queue.entries()), (QStringList { QStringLiteral("importItems:"), QStringLiteral("aboutKelvano:") }));
}

TEST_F(PendingQueue, CallsQueuedDuringTheReplayAreReplayedToo)
{
    KLPendingActionQueue queue(folder());
    ASSERT_TRUE(queue.add(Call::CaptureURLFromActiveBrowser, {}).isNull());
    QStringList replayed;
    queue.replay([&](const KLPendingActionQueue::Entry &entry) {
        replayed.append(entry.action.selectorName);
        // Adds on the first callback only. Since the replay also picks up calls added while it
        // runs, adding on each one would keep it going without end.
        if (replayed.size() == 1) {
            EXPECT_TRUE(queue.add(Call::ManualUpdate, { qint64(103) }).isNull());
        }
        return true;
    });
    EXPECT_EQ(replayed, (QStringList { QStringLiteral("captureURLFromActiveBrowser:"), QStringLiteral("manualUpdate:") }));
    EXPECT_TRUE(queue.isEmpty());
}

TEST_F(PendingQueue, RefusesArgumentsThatDoNotFitTheCall)
{
    KLPendingActionQueue queue(folder());
    const struct
    {
        const char *description;
        Call call;
        // The outer braces of a row are this list, so QVariant(QVariantList {}) stands for one
        // argument that is itself a list, not for a call without arguments.
        QVariantList arguments;
    } cases[] = {
        { "a capture that is not a capture", Call::CaptureDidEndWithInfo, { QStringLiteral("images") } },
        { "a capture without its images", Call::CaptureDidEndWithInfo, {} },
        { "an image that is a list", Call::CaptureDidEndWithImage, { QVariant(QVariantList {}) } },
        { "a recording without its folder", Call::RecordingDidEndWithInfo, { QVariantMap {} } },
        { "files that are not paths", Call::ImportItems, { QVariant(QVariantList { qint64(3) }) } },
        { "an argument for a call of none", Call::OpenActiveBrowserURL, { qint64(20) } },
        { "a tag that is text", Call::Preferences, { QStringLiteral("5") } },
    };
    for (const auto &c : cases) {
        EXPECT_FALSE(queue.add(c.call, c.arguments).isNull()) << c.description;
    }
    // A refused call must leave no entry behind either, not just return an error.
    EXPECT_TRUE(queue.isEmpty());
}

TEST_F(PendingQueue, SetsAsideFilesThatHoldNoCallOfTheList)
{
    KLPendingActionQueue queue(folder());
    ASSERT_TRUE(queue.add(Call::CaptureDidEndWithInfo, { capture("kept") }).isNull());
    const QDir dir(folder());
    // Written by someone else: a call by a name the queue never makes, and bytes that are no list.
    ASSERT_TRUE(platform::PropertyList::writeFile(dir.filePath(QStringLiteral("000000000002.plist")),
                                                  QVariantMap { { QStringLiteral("SelectorName"), QStringLiteral("processWillTerminate") } },
                                                  platform::PropertyList::Format::Binary)
                    .isNull());
    QFile junk(dir.filePath(QStringLiteral("000000000003.plist")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a property list");
    // Closing flushes the buffered bytes, so the replay meets the full content.
    junk.close();

    QStringList replayed;
    queue.replay([&](const KLPendingActionQueue::Entry &entry) {
        replayed.append(entry.action.selectorName);
        return true;
    });
    // Neither bad file reaches the callback, nor does it end the replay as a refused call would.
    EXPECT_EQ(replayed, QStringList { QStringLiteral("captureDidEndWithInfo:") });
    EXPECT_TRUE(dir.exists(QStringLiteral("000000000002.plist.unreadable")));
    EXPECT_TRUE(dir.exists(QStringLiteral("000000000003.plist.unreadable")));
    // A call queued afterwards does not take the name of one set aside.
    ASSERT_TRUE(queue.add(Call::AboutKelvano, { qint64(0) }).isNull());
    // Numbers 2 and 3 stay taken although their files now end in ".unreadable", so the new call
    // gets 4.
    EXPECT_TRUE(dir.exists(QStringLiteral("000000000004.plist")));
}

TEST(KLPendingActionQueue, NamesEachCallByTheMainApplicationsOperation)
{
    // The list is written out by hand: a call added to the enumeration is covered only once it is
    // named here too.
    for (const Call call : { Call::CaptureDidEndWithInfo, Call::CaptureDidEndWithImage, Call::RecordingDidEndWithInfo,
                             Call::ImportItems, Call::OpenActiveBrowserURL, Call::CaptureURLFromActiveBrowser, Call::Preferences,
                             Call::ManualUpdate, Call::AboutKelvano }) {
        const QString selector = KLPendingActionQueue::selectorForCall(call);
        EXPECT_FALSE(selector.isEmpty());
        EXPECT_EQ(KLPendingActionQueue::callForSelector(selector), call) << qPrintable(selector);
    }
    // An unknown name gives no call at all instead of falling back to one of the list.
    EXPECT_EQ(KLPendingActionQueue::callForSelector(QStringLiteral("quitKelvano:")), std::nullopt);
}

TEST_F(PendingQueue, ADeliveredCaptureOfKeptImagesWaitsAsideUntilTheLibraryHoldsThem)
{
    KLCaptureImage kept;
    kept.capturedImage = QByteArray("kept");
    // The identifier is what makes this capture stay aside after delivery; the one made by
    // capture() has none.
    kept.captureIdentifier = QStringLiteral("0b6c4c1e-27a1-4c5b-9d8e-3f2a1b0c9d8e");
    {
        KLPendingActionQueue queue(folder());
        ASSERT_TRUE(queue.add(Call::CaptureDidEndWithImage, { kept.toPropertyList() }).isNull());
        // A capture of an older queue, without identifiers, leaves once delivered.
        ASSERT_TRUE(queue.add(Call::CaptureDidEndWithInfo, { capture("older") }).isNull());
        EXPECT_TRUE(queue.isWaiting({ *kept.captureIdentifier }));
        EXPECT_EQ(queue.replay([](const auto &) { return true; }), 2);
        // Once handed over, the capture counts neither as waiting nor as an entry, though its file
        // is still there.
        EXPECT_FALSE(queue.isWaiting({ *kept.captureIdentifier }));
        EXPECT_TRUE(queue.isEmpty());
    }
    // The program's next run keeps it aside too, until it is offered again.
    KLPendingActionQueue queue(folder());
    EXPECT_TRUE(queue.isEmpty());
    queue.offerHandedAgain();
    // Asserted, because the next line takes the first entry, which an empty list does not have.
    ASSERT_EQ(selectors(queue.entries()), QStringList { QStringLiteral("captureDidEndWithImage:") });
    EXPECT_EQ(queue.entries().first().captureIdentifiers(), QStringList { *kept.captureIdentifier });
    EXPECT_TRUE(queue.add(Call::AboutKelvano, { qint64(0) }).isNull());
    // Confirming removes the capture with this identifier and leaves the unrelated call queued.
    queue.confirmKept({ *kept.captureIdentifier });
    EXPECT_EQ(selectors(queue.entries()), QStringList { QStringLiteral("aboutKelvano:") });
    // Counts files of any name, so a capture still held aside would show up here as a second one.
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files).size(), 1);
}
