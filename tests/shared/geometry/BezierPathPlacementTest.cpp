/*
 * Checks placing objects and links at distances along a path, and moving an object along it over
 * time. Placement asks a factory once for every position and collects what it returns, so
 * recording factories show both the questions and the effect of the answers. No result at all and
 * an empty result are different outcomes, and the tests tell them apart. Motion places the object
 * at the start at once, then goes on by timer ticks until the end is reached or the object answers
 * false. A manual clock makes those ticks exact, and one last test runs on the real event loop.
 */
#include "shared/geometry/BezierPathPlacement.h"

#include "shared/geometry/DKShapeFactory.h"

#include "GeometryTestSupport.h"

#include "testsupport/EventLoopWait.h"
#include "testsupport/LogCapture.h"
#include "testsupport/ManualClock.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using geometrytest::expectPointNear;
using geometrytest::polyline;
using platform::BezierPath;
using namespace std::chrono_literals;

struct Placement
{
    QPointF point;
    qreal position;
    qreal slope;
};

struct Link
{
    QPointF from, to;
    int number;
};

// Records what it is asked and answers with a numbered object, or with a
// path when told to; skips the positions it is told to skip.
class RecordingFactory : public PathPlacementFactory
{
public:
    QVariant placeObjectAtPoint(
        const QPointF &point, const BezierPath &, qreal position, qreal slope, const QVariant &userInfo) override
    {
        // The caller's value has to arrive unchanged, so the tests that use this factory pass
        // "info".
        EXPECT_EQ(userInfo, QVariant("info"));
        placements.push_back({ point, position, slope });
        // The placement is recorded before this check, so skipped calls count too. Counting from
        // 1, calls 2, 4 and 6 answer with an invalid variant, which stands for no object.
        if (skipOdd && placements.size() % 2 == 0)
            return {};
        if (placePaths)
            return QVariant::fromValue(BezierPath::withRect({ point.x(), point.y(), 1, 1 }));
        return int(placements.size());
    }
    QVariant placeLinkFromPoint(
        const QPointF &from, const QPointF &to, const BezierPath &, int linkNumber, const QVariant &) override
    {
        links.push_back({ from, to, linkNumber });
        return linkNumber;
    }

    std::vector<Placement> placements;
    std::vector<Link> links;
    bool skipOdd = false;
    bool placePaths = false;
};

const BezierPath kTenLong = polyline({ { 0, 0 }, { 10, 0 } });

TEST(PlacementAlongAPath, ObjectsAtIntervals)
{
    // On a track of 10 an interval of 4 stops at 8, as 12 would be past the end. An interval of 5
    // lands on the end exactly, and that position is included.
    for (const auto &[interval, positions] :
         { std::pair(4.0, std::vector<qreal> { 0, 4, 8 }), std::pair(5.0, std::vector<qreal> { 0, 5, 10 }) }) {
        RecordingFactory factory;
        const std::optional<QVariantList> objects
            = geometry::placeObjectsOnPathAtInterval(kTenLong, interval, factory, "info");
        ASSERT_TRUE(objects);
        ASSERT_EQ(factory.placements.size(), positions.size());
        for (size_t i = 0; i < positions.size(); ++i) {
            EXPECT_EQ(factory.placements[i].position, positions[i]);
            expectPointNear(factory.placements[i].point, { positions[i], 0 });
            EXPECT_EQ(factory.placements[i].slope, 0);
        }
        EXPECT_EQ(objects->size(), qsizetype(positions.size()));
    }
}

TEST(PlacementAlongAPath, OnlyObjectsTheFactoryGivesAreCollected)
{
    RecordingFactory factory;
    factory.skipOdd = true;
    const std::optional<QVariantList> objects = geometry::placeObjectsOnPathAtInterval(kTenLong, 2, factory, "info");
    EXPECT_EQ(factory.placements.size(), 6u);
    // All six positions from 0 to 10 are asked for, but the skipped answers leave no gaps or empty
    // entries in the list.
    EXPECT_EQ(*objects, QVariantList({ 1, 3, 5 }));
}

TEST(PlacementAlongAPath, NothingForBadIntervalsOrShortTracks)
{
    RecordingFactory factory;
    // Bad input gives no list at all instead of an empty one, and the factory is not asked.
    EXPECT_FALSE(geometry::placeObjectsOnPathAtInterval(kTenLong, 0, factory, "info"));
    EXPECT_FALSE(geometry::placeObjectsOnPathAtInterval(kTenLong, -1, factory, "info"));
    BezierPath lone;
    lone.moveTo({ 1, 1 });
    EXPECT_FALSE(geometry::placeObjectsOnPathAtInterval(lone, 1, factory, "info"));
    EXPECT_FALSE(geometry::bezierPathWithPath(lone, DKShapeFactory::rect(), 1));
    EXPECT_TRUE(factory.placements.empty());
    // A track of length 0 still gets its first object.
    EXPECT_EQ(geometry::placeObjectsOnPathAtInterval(polyline({ { 3, 3 }, { 3, 3 } }), 1, factory, "info")->size(), 1);
}

