/*
 * Runs the inspector panel for shapes: the shape type, the sides of a regular polygon, fill,
 * stroke and shadow. The callbacks wired in makeView lead to the change methods, which write the
 * property values, except that the number of sides is sent out as a notification. loadControls
 * goes the other way and fills the controls from the values. The layout depends on the shown fill
 * style and on whether the sides row is hidden, so both must be settled before layoutPropertyView
 * runs.
 */
#include "app/inspectors/KLShapePropertiesHandler.h"

#include "KLColorButtonTypes.h"

#include "app/inspectors/KLInspectorKeys.h"
#include "app/inspectors/KLInspectorStrings.h"
#include "app/inspectors/KLPanelControls.h"
#include "app/inspectors/KLPropertyOutlineView.h"
#include "app/inspectors/KLShadowViewController.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLPropertyValues.h"
#include "shared/interaction/KLAnnotationSelectionContainerInterface.h"

#include "platform/foundation/ClassRegistry.h"

#include <QComboBox>
#include <QLabel>
#include <QSpinBox>

PLATFORM_REGISTER_CLASS(KLPropertiesHandler, KLShapePropertiesHandler, "KLShapePropertiesHandler");

namespace {

constexpr int kSidesHeight = 28;

} // namespace

KLShapePropertiesHandler::KLShapePropertiesHandler() : KLShapePropertiesHandler(QStringLiteral("KLShapePropertiesHandler")) {}

// The class name is also the start of the storage key paths, so a subclass that passes another
// name gets its own stored values.
KLShapePropertiesHandler::KLShapePropertiesHandler(const QString &className)
    : KLShadowPropertiesHandler(className, QStringLiteral("mShapePropertiesDict")), mColorController(this)
{
    observeDocumentSaves();
    // No view exists yet, so this loads the values only. Virtual calls made during construction do
    // not reach overrides in a subclass.
    setProperties();
}

KLShapePropertiesHandler::~KLShapePropertiesHandler() = default;

QStringList KLShapePropertiesHandler::bindableKeyPaths() const
{
    return KLShadowPropertiesHandler::bindableKeyPaths()
        + keyPaths({ kShapeTypeKey, kStyleKey, kFillStyleKey, kSolidColorKey, kFirstColorKey, kSecondColorKey,
                     kColorMixtureRatioKey, kStrokeKey, kStrokeWidthKey, kStrokeColorKey, kStrokeStyleKey, kShadowKey });
}

QStringList KLShapePropertiesHandler::variantActionIds() const
{
    // The position of an id in this list selects its stored variant, so reordering the list would
    // make the two ids swap variants.
    return { QStringLiteral("1001"), QStringLiteral("820") };
}

void KLShapePropertiesHandler::setShapeType(qint64 type)
{
    setValue(kShapeTypeKey, type);
}

void KLShapePropertiesHandler::setShadowProperties()
{
    // A centred shadow, position 104 in the editor's grid, at half opacity. Unlike the base
    // defaults, these also switch the shadow on.
    setShadow(platform::Color { 0, 0, 0, 1 }, 0, 0, 0.5, 4);
    setShadowState(true);
}

void KLShapePropertiesHandler::updateViewWithSelectionTool()
{
    // Type 7 has no button in the shape matrix, so the panel falls back to type 1, the rounded
    // rectangle.
    if (KLPropertyValues::integerNumber(value(kShapeTypeKey)) == 7)
        setValue(kShapeTypeKey, QStringLiteral("1"));
    updateView();
}

void KLShapePropertiesHandler::selectedColor(const platform::Color &color, int buttonType)
{
    const QVariant picked = QVariant::fromValue(color);
    switch (buttonType) {
    case kStrokeColorButton:
    // The custom colour well also sets the stroke colour. Shadow colours do not pass through here,
    // as the shadow editor has its own colour controller.
    case KLCustomColorWellController::kCustomColorButton:
        setValue(kStrokeColorKey, picked);
        break;
    case kSolidColorButton:
        setValue(kSolidColorKey, picked);
        break;
    case kFirstColorButton:
        setValue(kFirstColorKey, picked);
        break;
    case kSecondColorButton:
        setValue(kSecondColorKey, picked);
        break;
    default:
        break;
    }
}

