/*
 * Keeps one inspector panel's values in a dictionary, loads and stores them through
 * KLPropertiesManager under a key path that starts with the class name, and passes them on to the
 * panel's controls. setProperties fills the dictionary and refreshes the view; saveProperties
 * writes it back on quit and, for panels that opt in, on document save. The view is built on first
 * request, and until then a refresh has no controls to touch. Subclasses supply the view, the
 * loading of its controls and the variant ids.
 */
#include "app/inspectors/KLPropertiesPanel.h"

#include "app/inspectors/KLDefaultPropertiesStore.h"
#include "app/inspectors/KLInspectorKeys.h"
#include "app/inspectors/KLInspectorStrings.h"
#include "app/inspectors/KLPropertyOutlineView.h"

#include "shared/annotations/KLPropertiesManager.h"
#include "shared/annotations/KLTextKeys.h"
#include "shared/capturedocuments/KLDocumentSerializeService.h"
#include "shared/interaction/KLAnnotateSelectAction.h"
#include "shared/interaction/KLAnnotationSelectionContainerInterface.h"

KLPropertiesPanel::KLPropertiesPanel(QString className, QString dictionaryName)
    : mClassName(std::move(className)), mDictionaryName(std::move(dictionaryName))
{
    // Both callbacks hold a bare this pointer, so neither may run once the panel is gone.
    platform::NotificationCenter &center = platform::NotificationCenter::defaultCenter();
    mQuitObserver = center.addObserver(kKelvanoQuitNotification, [this](const platform::Notification &) { saveProperties(); });
    mFontSizeObserver = center.addObserver(kAnnotationPropertyChangedFromModalNotification,
                                           [this](const platform::Notification &notification) {
                                               updateProperties(notification.userInfo);
                                           });
}

KLPropertiesPanel::~KLPropertiesPanel()
{
    delete mView.data();
}

QWidget *KLPropertiesPanel::makeSectionView(const QString &name, QWidget *propertyView, double height,
                                            QPointer<KLPropertyOutlineView> &outline)
{
    const QString properties = KLInspectorStrings::localized(QStringLiteral("Properties"));
    outline = new KLPropertyOutlineView;
    // The view is matched by the localized title, which the section's data node shares with its
    // header.
    outline->setViewForItem([properties, propertyView](const KLPropertyNode &node) -> QWidget * {
        return node.name == properties ? propertyView : nullptr;
    });
    outline->setSections({ KLPropertyNode::section(properties, height) });
    // setSections collapses everything, so the section has to be opened after it.
    outline->expandItem(0);
    return KLPropertyOutlineView::panelView(name, outline);
}

void KLPropertiesPanel::observeDocumentSaves()
{
    // Kept out of the constructor, so a panel saves along with documents only if it calls this, as
    // KLShapePropertiesHandler does.
    mDocumentSaveObserver = platform::NotificationCenter::defaultCenter().addObserver(
        kDocumentSaveNotification, [this](const platform::Notification &) { saveProperties(); });
}

QString KLPropertiesPanel::propertiesKeyPath() const
{
    return mClassName + u'.' + kProperties;
}

QStringList KLPropertiesPanel::keyPaths(const QStringList &keys) const
{
    QStringList paths;
    for (const QString &key : keys)
        paths.append(mDictionaryName + u'.' + key);
    return paths;
}

KLBindable *KLPropertiesPanel::bindableObjectForKey(const QString &key)
{
    // Paths made by keyPaths start with the dictionary name, so that first part must lead to
    // mProperties.
    return key == mDictionaryName ? &mProperties : KLPropertiesHandler::bindableObjectForKey(key);
}

std::optional<int> KLPropertiesPanel::variantDigitForActionId(const QString &actionId) const
{
    // The digit is the id's position in the subclass's list: for shapes "1001" gives 0 and "820"
    // gives 1. An unlisted id gives no digit.
    const qsizetype digit = variantActionIds().indexOf(actionId);
    return digit < 0 ? std::nullopt : std::optional<int>(int(digit));
}

