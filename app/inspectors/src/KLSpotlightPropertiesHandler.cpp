/*
 * Keeps the spotlight's colour, blur, colour state and shape in a property dictionary and shows
 * them as a panel of controls. A user edit passes from a control's signal to a change method,
 * which stores the value first. Colour, blur and colour-state edits then go through
 * updateDocumentVeil to the mask engine of the active image document. In the other direction,
 * loadControls copies stored values into the widgets without setting off those same edits. The
 * widgets come from makeView, so that must have run before loadControls or enableControls.
 */
#include "app/inspectors/KLSpotlightPropertiesHandler.h"

#include "app/inspectors/KLInspectorStrings.h"
#include "app/inspectors/KLPanelControls.h"
#include "app/inspectors/KLPropertyOutlineView.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLPropertyValues.h"
#include "shared/annotations/KLSpotlightBackgroundObject.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/capturedocuments/KLImageDocument.h"

#include "platform/foundation/ClassRegistry.h"

#include <QCheckBox>
#include <QLabel>
#include <QSlider>

PLATFORM_REGISTER_CLASS(KLPropertiesHandler, KLSpotlightPropertiesHandler, "KLSpotlightPropertiesHandler");

namespace {

using Veil = KLSpotlightBackgroundObject;

// Folds shape 1 into shape 0 and passes other values through, so 1 becomes 0 while 2 stays 2. Both
// a user's choice and a loaded value pass through here, so the matrix and the dictionary use the
// same set of shapes.
qint64 offeredShape(qint64 shape)
{
    return shape == 1 ? 0 : shape;
}

} // namespace

KLSpotlightPropertiesHandler::KLSpotlightPropertiesHandler()
    : KLPropertiesPanel(QStringLiteral("KLSpotlightPropertiesHandler"), QStringLiteral("mSpotlightProperties")),
      mColorController(this)
{
    observeDocumentSaves();
    setProperties();
}

KLSpotlightPropertiesHandler::~KLSpotlightPropertiesHandler() = default;

QStringList KLSpotlightPropertiesHandler::bindableKeyPaths() const
{
    return keyPaths({ Veil::kSpotlightBlurIntensityKey, Veil::kSpotlightBgColorKey, Veil::kBackgroundColorStateKey,
                      kShapeTypeKey });
}

// Defaults are all or nothing: a dictionary that already holds even one key is left as it is, and
// its missing keys are not filled in. The default colour is black at half opacity.
void KLSpotlightPropertiesHandler::initializeProperties()
{
    if (!propertiesDict().isEmpty())
        return;
    setValue(Veil::kSpotlightBgColorKey, KLPropertyValues::colourVariant(platform::Color { 0, 0, 0, 0.5 }));
    setValue(Veil::kSpotlightBlurIntensityKey, 3.0F);
    setValue(Veil::kBackgroundColorStateKey, true);
    setValue(kShapeTypeKey, 0);
    setValue(kStrokeWidthKey, 1.0);
    setValue(kStrokeColorKey, KLPropertyValues::colourVariant(platform::Color { 0, 0, 0, 1 }));
    setValue(kStrokeStyleKey, 0);
    setValue(kStrokeKey, 0);
    setValue(kStyleKey, 1);
    setValue(kFillStyleKey, 5);
}

// Does nothing unless the active document is an image document, since the cast gives null for no
// document or another kind. The engine gets the full dictionary before the blur notice, so the new
// blur value is already delivered when that notice arrives.
void KLSpotlightPropertiesHandler::updateDocumentVeil(bool blurChanged) const
{
    const auto document = std::dynamic_pointer_cast<KLImageDocument>(KLEngine::sharedEngine().activeDocument());
    if (!document)
        return;
    document->maskEngine().didUpdateSpotlightProperties(propertiesDict());
    if (blurChanged)
        document->maskEngine().didUpdateBlurIntensity();
}

void KLSpotlightPropertiesHandler::selectedColor(const platform::Color &color, int)
{
    setValue(Veil::kSpotlightBgColorKey, KLPropertyValues::colourVariant(color));
    updateDocumentVeil(false);
}