void KLShapePropertiesHandler::changeShape(qint64 type)
{
    // The old selection is cleared before the new type is written, so the value changes with those
    // annotations already deselected.
    deselectAll();
    showSidesView(type == kRegularPolygon);
    setValue(kShapeTypeKey, type);
}

void KLShapePropertiesHandler::changeFillStyle(qint64 style)
{
    setValue(kFillStyleKey, style);
    addColorControlsForFillStyle(style);
}

void KLShapePropertiesHandler::addColorControlsForFillStyle(qint64 style)
{
    // A mixed style is not one the controls can show, so the last shown style stays. For a real
    // change kStyleKey follows the fill: 0 for no fill, 1 for solid or either gradient. Choosing
    // the shown style again only repeats the layout.
    if (style != mShownFillStyle && style != kMixedFillStyle) {
        mShownFillStyle = style;
        setValue(kStyleKey, style == kNoFill ? 0 : 1);
    }
    layoutPropertyView();
}

void KLShapePropertiesHandler::setFillStyle(qint64 style)
{
    if (style != kMixedFillStyle)
        setValue(kFillStyleKey, style);
    // Remembered even when mixed, because setSolidFillColor checks it. For a selection, the style
    // must therefore be set before the colour.
    mCommonFillStyle = style;
}

void KLShapePropertiesHandler::setSolidFillColor(const std::optional<platform::Color> &color)
{
    // With mixed fill styles no single solid colour applies to the selection, so the stored one is
    // kept.
    if (mCommonFillStyle != kMixedFillStyle)
        setValue(kSolidColorKey, KLPropertyValues::colourVariant(color));
}

void KLShapePropertiesHandler::changeColorMixtureRatio(double ratio)
{
    setValue(kColorMixtureRatioKey, ratio);
}

void KLShapePropertiesHandler::changeStrokeWidth(qint64 width)
{
    setValue(kStrokeWidthKey, width);
    // A width of 0 means no stroke, so the controls that depend on one are disabled. mStroke
    // exists only after makeView.
    mStroke->validateStrokeControls(width != 0);
}

void KLShapePropertiesHandler::changeStrokeStyle(qint64 style)
{
    setValue(kStrokeStyleKey, style);
}

void KLShapePropertiesHandler::changeNumberOfSides(int sides)
{
    postSides(sides);
}

void KLShapePropertiesHandler::postSides(int sides)
{
    platform::NotificationCenter::defaultCenter().post(kKLPolygonSideDidUpdateNotification, this,
                                                       { { kPolygonSides, sides } });
}

QComboBox *KLShapePropertiesHandler::fillStylePopUp() const
{
    // Null until the view has been built.
    return mFill ? mFill->styleButton() : nullptr;
}

bool KLShapePropertiesHandler::isSidesViewShown() const
{
    // isHidden reports only whether this widget itself was hidden. isVisible would also be false
    // while a parent is not shown, for example when the section is collapsed, and the layout would
    // then lose the row.
    return mSidesView && !mSidesView->isHidden();
}

