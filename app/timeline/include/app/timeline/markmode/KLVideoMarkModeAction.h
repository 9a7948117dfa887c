#pragma once

#include <memory>

class KLTimelineObject;

// Asks for mark mode and ends it by posting the begin and end requests, so
// that every observer (the timeline, the palette) hears of it; nothing
// changes the mode directly.
class KLVideoMarkModeAction
{
public:
    // A ready range (or an object to take the range from) for the next begin.
    std::shared_ptr<KLTimelineObject> defaultMarkObject() const { return mDefaultMarkObject; }
    void setDefaultMarkObject(const std::shared_ptr<KLTimelineObject> &object) { mDefaultMarkObject = object; }
    std::shared_ptr<KLTimelineObject> contextObject() const { return mContextObject; }
    void setContextObject(const std::shared_ptr<KLTimelineObject> &object) { mContextObject = object; }

    void enterMarkMode() const { post(true, 0); }
    void exitMarkMode() const { post(false, 0); }
    void enterTrimMarkMode() const { post(true, 1); }
    void exitTrimMarkMode() const { post(false, 1); }

private:
    void post(bool begin, unsigned kind) const;

    std::shared_ptr<KLTimelineObject> mDefaultMarkObject;
    std::shared_ptr<KLTimelineObject> mContextObject;
};
