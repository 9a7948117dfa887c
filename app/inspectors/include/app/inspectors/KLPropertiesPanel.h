#pragma once

#include "shared/annotations/KLBindableDictionary.h"
#include "shared/interaction/KLAnnotateSelectActionDatasource.h"
#include "shared/interaction/KLPropertiesHandler.h"

#include "platform/foundation/NotificationCenter.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>

#include <memory>
#include <optional>

class KLPropertyOutlineView;

// The base of the property panels: one tool's settings in a property
// dictionary, its controls and its defaults.
//
// The dictionary is the bindable object the panel's key paths reach into:
// "<propertyDictionaryName()>.<key>". A panel publishes its key paths with
// bindableKeyPaths(), its base class's list first, then its own
// (keyPaths({...})), in the order of the annotation's list that entry i
// pairs with. A control writes only the dictionary (setValue()); the
// binding carries the value into the selected annotation, which records its
// undo step, and a change of the annotation comes back into the
// dictionary, after which the palette sends updateView().
//
// Defaults: setProperties() replaces the dictionary with the stored
// defaults of "<className()>.kProperties" (through the shared
// KLPropertiesManager); saveProperties() stores it there (an empty one
// only where savesEmptyProperties() says so). Panels save when their tool
// is left, when the application quits and, after
// observeDocumentSaves(), when a document is saved. A panel with text
// merges the font size that a text annotation posts
// (kAnnotationPropertyChangedFromModalNotification) and reloads.
//
// Panels are made by the tools through platform::ClassRegistry
// <KLPropertiesHandler> under their class names; a concrete panel calls
// setProperties() at the end of its constructor. Its view is built on the
// first propertiesView(). Main thread only.
class KLPropertiesPanel : public KLPropertiesHandler,
                          public KLAnnotateSelectActionDatasource,
                          public std::enable_shared_from_this<KLPropertiesPanel>
{
public:
    ~KLPropertiesPanel() override;

    QString className() const { return mClassName; }
    QString propertyDictionaryName() const { return mDictionaryName; }

    // --- The contract of the editing sessions and the palette ------------------------------
    QVariantMap propertiesDict() const override { return mProperties.dictionary(); }
    void setActionId(const QString &actionId) override;
    void setSelectionContainer(const std::weak_ptr<KLAnnotationSelectionContainerInterface> &container) override;
    void setCreator(const std::weak_ptr<KLBaseEventHandler> &creator) override { mCreator = creator; }
    void saveProperties() override;
    // Loads every control from the dictionary (nothing before the view exists).
    void updateView() override;
    // The refresh when the tool is chosen in the palette.
    virtual void updateViewWithSelectionTool() { updateView(); }
    void validatePropertyControls(bool enabled) override;
    virtual void setProperties();
    // Merges the values into the dictionary and reloads the controls.
    void updateProperties(const QVariantMap &values);
    // The panel's root view, built on first use.
    QWidget *propertiesView();
    bool hasView() const { return !mView.isNull(); }

    void setAnnotationIsLocked(bool locked) { mAnnotationIsLocked = locked; }
    bool annotationIsLocked() const { return mAnnotationIsLocked; }

    std::shared_ptr<KLAnnotationSelectionContainerInterface> selectionContainer() const
    {
        return mSelectionContainer.lock();
    }
    std::shared_ptr<KLBaseEventHandler> creator() const { return mCreator.lock(); }

    // Whether the crop tool's panel holds an applied crop; only the crop
    // panel answers true.
    virtual bool isCropApplied() const { return false; }

    // The panel of every tool it is asked for is itself.
    std::shared_ptr<KLPropertiesHandler> getPropertiesHandlerForTool(const QString &) const override;

    QVariant value(const QString &key) const { return mProperties.valueForKey(key); }
    // Writes one entry; bound annotations follow.
    void setValue(const QString &key, const QVariant &value) { mProperties.setValueForKey(key, value); }

    // The key path of the panel's own defaults.
    QString propertiesKeyPath() const;

protected:
    KLPropertiesPanel(QString className, QString dictionaryName);

    // "<dictionary>.<key>" for each key, in order.
    QStringList keyPaths(const QStringList &keys) const;
    KLBindable *bindableObjectForKey(const QString &key) override;

    // Builds the controls; the panel keeps the view.
    virtual QWidget *makeView() = 0;
    virtual void loadControls() {}
    virtual void enableControls(bool) {}
    // Fills what the stored defaults left out.
    virtual void initializeProperties() {}
    virtual bool savesEmptyProperties() const { return false; }
    // The action ids whose tools read variant defaults, the digit of each
    // ("<class><digit>.kProperties") its place in the list.
    virtual QStringList variantActionIds() const { return {}; }
    // The digit of the variant defaults of an action id; none for another id.
    std::optional<int> variantDigitForActionId(const QString &actionId) const;

    // A panel's root view of that name: its outline of one open
    // "Properties" section showing the view in a data row that high.
    static QWidget *makeSectionView(const QString &name, QWidget *propertyView, double height,
                                    QPointer<KLPropertyOutlineView> &outline);

    // Stores only these entries of the dictionary, with its "kVersion".
    void saveEntries(const QStringList &keys);

    void observeDocumentSaves();
    // Ends the selection, so that a choice in the panel is for the next
    // annotation (the selected one is unbound and keeps its own).
    void deselectAll();

    KLBindableDictionary &properties() { return mProperties; }

private:
    QString mClassName;
    QString mDictionaryName;
    KLBindableDictionary mProperties;
    QPointer<QWidget> mView;
    bool mAnnotationIsLocked = false;
    std::weak_ptr<KLAnnotationSelectionContainerInterface> mSelectionContainer;
    std::weak_ptr<KLBaseEventHandler> mCreator;
    platform::ObserverToken mQuitObserver;
    platform::ObserverToken mFontSizeObserver;
    platform::ObserverToken mDocumentSaveObserver;
};
