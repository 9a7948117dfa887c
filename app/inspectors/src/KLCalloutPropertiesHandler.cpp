/*
 * Edits a callout's type, fill, stroke, text and shadow. Controls write to the properties
 * dictionary through the change methods, and loadControls reads it back. Two members steer the
 * rest: mCalloutType decides whether the sub-controls are enabled and the text section is shown,
 * and mCommonFillStyle blocks gradient edits while the fill style is mixed. The layout follows the
 * stored fill style, so that value has to be written before the section is laid out.
 */
#include "app/inspectors/KLCalloutPropertiesHandler.h"

#include "KLColorButtonTypes.h"

#include "app/inspectors/KLInspectorKeys.h"
#include "app/inspectors/KLInspectorStrings.h"
#include "app/inspectors/KLPanelControls.h"
#include "app/inspectors/KLPropertyOutlineView.h"
#include "app/inspectors/KLShadowViewController.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLCallout.h"
#include "shared/annotations/KLPropertyValues.h"

#include "platform/foundation/ClassRegistry.h"

#include <QToolButton>

PLATFORM_REGISTER_CLASS(KLPropertiesHandler, KLCalloutPropertiesHandler, "KLCalloutPropertiesHandler");

namespace {

bool isPictureType(qint64 type)
{
    return KLCallout::isPictureType(qint32(type));
}

} // namespace

KLCalloutPropertiesHandler::KLCalloutPropertiesHandler() : KLCalloutPropertiesHandler(QStringLiteral("KLCalloutPropertiesHandler")) {}

KLCalloutPropertiesHandler::KLCalloutPropertiesHandler(const QString &className)
    : KLShadowPropertiesHandler(className, QStringLiteral("mCalloutPropertiesDict")),
      mColorController(this),
      mTextPropertyHandelr(this)
{
    observeDocumentSaves();
    // Inside a constructor a virtual call does not reach a subclass, so an override such as the
    // one in KLVideoCalloutPropertiesHandler does not run from here.
    setProperties();
}

KLCalloutPropertiesHandler::~KLCalloutPropertiesHandler() = default;

QStringList KLCalloutPropertiesHandler::bindableKeyPaths() const
{
    return KLShadowPropertiesHandler::bindableKeyPaths()
        + keyPaths({ kCalloutKey, kFillStyleKey, kStyleKey, kSolidColorKey, kFirstColorKey, kSecondColorKey,
                     kColorMixtureRatioKey, kStrokeKey, kStrokeWidthKey, kStrokeColorKey, kStrokeStyleKey, kShadowKey })
        + KLTextCustomPropertyViewHandler::bindableKeyPathsForPrefix(propertyDictionaryName());
}

QStringList KLCalloutPropertiesHandler::variantActionIds() const
{
    return { QStringLiteral("2379"), QStringLiteral("134") };
}

// Only stores the type; mCalloutType and the controls follow at the next loadControls.
void KLCalloutPropertiesHandler::setShapeType(qint64 type)
{
    setValue(kCalloutKey, type);
}

void KLCalloutPropertiesHandler::setShadowProperties()
{
    setShadow(platform::Color { 0, 0, 0, 0.16 }, 0, 0, 0.5, 2);
    setShadowState(true);
}

void KLCalloutPropertiesHandler::selectedColor(const platform::Color &color, int buttonType)
{
    const QVariant picked = KLPropertyValues::colourVariant(color);
    switch (buttonType) {
    case kStrokeColorButton:
    // The custom colour button stands for the stroke too, so both cases end in the same entry.
    case KLCustomColorWellController::kCustomColorButton:
        setValue(kStrokeColorKey, picked);
        break;
    case kSolidColorButton:
        setValue(kSolidColorKey, picked);
        break;
    case kFirstColorButton:
    case kSecondColorButton:
        // With a mixed fill style the picked gradient colour is dropped, whereas a solid colour is
        // stored regardless.
        if (mCommonFillStyle != kMixedFillStyle)
            setValue(buttonType == kFirstColorButton ? kFirstColorKey : kSecondColorKey, picked);
        break;
    default:
        break;
    }
}

void KLCalloutPropertiesHandler::changeCallout(qint64 type)
{
    deselectAll();
    // showTextUI and later enableControls read this member rather than the dictionary, so it has
    // to be set before they run.
    mCalloutType = type;
    setValue(kCalloutKey, type);
    if (!hasView())
        return;
    // Picture types take no fill, stroke, text or shadow settings, so those controls are disabled
    // for them.
    validateSubControlsForCallout(!isPictureType(type));
    showTextUI();
}

void KLCalloutPropertiesHandler::changeCalloutStyle(qint64 fillStyle)
{
    // Stored first because the layout started by the next call reads the fill style back from the
    // dictionary.
    setValue(kFillStyleKey, fillStyle);
    addColorControlsForFillStyle(fillStyle);
}

// The on/off entry is separate from the fill style: kNoFill gives 0, solid (2) gives 1, and the
// radial gradient gives 1 as well although its own number is 0.
void KLCalloutPropertiesHandler::addColorControlsForFillStyle(qint64 style)
{
    // Every real style, the linear gradient included, switches the fill on
    // or off; only the mixed marker leaves it as it is.
    if (style != kMixedFillStyle)
        setValue(kStyleKey, style == kNoFill ? 0 : 1);
    layoutPropertyView();
}

void KLCalloutPropertiesHandler::setFillStyle(qint64 style)
{
    if (style != kMixedFillStyle)
        setValue(kFillStyleKey, style);
    // The mixed marker is remembered here but kept out of the dictionary, which goes on holding
    // the last real style.
    mCommonFillStyle = style;
}

