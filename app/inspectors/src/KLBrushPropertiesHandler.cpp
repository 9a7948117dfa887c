/*
 * Edits the brush's size, colour and shadow. The size slider writes to the stroke width entry
 * through changeBrushSize, which also updates the read-out, while the colour well is handled by
 * the colour pick registered in the constructor. loadToolControls shows the stored size again.
 */
#include "app/inspectors/KLBrushPropertiesHandler.h"

#include "app/inspectors/KLInspectorStrings.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLPropertyValues.h"

#include "platform/foundation/ClassRegistry.h"

#include <QLabel>
#include <QSlider>

PLATFORM_REGISTER_CLASS(KLPropertiesHandler, KLBrushPropertiesHandler, "KLBrushPropertiesHandler");

KLBrushPropertiesHandler::KLBrushPropertiesHandler()
    : KLToolPanel(QStringLiteral("KLBrushPropertiesHandler"), QStringLiteral("mBrushPropertiesDict"))
{
    // Ties the well's button type to the dictionary entry it fills; makeView later builds the well
    // from this same colour pick.
    pickColorInto(kSolidColorKey, kColorButton);
    observeDocumentSaves();
    setProperties();
}

KLBrushPropertiesHandler::~KLBrushPropertiesHandler() = default;

QStringList KLBrushPropertiesHandler::bindableKeyPaths() const
{
    return KLShadowPropertiesHandler::bindableKeyPaths() + keyPaths({ kStrokeWidthKey, kSolidColorKey, kShadowKey });
}

void KLBrushPropertiesHandler::setShadowProperties()
{
    setShadow(platform::Color { 0, 0, 0, 1 }, 2, -2, 0.5, 4);
    setShadowState(true);
}

void KLBrushPropertiesHandler::changeBrushSize(qint64 size)
{
    setValue(kStrokeWidthKey, size);
    // The read-out label is created in makeView, so before that the size is only stored.
    if (hasView())
        mSize.readOut->setText(KLInspectorStrings::widthText(size));
}

QWidget *KLBrushPropertiesHandler::makeView()
{
    auto *view = new QWidget;
    view->setFixedSize(KLPropertyOutlineView::kWidth, 32);
    mSize = KLSliderRow::add(*view, KLInspectorStrings::localized(QStringLiteral("Size")), 40, 80, 44);
    mSize.slider->setObjectName(QStringLiteral("brushSize"));
    // The range is set before the signal is connected: clamping a slider from 0 to 1 emits
    // valueChanged, which would otherwise overwrite the stored size.
    mSize.slider->setRange(1, kLargestSize);
    QObject::connect(mSize.slider, &QSlider::valueChanged, view, [this](int size) { changeBrushSize(size); });
    colorPick().makeWell(view, QPoint(190, 6));
    return makeOutlinedView(QStringLiteral("BrushProperties"), view, view->height(), outline());
}

void KLBrushPropertiesHandler::loadToolControls()
{
    const qint64 size = KLPropertyValues::integerNumber(value(kStrokeWidthKey));
    mSize.show(int(size), KLInspectorStrings::widthText(size));
}

void KLBrushPropertiesHandler::enableToolControls(bool enabled)
{
    mSize.setEnabled(enabled);
}
