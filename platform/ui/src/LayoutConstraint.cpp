/*
 * Builds layout constraints between two views, or between one view and a constant, and decides
 * which of the two views is placed relative to the other. The short factory forwards to the full
 * one with no second item.
 */
#include "platform/ui/LayoutConstraint.h"

#include "platform/ui/View.h"

namespace platform {

LayoutConstraintPtr LayoutConstraint::make(View *firstItem, LayoutAttribute firstAttribute, LayoutRelation relation,
                                           View *secondItem, LayoutAttribute secondAttribute, double multiplier,
                                           double constant)
{
    LayoutConstraintPtr constraint(new LayoutConstraint);
    constraint->mFirstItem = firstItem;
    constraint->mFirstAttribute = firstAttribute;
    constraint->mRelation = relation;
    constraint->mSecondItem = secondItem;
    // Without a second item its attribute is dropped, so a constraint to a constant has one form
    // whatever the caller passed.
    constraint->mSecondAttribute = secondItem ? secondAttribute : LayoutAttribute::NotAnAttribute;
    constraint->mMultiplier = multiplier;
    constraint->mConstant = constant;
    return constraint;
}

LayoutConstraintPtr LayoutConstraint::make(View *item, LayoutAttribute attribute, LayoutRelation relation,
                                           double constant)
{
    return make(item, attribute, relation, nullptr, LayoutAttribute::NotAnAttribute, 1.0, constant);
}

View *LayoutConstraint::firstItem() const
{
    return mFirstItem;
}

View *LayoutConstraint::secondItem() const
{
    return mSecondItem;
}

// When the first item contains the second, the inner one is placed: a panel constrained to a label
// inside it yields the label, and the panel becomes the reference.
View *LayoutConstraint::placedItem() const
{
    if (mFirstItem && mSecondItem && mFirstItem->isAncestorOf(mSecondItem))
        return mSecondItem;
    return mFirstItem;
}

View *LayoutConstraint::referenceItem() const
{
    // Null when the constraint has no second item.
    return placedItem() == mFirstItem ? mSecondItem : mFirstItem;
}

} // namespace platform
