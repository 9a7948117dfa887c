/*
 * Edits the arrow tool's type, double end, stroke and shadow. Controls call the change methods,
 * which store each value in the properties dictionary, and loadControls carries the stored values
 * back to the controls. The styled arrow has no stroke controls, so the Properties row shrinks and
 * grows with the type. Loading and enabling use the widgets without a check, so makeView has to
 * come first.
 */
#include "app/inspectors/KLArrowPropertiesHandler.h"

#include "KLColorButtonTypes.h"

#include "app/inspectors/KLInspectorStrings.h"
#include "app/inspectors/KLPanelControls.h"
#include "app/inspectors/KLPropertyOutlineView.h"
#include "app/inspectors/KLShadowViewController.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLPropertyValues.h"

#include "platform/foundation/ClassRegistry.h"

#include <QCheckBox>
#include <QComboBox>

PLATFORM_REGISTER_CLASS(KLPropertiesHandler, KLArrowPropertiesHandler, "KLArrowPropertiesHandler");

namespace {

constexpr int kMatrixHeight = 40;
constexpr int kDoubleEndedHeight = 24;

} // namespace

KLArrowPropertiesHandler::KLArrowPropertiesHandler() : KLArrowPropertiesHandler(QStringLiteral("KLArrowPropertiesHandler")) {}

KLArrowPropertiesHandler::KLArrowPropertiesHandler(const QString &className)
    : KLShadowPropertiesHandler(className, QStringLiteral("mArrowPropertiesDict")), mColorController(this)
{
    observeDocumentSaves();
    setProperties();
}

KLArrowPropertiesHandler::~KLArrowPropertiesHandler() = default;

QStringList KLArrowPropertiesHandler::bindableKeyPaths() const
{
    return KLShadowPropertiesHandler::bindableKeyPaths()
        + keyPaths({ kArrowKey, kDoubleEndedKey, kStrokeWidthKey, kStrokeColorKey, kStrokeStyleKey, kShadowKey });
}

QStringList KLArrowPropertiesHandler::variantActionIds() const
{
    return { QStringLiteral("1008"), QStringLiteral("165") };
}

void KLArrowPropertiesHandler::initializeProperties()
{
    // The default stroke colour fills a gap only; a colour already in the dictionary is kept.
    if (!propertiesDict().contains(kStrokeColorKey))
        setValue(kStrokeColorKey, QVariant::fromValue(platform::Color { 0.1, 0.7, 1.0, 1.0 }));
}

// Stores the type and nothing more: unlike changeArrowType it neither deselects nor touches the
// stroke controls, which catch up at the next loadControls.
void KLArrowPropertiesHandler::setShapeType(qint64 type)
{
    setValue(kArrowKey, type);
}

void KLArrowPropertiesHandler::setShadowProperties()
{
    setShadow(platform::Color { 0, 0, 0, 1 }, 0, 0, 0.5, 2);
    setShadowState(true);
}

void KLArrowPropertiesHandler::selectedColor(const platform::Color &color, int buttonType)
{
    // Picks from wells with other button types are ignored here.
    if (buttonType == kStrokeColorButton)
        setValue(kStrokeColorKey, QVariant::fromValue(color));
}

void KLArrowPropertiesHandler::changeArrowType(qint64 type)
{
    deselectAll();
    // Also works before the view exists, since the call then returns early and the type is still
    // stored below.
    strokePropertiesShouldshown(type != kStyledArrow);
    setValue(kArrowKey, type);
}

void KLArrowPropertiesHandler::changeStrokeWidth(qint64 width)
{
    setValue(kStrokeWidthKey, width);
}

void KLArrowPropertiesHandler::changeStrokeStyle(qint64 style)
{
    setValue(kStrokeStyleKey, style);
}

void KLArrowPropertiesHandler::toggleDoubleEnded(bool on)
{
    setValue(kDoubleEndedKey, on);
}

bool KLArrowPropertiesHandler::isStrokeContainerShown() const
{
    return mStrokeShown;
}