void KLPropertiesPanel::setActionId(const QString &actionId)
{
    // Stored before the early returns, so the id is set even when the tool has no variant.
    setValue(kToolActionId, actionId);
    const std::optional<int> digit = variantDigitForActionId(actionId);
    if (!digit)
        return;
    // For shapes, "820" has digit 1, so the variant is read from the class name followed by 1, a
    // dot and the usual last part. An empty variant leaves the current values in place.
    const QVariantMap variant
        = KLPropertiesManager::sharedPropertiesForKeyPath(mClassName + QString::number(*digit) + u'.' + kProperties);
    if (variant.isEmpty())
        return;
    // The variant's values replace the panel's, but the tool stays the one
    // activated: new annotations carry its id and are bound by it.
    QVariantMap properties = variant;
    properties.insert(kToolActionId, actionId);
    mProperties.setDictionary(properties);
}

void KLPropertiesPanel::setSelectionContainer(const std::weak_ptr<KLAnnotationSelectionContainerInterface> &container)
{
    mSelectionContainer = container;
}

void KLPropertiesPanel::setProperties()
{
    mProperties.setDictionary(KLPropertiesManager::sharedPropertiesForKeyPath(propertiesKeyPath()));
    // Runs on the freshly loaded dictionary and before the refresh, so the controls show whatever
    // it filled in.
    initializeProperties();
    updateView();
}

void KLPropertiesPanel::saveProperties()
{
    const QVariantMap properties = propertiesDict();
    // An empty dictionary is normally not written, so it cannot replace what is stored unless the
    // panel allows that.
    if (!properties.isEmpty() || savesEmptyProperties())
        KLPropertiesManager::sharedSaveProperties(properties, propertiesKeyPath());
}

void KLPropertiesPanel::saveEntries(const QStringList &keys)
{
    QVariantMap stored;
    // Besides the named keys the version entry goes along; keys without a valid value are left
    // out.
    for (const QString &key : keys + QStringList { kVersionKey }) {
        if (const QVariant entry = value(key); entry.isValid())
            stored.insert(key, entry);
    }
    KLPropertiesManager::sharedSaveProperties(stored, propertiesKeyPath());
}

void KLPropertiesPanel::updateProperties(const QVariantMap &values)
{
    // Keys absent from the map keep their values, and the view is refreshed once at the end
    // instead of per key.
    for (auto entry = values.cbegin(); entry != values.cend(); ++entry)
        setValue(entry.key(), entry.value());
    updateView();
}

QWidget *KLPropertiesPanel::propertiesView()
{
    if (!mView) {
        mView = makeView();
        // mView has to be assigned first, because loading works on the widgets that makeView
        // creates.
        loadControls();
    }
    return mView.data();
}

void KLPropertiesPanel::updateView()
{
    if (mView)
        loadControls();
}

void KLPropertiesPanel::validatePropertyControls(bool enabled)
{
    if (mView)
        enableControls(enabled);
}

std::shared_ptr<KLPropertiesHandler> KLPropertiesPanel::getPropertiesHandlerForTool(const QString &) const
{
    // The tool name plays no part here. The result is null unless a shared_ptr already owns the
    // panel.
    return std::const_pointer_cast<KLPropertiesPanel>(weak_from_this().lock());
}

void KLPropertiesPanel::deselectAll()
{
    const std::shared_ptr<KLAnnotationSelectionContainerInterface> container = selectionContainer();
    if (!container)
        return;
    // The container serves as the datasource if it implements that interface; otherwise the panel
    // itself does. Running the action with an empty selection is what deselects.
    auto datasource = std::dynamic_pointer_cast<KLAnnotateSelectActionDatasource>(container);
    if (!datasource)
        datasource = std::const_pointer_cast<KLPropertiesPanel>(weak_from_this().lock());
    KLAnnotateSelectAction(datasource, container).executeSelection({});
}
