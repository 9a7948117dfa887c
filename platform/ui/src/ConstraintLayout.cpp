/*
 * Turns the constraints that tie a container's subviews into widget geometry. layoutSubviews
 * gathers them, applyConstraint rewrites each as a value for one attribute of the view it places,
 * and an Axis collects these for one direction and solves them to a position and a length. There
 * is no general solver: a later rule for the same edge or size replaces an earlier one, and what
 * no rule sets keeps its present value. Each pass builds its rules afresh, since the views they
 * are measured from may have moved.
 */
#include "ConstraintLayout.h"

#include "platform/ui/View.h"

#include <QHash>

#include <cmath>
#include <optional>

namespace platform {

namespace {

bool isHorizontal(LayoutAttribute attribute)
{
    switch (attribute) {
    case LayoutAttribute::Left:
    case LayoutAttribute::Right:
    case LayoutAttribute::Leading:
    case LayoutAttribute::Trailing:
    case LayoutAttribute::Width:
    case LayoutAttribute::CenterX:
        return true;
    default:
        return false;
    }
}

// Qt's coordinates: y runs down, as the attributes count.
double valueOf(const QRectF &rect, LayoutAttribute attribute)
{
    switch (attribute) {
    case LayoutAttribute::Left:
    case LayoutAttribute::Leading:
        return rect.x();
    case LayoutAttribute::Right:
    case LayoutAttribute::Trailing:
        return rect.x() + rect.width();
    case LayoutAttribute::Top:
        return rect.y();
    case LayoutAttribute::Bottom:
        return rect.y() + rect.height();
    case LayoutAttribute::Width:
        return rect.width();
    case LayoutAttribute::Height:
        return rect.height();
    case LayoutAttribute::CenterX:
        return rect.x() + rect.width() / 2;
    case LayoutAttribute::CenterY:
        return rect.y() + rect.height() / 2;
    case LayoutAttribute::NotAnAttribute:
        break;
    }
    return 0.0;
}

// The reference's rect in the Qt coordinates of `parent`.
QRectF rectIn(const QWidget &reference, const QWidget &parent)
{
    if (&reference == &parent)
        return QRectF(QPointF(0, 0), QSizeF(parent.size()));
    // Mapped through global coordinates, so the reference need not be a sibling or child of
    // `parent`.
    return QRectF(QPointF(parent.mapFromGlobal(reference.mapToGlobal(QPoint(0, 0)))), QSizeF(reference.size()));
}

// What the rules say of one axis of a view.
struct Axis
{
    std::optional<double> start;
    std::optional<double> end;
    std::optional<double> size;
    std::optional<double> center;
    std::optional<double> minimumSize;
    std::optional<double> maximumSize;

    void apply(LayoutAttribute attribute, LayoutRelation relation, double value)
    {
        const bool isSize = attribute == LayoutAttribute::Width || attribute == LayoutAttribute::Height;
        // For width and height an inequality becomes a bound; for edges and centres it is passed
        // over.
        if (relation != LayoutRelation::Equal) {
            if (isSize)
                (relation == LayoutRelation::GreaterThanOrEqual ? minimumSize : maximumSize) = value;
            return;
        }
        switch (attribute) {
        case LayoutAttribute::Left:
        case LayoutAttribute::Leading:
        case LayoutAttribute::Top:
            start = value;
            break;
        case LayoutAttribute::Right:
        case LayoutAttribute::Trailing:
        case LayoutAttribute::Bottom:
            end = value;
            break;
        case LayoutAttribute::CenterX:
        case LayoutAttribute::CenterY:
            center = value;
            break;
        default:
            size = value;
            break;
        }
    }

