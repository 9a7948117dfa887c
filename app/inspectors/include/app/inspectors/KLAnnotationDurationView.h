#pragma once

#include "app/inspectors/KLVideoPropertyHandlerProtocol.h"

#include "shared/ui/KLCustomTimePickerDelegate.h"

#include "platform/foundation/NotificationCenter.h"

#include <QPointer>

#include <memory>

class KLCustomTimePickerView;
class QWidget;

// The "Duration" section of the panels of timed annotations: the start and
// the end of the annotations on the timeline in two time pickers. A typed
// time becomes the range by KLTimeRangeEdit's rule (within the movie, never
// inverted), written through the time manager (one undo step each) into
// every target (the common panel of several) or the first only (one
// tool's panel). The pickers show the first target's times and follow
// them; without a target they show the play head's time and 10 s after it
// (the movie's length at most), and a typed time changes nothing. Main
// thread only.
class KLAnnotationDurationView : public KLVideoPropertyHandlerProtocol, private KLCustomTimePickerDelegate
{
public:
    // How much of a movie a new annotation lasts at most.
    static constexpr double kDefaultDuration = 10;

    KLAnnotationDurationView();
    ~KLAnnotationDurationView() override;
    KLAnnotationDurationView(const KLAnnotationDurationView &) = delete;
    KLAnnotationDurationView &operator=(const KLAnnotationDurationView &) = delete;

    QWidget *propertiesView() override;
    void setAnnotations(const KLTimelineObjectList &objects) override;
    void setTimeManager(const std::weak_ptr<KLMovieTimeManager> &timeManager) override { mTimeManager = timeManager; }
    const KLTimelineObjectList &targetAnnotations() const { return mTargets; }
    // The common panel of several annotations edits them all; one tool's panel its first.
    void setEditsAllTargets(bool all) { mEditsAllTargets = all; }
    KLCustomTimePickerView &startTimeController() const { return *mStartTimeController; }
    KLCustomTimePickerView &endTimeController() const { return *mEndTimeController; }
    void updateDurationView();

private:
    void setCurrentTime(double seconds, KLCustomTimePickerView &sender) override;
    void observeFirst();

    bool mEditsAllTargets = false;
    KLTimelineObjectList mTargets;
    std::weak_ptr<KLMovieTimeManager> mTimeManager;
    std::unique_ptr<KLCustomTimePickerView> mStartTimeController;
    std::unique_ptr<KLCustomTimePickerView> mEndTimeController;
    QPointer<QWidget> mView;
    platform::ObserverToken mFirstObserver;
};
