/*
 * Keeps a smooth line as an ordered list of knots and a path drawn through them. The list gives
 * the drawing order, and a table by identifier serves the links between a knot and the child knots
 * made around it; both hold the same shared objects and must change together. Edits save a copy of
 * the knots for undo, change them inside changeInvalidating, and then set a new path. Knots from
 * copies or XML also push the identifier counter forward, so that new knots do not reuse a number.
 */
#include "shared/annotations/KLSmoothLine.h"

#include "KnobImages.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLPropertyValues.h"
#include "shared/geometry/BezierPathCurve.h"
#include "shared/geometry/BezierPathTransforms.h"
#include "shared/geometry/GeometryFunctions.h"
#include "shared/undo/KLUndoManager.h"

#include "platform/foundation/StringValues.h"
#include "platform/graphics/Geometry.h"

#include <limits>

namespace geom = platform::geom;

namespace {

// The point halfway along curve element `element` of a path of moves and
// curves.
QPointF middleOfCurve(const platform::BezierPath &curve, int element)
{
    std::array<QPointF, 3> start;
    std::array<QPointF, 3> points;
    const platform::PathElement previous = curve.elementAt(element - 1, start);
    curve.elementAt(element, points);
    // A curve element ends at its third point and a move at its first, so the start of this
    // element depends on the kind before it. Element 0 is the move and has nothing before it, so
    // `element` must be at least 1.
    const QPointF control[4] = { previous == platform::PathElement::CurveTo ? start[2] : start[0], points[0], points[1],
                                 points[2] };
    // At 0.5 the four points weigh 1/8, 3/8, 3/8 and 1/8: x values 0, 1, 2 and 3 give 1.5.
    return Bezier(control, 3, 0.5);
}

} // namespace

KLSmoothLine::KLSmoothLine()
    : mCpKnob(KLKnob::knobWithImage(kSelKnobImage, { 12.0, 12.0 }))
{
    setRotatebleWithKnobs(kNoRotation);
}

QString KLSmoothLine::className() const
{
    return QStringLiteral("KLSmoothLine");
}

void KLSmoothLine::initWithLayer(std::shared_ptr<KLDrawingViewLayer> layer,
                                 std::shared_ptr<KLDrawingViewLayer> selectionLayer)
{
    KLLineObject::initWithLayer(std::move(layer), std::move(selectionLayer));
    setIsLocked(false);
    setRotatebleWithKnobs(kNoRotation);
}

void KLSmoothLine::initLineInLayer(std::shared_ptr<KLDrawingViewLayer> layer,
                                   std::shared_ptr<KLDrawingViewLayer> selectionLayer)
{
    initWithLayer(std::move(layer), std::move(selectionLayer));
}

void KLSmoothLine::setIsLocked(bool locked)
{
    KLLineObject::setIsLocked(locked);
    // One knob object draws all the knots, so changing its image shows the lock state on every
    // knot.
    mCpKnob->setImage(KLKnob::imageNamed(locked ? kLockImage : kSelKnobImage));
}

void KLSmoothLine::setZoomFactor(qreal zoomFactor)
{
    KLLineObject::setZoomFactor(zoomFactor);
    mCpKnob->setZoomFactor(zoomFactor);
}

// --- The knot list ----------------------------------------------------------------------

QString KLSmoothLine::nextIdentifier()
{
    // The counter moves on even when a number is taken, so the loop ends at the first free one.
    QString identifier = QString::number(mNextKnotIdentifier++);
    while (mKnotPointHashTable.contains(identifier))
        identifier = QString::number(mNextKnotIdentifier++);
    return identifier;
}

void KLSmoothLine::passIdentifier(const QString &identifier)
{
    bool isNumber = false;
    const qint64 number = identifier.toLongLong(&isNumber);
    // With the counter at 3, identifier "7" moves it to 8, while "2" or a text that is no number
    // leaves it alone. The largest qint64 is left out because adding one would overflow.
    if (isNumber && number >= mNextKnotIdentifier && number < std::numeric_limits<qint64>::max())
        mNextKnotIdentifier = number + 1;
}

void KLSmoothLine::append(const std::shared_ptr<KLKnotPoint> &knot)
{
    mKnotPoints.append(knot);
    mKnotPointHashTable.insert(knot->identifier, knot);
}