TEST(PlacementAlongAPath, PlacedPathsAreJoined)
{
    RecordingFactory factory;
    factory.placePaths = true;
    const std::optional<BezierPath> joined
        = geometry::bezierPathWithObjectsOnPathAtInterval(kTenLong, 5, factory, "info");
    ASSERT_TRUE(joined);
    // Three rectangles of five elements: a move, three lines and a close. The last one starts at x
    // = 10 and is 1 wide, so the bounds reach 11.
    EXPECT_EQ(joined->elementCount(), 15);
    geometrytest::expectRectNear(joined->bounds(), { 0, 0, 11, 1 });

    RecordingFactory numbers;
    // The factory does give objects here, but numbers can't be joined, so the result is an empty
    // path. A factory that gives no objects, like the one below, leads to no path.
    EXPECT_TRUE(geometry::bezierPathWithObjectsOnPathAtInterval(kTenLong, 5, numbers, "info")->isEmpty());
    class Nothing : public PathPlacementFactory
    {
    } nothing;
    EXPECT_FALSE(geometry::bezierPathWithObjectsOnPathAtInterval(kTenLong, 5, nothing, "info"));
}

TEST(PlacementAlongAPath, CopiesTurnWithTheTrack)
{
    const std::optional<BezierPath> copies
        = geometry::bezierPathWithPath(polyline({ { 0, 0 }, { 0, 20 } }), BezierPath::withRect({ 0, 0, 2, 1 }), 10);
    ASSERT_TRUE(copies);
    ASSERT_EQ(copies->elementCount(), 15);
    // A 2 × 1 rect turned a quarter turn, centred on (0, 0), (0, 10), (0, 20).
    for (int copy = 0; copy < 3; ++copy) {
        BezierPath corners;
        std::array<QPointF, 3> points;
        // The fifth element of a copy is its close, so only the four corners are gathered for the
        // bounds.
        for (int i = 0; i < 4; ++i) {
            copies->elementAt(copy * 5 + i, points);
            corners.appendPoints(points.data(), 1);
        }
        geometrytest::expectRectNear(corners.bounds(), { -0.5, copy * 10.0 - 1, 1, 2 }, 1e-6);
    }
}

TEST(PlacementAlongAPath, LinksOfAlternatingLengths)
{
    RecordingFactory factory;
    const std::optional<QVariantList> links
        = geometry::placeLinksOnPathWithEvenLinkLength(kTenLong, 3, 2, factory, "info");
    ASSERT_TRUE(links);
    EXPECT_EQ(*links, QVariantList({ 0, 1, 2, 3 }));
    // Lengths of 3 and 2 take turns, and every link starts where the one before it ended. 3 + 2 +
    // 3 + 2 uses the track up exactly, so a link ending on the last point still counts.
    const std::pair<qreal, qreal> expected[] = { { 0, 3 }, { 3, 5 }, { 5, 8 }, { 8, 10 } };
    ASSERT_EQ(factory.links.size(), 4u);
    for (int k = 0; k < 4; ++k) {
        expectPointNear(factory.links[k].from, { expected[k].first, 0 }, 1e-6);
        expectPointNear(factory.links[k].to, { expected[k].second, 0 }, 1e-6);
        EXPECT_EQ(factory.links[k].number, k);
    }
}

TEST(PlacementAlongAPath, LinksAreChordsOfTheirOwnLength)
{
    RecordingFactory factory;
    BezierPath arc;
    arc.appendArc({ 0, 0 }, 50, 0, 180);
    geometry::placeLinksOnPathWithLinkLength(arc, 10, factory, "info");
    // A chord of 10 on a radius of 50 spans about 11.5 degrees, so the half circle has room for
    // about 15 links and 10 is a loose lower limit.
    ASSERT_GE(factory.links.size(), 10u);
    for (const Link &link : factory.links)
        EXPECT_NEAR(std::hypot(link.to.x() - link.from.x(), link.to.y() - link.from.y()), 10, 1e-5);
    // Aimed at the track, the chain stays close to the circle.
    EXPECT_NEAR(std::hypot(factory.links.back().to.x(), factory.links.back().to.y()), 50, 1.5);
}

TEST(PlacementAlongAPath, LinksLongerThanTheTrackGiveAnEmptyList)
{
    RecordingFactory factory;
    EXPECT_EQ(geometry::placeLinksOnPathWithEvenLinkLength(kTenLong, 11, 1, factory, "info"), QVariantList());
    // A link of length 0 is bad input and gives no list, while links that are merely too long for
    // the track give an empty one.
    EXPECT_FALSE(geometry::placeLinksOnPathWithEvenLinkLength(kTenLong, 3, 0, factory, "info"));
}

// --- Motion ---------------------------------------------------------------------------------

// Records the positions it is moved to; answers false after `moves` moves.
class MovedObject : public PathPlacementFactory
{
public:
    explicit MovedObject(int moves)
        : mMoves(moves)
    {
    }
    bool moveObjectTo(const QPointF &point, qreal position, qreal, const QVariant &) override
    {
        points.push_back(point);
        positions.push_back(position);
        // The move is recorded before the answer, so the refused one is in the lists as well. With
        // a limit of 1 the very first call already answers false.
        return int(positions.size()) < mMoves;
    }
    std::vector<QPointF> points;
    std::vector<qreal> positions;

private:
    int mMoves;
};

