/*
 * Builds the inspector panel for the selected annotations and carries values both ways between its
 * controls and the selection. On the way in, updateCommonPropertyControls() collects the values
 * the objects share into mCommon and the colours into the stored entries, and loadControls() shows
 * both. On the way out, control callbacks and selectedColor() hand the edit to mDispatcher, which
 * works on the same selection source. The bits in mViewTags, together with the fill style shown in
 * the combo box, decide which sections and rows rearrangeSubviews() lays out. Shadow edits go
 * through changeShadow(), which lets the dispatcher alter a copy of the shadow dictionary and then
 * stores it.
 */
#include "app/inspectors/KLCommonPropertiesHandler.h"

#include "KLColorButtonTypes.h"

#include "app/inspectors/KLInspectorKeys.h"
#include "app/inspectors/KLInspectorStrings.h"
#include "app/inspectors/KLPanelControls.h"
#include "app/inspectors/KLPropertyOutlineView.h"
#include "app/inspectors/KLShadowViewController.h"

#include "app/inspectors/KLCommonPropertyCarriers.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLCommonStyles.h"
#include "shared/annotations/KLPropertyValues.h"
#include "shared/interaction/KLAnnotationSelectionContainerInterface.h"
#include "shared/values/KLValue.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSlider>

namespace {

// Tested against mViewTags beside the KLCommonSection bits, so it must not overlap any of them. It
// brings up the stroke row with the width slider and field hidden.
constexpr qint64 kStyledArrowTag = 0x1000;
constexpr int kRowHeight = 28;

// Titles double as identifiers: rearrangeSubviews() names a section with this function and the
// outline's view lookup compares against it, so both must pass the same key.
QString sectionTitle(const char *key)
{
    return KLInspectorStrings::localized(QString::fromLatin1(key));
}

} // namespace

// setProperties() runs in this body, once the colour controller and dispatcher are built; virtual
// calls made from here can reach this class's overrides, which they could not from a base
// constructor.
KLCommonPropertiesHandler::KLCommonPropertiesHandler()
    : KLShadowPropertiesHandler(QStringLiteral("KLCommonPropertiesHandler"), QStringLiteral("mCommonPropertiesDict")), mColorController(this), mDispatcher({})
{
    setProperties();
}

KLCommonPropertiesHandler::~KLCommonPropertiesHandler() = default;

void KLCommonPropertiesHandler::initializeProperties()
{
    const QVariantMap defaults { { kFillStyleKey, 2.0 },
                                 { kSolidColorKey, QVariant::fromValue(platform::Color { 1, 1, 1, 1 }) },
                                 { kFirstColorKey, QVariant::fromValue(platform::Color { 1, 1, 1, 1 }) },
                                 { kSecondColorKey, QVariant::fromValue(platform::Color { 0.33, 0.33, 0.33, 1 }) },
                                 { kColorMixtureRatioKey, 50.0 },
                                 { kStrokeColorKey, QVariant::fromValue(platform::Color { 0, 0, 0, 1 }) },
                                 { kStrokeWidthKey, 1 },
                                 { kStrokeStyleKey, 0 },
                                 { kDoubleEndedKey, 0 },
                                 { kBlurTypeKey, 0 },
                                 { kBlurIntensityKey, 20 } };
    for (auto entry = defaults.cbegin(); entry != defaults.cend(); ++entry) {
        // An entry that is already there wins over its default, so a stored stroke width of 5
        // stays 5 and is not set back to 1.
        if (!propertiesDict().contains(entry.key()))
            setValue(entry.key(), entry.value());
    }
}

// Reading goes through the base's selection container and writing through the dispatcher. Both
// must get the same source, or the panel would show one selection and edit another.
void KLCommonPropertiesHandler::setSelectionSource(const std::weak_ptr<KLAnnotationSelectionContainerInterface> &source)
{
    setSelectionContainer(source);
    mDispatcher.setSelectionSource(source);
}

// May come before the view exists: the tags and lock states are kept, and rearrangeSubviews()
// returns early. The lock states take effect at the next loadControls().
void KLCommonPropertiesHandler::commonPropViewTags(qint64 tags, const QStringList &, const QList<bool> &lockStates)
{
    mViewTags = tags;
    mLockStates = lockStates;
    rearrangeSubviews();
}

