#pragma once

#include "shared/movie/KLTimelineObject.h"

#include <memory>

class KLMovieTimeManager;
class QWidget;

// What the video palette asks of a panel of its own beside the image
// editor's contract: its view, the timeline objects it edits and the movie
// they belong to, and the play head's time.
class KLVideoPropertyHandlerProtocol
{
public:
    virtual ~KLVideoPropertyHandlerProtocol() = default;

    virtual QWidget *propertiesView() = 0;
    // The timeline objects the panel edits; empty for none.
    virtual void setAnnotations(const KLTimelineObjectList &objects) { static_cast<void>(objects); }
    virtual void setTimeManager(const std::weak_ptr<KLMovieTimeManager> &timeManager) { static_cast<void>(timeManager); }
    virtual void didPlayAtTime(double seconds) { static_cast<void>(seconds); }
};
