/*
 * Edits the type and intensity of a blur. A change in the controls is written to the properties
 * dictionary at once, and loadControls shows the stored pair again. Saving is done per tool
 * variant: the action id in the dictionary decides which saved set is written.
 */
#include "app/inspectors/KLBlurPropertiesHandler.h"

#include "app/inspectors/KLInspectorKeys.h"
#include "app/inspectors/KLPanelControls.h"
#include "app/inspectors/KLPropertyOutlineView.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLPropertiesManager.h"
#include "shared/annotations/KLPropertyValues.h"
#include "shared/annotations/KLTextKeys.h"

#include "platform/foundation/ClassRegistry.h"

PLATFORM_REGISTER_CLASS(KLPropertiesHandler, KLBlurPropertiesHandler, "KLBlurPropertiesHandler");

KLBlurPropertiesHandler::KLBlurPropertiesHandler() : KLBlurPropertiesHandler(QStringLiteral("KLBlurPropertiesHandler")) {}

// The saved name starts with className(), so a subclass that passes its own name here does not
// share saved sets with this panel.
KLBlurPropertiesHandler::KLBlurPropertiesHandler(const QString &className)
    : KLPropertiesPanel(className, QStringLiteral("mBlurPropertiesDict"))
{
    observeDocumentSaves();
    setProperties();
}

KLBlurPropertiesHandler::~KLBlurPropertiesHandler() = default;

QStringList KLBlurPropertiesHandler::bindableKeyPaths() const
{
    return KLPropertiesPanel::bindableKeyPaths() + keyPaths({ kBlurTypeKey, kBlurIntensityKey });
}

QStringList KLBlurPropertiesHandler::variantActionIds() const
{
    return { QStringLiteral("1010"), QStringLiteral("1234") };
}

void KLBlurPropertiesHandler::saveProperties()
{
    const QVariantMap properties = propertiesDict();
    // The digit is derived from the stored action id; an id that yields none means there is no
    // variant to save for, and nothing is written, just as for an empty dictionary.
    const std::optional<int> digit = variantDigitForActionId(properties.value(kToolActionId).toString());
    if (properties.isEmpty() || !digit)
        return;
    // For the class name KLBlurPropertiesHandler and digit 1 the name is
    // "KLBlurPropertiesHandler1." followed by kProperties.
    KLPropertiesManager::sharedSaveProperties(properties, className() + QString::number(*digit) + u'.' + kProperties);
}

void KLBlurPropertiesHandler::changeBlurType(qint64 type)
{
    setValue(kBlurTypeKey, type);
}

void KLBlurPropertiesHandler::changeBlurIntensity(qint64 intensity)
{
    setValue(kBlurIntensityKey, intensity);
}

QWidget *KLBlurPropertiesHandler::makeView()
{
    mBlur = new KLBlurControls;
    mBlur->onType = [this](qint64 type) { changeBlurType(type); };
    mBlur->onIntensity = [this](qint64 intensity) { changeBlurIntensity(intensity); };
    return makeSectionView(QStringLiteral("BlurProperties"), mBlur, mBlur->height(), mOutline);
}

void KLBlurPropertiesHandler::loadControls()
{
    mBlur->showType(KLPropertyValues::integerNumber(value(kBlurTypeKey)));
    mBlur->showIntensity(KLPropertyValues::integerNumber(value(kBlurIntensityKey)));
    enableControls(true);
}

void KLBlurPropertiesHandler::enableControls(bool enabled)
{
    mBlur->setControlsEnabled(enabled);
}
