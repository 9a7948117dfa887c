#pragma once

#include <QString>

#include <memory>

class KLDrawingViewLayer;
class KLToolsSessionView;

namespace platform {
class Event;
}

// What an editing session asks of its owner (the editor's view controller,
// or the creator of an event-action tool): the editing view, its drawing
// surfaces and scale, and whether events and new annotations are allowed.
// Every method is optional and answers as an owner without it would.
class KLAnnotationToolSessionManagerDatasource
{
public:
    virtual ~KLAnnotationToolSessionManagerDatasource() = default;

    // The drawing surface of a layer key ("kAnnotationLayer",
    // "kSelectionLayer" …).
    virtual std::shared_ptr<KLDrawingViewLayer> layerForKey(const QString &) const { return nullptr; }
    virtual double zoomFactor() const { return 1.0; }
    virtual KLToolsSessionView *getAnnotationBaseView() const { return nullptr; }
    virtual bool validateAnnotationCreationOnEvent(const platform::Event &) const { return true; }
    // false keeps an event from the handlers, the behaviours and the
    // session's delegate.
    virtual bool validateEvent(const platform::Event &) const { return true; }
};
