#include "app/inspectors/KLStampPropertiesHandler.h"

#include "app/inspectors/KLInspectorStrings.h"
#include "app/inspectors/KLPanelControls.h"
#include "app/inspectors/KLPropertyOutlineView.h"
#include "app/inspectors/KLStampPopUPButton.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLPropertyValues.h"
#include "shared/annotations/KLStampObject.h"

#include "platform/foundation/ClassRegistry.h"

PLATFORM_REGISTER_CLASS(KLPropertiesHandler, KLStampPropertiesHandler, "KLStampPropertiesHandler");

KLStampPropertiesHandler::KLStampPropertiesHandler()
    : KLPropertiesPanel(QStringLiteral("KLStampPropertiesHandler"), QStringLiteral("mStampPropertiesDict")),
      mColorController(this)
{
    setProperties();
}

KLStampPropertiesHandler::~KLStampPropertiesHandler() = default;

QStringList KLStampPropertiesHandler::bindableKeyPaths() const
{
    return KLPropertiesPanel::bindableKeyPaths() + keyPaths({ kStampTypeKey, kSolidColorKey });
}

void KLStampPropertiesHandler::selectedColor(const platform::Color &color, int)
{
    setValue(kSolidColorKey, KLPropertyValues::colourVariant(color));
}

void KLStampPropertiesHandler::changeStampType(qint64 type)
{
    setValue(kStampTypeKey, type);
}

QWidget *KLStampPropertiesHandler::makeView()
{
    auto *view = new QWidget;
    view->setFixedSize(KLPropertyOutlineView::kWidth, 32);
    mStampTypePopUp = new KLStampPopUPButton(view);
    mStampTypePopUp->setObjectName(QStringLiteral("stampType"));
    for (qint64 type = 0; type < kStampTypeCount; ++type)
        mStampTypePopUp->addItem(KLInspectorStrings::localized(KLStampObject::artworkForType(type).name), type);
    mStampTypePopUp->setGeometry(16, 4, 160, 24);
    QObject::connect(mStampTypePopUp, &QComboBox::activated, view,
                     [this](int index) { changeStampType(mStampTypePopUp->itemData(index).toLongLong()); });
    QWidget *well = mColorController.getViewforButtonType(kColorButton);
    well->setParent(view);
    well->move(186, 6);
    return makeSectionView(QStringLiteral("StampProperties"), view, view->height(), mOutline);
}

void KLStampPropertiesHandler::loadControls()
{
    selectItemWithData(*mStampTypePopUp, KLPropertyValues::integerNumber(value(kStampTypeKey)));
    mColorController.updateSelectedColor(KLPropertyValues::colour(value(kSolidColorKey)), kColorButton);
    enableControls(true);
}

void KLStampPropertiesHandler::enableControls(bool enabled)
{
    mStampTypePopUp->setEnabled(enabled);
    mColorController.validateColorControls(enabled, kColorButton);
}
