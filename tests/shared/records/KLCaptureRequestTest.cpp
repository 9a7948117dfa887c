/*
 * Sends capture requests through their property-list form and back, and checks that malformed
 * arguments are refused. A request becomes a list of two values, the kind's id and an optional
 * dictionary, and reading it yields either an equal request or an error. The tests also pin the
 * numeric ids, since both sides of the link must agree on them.
 */
#include "shared/records/KLCaptureRequest.h"

#include "RecordTestSupport.h"

#include <limits>

using recordtests::expectMalformed;
using recordtests::throughPropertyList;

TEST(KLCaptureRequest, CrossesTheLinkUnchanged)
{
    // The information comes in three states that must stay distinct: none, a filled dictionary and
    // an empty one. Two of the kinds have negative ids, so the sign has to survive too.
    const KLCaptureRequest requests[] = {
        { KLCaptureKind::AreaFreehand, std::nullopt },
        { KLCaptureKind::TimedFullScreen,
          QVariantMap { { QStringLiteral("Source"), QStringLiteral("hot key") }, { QStringLiteral("n"), qint64(3) } } },
        { KLCaptureKind::MenuCaptureSecondStep, QVariantMap {} }, // an empty dictionary is not none
        { KLCaptureKind::FrozenScreen, std::nullopt },
    };
    for (const KLCaptureRequest &request : requests) {
        const QVariantList arguments = request.toPropertyList();
        // The list has two entries even when there is no information, so the number of arguments
        // never depends on the request.
        ASSERT_EQ(arguments.size(), 2);
        EXPECT_EQ(platform::PropertyList::kindOf(arguments.at(0)), platform::PropertyList::Kind::Integer);
        // The dictionary travels as itself; none travels as null beside the id.
        const QVariantList sent { throughPropertyList(arguments.at(0)),
                                  request.captureInfo ? throughPropertyList(arguments.at(1)) : QVariant() };
        const platform::Result<KLCaptureRequest> received = KLCaptureRequest::fromPropertyList(sent);
        ASSERT_TRUE(received.ok()) << qPrintable(received.error().localizedDescription());
        EXPECT_EQ(*received, request) << captureId(request.kind);
    }
    // One colon for each of the two arguments in the list.
    EXPECT_EQ(KLCaptureRequest::kOperation.count(u':'), 2);
}

// The ids are what the other program and the status menu's tags say; a kind
// renumbered would start another capture than the one asked for.
TEST(KLCaptureRequest, KindsKeepTheirIds)
{
    // The two flags are never both set, and the last three kinds have neither. Code that takes
    // "not a selection" to mean "full screen" would be wrong for those.
    const struct
    {
        qint64 id;
        KLCaptureKind kind;
        bool selection;
        bool fullScreen;
    } kinds[] = {
        { 1, KLCaptureKind::AreaRectangle, true, false },
        { 2, KLCaptureKind::AreaCircle, true, false },
        { 3, KLCaptureKind::Window, true, false },
        { 5, KLCaptureKind::AreaFreehand, true, false },
        { 12, KLCaptureKind::FrozenScreen, true, false },
        { 6, KLCaptureKind::FullScreen, false, true },
        { -6, KLCaptureKind::TimedFullScreen, false, true },
        { 7, KLCaptureKind::MenuCapture, false, false },
        { -1, KLCaptureKind::MenuCaptureSecondStep, false, false },
        { -2, KLCaptureKind::PreviousSelectionMode, false, false },
    };
    for (const auto &k : kinds) {
        EXPECT_EQ(captureKindFromId(k.id), k.kind) << k.id;
        EXPECT_EQ(isSelectionCaptureKind(k.kind), k.selection) << k.id;
        EXPECT_EQ(isFullScreenCaptureKind(k.kind), k.fullScreen) << k.id;
    }
    // Gaps between the ids and values just outside them. The last one has 32 zero low bits, so
    // cutting it to 32 bits would give 0.
    for (const qint64 unknown : { qint64(0), qint64(4), qint64(8), qint64(-3), qint64(13), qint64(1) << 32 })
        EXPECT_EQ(captureKindFromId(unknown), std::nullopt) << unknown;
}

TEST(KLCaptureRequest, RefusesArgumentsOfAnotherForm)
{
    // A boolean true, the real 1.0 and the text "1" would all become 1 under QVariant's own
    // conversions and pass as AreaRectangle, so the reader has to check the stored type. Likewise
    // 2^32 + 6 cut to 32 bits is 6, a full-screen capture, so the range must be checked before any
    // narrowing.
    const struct
    {
        const char *description;
        QVariant arguments;
    } cases[] = {
        { "a dictionary", QVariantMap { { QStringLiteral("id"), qint64(1) } } },
        { "one argument", QVariantList { qint64(1) } },
        { "three arguments", QVariantList { qint64(1), QVariant(), QVariant() } },
        { "an id that is a boolean", QVariantList { true, QVariant() } },
        { "an id that is a real", QVariantList { 1.0, QVariant() } },
        { "an id that is text", QVariantList { QStringLiteral("1"), QVariant() } },
        { "an id of no capture kind", QVariantList { qint64(4), QVariant() } },
        { "a record id", QVariantList { qint64(8), QVariant() } },
        { "an id beyond 32 bits that wraps to a kind", QVariantList { (qint64(1) << 32) + 6, QVariant() } },
        { "the smallest integer", QVariantList { std::numeric_limits<qint64>::min(), QVariant() } },
        { "information that is text", QVariantList { qint64(1), QStringLiteral("info") } },
        { "information that is an array", QVariantList { qint64(1), QVariantList {} } },
    };
    // The ASSERT comes first because error() is only meaningful on a failed result.
    for (const auto &c : cases) {
        const platform::Result<KLCaptureRequest> request = KLCaptureRequest::fromPropertyList(c.arguments);
        ASSERT_FALSE(request.ok()) << c.description;
        expectMalformed(request.error(), c.description);
    }
}
