/*
 * Keeps the marker's shape, stroke width and stroke colour, and shows them in an inspector
 * section. Edits go from the widgets through the change methods into the properties; loadControls
 * copies the properties back to the widgets and then lets enableControls decide which are usable.
 * Full colour alpha corresponds to a stored alpha of kMaximumOpacity, a scale that the defaults
 * and both colour setters share. makeView creates the widgets that loadControls and enableControls
 * use unchecked.
 */
#include "app/inspectors/KLMarkerPropertiesHandler.h"

#include "app/inspectors/KLInspectorStrings.h"
#include "app/inspectors/KLPanelControls.h"
#include "app/inspectors/KLPropertyOutlineView.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLPropertyValues.h"

#include "platform/foundation/ClassRegistry.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QSlider>

PLATFORM_REGISTER_CLASS(KLPropertiesHandler, KLMarkerPropertiesHandler, "KLMarkerPropertiesHandler");

namespace {

// The picker's colours; picked, they take the marker's opacity.
QList<platform::Color> markerColors()
{
    const auto rgb = &KLCustomColorWellController::paletteColor;
    return { rgb(143, 255, 36), rgb(247, 255, 14), rgb(14, 255, 224), rgb(25, 119, 255),
             rgb(252, 12, 89), rgb(255, 88, 36), rgb(153, 0, 255), rgb(41, 193, 252) };
}

// Looks at the primary screen only, and answers false when there is none. The result picks both
// the default width and the slider's upper end: 50 of 120, or 30 of 60.
bool isHighDensityDisplay()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen && screen->devicePixelRatio() >= 2;
}

} // namespace

KLMarkerPropertiesHandler::KLMarkerPropertiesHandler()
    : KLPropertiesPanel(QStringLiteral("KLMarkerPropertiesHandler"), QStringLiteral("mMarkerPropertiesDict")),
      mColorController(this, markerColors())
{
    mColorController.setOpacityDefined(true);
    setProperties();
}

KLMarkerPropertiesHandler::~KLMarkerPropertiesHandler() = default;

QStringList KLMarkerPropertiesHandler::bindableKeyPaths() const
{
    return keyPaths({ kShapeTypeKey, kStrokeWidthKey, kStrokeColorKey, kFillColorKey });
}

void KLMarkerPropertiesHandler::initializeProperties()
{
    // Defaults go only into an empty dictionary, so settings already there are kept.
    if (!propertiesDict().isEmpty())
        return;
    setValue(kShapeTypeKey, 0);
    setValue(kStyleKey, 0);
    setValue(kFillStyleKey, 4);
    setValue(kStrokeKey, 1);
    setValue(kStrokeWidthKey, isHighDensityDisplay() ? 50 : 30);
    setValue(kStrokeColorKey,
             KLPropertyValues::colourVariant(platform::Color { 143 / 255.0, 1, 36 / 255.0, kMaximumOpacity }));
}

// Picking the stored colour again, with exactly equal red, green and blue, applies the picked
// alpha scaled by kMaximumOpacity. Picking another colour keeps the stored alpha: with 0.2 stored,
// the new colour also ends at 0.2. With no stored colour the alpha is kMaximumOpacity.
void KLMarkerPropertiesHandler::selectedColor(const platform::Color &color, int)
{
    const std::optional<platform::Color> stored = KLPropertyValues::colour(value(kStrokeColorKey));
    const bool sameHue = stored && stored->red == color.red && stored->green == color.green && stored->blue == color.blue;
    platform::Color picked = color;
    picked.alpha = sameHue ? color.alpha * kMaximumOpacity : (stored ? stored->alpha : kMaximumOpacity);
    setValue(kStrokeColorKey, KLPropertyValues::colourVariant(picked));
}

double KLMarkerPropertiesHandler::getCurrentOpacity() const
{
    const std::optional<platform::Color> stored = KLPropertyValues::colour(value(kStrokeColorKey));
    return stored ? stored->alpha : kMaximumOpacity;
}