QWidget *KLArrowPropertiesHandler::makeView()
{
    mPropertyView = new QWidget;
    // The first number of each cell is the value stored under kArrowKey and the tag that selectTag
    // looks for, so changing one would detach stored arrows from their cell.
    mArrowSet = new KLTypeMatrix({ { 11, QStringLiteral("↝"), KLInspectorStrings::localized(QStringLiteral("Curved arrow")) },
                                   { 2, QStringLiteral("→"), KLInspectorStrings::localized(QStringLiteral("Straight arrow")) },
                                   { 12, QStringLiteral("⤳"), KLInspectorStrings::localized(QStringLiteral("Clicked curve")) },
                                   { kStyledArrow, QStringLiteral("➡"), KLInspectorStrings::localized(QStringLiteral("Styled arrow")) } },
                                 4, mPropertyView);
    mArrowSet->move(16, 0);
    mArrowSet->onChoice = [this](qint64 type) { changeArrowType(type); };
    mDoubleEnded = new QCheckBox(KLInspectorStrings::localized(QStringLiteral("Double Ended Arrow")), mPropertyView);
    mDoubleEnded->setObjectName(QStringLiteral("doubleEnded"));
    // The matrix fills 0 to 40, the check box sits at 40 and is 20 high, and the stroke controls
    // start at 40 + 24 = 64, which leaves a gap of 4.
    mDoubleEnded->setGeometry(16, kMatrixHeight, 190, kDoubleEndedHeight - 4);
    QObject::connect(mDoubleEnded, &QCheckBox::clicked, mDoubleEnded, [this](bool on) { toggleDoubleEnded(on); });

    mStrokeContainer = new QWidget(mPropertyView);
    mStroke = new KLStrokeControls(mColorController, 40, mStrokeContainer);
    mStroke->onWidth = [this](qint64 width) { changeStrokeWidth(width); };
    mStroke->onStyle = [this](qint64 style) { changeStrokeStyle(style); };
    mStrokeContainer->setGeometry(0, kMatrixHeight + kDoubleEndedHeight, mStroke->width(), mStroke->height());
    // With stroke controls 100 high, the section would be 40 + 24 + 100 = 164 high.
    mPropertyHeight = kMatrixHeight + kDoubleEndedHeight + mStroke->height();
    mPropertyView->setFixedSize(KLPropertyOutlineView::kWidth, mPropertyHeight);

    return makeOutlinedView(QStringLiteral("ArrowProperties"), mPropertyView, mPropertyHeight, mOutline);
}

void KLArrowPropertiesHandler::strokePropertiesShouldshown(bool shown)
{
    // Neither the container nor the outline exists before makeView, so an early call changes
    // nothing, mStrokeShown included.
    if (!mStrokeContainer || !mOutline)
        return;
    KLPropertyNode *row = mOutline->sections().isEmpty() ? nullptr : mOutline->sections().first()->childAtIndex(0);
    const int height = mStroke->height();
    // Heights move only when the state flips; otherwise a second styled arrow in a row would
    // subtract the height again. With controls 100 high, a view of 164 goes to 64 on hiding, stays
    // at 64 if hidden again, and returns to 164 on showing.
    if (shown != mStrokeShown) {
        mStrokeShown = shown;
        mStrokeContainer->setVisible(shown);
        const int change = shown ? height : -height;
        mPropertyView->setFixedHeight(mPropertyView->height() + change);
        // The outline's row keeps a height of its own, which has to change by the same amount as
        // the view's or the sections below would not follow.
        if (row)
            row->height += change;
    }
    mOutline->reloadData();
}

void KLArrowPropertiesHandler::loadControls()
{
    const qint64 type = KLPropertyValues::integerNumber(value(kArrowKey));
    // The stroke controls are brought in line with the stored type first, as the dictionary may
    // have changed without changeArrowType.
    strokePropertiesShouldshown(type != kStyledArrow);
    mArrowSet->selectTag(type);
    mDoubleEnded->setChecked(KLPropertyValues::boolean(value(kDoubleEndedKey)));
    mStroke->showValues(*this);
    enableControls(true);
    refreshShadowView();
}

void KLArrowPropertiesHandler::enableControls(bool enabled)
{
    mArrowSet->setEnabled(enabled);
    mDoubleEnded->setEnabled(enabled);
    mStroke->setControlsEnabled(enabled);
    // The shadow controller may be absent, so it is asked for before use.
    if (shadowViewController())
        shadowViewController()->validateShadowControls(enabled);
}
