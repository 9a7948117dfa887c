#pragma once

#include <QPointer>
#include <QString>

#include <memory>

namespace platform {

class View;

// The stored numbers of the attributes a constraint ties.
enum class LayoutAttribute {
    NotAnAttribute = 0,
    Left = 1,
    Right = 2,
    Top = 3,
    Bottom = 4,
    Leading = 5,
    Trailing = 6,
    Width = 7,
    Height = 8,
    CenterX = 9,
    CenterY = 10,
};

enum class LayoutRelation { LessThanOrEqual = -1,
                            Equal = 0,
                            GreaterThanOrEqual = 1 };

// One rule of a view's place: first.attribute (relation) second.attribute
// × multiplier + constant, or, without a second item, first.attribute
// (relation) constant. Edges count as the layout reads them: left and
// leading from the left, top and bottom from the top of the superview down
// (so "top = container top + 10" is 10 points below the container's top),
// whatever way the views' own coordinates run.
//
// A constraint takes effect once it is installed on a view (View::
// addConstraint): when that view or its superview lays its subviews out,
// the rule places the item it ties to its superview or to a sibling: the
// first item, unless the first item is an ancestor of the second, which is
// then the one placed. Changing the constant takes effect at the next
// layout.
class LayoutConstraint
{
public:
    static std::shared_ptr<LayoutConstraint> make(View *firstItem, LayoutAttribute firstAttribute,
                                                  LayoutRelation relation, View *secondItem,
                                                  LayoutAttribute secondAttribute, double multiplier,
                                                  double constant);
    // A size or position of its own: first.attribute (relation) constant.
    static std::shared_ptr<LayoutConstraint> make(View *item, LayoutAttribute attribute, LayoutRelation relation,
                                                  double constant);

    View *firstItem() const;
    View *secondItem() const;
    LayoutAttribute firstAttribute() const { return mFirstAttribute; }
    LayoutAttribute secondAttribute() const { return mSecondAttribute; }
    LayoutRelation relation() const { return mRelation; }
    double multiplier() const { return mMultiplier; }
    double constant() const { return mConstant; }
    void setConstant(double constant) { mConstant = constant; }
    // The item the constraint places and the one it places it by (nullptr
    // for a size or position of its own).
    View *placedItem() const;
    View *referenceItem() const;

private:
    LayoutConstraint() = default;

    QPointer<View> mFirstItem;
    QPointer<View> mSecondItem;
    LayoutAttribute mFirstAttribute = LayoutAttribute::NotAnAttribute;
    LayoutAttribute mSecondAttribute = LayoutAttribute::NotAnAttribute;
    LayoutRelation mRelation = LayoutRelation::Equal;
    double mMultiplier = 1.0;
    double mConstant = 0.0;
};

using LayoutConstraintPtr = std::shared_ptr<LayoutConstraint>;

} // namespace platform