void KLSmoothLine::remove(const std::shared_ptr<KLKnotPoint> &knot)
{
    mKnotPoints.removeOne(knot);
    // The table entry goes only if it is this very knot; another knot under the same identifier
    // keeps its place.
    if (mKnotPointHashTable.value(knot->identifier) == knot)
        mKnotPointHashTable.remove(knot->identifier);
}

void KLSmoothLine::takeKnots(KLKnotPoint::List knots)
{
    // The counter and the table are brought up to date before the list is moved from, as the move
    // leaves `knots` without its content. The path is not touched here.
    for (const std::shared_ptr<KLKnotPoint> &knot : knots)
        passIdentifier(knot->identifier);
    mKnotPointHashTable = KLKnotPoint::tableOf(knots);
    mKnotPoints = std::move(knots);
}

QStringList KLSmoothLine::knotTexts() const
{
    QStringList texts;
    texts.reserve(mKnotPoints.size());
    for (const std::shared_ptr<KLKnotPoint> &knot : mKnotPoints)
        texts.append(geom::stringFromPoint(knot->point));
    return texts;
}

void KLSmoothLine::rebuildCurve()
{
    setPath(geometry::bezierPathPassingThroughPoints(knotTexts(), {}, nullptr, -1));
}

std::shared_ptr<KLKnotPoint> KLSmoothLine::addKnotPoint(const QPointF &point)
{
    // The first two knots become the ends; from the third on they count as placed by the user.
    return addKnotPoint(point, mKnotPoints.size() <= 1 ? KLKnotPoint::kEndKnot : KLKnotPoint::kPlacedKnot);
}

std::shared_ptr<KLKnotPoint> KLSmoothLine::addKnotPoint(const QPointF &point, qint64 type)
{
    auto knot = std::make_shared<KLKnotPoint>(nextIdentifier(), type, point);
    changeInvalidating([&] {
        append(knot);
        // One knot makes no curve, so the path is first built when the second arrives.
        if (mKnotPoints.size() > 1)
            rebuildCurve();
    });
    return knot;
}

// --- Moving a knot ------------------------------------------------------------------------

void KLSmoothLine::dropChildKnots(KLKnotPoint &knot)
{
    if (mKnotPoints.size() == 3 && knot.type == KLKnotPoint::kEndKnot && !mCreateChildKnots
        && mKnotPoints.at(1)->type == KLKnotPoint::kChildKnot) {
        // An end of a line of two ends and their middle child: the line is
        // straight while the end is dragged.
        const std::shared_ptr<KLKnotPoint> middle = mKnotPoints.at(1);
        remove(middle);
        // The parent must forget the removed child, or its list would name a knot that is no
        // longer in the table.
        if (const std::shared_ptr<KLKnotPoint> parent = mKnotPointHashTable.value(middle->parentKnotIdentifier))
            parent->childKnotIdentifiers.clear();
        return;
    }
    if (mKnotPoints.size() < 3)
        return;
    // Only knots the line made go: a user's knot stays whatever a file says.
    for (const QString &identifier : knot.childKnotIdentifiers) {
        // Identifiers may come from a document, so one can be unknown or name the knot itself;
        // both are passed over. The local pointer keeps the child alive while it is taken out of
        // list and table.
        const std::shared_ptr<KLKnotPoint> child = mKnotPointHashTable.value(identifier);
        if (child && child.get() != &knot && child->type == KLKnotPoint::kChildKnot)
            remove(child);
    }
    knot.childKnotIdentifiers.clear();
}

