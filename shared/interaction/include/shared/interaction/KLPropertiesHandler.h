#pragma once

#include "shared/annotations/KLBindable.h"

#include <QString>
#include <QVariantMap>

#include <memory>
#include <optional>

class KLAnnotationSelectionContainerInterface;
class KLBaseEventHandler;

// A tool's property panel as the editing sessions, creators and selection
// commands use it. Panels are bound both ways to the one annotation selected
// (KLBindable) and give every new annotation its properties.
class KLPropertiesHandler : public KLBindable
{
public:
    // The tool's current properties: "kShapeTypeKey", "kLineTypeKey",
    // "kArrowKey" (integers), "kToolActionId" and "kToolId" among them.
    virtual QVariantMap propertiesDict() const = 0;
    // The tool's shadow settings; none for a tool without a shadow.
    virtual std::optional<QVariantMap> shadowPropDictionary() const { return std::nullopt; }

    // Refreshes the controls from the bound annotation.
    virtual void updateView() {}
    // false disables the controls (a locked annotation is bound).
    virtual void validatePropertyControls(bool) {}
    virtual void updateShadowInspectorForLockedAnnotation() {}

    // What a session tells the panel of the tool it activates.
    virtual void setActionId(const QString &) {}
    virtual void setSelectionContainer(const std::weak_ptr<KLAnnotationSelectionContainerInterface> &) {}
    // The creator of the tool, held weakly.
    virtual void setCreator(const std::weak_ptr<KLBaseEventHandler> &) {}
    // Stores the panel's settings when its tool ends.
    virtual void saveProperties() {}
    // The shape panel stores the shape type under "kShapeTypeKey"; other
    // panels have none.
    virtual void setShapeType(qint64) {}
};