// Values that need agreement go into mCommon, while colours are simply overwritten object by
// object, so the last one with styles decides. With a red stroke followed by a blue one, blue is
// stored; if the second has no stroke colour, red stays. Fill colours and the colour stop have no
// such check and are replaced each time.
void KLCommonPropertiesHandler::updateCommonPropertyControls()
{
    const std::shared_ptr<KLAnnotationSelectionContainerInterface> selection = selectionContainer();
    const KLAnnotationObjects objects = selection ? selection->selectedAnnotations() : KLAnnotationObjects();
    mCommon = KLCommonPropertiesVerifier::commonValues(objects);
    for (const KLAnnotationObject &object : objects) {
        const KLCommonStyles *styles = object ? KLCommonPropertyCarriers::commonStyles(*object) : nullptr;
        if (!styles)
            continue;
        if (const std::optional<platform::Color> stroke = styles->strokeColor())
            setValue(kStrokeColorKey, QVariant::fromValue(*stroke));
        setValue(kSolidColorKey, KLPropertyValues::colourVariant(styles->fillColor()));
        setValue(kFirstColorKey, KLPropertyValues::colourVariant(styles->startColor()));
        setValue(kSecondColorKey, KLPropertyValues::colourVariant(styles->endColor()));
        setValue(kColorMixtureRatioKey, styles->colorStopValue());
    }
    // Comes last, so that whatever the refresh reads from mCommon and the stored entries belongs
    // to the current selection.
    updateView();
}

QWidget *KLCommonPropertiesHandler::makeView()
{
    mPropertyView = new QWidget;
    mFillStyle = new QComboBox(mPropertyView);
    mFillStyle->setObjectName(QStringLiteral("fillStyle"));
    // The second number is the style value kept as item data; it differs from the row. Choosing
    // "Radial Gradient" at index 2 therefore dispatches 0, and "No Fill" at index 0 dispatches 4.
    const QList<std::pair<const char *, int>> fills { { "No Fill", 4 }, { "Solid Fill", 2 }, { "Radial Gradient", 0 }, { "Linear Gradient", 1 } };
    for (const auto &[title, style] : fills)
        mFillStyle->addItem(KLInspectorStrings::localized(QString::fromLatin1(title)), style);
    // QComboBox emits activated for a user's choice only, so showing a value from
    // showCommonValues() does not dispatch it back. The layout is redone because the colour row
    // depends on the style.
    QObject::connect(mFillStyle, &QComboBox::activated, mFillStyle, [this](int index) {
        mDispatcher.changeFillStyle(mFillStyle->itemData(index).toLongLong());
        rearrangeSubviews();
    });
    mFillColors = new QWidget(mPropertyView);
    mFillColors->setFixedSize(KLPropertyOutlineView::kWidth, kRowHeight);
    // The wells land at x = 80, 106 and 132. They belong to the colour controller's button types
    // and are only reparented here.
    int x = 80;
    for (int type : { kSolidColorButton, kFirstColorButton, kSecondColorButton }) {
        QWidget *well = mColorController.getViewforButtonType(type);
        well->setParent(mFillColors);
        well->move(x, 4);
        x += 26;
    }
    mStroke = new KLStrokeControls(mColorController, 40, mPropertyView);
    // A width of 0 counts as no stroke, so the other stroke controls are validated again after
    // each change, just as showCommonValues() does on loading.
    mStroke->onWidth = [this](qint64 width) {
        mDispatcher.changeStrokeWidth(width);
        mStroke->validateStrokeControls(width != 0);
    };
    mStroke->onStyle = [this](qint64 style) { mDispatcher.changeStrokeStyle(style); };

    mArrowView = new QWidget;
    mArrowView->setFixedSize(KLPropertyOutlineView::kWidth, kRowHeight);
    mDoubleEnded = new QCheckBox(KLInspectorStrings::localized(QStringLiteral("Double Ended Arrow")), mArrowView);
    mDoubleEnded->setObjectName(QStringLiteral("doubleEnded"));
    mDoubleEnded->setGeometry(16, 4, 190, 20);
    // A click on a partially checked box arrives as on = true. Tristate is then switched off,
    // since otherwise later clicks would cycle through the partial state again instead of
    // toggling. The clicked signal is not emitted by setCheckState(), so loading a value
    // dispatches nothing.
    QObject::connect(mDoubleEnded, &QCheckBox::clicked, mDoubleEnded, [this](bool on) {
        mDoubleEnded->setTristate(false);
        mDoubleEnded->setChecked(on);
        mDispatcher.toggleArrowDoubleEnd(on);
    });

    auto *blur = new KLBlurControls;
    blur->onType = [this](qint64 type) { mDispatcher.changeBlurType(type); };
    blur->onIntensity = [this](qint64 intensity) { mDispatcher.changeBlurIntensity(intensity); };
    mBlurView = blur;
    mBlurType = blur->typeButton();
    mBlurIntensity = blur->intensitySlider();

    mOutline = new KLPropertyOutlineView;
    for (QWidget *section : { mPropertyView.data(), mArrowView.data(), mBlurView.data() })
        mOutline->keepSectionView(section);
    QWidget *shadow = shadowView();
    // Sections are matched by localized title, and a name that fits none of the four gets no view.
    mOutline->setViewForItem([this, shadow](const KLPropertyNode &node) -> QWidget * {
        if (node.name == sectionTitle("Properties"))
            return mPropertyView;
        if (node.name == sectionTitle("Arrow"))
            return mArrowView;
        if (node.name == sectionTitle("Blur"))
            return mBlurView;
        return node.name == sectionTitle("Shadow") ? shadow : nullptr;
    });
    return KLPropertyOutlineView::panelView(QStringLiteral("CommonProperties"), mOutline);
}