void KLSmoothLine::addChildKnots(const std::shared_ptr<KLKnotPoint> &anchor, const platform::BezierPath &curve)
{
    // The anchor must be in the list, and `curve` must have been built from the list as it is now,
    // because element numbers are taken from knot positions.
    const qsizetype at = mKnotPoints.indexOf(anchor);
    const auto child = [&](int element) {
        auto made = std::make_shared<KLKnotPoint>(nextIdentifier(), KLKnotPoint::kChildKnot,
                                                  middleOfCurve(curve, element));
        made->parentKnotIdentifier = anchor->identifier;
        // The link is stored in both directions: the child names its parent, and the parent lists
        // the child so that dropChildKnots() can find it on the next move.
        anchor->childKnotIdentifiers.append(made->identifier);
        mKnotPointHashTable.insert(made->identifier, made);
        return made;
    };
    // Element i of the curve runs from knot i − 1 to knot i.
    std::shared_ptr<KLKnotPoint> before = at >= 1 ? child(int(at)) : nullptr;
    std::shared_ptr<KLKnotPoint> after = at + 1 < mKnotPoints.size() ? child(int(at + 1)) : nullptr;
    // The later position is filled first, so that `at` still holds for the other one. With knots
    // A, B, C and B as anchor, this gives A, B, y, C and then A, x, B, y, C.
    if (after)
        mKnotPoints.insert(at + 1, after);
    if (before)
        mKnotPoints.insert(at, before);
}

void KLSmoothLine::moveKnotPoint(const std::shared_ptr<KLKnotPoint> &knot, const QPointF &point)
{
    if (!knot || !mKnotPoints.contains(knot))
        return;
    // Must come before the change, since it copies the knots and path as they stand.
    updateUndoStack();
    changeInvalidating([&] {
        knot->point = point;
        if (mKnotPoints.size() < 2)
            return;
        // Old children go before the curve is built; otherwise it would still bend through their
        // former positions.
        dropChildKnots(*knot);
        // A knot that still lists children after the drop gets no new ones, so children do not
        // pile up as a drag goes on.
        const bool makesChildren = knot->childKnotIdentifiers.isEmpty() && mCreateChildKnots;
        // With just two knots the last one is the anchor even if the first is moved. For A and B
        // that makes one child m, in the order A, m, B, with B as its parent.
        const std::shared_ptr<KLKnotPoint> anchor
            = mKnotPoints.size() == 2 && mKnotPoints.first() == knot ? mKnotPoints.last() : knot;
        const platform::BezierPath curve
            = geometry::bezierPathPassingThroughPoints(knotTexts(), anchor->point, nullptr, -1);
        if (makesChildren)
            addChildKnots(anchor, curve);
        // The children lie on this curve already, so it is set as built and not computed again
        // with them included.
        setPath(curve);
    });
}

std::shared_ptr<KLKnotPoint> KLSmoothLine::knotPointAtPoint(const QPointF &point) const
{
    const auto holds = [&](const KLKnotPoint &knot) {
        return geom::containsPoint(mCpKnob->controlKnobRectAtPoint(knot.point, 0), point);
    };
    for (const std::shared_ptr<KLKnotPoint> &knot : mKnotPoints) {
        // Children are tried before their parent, so where knobs overlap the child is picked.
        // Identifiers without a knot in the table are skipped.
        for (const QString &identifier : knot->childKnotIdentifiers) {
            const std::shared_ptr<KLKnotPoint> child = mKnotPointHashTable.value(identifier);
            if (child && holds(*child))
                return child;
        }
        if (holds(*knot))
            return knot;
    }
    return nullptr;
}

// --- Geometry -----------------------------------------------------------------------------

QRectF KLSmoothLine::bounds() const
{
    const platform::BezierPath path = bezierPath();
    if (path.isEmpty())
        return geom::zeroRect();
    // Negative insets make the rectangle larger, leaving room for the margin around both path and
    // knobs.
    const QSizeF margin = boundsMargin(mCpKnob.get());
    return geom::inset(geom::unionRect(path.bounds(), knobBounds()), -margin.width(), -margin.height());
}

QRectF KLSmoothLine::knobBounds() const
{
    QRectF knobs;
    for (const std::shared_ptr<KLKnotPoint> &knot : mKnotPoints)
        knobs = geom::unionRect(knobs, mCpKnob->controlKnobRectAtPoint(knot->point, 0));
    // Widens the area by 2 on each side: a 12 by 12 knob area becomes 16 by 16.
    return geom::inset(knobs, -2.0, -2.0);
}

QPointF KLSmoothLine::location() const
{
    return geom::center(bounds());
}

QSizeF KLSmoothLine::size() const
{
    return bounds().size();
}

qint64 KLSmoothLine::hitTest(const QPointF &point) const
{
    // Knots win over the path they lie on. On a locked line they are not offered, so a point there
    // can only hit the body or nothing.
    if (!isLocked() && knotPointAtPoint(point))
        return kHitControlPoint;
    return pointHitsPath(point) ? kHitBody : kHitNone;
}

