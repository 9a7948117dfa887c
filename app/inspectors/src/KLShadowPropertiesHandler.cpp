/*
 * Extends a properties panel with a shadow whose colour, offsets, opacity and blur live in a
 * dictionary of their own, mShadowPropDict, loaded and saved beside the panel's. Whether the
 * shadow is on is a separate value among the panel's own properties. The shadow editor is created
 * on first use, and it reads and writes through this handler. makeOutlinedView joins the panel's
 * controls, that editor and an optional text view in one outline.
 */
#include "app/inspectors/KLShadowPropertiesHandler.h"

#include "app/inspectors/KLInspectorKeys.h"
#include "app/inspectors/KLInspectorStrings.h"
#include "app/inspectors/KLPropertyOutlineView.h"
#include "app/inspectors/KLShadowViewController.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLPropertiesManager.h"
#include "shared/annotations/KLPropertyValues.h"
#include "shared/values/KLValue.h"

KLShadowPropertiesHandler::KLShadowPropertiesHandler(QString className, QString dictionaryName)
    : KLPropertiesPanel(std::move(className), std::move(dictionaryName))
{
}

KLShadowPropertiesHandler::~KLShadowPropertiesHandler() = default;

QString KLShadowPropertiesHandler::shadowKeyPath() const
{
    // Starts with the class name like the panel's own key path, so panels with different class
    // names keep separate shadows.
    return className() + u'.' + kShadowProperty;
}

QStringList KLShadowPropertiesHandler::bindableKeyPaths() const
{
    QStringList paths = KLPropertiesPanel::bindableKeyPaths();
    for (const QString &key :
         { kShadowColorKey, kShadowHorizontalOffsetKey, kShadowVerticalOffsetKey, kShadowOpacityKey, kShadowBlurkey })
        paths.append(kShadowDictionaryName + u'.' + key);
    return paths;
}

KLBindable *KLShadowPropertiesHandler::bindableObjectForKey(const QString &key)
{
    // The shadow paths listed in bindableKeyPaths start with this name, so it must be resolved
    // before the panel's own names are tried.
    return key == kShadowDictionaryName ? &mShadowPropDict : KLPropertiesPanel::bindableObjectForKey(key);
}

void KLShadowPropertiesHandler::setProperties()
{
    // The shadow is loaded first because the base call ends by refreshing the view, and the shadow
    // editor may be reloaded from this dictionary in that refresh.
    mShadowPropDict.setDictionary(KLPropertiesManager::sharedPropertiesForKeyPath(shadowKeyPath()));
    KLPropertiesPanel::setProperties();
}

void KLShadowPropertiesHandler::saveProperties()
{
    // Written without the check for emptiness that the base class makes for its own dictionary.
    KLPropertiesManager::sharedSaveProperties(mShadowPropDict.dictionary(), shadowKeyPath());
    KLPropertiesPanel::saveProperties();
}

void KLShadowPropertiesHandler::setShadow(const platform::Color &color, double horizontal, double vertical,
                                          double opacity, double blur)
{
    // Sets the five shadow values but not the on/off flag, which callers handle themselves.
    setShadowColor(color);
    setShadowHorizontalOffset(horizontal);
    setShadowVericalOffset(vertical);
    setShadowOpacity(opacity);
    setShadowBlur(blur);
}

void KLShadowPropertiesHandler::setShadowProperties()
{
    // Opaque black at 60% opacity. Offsets 2 and -2 match position 108, the bottom right button of
    // the editor's grid. The on/off flag stays as it was.
    setShadow(platform::Color { 0, 0, 0, 1 }, 2, -2, 0.6, 3);
}

void KLShadowPropertiesHandler::setShadowState(bool on)
{
    // Goes through setValue and not into mShadowPropDict, so loading or replacing the shadow
    // dictionary does not switch the shadow on or off.
    setValue(kShadowKey, on);
}

bool KLShadowPropertiesHandler::getShadowState() const
{
    return KLPropertyValues::boolean(value(kShadowKey));
}

void KLShadowPropertiesHandler::setShadowColor(const std::optional<platform::Color> &color)
{
    mShadowPropDict.setValueForKey(kShadowColorKey, KLPropertyValues::colourVariant(color));
}

void KLShadowPropertiesHandler::setShadowHorizontalOffset(double offset)
{
    mShadowPropDict.setValueForKey(kShadowHorizontalOffsetKey, float(offset));
}

void KLShadowPropertiesHandler::setShadowVericalOffset(double offset)
{
    mShadowPropDict.setValueForKey(kShadowVerticalOffsetKey, float(offset));
}

void KLShadowPropertiesHandler::setShadowOpacity(double opacity)
{
    // Stored as a float, so 0.6 reads back as a double slightly above 0.6. Code that shows it has
    // to round.
    mShadowPropDict.setValueForKey(kShadowOpacityKey, float(opacity));
}

void KLShadowPropertiesHandler::setShadowBlur(double blur)
{
    mShadowPropDict.setValueForKey(kShadowBlurkey, float(blur));
}

QWidget *KLShadowPropertiesHandler::shadowView()
{
    if (!mShadowViewController) {
        mShadowViewController = std::make_unique<KLShadowViewController>();
        // The handler must be set before the first load, because without one showShadowWindow only
        // clears the position buttons.
        mShadowViewController->setCurrentPropHandler(this);
        mShadowViewController->showShadowWindow();
    }
    return mShadowViewController->shadowView();
}

void KLShadowPropertiesHandler::refreshShadowView()
{
    // Before the editor exists there is nothing to refresh; shadowView loads the current values
    // when it creates it.
    if (mShadowViewController)
        mShadowViewController->showShadowWindow();
}

void KLShadowPropertiesHandler::updateShadowInspectorForLockedAnnotation()
{
    // Disables the controls but leaves the shadow values alone.
    if (mShadowViewController)
        mShadowViewController->validateShadowControls(false);
}

QWidget *KLShadowPropertiesHandler::makeOutlinedView(const QString &name, QWidget *propertyView, double propertyHeight,
                                                     QPointer<KLPropertyOutlineView> &outline, QWidget *textView)
{
    const QString properties = KLInspectorStrings::localized(QStringLiteral("Properties"));
    const QString shadow = KLInspectorStrings::localized(QStringLiteral("Shadow"));
    const QString text = KLInspectorStrings::localized(QStringLiteral("Text"));
    outline = new KLPropertyOutlineView;
    QWidget *editor = shadowView();
    // Copies of the pointers and titles are captured, since the outline calls this again at each
    // rebuild, long after this function has returned. Titles are compared in turn, so the three
    // localized words must differ.
    outline->setViewForItem([=](const KLPropertyNode &node) -> QWidget * {
        if (node.name == properties)
            return propertyView;
        if (node.name == text)
            return textView;
        return node.name == shadow ? editor : nullptr;
    });
    // The order fixes the indexes used below: 0 is Properties, 1 is Shadow and 2 is Text, present
    // only with a text view. The extra offset on Properties is what the outline takes off again
    // for the separator, so the view gets its full propertyHeight.
    QList<std::shared_ptr<KLPropertyNode>> sections {
        KLPropertyNode::section(properties, propertyHeight + KLValue::propertyViewSeparatorOffset()),
        KLPropertyNode::section(shadow, KLShadowViewController::kViewHeight)
    };
    if (textView)
        sections.append(KLPropertyNode::section(text, textView->height()));
    outline->setSections(sections);
    // Properties and Text start open, while Shadow stays closed until the user opens it.
    outline->expandItem(0);
    if (textView)
        outline->expandItem(2);
    return KLPropertyOutlineView::panelView(name, outline);
}