// Whether the motion has let go of the object: it deletes itself once it ends.
bool released(const std::shared_ptr<MovedObject> &object)
{
    // Deferred deletions wait for an event loop, and most tests here don't run one, so they are
    // delivered by hand. Once the motion is gone, the test's own pointer is the only one left.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return object.use_count() == 1;
}

TEST(MotionAlongAPath, RunsToTheEndThirtyTimesASecondAndStops)
{
    testsupport::ManualClock clock;
    auto object = std::make_shared<MovedObject>(1000);
    geometry::moveObject(polyline({ { 0, 0 }, { 100, 0 } }), object, 500, false, {}, clock);
    clock.advance(1s);
    // 500 units a second and a tick every 33 ms: 16.5 units a tick, the end on the seventh.
    const std::vector<qreal> expected = { 0, 16.5, 33, 49.5, 66, 82.5, 99, 100 };
    // The first entry is the placement at the start and the other seven are ticks. The seventh
    // would reach 7 × 16.5 = 115.5 and is held at 100.
    ASSERT_EQ(object->positions.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(object->positions[i], expected[i], 1e-4) << i;
    expectPointNear(object->points.back(), { 100, 0 });
    // The timer has to be gone from the clock too, or later advances would still call into a
    // finished motion.
    EXPECT_EQ(clock.repeatCount(), 0);
    EXPECT_TRUE(released(object));
}

TEST(MotionAlongAPath, LoopsUntilTheObjectSaysStop)
{
    testsupport::ManualClock clock;
    auto object = std::make_shared<MovedObject>(25);
    // At 100 units a second a tick covers 3.3 units, so the positions run 0, 3.3, 6.6, 9.9 and the
    // next, 13.2, is past the end and has to wrap.
    geometry::moveObject(polyline({ { 0, 0 }, { 10, 0 } }), object, 100, true, {}, clock);
    clock.advance(2s);
    ASSERT_EQ(object->positions.size(), 25u);
    // Positions that only grew would be sorted, so this shows that the object came round again.
    EXPECT_FALSE(std::is_sorted(object->positions.begin(), object->positions.end()));
    for (qreal position : object->positions) {
        EXPECT_GE(position, 0);
        // The end itself is excluded: on a looping track the range is from 0 up to but not
        // including 10.
        EXPECT_LT(position, 10);
    }
    EXPECT_EQ(clock.repeatCount(), 0);
    EXPECT_TRUE(released(object));
}

TEST(MotionAlongAPath, LoopingOnATrackOfNoLengthStaysAtTheStart)
{
    testsupport::ManualClock clock;
    auto object = std::make_shared<MovedObject>(5);
    geometry::moveObject(polyline({ { 3, 3 }, { 3, 3 } }), object, 100, true, {}, clock);
    clock.advance(1s);
    ASSERT_EQ(object->positions.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        // Wrapping by a length of 0 has no valid remainder, so the position has to stay 0 and not
        // become NaN. The object still gets its calls and can stop the motion with the fifth.
        EXPECT_EQ(object->positions[i], 0);
        EXPECT_EQ(object->points[i], QPointF(3, 3));
    }
}

TEST(MotionAlongAPath, NothingMovesWithoutAGoodStart)
{
    testsupport::ManualClock clock;
    auto refuses = std::make_shared<MovedObject>(1);
    geometry::moveObject(kTenLong, refuses, 100, true, {}, clock);
    // A refusal of the first placement means that no timer is started at all.
    EXPECT_EQ(clock.repeatCount(), 0);

    auto idle = std::make_shared<MovedObject>(100);
    // A speed of 0 and an empty path are both turned away before the object is touched, so even
    // the first placement is missing.
    geometry::moveObject(kTenLong, idle, 0, false, {}, clock);
    geometry::moveObject(BezierPath(), idle, 10, false, {}, clock);
    // Has to exist before the next call to catch the message it logs.
    const testsupport::LogCapture log;
    geometry::moveObject(kTenLong, nullptr, 10, false, {}, clock);
    EXPECT_TRUE(log.contains(QStringLiteral("can't move a nil object")));
    clock.advance(1s);
    // One call is the placement at the start. A whole second of clock time has added nothing to
    // it.
    EXPECT_EQ(refuses->positions.size(), 1u);
    EXPECT_TRUE(idle->positions.empty());
}

TEST(MotionAlongAPath, TheSteadyClockMovesTheObjectOnTheEventLoop)
{
    auto object = std::make_shared<MovedObject>(1000);
    geometry::moveObject(polyline({ { 0, 0 }, { 100, 0 } }), object, 2000, false, {});
    // Real ticks can come late, so no positions in between are checked. Polling released() also
    // delivers the deletion that it waits for.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return released(object); }));
    // The last step is held at the track's length, so an exact comparison works whatever the
    // timing was.
    EXPECT_EQ(object->positions.back(), 100);
}

} // namespace
