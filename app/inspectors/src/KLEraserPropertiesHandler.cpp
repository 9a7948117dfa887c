/*
 * Panel with a single setting, the eraser's size, kept as the stroke width. A slider move goes
 * through changeEraserSize into the properties and the read-out, and loadToolControls brings the
 * stored size back to the slider.
 */
#include "app/inspectors/KLEraserPropertiesHandler.h"

#include "app/inspectors/KLInspectorStrings.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLPropertyValues.h"

#include "platform/foundation/ClassRegistry.h"

#include <QLabel>
#include <QSlider>

PLATFORM_REGISTER_CLASS(KLPropertiesHandler, KLEraserPropertiesHandler, "KLEraserPropertiesHandler");

KLEraserPropertiesHandler::KLEraserPropertiesHandler()
    : KLToolPanel(QStringLiteral("KLEraserPropertiesHandler"), QStringLiteral("mEraserPropertiesDict"))
{
    setProperties();
}

KLEraserPropertiesHandler::~KLEraserPropertiesHandler() = default;

void KLEraserPropertiesHandler::changeEraserSize(qint64 size)
{
    setValue(kStrokeWidthKey, size);
    // The size can be changed before the view is built, and the read-out exists only after
    // makeView.
    if (hasView())
        mSize.readOut->setText(KLInspectorStrings::widthText(size));
}

QWidget *KLEraserPropertiesHandler::makeView()
{
    auto *view = new QWidget;
    view->setFixedSize(KLPropertyOutlineView::kWidth, 32);
    mSize = KLSliderRow::add(*view, KLInspectorStrings::localized(QStringLiteral("Size")), 40, 110, 50);
    mSize.slider->setObjectName(QStringLiteral("eraserSize"));
    // Set before the slider is connected: a range starting at 1 can push the slider off a lower
    // value, and that move must not be stored as a chosen size.
    mSize.slider->setRange(1, kLargestSize);
    QObject::connect(mSize.slider, &QSlider::valueChanged, view, [this](int size) { changeEraserSize(size); });
    return makeSectionView(QStringLiteral("EraserProperties"), view, view->height(), outline());
}

void KLEraserPropertiesHandler::loadToolControls()
{
    // The read-out text is built by the same widthText call as in changeEraserSize, so a loaded
    // size and a dragged one read alike.
    const qint64 size = KLPropertyValues::integerNumber(value(kStrokeWidthKey));
    mSize.show(int(size), KLInspectorStrings::widthText(size));
}

void KLEraserPropertiesHandler::enableToolControls(bool enabled)
{
    mSize.setEnabled(enabled);
}
