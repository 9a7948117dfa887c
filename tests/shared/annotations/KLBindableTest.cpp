/*
 * Ties a shape annotation to a panel whose values sit in a nested dictionary, writes on one side
 * and reads the other. Each bind call covers one direction, so BoundPair makes two, and unbinding
 * takes two as well. The tests follow a value through setters, key paths and undo, then check that
 * nothing crosses after unbinding or once the shape is gone.
 */
#include "shared/annotations/KLBindableDictionary.h"
#include "shared/annotations/KLShapeObject.h"
#include "shared/undo/KLUndoManager.h"

#include <gtest/gtest.h>

namespace {

// A shadow panel as the inspectors make it: its values live in a dictionary
// that its key paths reach into.
class ShadowPanel : public KLBindable
{
public:
    QStringList bindableKeyPaths() const override
    {
        // The paths pair up with the shape's own list by position, so their order matters. The
        // lower-case k ending kShadowBlurkey belongs to the key, and the tests look it up in the
        // same spelling.
        return { QStringLiteral("mShadowPropDict.kShadowColorKey"),
                 QStringLiteral("mShadowPropDict.kShadowHorizontalOffsetKey"),
                 QStringLiteral("mShadowPropDict.kShadowVerticalOffsetKey"),
                 QStringLiteral("mShadowPropDict.kShadowOpacityKey"), QStringLiteral("mShadowPropDict.kShadowBlurkey") };
    }
    KLBindableDictionary shadow;

protected:
    KLBindable *bindableObjectForKey(const QString &key) override
    {
        // Resolves the first step of a key path; the part after the dot is then a key inside the
        // dictionary. The panel keeps ownership of what it returns.
        return key == u"mShadowPropDict" ? &shadow : nullptr;
    }
};

struct BoundPair
{
    BoundPair()
    {
        shape->setCurrentUndoManager(undo);
        shape->bind(panel);
        panel.bind(*shape);
    }
    std::shared_ptr<KLShapeObject> shape = KLShapeObject::withRect(KLDrawableObject::unitRectAtOrigin());
    std::shared_ptr<KLUndoManager> undo = std::make_shared<KLUndoManager>();
    ShadowPanel panel;
};

// Bound both ways, a change on either side reaches the other once: the
// annotation's change through its own (undoable) setter.
TEST(KLBindable, KeepsAnAnnotationAndItsPanelInStep)
{
    BoundPair pair;
    pair.shape->setShadowColor(platform::Color { 1, 0, 0, 1 });
    EXPECT_EQ(pair.panel.shadow.valueForKey(QStringLiteral("kShadowColorKey")).value<platform::Color>(),
              (platform::Color { 1, 0, 0, 1 }));
    pair.shape->setHorizontalOffset(3);
    EXPECT_EQ(pair.panel.valueForKeyPath(QStringLiteral("mShadowPropDict.kShadowHorizontalOffsetKey")).toDouble(), 3);

    // Drains the colour and offset changes made above, so canUndo() can turn true below only
    // through the panel's write.
    while (pair.undo->canUndo())
        pair.undo->undo();
    pair.panel.setValueForKeyPath(QStringLiteral("mShadowPropDict.kShadowOpacityKey"), 0.5);
    EXPECT_EQ(pair.shape->shadowOpacity(), 0.5);
    EXPECT_TRUE(pair.undo->canUndo());
    pair.undo->undo();
    EXPECT_EQ(pair.shape->shadowOpacity(), 0);
    EXPECT_EQ(pair.panel.shadow.valueForKey(QStringLiteral("kShadowOpacityKey")).toDouble(), 0);
}

TEST(KLBindable, UnbindingStopsBothDirectionsAndMayBeRepeated)
{
    BoundPair pair;
    pair.shape->unBind(pair.panel);
    pair.panel.unBind(*pair.shape);
    pair.panel.unBind(*pair.shape);
    pair.shape->setShadowBlurRadius(7);
    // Invalid, not merely different from 7: the earlier bind must not have left a value under this
    // key either.
    EXPECT_FALSE(pair.panel.shadow.valueForKey(QStringLiteral("kShadowBlurkey")).isValid());
    pair.panel.shadow.setValueForKey(QStringLiteral("kShadowBlurkey"), 2.0);
    EXPECT_EQ(pair.shape->shadowBlurRadius(), 7);
}

// Lists of different lengths bind only the pairs both have; a side that
// goes away takes its bindings with it.
TEST(KLBindable, BindsOnlyPairsBothListsHaveAndEndsWithEitherSide)
{
    class LongPanel : public ShadowPanel
    {
    public:
        QStringList bindableKeyPaths() const override
        {
            return ShadowPanel::bindableKeyPaths() + QStringList { QStringLiteral("mShadowPropDict.extra") };
        }
    } panel;
    auto shape = KLShapeObject::withRect(KLDrawableObject::unitRectAtOrigin());
    shape->bind(panel);
    panel.bind(*shape);
    shape->setShadowOpacity(0.25);
    EXPECT_EQ(panel.shadow.valueForKey(QStringLiteral("kShadowOpacityKey")).toDouble(), 0.25);
    EXPECT_FALSE(panel.shadow.valueForKey(QStringLiteral("extra")).isValid());
    shape.reset();
    // Passes by not reaching for the destroyed shape, hence no expectation after it.
    panel.shadow.setValueForKey(QStringLiteral("kShadowOpacityKey"), 1.0);
}

} // namespace