    // The position and length the rules give, from the present ones.
    std::pair<double, double> solve(double position, double length) const
    {
        if (size)
            length = *size;
        // Two of start, end and centre give the length unless a size is set: start 10 with end
        // 110, start 10 with centre 60, and end 110 with centre 60 all give 100.
        if (start && end && !size)
            length = *end - *start;
        else if (start && center && !size)
            length = 2 * (*center - *start);
        else if (end && center && !size)
            length = 2 * (*end - *center);
        // The maximum is applied after the minimum, so it wins where the two conflict.
        if (minimumSize)
            length = std::max(length, *minimumSize);
        if (maximumSize)
            length = std::min(length, *maximumSize);
        // Start wins over end and end over centre, reckoned with the bounded length: end 110 and a
        // length cut to 80 give position 30.
        if (start)
            position = *start;
        else if (end)
            position = *end - length;
        else if (center)
            position = *center - length / 2;
        return { position, length };
    }
};

LayoutRelation inverted(LayoutRelation relation)
{
    // Relies on the two inequalities having opposite enum values and Equal being 0.
    return LayoutRelation(-int(relation));
}

void applyConstraint(const LayoutConstraint &constraint, View &placed, QHash<View *, std::pair<Axis, Axis>> &rules)
{
    const View *reference = constraint.referenceItem();
    const bool placesFirst = &placed == constraint.firstItem();
    const LayoutAttribute attribute = placesFirst ? constraint.firstAttribute() : constraint.secondAttribute();
    double value = constraint.constant();
    LayoutRelation relation = constraint.relation();
    if (reference) {
        // The parent is the container and not null, as layoutSubviews lets no other view through.
        const QRectF referenceRect = rectIn(*reference, *placed.parentWidget());
        if (placesFirst) {
            value = constraint.multiplier() * valueOf(referenceRect, constraint.secondAttribute()) + constraint.constant();
        } else if (constraint.multiplier() != 0.0) {
            // first = m × placed + c, for a first item that encloses the placed one.
            value = (valueOf(referenceRect, constraint.firstAttribute()) - constraint.constant()) / constraint.multiplier();
            // With container width = 2 × view width + 20 and a container 200 wide, the view is
            // (200 - 20) / 2 = 90 wide. If the container must be at least that sum, the view must
            // be at most 90, hence the turn. Dividing by a negative multiplier turns the relation
            // once more, so there it stays.
            if (constraint.multiplier() > 0)
                relation = inverted(relation);
        }
    }
    auto &[horizontal, vertical] = rules[&placed];
    (isHorizontal(attribute) ? horizontal : vertical).apply(attribute, relation, value);
}

} // namespace

void ConstraintLayout::layoutSubviews(View &container)
{
    std::vector<LayoutConstraintPtr> relevant;
    auto collect = [&](const View &holder) {
        for (const LayoutConstraintPtr &constraint : holder.mConstraints) {
            View *placed = constraint->placedItem();
            if (placed && placed->parentWidget() == &container)
                relevant.push_back(constraint);
        }
    };
    collect(container);
    for (const View *view : container.subviews())
        collect(*view);
    if (relevant.empty())
        return;
    // Twice, so that a view placed by a sibling placed later still lands.
    for (int pass = 0; pass < 2; ++pass) {
        QHash<View *, std::pair<Axis, Axis>> rules;
        std::vector<View *> order;
        for (const LayoutConstraintPtr &constraint : relevant) {
            View *placed = constraint->placedItem();
            // Asked before applyConstraint, which adds the entry. `order` keeps the views as first
            // met, since a QHash has no fixed order of its own.
            if (!rules.contains(placed))
                order.push_back(placed);
            applyConstraint(*constraint, *placed, rules);
        }
        // A pass reads all its values before it moves the first view, so a view tied to a sibling
        // sees the sibling's new place in the next pass.
        for (View *view : order) {
            const auto &[horizontal, vertical] = rules[view];
            const QRect current = view->geometry();
            const auto [x, width] = horizontal.solve(current.x(), current.width());
            const auto [y, height] = vertical.solve(current.y(), current.height());
            view->setGeometry(QRectF(x, y, width, height).toRect());
            view->mFrameSpaceHeight = -1;
        }
    }
}

} // namespace platform