QWidget *KLShapePropertiesHandler::makeView()
{
    mPropertyView = new QWidget;
    // The number in each entry is the shape type that changeShape stores and loadControls selects,
    // so buttons may be rearranged but must keep their numbers.
    mShapeSet = new KLTypeMatrix({ { 1, QStringLiteral("▢"), KLInspectorStrings::localized(QStringLiteral("Rounded rectangle")) },
                                   { 2, QStringLiteral("◯"), KLInspectorStrings::localized(QStringLiteral("Oval")) },
                                   { 9, QStringLiteral("☆"), KLInspectorStrings::localized(QStringLiteral("Star")) },
                                   { 4, QStringLiteral("◇"), KLInspectorStrings::localized(QStringLiteral("Diamond")) },
                                   { 3, QStringLiteral("⬠"), KLInspectorStrings::localized(QStringLiteral("Polygon")) },
                                   { 5, QStringLiteral("∿"), KLInspectorStrings::localized(QStringLiteral("Freehand")) },
                                   { 8, QStringLiteral("⬡"), KLInspectorStrings::localized(QStringLiteral("Regular polygon")) },
                                   { 6, QStringLiteral("⬭"), KLInspectorStrings::localized(QStringLiteral("Capsule")) } },
                                 5, mPropertyView);
    mShapeSet->move(16, 0);
    mShapeSet->onChoice = [this](qint64 type) { changeShape(type); };

    mFill = new KLFillControls(mColorController,
                               { { "No Fill", kNoFill }, { "Solid Fill", 2 }, { "Radial Gradient", 0 }, { "Linear Gradient", 1 } },
                               mPropertyView);
    mFill->onStyle = [this](qint64 style) { changeFillStyle(style); };
    mFill->onRatio = [this](double ratio) { changeColorMixtureRatio(ratio); };
    mStroke = new KLStrokeControls(mColorController, 40, mPropertyView);
    mStroke->onWidth = [this](qint64 width) { changeStrokeWidth(width); };
    mStroke->onStyle = [this](qint64 style) { changeStrokeStyle(style); };
    mSidesView = new QWidget(mPropertyView);
    mSidesView->setFixedSize(KLPropertyOutlineView::kWidth, kSidesHeight);
    auto *sidesLabel = new QLabel(KLInspectorStrings::localized(QStringLiteral("Sides")), mSidesView);
    sidesLabel->setGeometry(16, 4, 60, 20);
    mSides = new QSpinBox(mSidesView);
    // The range is set before the signal is connected: it lifts the spin box from its default 0 to
    // 3, and that change should not count as a user edit.
    mSides->setRange(3, 10);
    mSides->setGeometry(80, 2, 60, 24);
    QObject::connect(mSides, &QSpinBox::valueChanged, mSides, [this](int sides) { changeNumberOfSides(sides); });
    mSidesView->hide();

    // The height of 0 is only a start, as propertiesView calls loadControls next and that lays out
    // the rows. The call also fills mOutline, which the layout dereferences.
    QWidget *root = makeOutlinedView(QStringLiteral("ShapeProperties"), mPropertyView, 0, mOutline);
    // The spin box reached 3 before it was connected, so the starting count is announced here.
    postSides(3);
    return root;
}

void KLShapePropertiesHandler::showSidesView(bool shown)
{
    // Equal values mean the row is not yet in the wanted state, so the layout is repeated only on
    // a real change. Before makeView there is no row and nothing happens.
    if (mSidesView && shown == mSidesView->isHidden()) {
        mSidesView->setVisible(shown);
        layoutPropertyView();
    }
}

// The Properties section from the top: the shapes, the sides of a regular
// polygon, the fill style with the colours of that style, the stroke.
void KLShapePropertiesHandler::layoutPropertyView()
{
    if (!mPropertyView)
        return;
    int y = mShapeSet->height() + 4;
    if (isSidesViewShown()) {
        mSidesView->move(0, y);
        y += kSidesHeight;
    }
    // The colour controls for the style are chosen before fill and stroke are placed, so the
    // placement works with the controls now showing.
    mFill->showColorsForStyle(mShownFillStyle);
    layOutFillAndStroke(y, *mFill, *mStroke, *mPropertyView, *mOutline);
}

void KLShapePropertiesHandler::loadControls()
{
    const qint64 type = KLPropertyValues::integerNumber(value(kShapeTypeKey));
    mShapeSet->selectTag(type);
    const qint64 fillStyle = KLPropertyValues::integerNumber(value(kFillStyleKey));
    mFill->selectStyle(fillStyle);
    // Assigned directly and not through addColorControlsForFillStyle, which would write kStyleKey;
    // loading must not alter the values it displays.
    mShownFillStyle = fillStyle;
    // The sides row belongs to the tool, not to existing shapes: it shows only for a regular
    // polygon while nothing is selected.
    const bool toolMode = !selectionContainer() || selectionContainer()->selectedAnnotations().isEmpty();
    mSidesView->setVisible(toolMode && type == kRegularPolygon);
    layoutPropertyView();
    mFill->showValues(*this);
    mStroke->showValues(*this);
    // Each load enables the controls again, so a caller that locks the panel must do so after the
    // refresh.
    enableControls(true);
    refreshShadowView();
}

void KLShapePropertiesHandler::enableControls(bool enabled)
{
    mShapeSet->setEnabled(enabled);
    mFill->setControlsEnabled(enabled);
    mStroke->setControlsEnabledForWidth(enabled);
    if (shadowViewController())
        shadowViewController()->validateShadowControls(enabled);
}
