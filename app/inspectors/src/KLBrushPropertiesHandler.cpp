#include "app/inspectors/KLBrushPropertiesHandler.h"

#include "app/inspectors/KLInspectorStrings.h"
#include "app/inspectors/KLPropertyOutlineView.h"
#include "app/inspectors/KLShadowViewController.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLPropertyValues.h"

#include "platform/foundation/ClassRegistry.h"

#include <QLabel>
#include <QSlider>

PLATFORM_REGISTER_CLASS(KLPropertiesHandler, KLBrushPropertiesHandler, "KLBrushPropertiesHandler");

KLBrushPropertiesHandler::KLBrushPropertiesHandler()
    : KLShadowPropertiesHandler(QStringLiteral("KLBrushPropertiesHandler"), QStringLiteral("mBrushPropertiesDict")),
      mColorController(this)
{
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

void KLBrushPropertiesHandler::selectedColor(const platform::Color &color, int)
{
    setValue(kSolidColorKey, KLPropertyValues::colourVariant(color));
}

void KLBrushPropertiesHandler::changeBrushSize(qint64 size)
{
    setValue(kStrokeWidthKey, size);
    if (hasView())
        mSizeField->setText(KLInspectorStrings::widthText(size));
}

QWidget *KLBrushPropertiesHandler::makeView()
{
    auto *view = new QWidget;
    view->setFixedSize(KLPropertyOutlineView::kWidth, 32);
    auto *label = new QLabel(KLInspectorStrings::localized(QStringLiteral("Size")), view);
    label->setGeometry(16, 6, 40, 20);
    mSizeSlider = new QSlider(Qt::Horizontal, view);
    mSizeSlider->setObjectName(QStringLiteral("brushSize"));
    mSizeSlider->setRange(1, kLargestSize);
    mSizeSlider->setGeometry(56, 6, 80, 20);
    mSizeField = new QLabel(view);
    mSizeField->setGeometry(140, 6, 44, 20);
    QObject::connect(mSizeSlider, &QSlider::valueChanged, view, [this](int size) { changeBrushSize(size); });
    QWidget *well = mColorController.getViewforButtonType(kColorButton);
    well->setParent(view);
    well->move(190, 6);
    return makeOutlinedView(QStringLiteral("BrushProperties"), view, view->height(), mOutline);
}

void KLBrushPropertiesHandler::loadControls()
{
    const qint64 size = KLPropertyValues::integerNumber(value(kStrokeWidthKey));
    {
        const QSignalBlocker blocker(mSizeSlider);
        mSizeSlider->setValue(int(size));
    }
    if (hasView())
        mSizeField->setText(KLInspectorStrings::widthText(size));
    mColorController.updateSelectedColor(KLPropertyValues::colour(value(kSolidColorKey)), kColorButton);
    refreshShadowView();
    enableControls(true);
}

void KLBrushPropertiesHandler::enableControls(bool enabled)
{
    mSizeSlider->setEnabled(enabled);
    mSizeField->setEnabled(enabled);
    mColorController.validateColorControls(enabled, kColorButton);
    if (shadowViewController())
        shadowViewController()->validateShadowControls(enabled);
}