void KLCalloutPropertiesHandler::changeColorMixtureRatio(double ratio)
{
    if (mCommonFillStyle != kMixedFillStyle)
        setValue(kColorMixtureRatioKey, float(ratio));
}

void KLCalloutPropertiesHandler::changeStrokeWidth(qint64 width)
{
    setValue(kStrokeWidthKey, width);
    // A width of 0 means there is no stroke to style, and the stroke controls are told so.
    if (hasView())
        mStroke->validateStrokeControls(width != 0);
}

void KLCalloutPropertiesHandler::changeStrokeStyle(qint64 style)
{
    setValue(kStrokeStyleKey, style);
}

QWidget *KLCalloutPropertiesHandler::makeView()
{
    mPropertyView = new QWidget;
    QList<KLTypeMatrix::Cell> cells;
    const char *titles[] = { "▭", "◯", "☁", "◌", "☁", "✶", "!", "✸" };
    const char *toolTips[] = { "Rectangular", "Circular", "Dotted cloud", "Dotted circular",
                               "Cloud", "Sharp edged", "Bang", "Pow" };
    // The type is both the cell's tag and the index into the two arrays, which hold eight entries
    // each; a higher kTypeCount needs a new entry in both, or the loop reads past their end.
    for (qint64 type = 0; type < KLCallout::kTypeCount; ++type)
        cells.append({ type, QString::fromUtf8(titles[type]), KLInspectorStrings::localized(QString::fromLatin1(toolTips[type])) });
    mCalloutSet = new KLTypeMatrix(cells, 4, mPropertyView);
    mCalloutSet->move(16, 0);
    mCalloutSet->onChoice = [this](qint64 type) { changeCallout(type); };
    // The menu order differs from the style numbers: each entry carries the number stored under
    // kFillStyleKey, so entries can be moved but not renumbered.
    mFill = new KLFillControls(mColorController,
                               { { "No Fill", kNoFill }, { "Solid Fill", 2 }, { "Glossy Fill", 3 }, { "Radial Gradient", 0 }, { "Linear Gradient", 1 } },
                               mPropertyView);
    mFill->onStyle = [this](qint64 style) { changeCalloutStyle(style); };
    mFill->onRatio = [this](double ratio) { changeColorMixtureRatio(ratio); };
    mStroke = new KLStrokeControls(mColorController, 20, mPropertyView);
    mStroke->onWidth = [this](qint64 width) { changeStrokeWidth(width); };
    mStroke->onStyle = [this](qint64 style) { changeStrokeStyle(style); };
    mTextView = mTextPropertyHandelr.textPropertyView();

    // The height is passed as 0 because it depends on the fill style; layoutPropertyView, which
    // uses the outline obtained here, does the actual layout.
    QWidget *root = makeOutlinedView(QStringLiteral("CalloutProperties"), mPropertyView, 0, mOutline, mTextView);
    layoutPropertyView();
    return root;
}

// The Properties section from the top: the types, the fill style with the
// colours of that style, the stroke.
void KLCalloutPropertiesHandler::layoutPropertyView()
{
    // Fill style changes may arrive before the view is built; the values are stored and makeView
    // lays them out later.
    if (!mPropertyView)
        return;
    mFill->showColorsForStyle(KLPropertyValues::integerNumber(value(kFillStyleKey)));
    layOutFillAndStroke(mCalloutSet->height() + 4, *mFill, *mStroke, *mPropertyView, *mOutline);
}

bool KLCalloutPropertiesHandler::isTextViewShown() const
{
    // isHidden tells whether the text view itself was hidden; isVisible would also be false while
    // its window is not yet on screen.
    return mTextView && !mTextView->isHidden();
}

void KLCalloutPropertiesHandler::showTextUI()
{
    mTextView->setVisible(!isPictureType(mCalloutType));
    // A hidden text section is not refreshed; it gets the current values when a type with text is
    // chosen.
    if (isTextViewShown())
        mTextPropertyHandelr.updateViewWithPropeties(propertiesDict());
}

void KLCalloutPropertiesHandler::loadControls()
{
    // Has to come before enableControls and showTextUI, which both depend on the member.
    mCalloutType = KLPropertyValues::integerNumber(value(kCalloutKey));
    mCalloutSet->selectTag(mCalloutType);
    mFill->selectStyle(KLPropertyValues::integerNumber(value(kFillStyleKey)));
    layoutPropertyView();
    mFill->showValues(*this);
    mStroke->showValues(*this);
    refreshShadowView();
    enableControls(true);
    showTextUI();
}

void KLCalloutPropertiesHandler::enableControls(bool enabled)
{
    mCalloutSet->setEnabled(enabled);
    // These two types cannot be picked from the matrix even when the panel is enabled.
    for (qint64 type : { KLCallout::kBang, KLCallout::kPow })
        mCalloutSet->cellWithTag(type)->setEnabled(false);
    validateSubControlsForCallout(enabled && !isPictureType(mCalloutType));
    mColorController.validateColorControls(enabled, kSolidColorButton);
}

void KLCalloutPropertiesHandler::validateSubControlsForCallout(bool enabled)
{
    mFill->setControlsEnabled(enabled);
    mStroke->setControlsEnabledForWidth(enabled);
    mTextPropertyHandelr.validatePropertyControls(enabled);
    if (shadowViewController())
        shadowViewController()->validateShadowControls(enabled);
}
