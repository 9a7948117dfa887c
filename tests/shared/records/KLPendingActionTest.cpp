/*
 * Checks that a queued call, a selector name with an optional list of arguments, survives being
 * written to a property list and read back. One of the calls carries a whole capture result as its
 * argument, which is then read out again to show that nested records stay intact. Values without a
 * usable selector or with arguments that aren't a list are refused.
 */
#include "shared/records/KLPendingAction.h"

#include "shared/records/KLCaptureResult.h"

#include "RecordTestSupport.h"

using recordtests::expectMalformed;
using recordtests::throughPropertyList;

TEST(KLPendingAction, KeepsTheCallAsQueued)
{
    KLCaptureImage image;
    image.capturedImage = QByteArray("png");
    // No arguments and an empty list of arguments are different calls and must not turn into each
    // other. The last action mixes a string and an integer to show that the types of the arguments
    // are kept.
    const KLPendingAction actions[] = {
        { QStringLiteral("captureDidEndWithInfo:"), QVariantList { QVariant(KLCaptureResult { { image } }.toPropertyList()) } },
        { QStringLiteral("openActiveBrowserURLInKelvano:"), std::nullopt }, // queued without arguments
        { QStringLiteral("importItems:"), QVariantList {} },                // with an empty list of them
        { QStringLiteral("Preferences:"), QVariantList { QStringLiteral("item"), qint64(5) } },
    };
    for (const KLPendingAction &action : actions) {
        const platform::Result<KLPendingAction> read
            = KLPendingAction::fromPropertyList(throughPropertyList(action.toPropertyList()));
        ASSERT_TRUE(read.ok()) << qPrintable(read.error().localizedDescription());
        EXPECT_EQ(*read, action) << qPrintable(action.selectorName);
    }
    // The difference lies in the key itself: it is absent when there are no arguments and present
    // when the list is empty.
    EXPECT_FALSE(actions[1].toPropertyList().contains(QStringLiteral("ArgumentList")));
    EXPECT_TRUE(actions[2].toPropertyList().contains(QStringLiteral("ArgumentList")));

    // The queued capture result reads back as the result it was.
    const KLPendingAction queued = *KLPendingAction::fromPropertyList(throughPropertyList(actions[0].toPropertyList()));
    const platform::Result<KLCaptureResult> result = KLCaptureResult::fromPropertyList(queued.argumentList->first());
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result->images, QList<KLCaptureImage> { image });
}

TEST(KLPendingAction, RefusesValuesOfAnotherForm)
{
    // The selector is required and must be a nonempty string. The last case has a valid selector,
    // so only the type of its arguments can cause the refusal.
    const struct
    {
        const char *description;
        QVariant action;
    } cases[] = {
        { "an array", QVariantList { QStringLiteral("captureDidCancelled") } },
        { "no selector", QVariantMap { { QStringLiteral("ArgumentList"), QVariantList {} } } },
        { "an empty selector", QVariantMap { { QStringLiteral("SelectorName"), QString() } } },
        { "a selector that is a number", QVariantMap { { QStringLiteral("SelectorName"), qint64(3) } } },
        { "arguments that are a dictionary",
          QVariantMap { { QStringLiteral("SelectorName"), QStringLiteral("importItems:") },
                        { QStringLiteral("ArgumentList"), QVariantMap {} } } },
    };
    for (const auto &c : cases) {
        const platform::Result<KLPendingAction> action = KLPendingAction::fromPropertyList(c.action);
        ASSERT_FALSE(action.ok()) << c.description;
        expectMalformed(action.error(), c.description);
    }
}