QCursor KLSmoothLine::cursorAtPoint(const QPointF &point) const
{
    const qint64 hit = hitTest(point);
    if (hit == kHitBody)
        return QCursor(Qt::OpenHandCursor);
    if (hit != kHitControlPoint)
        return QCursor();
    const std::shared_ptr<KLKnotPoint> knot = knotPointAtPoint(point);
    // A control point hit means that a knot was found, so the list is not empty and first() and
    // last() may be used.
    const bool end = knot == mKnotPoints.first() || knot == mKnotPoints.last();
    return QCursor(mKnotPoints.size() == 3 && end ? Qt::SizeHorCursor : Qt::ArrowCursor);
}

void KLSmoothLine::drawSelectedState()
{
    for (const std::shared_ptr<KLKnotPoint> &knot : mKnotPoints)
        mCpKnob->drawKnobWithType(0, knot->point);
}

// --- Moving and flipping ------------------------------------------------------------------

void KLSmoothLine::moveBy(const QPointF &delta)
{
    updateUndoStack();
    changeInvalidating([&] {
        for (const std::shared_ptr<KLKnotPoint> &knot : mKnotPoints)
            knot->point += delta;
        // The path is built anew from the shifted knots, so they have to move first.
        rebuildCurve();
    });
}

void KLSmoothLine::moveToLocation(const QPointF &location)
{
    // location() is the centre of the bounds, so the shift is the distance between centres: from
    // (50, 40) to (60, 45) moves each knot by (10, 5). Without knots there are no bounds to
    // measure from, and the base takes over.
    if (mKnotPoints.isEmpty())
        KLLineObject::moveToLocation(location);
    else
        moveBy(location - this->location());
}

void KLSmoothLine::flip(bool horizontally)
{
    // A flip undoes itself, because mirroring about the centre of the path leaves that centre in
    // place: with the centre at x = 30, a knot at 10 goes to 50 and then back to 10.
    registerUndo([this, horizontally] { flip(horizontally); });
    const platform::BezierPath curve = bezierPath();
    const QPointF centre = geometry::centreOfBounds(curve);
    changeInvalidating([&] {
        for (const std::shared_ptr<KLKnotPoint> &knot : mKnotPoints) {
            if (horizontally)
                knot->point.setX(2.0 * centre.x() - knot->point.x());
            else
                knot->point.setY(2.0 * centre.y() - knot->point.y());
        }
        // The existing path is mirrored about the same centre as the knots, so both stay aligned
        // and the curve keeps its exact form.
        setPath(horizontally ? geometry::horizontallyFlippedPathAboutPoint(curve, centre)
                             : geometry::verticallyFlippedPathAboutPoint(curve, centre));
    });
}

void KLSmoothLine::flipHorizontal()
{
    flip(true);
}

void KLSmoothLine::flipVertical()
{
    flip(false);
}

void KLSmoothLine::undoPathLocation(const platform::BezierPath &path)
{
    const platform::BezierPath current = bezierPath();
    // Registers the path being replaced, so undo and redo keep swapping the two. The knots are
    // left alone.
    registerUndo([this, current] { undoPathLocation(current); });
    changeInvalidating([&] { setPath(path); });
}

// --- Undo and copies -------------------------------------------------------------------------

void KLSmoothLine::updateUndoStack()
{
    const std::shared_ptr<KLUndoManager> undoManager = currentUndoManager();
    if (!undoManager || !undoManager->isUndoEnabled())
        return;
    // Knots are changed in place through shared pointers, so the undo step needs copies. Its table
    // is built from those same copies, which keeps list and table on one set of objects.
    const KLKnotPoint::List knots = KLKnotPoint::copies(mKnotPoints);
    const KLKnotPoint::Table table = KLKnotPoint::tableOf(knots);
    const platform::BezierPath curve = bezierPath();
    registerUndo([this, knots, table, curve] { restoreKnots(knots, table, curve); });
}