// Scales alpha on each call, whatever is stored, so a colour that was already scaled must not be
// passed in again.
void KLMarkerPropertiesHandler::setStrokeColor(const platform::Color &color)
{
    platform::Color scaled = color;
    scaled.alpha = color.alpha * kMaximumOpacity;
    setValue(kStrokeColorKey, KLPropertyValues::colourVariant(scaled));
}

void KLMarkerPropertiesHandler::changeMarkerType(qint64 type)
{
    deselectAll();
    setValue(kShapeTypeKey, type);
    // Comes after the write, since enableControls reads the shape from the properties to decide on
    // the width controls.
    updateView();
}

void KLMarkerPropertiesHandler::changeStrokeSize(qint64 width)
{
    setValue(kStrokeWidthKey, width);
    if (hasView())
        mSizeField->setText(KLInspectorStrings::widthText(width));
}

QWidget *KLMarkerPropertiesHandler::makeView()
{
    auto *view = new QWidget;
    mMarkerTypesSet = new KLTypeMatrix({ { 0, QStringLiteral("✎"), KLInspectorStrings::localized(QStringLiteral("Freehand marker")) },
                                         { kRectangleMarker, QStringLiteral("▬"), KLInspectorStrings::localized(QStringLiteral("Rectangle marker")) } },
                                       2, view);
    mMarkerTypesSet->move(16, 0);
    mMarkerTypesSet->onChoice = [this](qint64 type) { changeMarkerType(type); };
    QWidget *picker = mColorController.getColorPickerView();
    picker->setParent(view);
    picker->move(16, mMarkerTypesSet->height() + 4);
    // QRect's bottom is the last pixel row inside it, so adding 5 leaves a gap of 4 pixels.
    const int row = picker->geometry().bottom() + 5;
    mStrokeWidthSlider = new QSlider(Qt::Horizontal, view);
    mStrokeWidthSlider->setObjectName(QStringLiteral("markerWidth"));
    mStrokeWidthSlider->setRange(1, isHighDensityDisplay() ? 120 : 60);
    mStrokeWidthSlider->setGeometry(16, row, 140, 20);
    mSizeField = new QLabel(view);
    mSizeField->setGeometry(160, row, 60, 20);
    // Connected after setRange, which lifts the slider from 0 to 1 and would otherwise store a
    // width of 1.
    QObject::connect(mStrokeWidthSlider, &QSlider::valueChanged, view, [this](int width) { changeStrokeSize(width); });
    view->setFixedSize(KLPropertyOutlineView::kWidth, row + 24);
    return makeSectionView(QStringLiteral("KLMarkerProperties"), view, view->height(), mOutline);
}

bool KLMarkerPropertiesHandler::areWidthControlsShown() const
{
    return mStrokeWidthSlider && !mStrokeWidthSlider->isHidden();
}

void KLMarkerPropertiesHandler::loadControls()
{
    mMarkerTypesSet->selectTag(KLPropertyValues::integerNumber(value(kShapeTypeKey)));
    const qint64 width = KLPropertyValues::integerNumber(value(kStrokeWidthKey));
    {
        // Without the blocker, setValue could call changeStrokeSize and write back a clamped
        // width: a stored 100 on a slider ending at 60 would become 60. The label still shows 100.
        const QSignalBlocker blocker(mStrokeWidthSlider);
        mStrokeWidthSlider->setValue(int(width));
    }
    if (hasView())
        mSizeField->setText(KLInspectorStrings::widthText(width));
    mColorController.updateSelectedColor(KLPropertyValues::colour(value(kStrokeColorKey)), kColorButton);
    enableControls(true);
}

void KLMarkerPropertiesHandler::enableControls(bool enabled)
{
    const bool rectangle = KLPropertyValues::integerNumber(value(kShapeTypeKey)) == kRectangleMarker;
    // A rectangle marker hides the width controls only while enabled; when disabled, they are
    // shown greyed out for either shape.
    const bool hidden = enabled && rectangle;
    for (QWidget *control : std::initializer_list<QWidget *> { mStrokeWidthSlider, mSizeField }) {
        control->setVisible(!hidden);
        control->setEnabled(enabled);
    }
    mMarkerTypesSet->setEnabled(enabled);
    mColorController.validateColorControls(enabled, kColorButton);
}