// Gives -1 before the combo box exists or while no item is current, as with a mixed selection.
// Callers must treat -1 as "no single style", not as a fill style.
qint64 KLCommonPropertiesHandler::selectedFillStyle() const
{
    return mFillStyle && mFillStyle->currentIndex() >= 0 ? mFillStyle->currentData().toLongLong() : -1;
}

// The sections of the bits, each laid out from the top.
void KLCommonPropertiesHandler::rearrangeSubviews()
{
    using namespace KLCommonSection;
    // makeView() creates the outline after the row widgets used below, so a non-null outline means
    // they exist too.
    if (!mOutline)
        return;
    const qint64 fillStyle = selectedFillStyle();
    int y = 0;
    mFillStyle->setVisible(mViewTags & kFillStyle);
    if (mViewTags & kFillStyle) {
        mFillStyle->setGeometry(16, y + 2, 130, 24);
        y += kRowHeight;
    }
    // The wells are hidden for "No Fill" (4) and for -1, where there is no single style they could
    // apply to.
    const bool colours = (mViewTags & kFillStyle) && fillStyle >= 0 && fillStyle != 4;
    mFillColors->setVisible(colours);
    if (colours) {
        mFillColors->move(0, y);
        y += kRowHeight;
    }
    const bool stroke = mViewTags & (kStrokeWidth | kStyledArrowTag);
    mStroke->setVisible(stroke);
    if (stroke) {
        mStroke->move(0, y);
        mStroke->widthSlider()->setVisible(!(mViewTags & kStyledArrowTag));
        mStroke->widthField()->setVisible(!(mViewTags & kStyledArrowTag));
        mStroke->styleButton()->setVisible(mViewTags & kStrokeStyle);
        y += mStroke->height();
    }
    // The height is the sum of the rows shown: a solid fill without stroke gives 28 + 28 = 56, and
    // the section adds the separator. If y stays 0, the Properties section is left out altogether.
    mPropertyView->setFixedSize(KLPropertyOutlineView::kWidth, y);
    const auto separator = KLValue::propertyViewSeparatorOffset();
    QList<std::shared_ptr<KLPropertyNode>> sections;
    if (y > 0)
        sections.append(KLPropertyNode::section(sectionTitle("Properties"), y + separator));
    if (mViewTags & kDoubleEnded)
        sections.append(KLPropertyNode::section(sectionTitle("Arrow"), kRowHeight + separator));
    if (mViewTags & kBlur)
        sections.append(KLPropertyNode::section(sectionTitle("Blur"), 2 * kRowHeight + separator));
    if (mViewTags & kShadow)
        sections.append(KLPropertyNode::section(sectionTitle("Shadow"), KLShadowViewController::kViewHeight));
    arrangeSections(sections);
    mOutline->setSections(sections);
    // Every rearrangement sets the expansion again: all sections open except Shadow.
    for (qsizetype section = 0; section < sections.size(); ++section)
        mOutline->expandItem(section, sections[section]->name != sectionTitle("Shadow"));
}

// Needs the widgets from makeView(). Colours come from the stored entries, the other common
// controls from mCommon.
void KLCommonPropertiesHandler::loadControls()
{
    mColorController.updateSelectedColor(KLPropertyValues::colour(value(kSolidColorKey)), kSolidColorButton);
    mColorController.updateSelectedColor(KLPropertyValues::colour(value(kFirstColorKey)), kFirstColorButton);
    mColorController.updateSelectedColor(KLPropertyValues::colour(value(kSecondColorKey)), kSecondColorButton);
    mColorController.updateSelectedColor(KLPropertyValues::colour(value(kStrokeColorKey)), kStrokeColorButton);
    showCommonValues();
    // One unlocked object is enough: {locked, unlocked} enables the controls and {locked, locked}
    // disables them. An empty list counts as unlocked.
    enableControls(std::any_of(mLockStates.cbegin(), mLockStates.cend(), [](bool locked) { return !locked; })
                   || mLockStates.isEmpty());
    refreshShadowView();
}

