#pragma once

#include "shared/interaction/KLAnnotationToolSessionManager.h"

#include "shared/annotations/KLAnnotationsContainerInterface.h"

#include "platform/input/Event.h"

// The editing session an event-action tool (crop, marquee) runs inside the
// document's session: its objects (the crop rectangle, the marquee outline)
// are made, selected, moved and resized with the ordinary creators and
// handlers, but kept in a list of its own, which is the session's container.
// Its events come from the tool's creator already translated, so it
// translates nothing again; it has no smart guides. Its undo steps go to the
// document's undo manager, so undo in the editor takes back the tool's
// objects too.
class KLEventActionToolManager : public KLAnnotationToolSessionManager, public KLAnnotationsContainerInterface
{
public:
    KLAnnotationsContainerInterface *annotationsContainer() const override;
    platform::Event translateEvent(const platform::Event &event) const override { return event; }

    QList<Object> annotations() const override { return mToolAnnotations; }
    void addAnnotation(const Object &annotation) override { mToolAnnotations.append(annotation); }
    // An object not in the list changes nothing.
    void removeAnnotation(const Object &annotation) override { mToolAnnotations.removeAll(annotation); }
    void insertObject(const Object &annotation, qsizetype index) override;

private:
    // Bottom first.
    QList<Object> mToolAnnotations;
};