// The shape is stored without a call to updateDocumentVeil, unlike the other edits in this panel.
void KLSpotlightPropertiesHandler::changeSpotlightShape(qint64 shape)
{
    deselectAll();
    setValue(kShapeTypeKey, offeredShape(shape));
}

void KLSpotlightPropertiesHandler::changeBlurIntensity(float blur)
{
    setValue(Veil::kSpotlightBlurIntensityKey, blur);
    updateDocumentVeil(true);
}

void KLSpotlightPropertiesHandler::changeBackgroundColorState(bool on)
{
    setValue(Veil::kBackgroundColorStateKey, on);
    // The state can change before the panel has a view. The colour well is then left alone, but
    // the value is still stored and the document still told.
    if (hasView())
        mColorController.validateColorControls(on, kBackgroundColorButton);
    updateDocumentVeil(false);
}

QWidget *KLSpotlightPropertiesHandler::makeView()
{
    auto *view = new QWidget;
    mShapeSet = KLTypeMatrix::areaShapes(view);
    mShapeSet->move(16, 0);
    mShapeSet->onChoice = [this](qint64 shape) { changeSpotlightShape(shape); };
    // Rows are stacked from the shape matrix's height. With a height of 30, the blur row starts at
    // 34, the checkbox and colour well at 60, and the view is 86 high.
    int y = mShapeSet->height() + 4;
    auto *blurLabel = new QLabel(KLInspectorStrings::localized(QStringLiteral("Blur")), view);
    blurLabel->setGeometry(16, y, 50, 20);
    mBlurSlider = new QSlider(Qt::Horizontal, view);
    mBlurSlider->setObjectName(QStringLiteral("spotlightBlur"));
    mBlurSlider->setRange(0, kLargestBlur);
    mBlurSlider->setGeometry(66, y, 140, 20);
    QObject::connect(mBlurSlider, &QSlider::valueChanged, view, [this](int blur) { changeBlurIntensity(float(blur)); });
    y += 26;
    mBackgroundColorState = new QCheckBox(KLInspectorStrings::localized(QStringLiteral("Spotlight Color State")), view);
    mBackgroundColorState->setGeometry(16, y, 160, 22);
    QObject::connect(mBackgroundColorState, &QCheckBox::clicked, view, [this](bool on) { changeBackgroundColorState(on); });
    QWidget *well = mColorController.getViewforButtonType(kBackgroundColorButton);
    well->setParent(view);
    well->move(186, y);
    view->setFixedSize(KLPropertyOutlineView::kWidth, y + 26);
    return makeSectionView(QStringLiteral("SpotlightProperties"), view, view->height(), mOutline);
}

void KLSpotlightPropertiesHandler::loadControls()
{
    // A stored 1 is rewritten as 0 here, so the dictionary agrees with the cell selected below.
    // Other shapes cause no write.
    const qint64 shape = KLPropertyValues::integerNumber(value(kShapeTypeKey));
    if (shape != offeredShape(shape))
        setValue(kShapeTypeKey, offeredShape(shape));
    mShapeSet->selectTag(offeredShape(shape));
    {
        // The slider reports programmatic changes too. Without the blocker, a stored blur of 2.5
        // would round to 3 and be written back as 3 merely by loading the panel.
        const QSignalBlocker blocker(mBlurSlider);
        mBlurSlider->setValue(qRound(KLPropertyValues::number(value(Veil::kSpotlightBlurIntensityKey))));
    }
    mColorController.updateSelectedColor(KLPropertyValues::colour(value(Veil::kSpotlightBgColorKey)),
                                         kBackgroundColorButton);
    // No blocker is needed here, because the checkbox is connected through clicked, which
    // setChecked does not emit.
    mBackgroundColorState->setChecked(KLPropertyValues::boolean(value(Veil::kBackgroundColorStateKey)));
    enableControls(true);
}

void KLSpotlightPropertiesHandler::enableControls(bool enabled)
{
    mShapeSet->setEnabled(enabled);
    mBlurSlider->setEnabled(enabled);
    mBackgroundColorState->setEnabled(enabled);
    mColorController.validateColorControls(enabled, kBackgroundColorButton);
}
