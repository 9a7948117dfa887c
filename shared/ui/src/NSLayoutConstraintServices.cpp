/*
 * Turns the present frames of views into layout constraints, so that an item keeps its place in
 * its container, and ties the edges of two views together. Frames count y upwards from the bottom,
 * while the constants of constraints count downwards, which explains the changes of sign. Where
 * frames are used they are read before the constraints are installed and laid out, since layout
 * may move them. Two methods return the constraints a caller may want to reach later, by name.
 */
#include "shared/ui/NSLayoutConstraintServices.h"

#include "platform/ui/View.h"

using platform::LayoutAttribute;
using platform::LayoutConstraint;
using platform::LayoutConstraintPtr;
using platform::LayoutRelation;
using platform::View;

namespace {

LayoutConstraintPtr equal(View *item, LayoutAttribute attribute, View *other, LayoutAttribute otherAttribute,
                          double constant)
{
    // Reads as: attribute of item = 1.0 * otherAttribute of other + constant.
    return LayoutConstraint::make(item, attribute, LayoutRelation::Equal, other, otherAttribute, 1.0, constant);
}

LayoutConstraintPtr equal(View *item, LayoutAttribute attribute, View *other, double constant)
{
    return equal(item, attribute, other, attribute, constant);
}

LayoutConstraintPtr fixed(View *item, LayoutAttribute attribute, double constant)
{
    return LayoutConstraint::make(item, attribute, LayoutRelation::Equal, constant);
}

QSizeF containerSize(const View *container)
{
    // The zero size just keeps the arithmetic going for a null container; install() then drops the
    // constraints meant for it.
    return container ? container->frame().size() : QSizeF(0, 0);
}

void install(View *holder, std::initializer_list<LayoutConstraintPtr> constraints)
{
    if (!holder)
        return;
    for (const LayoutConstraintPtr &constraint : constraints)
        holder->addConstraint(constraint);
}

void layOut(View *view)
{
    if (!view)
        return;
    // Marked first, so that the layout pass takes in the constraints just added.
    view->setNeedsUpdateConstraints(true);
    view->layoutSubtreeIfNeeded();
}

// The constraints of the first row: the edges' present distances.
struct KeptEdges
{
    LayoutConstraintPtr leading;
    LayoutConstraintPtr trailing;
    LayoutConstraintPtr top;
    LayoutConstraintPtr bottom;
};

// An item at (10, 20) sized 100 by 50 in a container of 200 by 100 gets leading 10, trailing -90,
// top 30 and bottom -20. Trailing and bottom are negative because the item's edges lie inside
// those of the container.
KeptEdges keptEdges(View *item, View *container)
{
    const QRectF frame = item->frame();
    const QSizeF size = containerSize(container);
    return {
        equal(item, LayoutAttribute::Leading, container, frame.x()),
        equal(item, LayoutAttribute::Trailing, container, -(size.width() - (frame.x() + frame.width()))),
        equal(item, LayoutAttribute::Top, container, size.height() - (frame.y() + frame.height())),
        equal(item, LayoutAttribute::Bottom, container, -frame.y()),
    };
}

double centreXConstant(View *item, View *container)
{
    // The same item has its centre at 60 and the container at 100, which gives -40: left of the
    // middle.
    const QRectF frame = item->frame();
    return (frame.x() + frame.width() / 2) - containerSize(container).width() / 2;
}

} // namespace

void NSLayoutConstraintServices::addConstraintwithItem(View *item, View *container)
{
    if (!item)
        return;
    const KeptEdges edges = keptEdges(item, container);
    install(container, { edges.leading, edges.trailing, edges.top, edges.bottom });
    layOut(container);
}

void NSLayoutConstraintServices::addConstraintwithItem(View *item, View *container, double constant)
{
    if (!item)
        return;
    KeptEdges edges = keptEdges(item, container);
    // Only the top distance is replaced. The bottom keeps its own, so the item's height follows
    // from the two.
    edges.top = equal(item, LayoutAttribute::Top, container, constant);
    install(container, { edges.leading, edges.trailing, edges.top, edges.bottom });
    layOut(container);
}

void NSLayoutConstraintServices::addCenterConstraintsForItem(View *item, View *container)
{
    if (!item)
        return;
    const QRectF frame = item->frame();
    // The size concerns the item alone, so the item holds these constraints, even when the
    // container is null.
    install(item, { fixed(item, LayoutAttribute::Width, frame.width()), fixed(item, LayoutAttribute::Height, frame.height()) });
    // Turned round against the horizontal case because y counts upwards in frames: a centre at 45
    // in a container 100 high gives 5, which is below the middle.
    const double centreY = containerSize(container).height() / 2 - (frame.y() + frame.height() / 2);
    install(container, { equal(item, LayoutAttribute::CenterX, container, centreXConstant(item, container)), equal(item, LayoutAttribute::CenterY, container, centreY) });
    layOut(item);
    layOut(container);
}

