#include "app/inspectors/KLEraserPropertiesHandler.h"

#include "app/inspectors/KLInspectorStrings.h"
#include "app/inspectors/KLPropertyOutlineView.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLPropertyValues.h"

#include "platform/foundation/ClassRegistry.h"

#include <QLabel>
#include <QSlider>

PLATFORM_REGISTER_CLASS(KLPropertiesHandler, KLEraserPropertiesHandler, "KLEraserPropertiesHandler");

KLEraserPropertiesHandler::KLEraserPropertiesHandler()
    : KLPropertiesPanel(QStringLiteral("KLEraserPropertiesHandler"), QStringLiteral("mEraserPropertiesDict"))
{
    setProperties();
}

KLEraserPropertiesHandler::~KLEraserPropertiesHandler() = default;

void KLEraserPropertiesHandler::changeEraserSize(qint64 size)
{
    setValue(kStrokeWidthKey, size);
    if (hasView())
        mSizeField->setText(KLInspectorStrings::widthText(size));
}

QWidget *KLEraserPropertiesHandler::makeView()
{
    auto *view = new QWidget;
    view->setFixedSize(KLPropertyOutlineView::kWidth, 32);
    auto *label = new QLabel(KLInspectorStrings::localized(QStringLiteral("Size")), view);
    label->setGeometry(16, 6, 40, 20);
    mSizeSlider = new QSlider(Qt::Horizontal, view);
    mSizeSlider->setObjectName(QStringLiteral("eraserSize"));
    mSizeSlider->setRange(1, kLargestSize);
    mSizeSlider->setGeometry(56, 6, 110, 20);
    mSizeField = new QLabel(view);
    mSizeField->setGeometry(170, 6, 50, 20);
    QObject::connect(mSizeSlider, &QSlider::valueChanged, view, [this](int size) { changeEraserSize(size); });
    return makeSectionView(QStringLiteral("EraserProperties"), view, view->height(), mOutline);
}

void KLEraserPropertiesHandler::loadControls()
{
    const qint64 size = KLPropertyValues::integerNumber(value(kStrokeWidthKey));
    const QSignalBlocker blocker(mSizeSlider);
    mSizeSlider->setValue(int(size));
    if (hasView())
        mSizeField->setText(KLInspectorStrings::widthText(size));
}

void KLEraserPropertiesHandler::enableControls(bool enabled)
{
    mSizeSlider->setEnabled(enabled);
    mSizeField->setEnabled(enabled);
}