void KLSmoothLine::restoreKnots(const KLKnotPoint::List &knots, const KLKnotPoint::Table &table,
                                const std::optional<platform::BezierPath> &curve)
{
    // Saving the present state before replacing it is what makes redo work.
    updateUndoStack();
    changeInvalidating([&] {
        for (const std::shared_ptr<KLKnotPoint> &knot : knots)
            passIdentifier(knot->identifier);
        mKnotPoints = knots;
        mKnotPointHashTable = table;
        // A saved path is put back as it was, since it can differ from one built anew:
        // moveKnotPoint() builds its curve before the children join the list.
        if (curve)
            setPath(*curve);
        else
            rebuildCurve();
    });
}

void KLSmoothLine::setKnotPoints(const KLKnotPoint::List &knots, const KLKnotPoint::Table &table)
{
    restoreKnots(knots, table, std::nullopt);
}

void KLSmoothLine::fillKnotPointInfo(QVariantMap &properties) const
{
    if (mKnotPoints.isEmpty())
        return;
    // The map gets its own knots, so later edits of this line do not reach a copy already taken.
    const KLKnotPoint::List knots = KLKnotPoint::copies(mKnotPoints);
    properties.insert(kKnotPointsKey, QVariant::fromValue(knots));
    properties.insert(kKnotPointHashKey, QVariant::fromValue(KLKnotPoint::tableOf(knots)));
}

void KLSmoothLine::addKnotPointInfo(const QVariantMap &properties)
{
    // Copied again on the way in, so that two lines filled from one map do not share knots. The
    // table is made from the new list, not taken from the map.
    takeKnots(KLKnotPoint::copies(properties.value(kKnotPointsKey).value<KLKnotPoint::List>()));
}

// --- XML ---------------------------------------------------------------------------------------

void KLSmoothLine::writeKnotsProperty(const KLXmlWriter::Element &parent, const KLXmlWriter &writer) const
{
    // List order is kept in the document, and reading relies on it, as readKnot() appends knots in
    // the order they come.
    for (const std::shared_ptr<KLKnotPoint> &knot : mKnotPoints) {
        const KLXmlWriter::Element element = writer.createElement(kKnotElement);
        writer.setParentElement(element, parent);
        writer.setStringAttribute(kKnotIdentifierAttribute, knot->identifier, element);
        writer.setStringAttribute(kKnotTypeAttribute, QString::number(knot->type), element);
        writer.setStringAttribute(kKnotPointAttribute, geom::stringFromPoint(knot->point), element);
        writer.setStringAttribute(kKnotParentAttribute, knot->parentKnotIdentifier, element);
        if (!knot->childKnotIdentifiers.isEmpty())
            writer.setStringAttribute(kKnotChildrenAttribute, knot->childKnotIdentifiers.join(u','), element);
    }
}

void KLSmoothLine::readKnot(const platform::XmlAttributes &attributes)
{
    const auto text = [&](const QString &name) { return KLPropertyValues::text(attributes, name); };
    // A knot without an identifier, or with one a knot before it took, gets
    // one of its own.
    QString identifier = text(kKnotIdentifierAttribute);
    if (identifier.isEmpty() || mKnotPointHashTable.contains(identifier))
        identifier = nextIdentifier();
    else
        passIdentifier(identifier);
    auto knot = std::make_shared<KLKnotPoint>(identifier, platform::integerValue(text(kKnotTypeAttribute)),
                                              geom::pointFromString(text(kKnotPointAttribute)));
    knot->parentKnotIdentifier = text(kKnotParentAttribute);
    const QString children = text(kKnotChildrenAttribute);
    if (!children.isEmpty())
        knot->childKnotIdentifiers = children.split(u',');
    append(knot);
}

void KLSmoothLine::parserDidStartElement(platform::XmlParser &parser, const QString &elementName,
                                         const platform::XmlAttributes &attributes)
{
    if (elementName == kKnotElement)
        readKnot(attributes);
    else
        KLLineObject::parserDidStartElement(parser, elementName, attributes);
}

void KLSmoothLine::parserDidEndElement(platform::XmlParser &parser, const QString &elementName)
{
    // The curve is built once, after the last knot, and only if there are two or more to join.
    if (elementName == kAnnotationPropertyElement && mKnotPoints.size() >= 2)
        changeInvalidating([&] { rebuildCurve(); });
    KLLineObject::parserDidEndElement(parser, elementName);
}
