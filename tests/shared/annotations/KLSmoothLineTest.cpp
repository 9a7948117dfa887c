#include "AnnotationTestSupport.h"

#include "shared/annotations/KLSmoothLine.h"

#include <QSet>

#include <gtest/gtest.h>

#include <functional>

namespace {

using Knot = std::shared_ptr<KLKnotPoint>;

std::shared_ptr<KLSmoothLine> lineThrough(const QList<QPointF> &points)
{
    auto line = std::make_shared<KLSmoothLine>();
    line->initLineInLayer(nullptr, nullptr);
    for (const QPointF &point : points)
        line->addKnotPoint(point);
    return line;
}

Knot knot(const KLSmoothLine &line, const char *identifier)
{
    return line.knotPointTable().value(QString::fromLatin1(identifier));
}

// A drag of a knot as the control-point editor makes it: moves while the
// button is down, then the last move at the release point.
void release(KLSmoothLine &line, const Knot &moved, const QPointF &to)
{
    line.beginMove();
    line.moveKnotPoint(moved, to);
    line.endMove();
    line.moveKnotPoint(moved, to);
}

void drag(KLSmoothLine &line, const Knot &moved, const QPointF &to)
{
    line.beginMove();
    line.moveKnotPoint(moved, to);
}

// Each knot as "identifier type parent children", "-" for none.
QStringList described(const KLSmoothLine &line)
{
    QStringList knots;
    for (const Knot &k : line.knotPoints()) {
        knots.append(QStringLiteral("%1 %2 %3 %4")
                         .arg(k->identifier)
                         .arg(k->type)
                         .arg(k->parentKnotIdentifier.isEmpty() ? QStringLiteral("-") : k->parentKnotIdentifier)
                         .arg(k->childKnotIdentifiers.isEmpty() ? QStringLiteral("-")
                                                                : k->childKnotIdentifiers.join(u',')));
    }
    return knots;
}

const QList<QPointF> kTwoEnds { { 0, 0 }, { 100, 0 } };
const QList<QPointF> kThreeKnots { { 0, 0 }, { 100, 40 }, { 200, 0 } };

struct KnotCase
{
    const char *name;
    QList<QPointF> placed;
    std::function<void(KLSmoothLine &)> edit;
    QStringList knots;
};

// Adding knots, releasing a moved knot (child knots at the middles of the
// segments beside it) and dragging it again (its children go), on lines of
// two, three and more knots.
TEST(KLSmoothLine, KnotEditingAddsMovesAndRemovesKnots)
{
    const KnotCase cases[] = {
        { "three added", kThreeKnots, [](KLSmoothLine &) {}, { "0 2 - -", "1 2 - -", "2 1 - -" } },
        { "second of two released", kTwoEnds, [](KLSmoothLine &line) { release(line, knot(line, "1"), { 100, 0 }); }, { "0 2 - -", "2 0 1 -", "1 2 - 2" } },
        { "first of two released", kTwoEnds, [](KLSmoothLine &line) { release(line, knot(line, "0"), { 0, 0 }); }, { "0 2 - -", "2 0 1 -", "1 2 - 2" } },
        { "middle released", kThreeKnots, [](KLSmoothLine &line) { release(line, knot(line, "1"), { 100, 60 }); }, { "0 2 - -", "3 0 1 -", "1 2 - 3,4", "4 0 1 -", "2 1 - -" } },
        { "first of three released", kThreeKnots, [](KLSmoothLine &line) { release(line, knot(line, "0"), { 0, 10 }); }, { "0 2 - 3", "3 0 0 -", "1 2 - -", "2 1 - -" } },
        { "last of three released", kThreeKnots, [](KLSmoothLine &line) { release(line, knot(line, "2"), { 210, 0 }); }, { "0 2 - -", "1 2 - -", "3 0 2 -", "2 1 - 3" } },
        { "middle dragged again", kThreeKnots, [](KLSmoothLine &line) {
             release(line, knot(line, "1"), { 100, 60 });
             drag(line, knot(line, "1"), { 100, 80 });
         },
          { "0 2 - -", "1 2 - -", "2 1 - -" } },
        { "an end of two ends and their child dragged", kTwoEnds, [](KLSmoothLine &line) {
             release(line, knot(line, "1"), { 100, 0 });
             drag(line, knot(line, "0"), { 0, 30 });
         },
          { "0 2 - -", "1 2 - -" } },
        { "that end released", kTwoEnds, [](KLSmoothLine &line) {
             release(line, knot(line, "1"), { 100, 0 });
             release(line, knot(line, "0"), { 0, 30 });
         },
          { "0 2 - -", "3 0 1 -", "1 2 - 3" } },
        // Clicked arrows place three knots; dragging the first or the
        // second keeps every knot the user placed.
        { "placed middle dragged", kThreeKnots, [](KLSmoothLine &line) { drag(line, knot(line, "1"), { 90, 90 }); }, { "0 2 - -", "1 2 - -", "2 1 - -" } },
        { "placed first dragged", kThreeKnots, [](KLSmoothLine &line) { drag(line, knot(line, "0"), { 0, 50 }); }, { "0 2 - -", "1 2 - -", "2 1 - -" } },
        // Identifiers of knots that left the line are not given again: the
        // last release would have named its second child "5", the child of
        // knot 0.
        { "identifiers after removals", kThreeKnots, [](KLSmoothLine &line) {
             release(line, knot(line, "1"), { 100, 60 });
             release(line, knot(line, "0"), { 0, 0 });
             drag(line, knot(line, "1"), { 100, 70 });
             line.endMove();
             line.moveKnotPoint(knot(line, "1"), { 100, 70 });
         },
          { "0 2 - 5", "5 0 0 -", "6 0 1 -", "1 2 - 6,7", "7 0 1 -", "2 1 - -" } },
        { "and the first knot's drag takes only its own child", kThreeKnots, [](KLSmoothLine &line) {
             release(line, knot(line, "1"), { 100, 60 });
             release(line, knot(line, "0"), { 0, 0 });
             release(line, knot(line, "1"), { 100, 70 });
             drag(line, knot(line, "0"), { 0, 5 });
         },
          { "0 2 - -", "6 0 1 -", "1 2 - 6,7", "7 0 1 -", "2 1 - -" } },
    };
    for (const KnotCase &c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<KLSmoothLine> line = lineThrough(c.placed);
        c.edit(*line);
        EXPECT_EQ(described(*line), c.knots);
        // The table holds exactly the knots of the line, each once.
        QSet<QString> identifiers;
        for (const Knot &k : line->knotPoints())
            identifiers.insert(k->identifier);
        EXPECT_EQ(identifiers.size(), line->knotPoints().size());
        EXPECT_EQ(line->knotPointTable().size(), line->knotPoints().size());
    }
}

// A child knot lies on the curve, halfway along its segment.
TEST(KLSmoothLine, AChildKnotLiesHalfwayAlongItsSegment)
{
    std::shared_ptr<KLSmoothLine> line = lineThrough(kTwoEnds);
    release(*line, knot(*line, "1"), { 100, 0 });
    EXPECT_EQ(knot(*line, "2")->point, QPointF(50, 0));

    line = lineThrough(kThreeKnots);
    release(*line, knot(*line, "1"), { 100, 40 });
    const QPointF before = knot(*line, "3")->point;
    const QPointF after = knot(*line, "4")->point;
    EXPECT_NEAR(before.x(), 200 - after.x(), 1e-4);
    EXPECT_NEAR(before.y(), after.y(), 1e-4);
    EXPECT_GT(before.y(), 20);
}

TEST(KLSmoothLine, TheOnlyKnotMovesWithoutACurve)
{
    std::shared_ptr<KLSmoothLine> line = lineThrough({ { 5, 5 } });
    const platform::BezierPath before = line->transformedPath();
    line->moveKnotPoint(knot(*line, "0"), { 40, 60 });
    EXPECT_EQ(knot(*line, "0")->point, QPointF(40, 60));
    EXPECT_EQ(line->transformedPath(), before);
}

// An undo brings back every knot as it was before the drag, identifiers,
// types, points, parents and children, and the curve; redo the dragged ones.
TEST(KLSmoothLine, UndoRestoresEveryKnotOfADrag)
{
    std::shared_ptr<KLSmoothLine> line = lineThrough(kThreeKnots);
    release(*line, knot(*line, "1"), { 100, 60 });
    release(*line, knot(*line, "0"), { 0, 0 });
    const QStringList before = described(*line);
    const platform::BezierPath curve = line->transformedPath();

    auto undo = std::make_shared<KLUndoManager>();
    line->setCurrentUndoManager(undo);
    line->beginMove();
    for (int step = 1; step <= 5; ++step)
        line->moveKnotPoint(knot(*line, "1"), { 100, 60 + step * 10.0 });
    line->endMove();
    line->moveKnotPoint(knot(*line, "1"), { 100, 110 });
    const QStringList after = described(*line);
    const platform::BezierPath dragged = line->transformedPath();
    ASSERT_NE(after, before);

    undo->undo();
    EXPECT_EQ(described(*line), before);
    EXPECT_EQ(line->transformedPath(), curve);
    EXPECT_EQ(knot(*line, "1")->point, QPointF(100, 60));
    undo->redo();
    EXPECT_EQ(described(*line), after);
    EXPECT_EQ(line->transformedPath(), dragged);
    // Knots made after the undo and redo still get identifiers of their own.
    line->addKnotPoint({ 300, 0 });
    EXPECT_EQ(line->knotPointTable().size(), line->knotPoints().size());
}

// Moving a line with knots to a place moves its knots and curve so that its
// location becomes that place; moving it by an offset moves every knot.
TEST(KLSmoothLine, MovingToALocationMovesTheKnots)
{
    std::shared_ptr<KLSmoothLine> line = lineThrough(kThreeKnots);
    const QPointF start = line->location();
    line->moveToLocation({ 500, 400 });
    EXPECT_NEAR(line->location().x(), 500, 1e-9);
    EXPECT_NEAR(line->location().y(), 400, 1e-9);
    const QPointF moved = QPointF(500, 400) - start;
    EXPECT_NEAR(knot(*line, "0")->point.x(), moved.x(), 1e-9);
    EXPECT_NEAR(knot(*line, "0")->point.y(), moved.y(), 1e-9);
    EXPECT_NEAR(line->transformedPath().currentPoint().x(), 200 + moved.x(), 1e-4);
}

// Knots are control points (3) of an unlocked line only; a locked line is
// hit on its curve (4) or not at all. A line of three knots offers the
// left-right cursor over its ends.
TEST(KLSmoothLine, KnotsAreHitWhileTheLineIsUnlocked)
{
    std::shared_ptr<KLSmoothLine> line = lineThrough(kThreeKnots);
    EXPECT_EQ(line->knotPointAtPoint({ 103, 38 }), knot(*line, "1"));
    EXPECT_EQ(line->hitTest({ 103, 38 }), KLDrawableObject::kHitControlPoint);
    EXPECT_EQ(line->cursorAtPoint({ 1, 1 }).shape(), Qt::SizeHorCursor);
    EXPECT_EQ(line->cursorAtPoint({ 100, 40 }).shape(), Qt::ArrowCursor);
    line->setLockState(true);
    EXPECT_EQ(line->hitTest({ 100, 40 }), KLDrawableObject::kHitBody);
    EXPECT_EQ(line->hitTest({ 100, 46 }), KLDrawableObject::kHitNone);
    EXPECT_EQ(line->controlPointKnob()->image(), KLKnob::imageNamed(QStringLiteral("Lock")));
}

// A knot writes its children as "4,5" and no "ChildKnots" without any; both
// read back with the same children.
TEST(KLSmoothLine, KnotsWriteTheirChildren)
{
    std::shared_ptr<KLSmoothLine> line = lineThrough(kThreeKnots);
    release(*line, knot(*line, "1"), { 100, 40 });
    const KLXmlWriter writer;
    const KLXmlWriter::Element property = writer.createElement(QStringLiteral("AnnotationProperty"));
    line->writeKnotsProperty(property, writer);
    const QString text = annotationtest::xmlText(property);
    EXPECT_TRUE(text.contains(QStringLiteral("<Knot Identifier=\"1\" Type=\"2\" Point=\"{100, 40}\" ParentKnot=\"\" "
                                             "ChildKnots=\"3,4\"/>")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("<Knot Identifier=\"0\" Type=\"2\" Point=\"{0, 0}\" ParentKnot=\"\"/>")));

    auto read = std::make_shared<KLSmoothLine>();
    platform::XmlParser parser(text.toUtf8());
    KLAnnotationReader document(QStringLiteral("4.0"));
    parser.setDelegate(&document);
    read->startParsing(parser, &document);
    ASSERT_TRUE(parser.parse().isNull());
    EXPECT_EQ(described(*read), described(*line));
    EXPECT_EQ(parser.delegate(), &document);
}

} // namespace
