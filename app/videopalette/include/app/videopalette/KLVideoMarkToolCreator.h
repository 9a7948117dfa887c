#pragma once

#include "platform/foundation/NotificationCenter.h"

#include <memory>

class KLTimeRangePanel;

// A video tool that works on a range marked on the timeline (the cut, the
// trim): it asks for mark mode of its kind and hands every range the
// mark-mode track reports (another range object than its panel's, or none)
// to its panel. It hears the reports from creation to its end, also those
// of the other kind. Main thread only.
class KLVideoMarkToolCreator
{
public:
    virtual ~KLVideoMarkToolCreator() = default;
    KLVideoMarkToolCreator(const KLVideoMarkToolCreator &) = delete;
    KLVideoMarkToolCreator &operator=(const KLVideoMarkToolCreator &) = delete;

    const std::shared_ptr<KLTimeRangePanel> &propertiesHandler() const { return mPanel; }
    void executeAction() const;

protected:
    KLVideoMarkToolCreator(unsigned kind, std::shared_ptr<KLTimeRangePanel> panel);

private:
    void didMarkTimelineArea(const platform::Notification &notification) const;

    unsigned mKind;
    std::shared_ptr<KLTimeRangePanel> mPanel;
    platform::ObserverToken mObserver;
};

// The cut tool: mark mode to cut, and the cut panel.
class KLVideoCutObjectCreator : public KLVideoMarkToolCreator
{
public:
    KLVideoCutObjectCreator();
};

// The trim tool: mark mode to trim (from the first selected clip), and the trim panel.
class KLVideoTrimObjectCreator : public KLVideoMarkToolCreator
{
public:
    KLVideoTrimObjectCreator();
};