void NSLayoutConstraintServices::addCenterXBottomYConstraintsForItem(View *item, View *container)
{
    if (!item)
        return;
    const QRectF frame = item->frame();
    install(item, { fixed(item, LayoutAttribute::Width, frame.width()), fixed(item, LayoutAttribute::Height, frame.height()) });
    // Tied to the bottom edge instead of the middle, the item keeps its distance from the bottom
    // when the container's height changes.
    install(container, { equal(item, LayoutAttribute::CenterX, container, centreXConstant(item, container)), equal(item, LayoutAttribute::Bottom, container, -frame.y()) });
    layOut(item);
    layOut(container);
}

NSLayoutConstraintServices::ConstraintMap NSLayoutConstraintServices::addBottomHeightFixedConstraintWithItem(
    View *item, View *container)
{
    if (!item)
        return {};
    const KeptEdges edges = keptEdges(item, container);
    const LayoutConstraintPtr height = fixed(item, LayoutAttribute::Height, item->frame().height());
    // The top is left out: bottom and height already settle it, and a fixed top distance would
    // conflict with them as soon as the container changed height.
    install(container, { edges.leading, edges.trailing, edges.bottom, height });
    layOut(container);
    // These are the installed constraints themselves, so the caller can get at the ones in force.
    return { { QStringLiteral("Bottom"), edges.bottom }, { QStringLiteral("Height"), height } };
}

NSLayoutConstraintServices::ConstraintMap NSLayoutConstraintServices::addBottomTopFixedConstraintWithItem(
    View *item, View *container)
{
    if (!item)
        return {};
    const KeptEdges edges = keptEdges(item, container);
    // The item is pinned to the container's top whatever its present distance, so its height then
    // follows the container's.
    const LayoutConstraintPtr top = equal(item, LayoutAttribute::Top, container, 0.0);
    install(container, { edges.leading, edges.trailing, edges.bottom, top });
    layOut(container);
    return { { QStringLiteral("Bottom"), edges.bottom }, { QStringLiteral("Top"), top } };
}

void NSLayoutConstraintServices::addLeftRightTopBottomConstraintForView(View *a, View *b)
{
    // All four edges coincide, so both views get the same frame. The constraints are held by a,
    // and a null a installs nothing.
    install(a, { equal(a, LayoutAttribute::Leading, b, 0.0), equal(a, LayoutAttribute::Trailing, b, 0.0), equal(a, LayoutAttribute::Top, b, 0.0), equal(a, LayoutAttribute::Bottom, b, 0.0) });
}

void NSLayoutConstraintServices::addConstraintForView(View *a, View *b)
{
    // The bottom edges are not tied, so a may be taller than b. The list is built before install()
    // looks at its holder, hence the separate test for a null b.
    install(a, { fixed(b, LayoutAttribute::Height, b ? b->frame().height() : 0.0), equal(a, LayoutAttribute::Leading, b, 0.0), equal(a, LayoutAttribute::Trailing, b, 0.0), equal(a, LayoutAttribute::Top, b, 0.0) });
}

void NSLayoutConstraintServices::addConstraintForView(View *a, View *b, double, double)
{
    if (!a || !b)
        return;
    const QSizeF size = b->frame().size();
    // The constraints relate two views, so they go to the superview of a; without one, nothing is
    // installed or laid out.
    View *holder = a->superview();
    // The edges of a lie one point outside b on all four sides: with b at 100 by 20, a becomes 102
    // by 22. The height of b is fixed, but its present width is only a minimum, so it can still
    // grow wider.
    install(holder, { equal(a, LayoutAttribute::Bottom, b, 1.0), fixed(b, LayoutAttribute::Height, size.height()), LayoutConstraint::make(b, LayoutAttribute::Width, LayoutRelation::GreaterThanOrEqual, size.width()), equal(a, LayoutAttribute::Leading, b, -1.0), equal(a, LayoutAttribute::Trailing, b, 1.0), equal(a, LayoutAttribute::Top, b, -1.0) });
    if (holder)
        holder->layoutSubtreeIfNeeded();
}

void NSLayoutConstraintServices::addLeadingTrailingBottomHeightContraintBetView(View *a, View *b)
{
    // Makes a a strip one point high along the bottom of b, as wide as b, which also holds the
    // constraints.
    install(b, { equal(a, LayoutAttribute::Leading, b, 0.0), equal(a, LayoutAttribute::Trailing, b, 0.0), equal(a, LayoutAttribute::Bottom, b, 0.0), fixed(a, LayoutAttribute::Height, 1.0) });
}

std::vector<LayoutConstraintPtr> NSLayoutConstraintServices::constraintsOfItem(const View *view, const View *other)
{
    std::vector<LayoutConstraintPtr> found;
    if (!view)
        return found;
    // Looks only at constraints held by view itself. One that names other but was installed on
    // another view, such as a fixed size held by the item, is not found here.
    for (const LayoutConstraintPtr &constraint : view->constraints())
        if (constraint->firstItem() == other || constraint->secondItem() == other)
            found.push_back(constraint);
    return found;
}