// An empty optional in mCommon means that the objects differ or that none supplied the value; -1
// stands for that in the combo boxes, "--" in the width field and a partial check in the arrow
// box.
void KLCommonPropertiesHandler::showCommonValues()
{
    selectItemWithData(*mFillStyle, mCommon.fillStyle.value_or(-1));
    // Must follow the fill style selection, because the layout reads the style back from the combo
    // box.
    rearrangeSubviews();
    selectItemWithData(*mStroke->styleButton(), mCommon.strokeStyle.value_or(-1));
    // The minimum is set before the value because a slider clamps to its range: with a minimum of
    // 1, a common width of 0 would show as 1.
    if (mCommon.minimumStrokeWidth)
        mStroke->widthSlider()->setMinimum(*mCommon.minimumStrokeWidth);
    if (mCommon.strokeWidth) {
        mStroke->showWidth(*mCommon.strokeWidth);
        mStroke->validateStrokeControls(*mCommon.strokeWidth != 0);
    } else {
        // The 1 is only a resting position for the slider. Its signals are blocked so that this is
        // not reported as a width the user chose.
        const QSignalBlocker blocker(mStroke->widthSlider());
        mStroke->widthSlider()->setValue(1);
        mStroke->widthField()->setText(QStringLiteral("--"));
    }
    selectItemWithData(*mBlurType, mCommon.blurType.value_or(-1));
    mDoubleEnded->setTristate(!mCommon.doubleEnded);
    mDoubleEnded->setCheckState(!mCommon.doubleEnded ? Qt::PartiallyChecked
                                                     : (*mCommon.doubleEnded ? Qt::Checked : Qt::Unchecked));
}

void KLCommonPropertiesHandler::enableControls(bool enabled)
{
    for (QWidget *control : std::initializer_list<QWidget *> { mFillStyle, mDoubleEnded, mBlurType, mBlurIntensity })
        control->setEnabled(enabled);
    for (int type : { kSolidColorButton, kFirstColorButton, kSecondColorButton })
        mColorController.validateColorControls(enabled, type);
    mStroke->setControlsEnabled(enabled);
    if (shadowViewController())
        shadowViewController()->validateShadowControls(enabled);
}

// The three fill colours travel with the style currently shown, which may be -1 for a mixed
// selection. Stroke and badge colours do not depend on it, and unknown button types are ignored.
void KLCommonPropertiesHandler::selectedColor(const platform::Color &color, int buttonType)
{
    switch (buttonType) {
    case kStrokeColorButton:
        mDispatcher.changeStrokeColor(color);
        break;
    case kSolidColorButton:
        mDispatcher.changeSolidFillColor(color, selectedFillStyle());
        break;
    case kFirstColorButton:
        mDispatcher.changeFirstFillColor(color, selectedFillStyle());
        break;
    case kSecondColorButton:
        mDispatcher.changeSecondFillColor(color, selectedFillStyle());
        break;
    case kBadgeFillColorButton:
        mDispatcher.changeFillColor(color);
        break;
    default:
        break;
    }
}

// The change works on a copy, which is stored only after it returns. Code that reads
// shadowProperties() during the change still sees the old values.
void KLCommonPropertiesHandler::changeShadow(const std::function<void(QVariantMap &)> &change)
{
    QVariantMap shadow = shadowProperties().dictionary();
    change(shadow);
    shadowProperties().setDictionary(shadow);
}

void KLCommonPropertiesHandler::setShadowState(bool on)
{
    changeShadow([this, on](QVariantMap &shadow) { mDispatcher.setShadowState(on, shadow); });
}

// Without a shadow dictionary the lookup runs on an empty map, so an invalid variant is what gets
// converted.
bool KLCommonPropertiesHandler::getShadowState() const
{
    return KLPropertyValues::boolean(shadowPropDictionary().value_or(QVariantMap()).value(kCommonShadowCheck));
}

// An empty colour leaves both the selection and the stored shadow as they are; it does not clear
// the colour.
void KLCommonPropertiesHandler::setShadowColor(const std::optional<platform::Color> &color)
{
    if (color)
        changeShadow([this, color](QVariantMap &shadow) { mDispatcher.setShadowColor(*color, shadow); });
}

void KLCommonPropertiesHandler::setShadowHorizontalOffset(double offset)
{
    changeShadow([this, offset](QVariantMap &shadow) { mDispatcher.setShadowHorizontalOffset(offset, shadow); });
}

void KLCommonPropertiesHandler::setShadowVericalOffset(double offset)
{
    changeShadow([this, offset](QVariantMap &shadow) { mDispatcher.setShadowVericalOffset(offset, shadow); });
}

void KLCommonPropertiesHandler::setShadowOpacity(double opacity)
{
    changeShadow([this, opacity](QVariantMap &shadow) { mDispatcher.setShadowOpacity(opacity, shadow); });
}

void KLCommonPropertiesHandler::setShadowBlur(double blur)
{
    changeShadow([this, blur](QVariantMap &shadow) { mDispatcher.setShadowBlur(blur, shadow); });
}

void KLCommonPropertiesHandler::setShadowProperties()
{
    changeShadow([this](QVariantMap &shadow) { mDispatcher.setShadowProperties(shadow); });
}
