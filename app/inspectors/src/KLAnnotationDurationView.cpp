/*
 * Shows the start and end of timeline objects in two time pickers and writes typed times back to
 * the movie. The first target, or the play head when there is none, fills the pickers. A typed
 * time returns through setCurrentTime, is fitted into a range, goes out through the time manager,
 * and the pickers are then read again from the object. An observer on the first target refreshes
 * them when its times change elsewhere.
 */
#include "app/inspectors/KLAnnotationDurationView.h"

#include "app/inspectors/KLInspectorStrings.h"
#include "app/inspectors/KLTimeRangeEdit.h"

#include "shared/movie/KLMovieInterface.h"
#include "shared/movie/KLMovieNotifications.h"
#include "shared/movie/KLMovieTimeEdits.h"
#include "shared/movie/KLMovieTimeManager.h"
#include "shared/movie/KLMovieTimeQueries.h"
#include "shared/movie/KLMovieTimelineObject.h"
#include "shared/ui/KLCustomTimePickerView.h"

#include <QGridLayout>
#include <QLabel>

#include <algorithm>

namespace {

// A movie timeline object is shown with its real times; any other kind has just its plain start
// and end to offer.
KLTimeRange editedTimesOf(const KLTimelineObject &object)
{
    if (const auto *timed = dynamic_cast<const KLMovieTimelineObject *>(&object))
        return { timed->realStartTime(), timed->realEndTime() };
    return { object.start(), object.end() };
}

} // namespace

KLAnnotationDurationView::KLAnnotationDurationView()
    : mStartTimeController(std::make_unique<KLCustomTimePickerView>()),
      mEndTimeController(std::make_unique<KLCustomTimePickerView>())
{
    mStartTimeController->setDelegate(this);
    mEndTimeController->setDelegate(this);
}

KLAnnotationDurationView::~KLAnnotationDurationView()
{
    // A parent widget may already have destroyed the view; the guarded pointer is then null and
    // the delete does nothing. The pickers are members, so they outlive this line.
    delete mView.data();
}

QWidget *KLAnnotationDurationView::propertiesView()
{
    if (mView)
        return mView;
    auto *view = new QWidget;
    view->setObjectName(QStringLiteral("durationView"));
    auto *layout = new QGridLayout(view);
    layout->setContentsMargins(16, 8, 16, 8);
    auto *title = new QLabel(KLInspectorStrings::localized(QStringLiteral("Duration")));
    title->setStyleSheet(QStringLiteral("color: rgb(220, 220, 220); font-weight: bold;"));
    layout->addWidget(title, 0, 0, 1, 2);
    const auto addRow = [layout](int row, const QString &key, const KLCustomTimePickerView &picker) {
        auto *label = new QLabel(KLInspectorStrings::localized(key));
        label->setStyleSheet(QStringLiteral("color: rgb(170, 170, 170);"));
        layout->addWidget(label, row, 0);
        layout->addWidget(picker.customPickerView(), row, 1, Qt::AlignLeft);
    };
    addRow(1, QStringLiteral("Range_Start_Time"), *mStartTimeController);
    addRow(2, QStringLiteral("Range_End_Time"), *mEndTimeController);
    // The two pickers point at each other, so tabbing goes round between start and end.
    mStartTimeController->setNextKeyView(mEndTimeController->firstResponder());
    mEndTimeController->setNextKeyView(mStartTimeController->firstResponder());
    mView = view;
    updateDurationView();
    return view;
}

void KLAnnotationDurationView::setAnnotations(const KLTimelineObjectList &objects)
{
    // Watching the old first object stops before the list is replaced, so the observer and
    // mTargets.first() stay the same object.
    mFirstObserver = {};
    mTargets = objects;
    observeFirst();
    updateDurationView();
}

void KLAnnotationDurationView::observeFirst()
{
    if (mTargets.isEmpty() || !mTargets.first())
        return;
    mFirstObserver = platform::NotificationCenter::defaultCenter().addObserver(
        kKLMovieTimeInfoUpdatedNotification, mTargets.first().get(), [this](const platform::Notification &) { updateDurationView(); });
}

void KLAnnotationDurationView::updateDurationView()
{
    const std::shared_ptr<KLMovieTimeManager> manager = mTimeManager.lock();
    KLTimeRange shown;
    if (!mTargets.isEmpty() && mTargets.first()) {
        shown = editedTimesOf(*mTargets.first());
    } else if (manager) {
        const std::shared_ptr<KLMovieInterface> movie = manager->movie();
        shown.start = movie ? movie->currentTime() : 0;
        // Without a target the pickers propose a range from the play head, kDefaultDuration long,
        // or as long as the whole movie when that is shorter.
        shown.end = shown.start + std::min(kDefaultDuration, manager->queries().movieDuration());
    }
    mStartTimeController->setTime(shown.start);
    mEndTimeController->setTime(shown.end);
}

void KLAnnotationDurationView::setCurrentTime(double seconds, KLCustomTimePickerView &sender)
{
    const std::shared_ptr<KLMovieTimeManager> manager = mTimeManager.lock();
    // With nothing to edit, the refresh puts the shown times back in place of the typed one.
    if (mTargets.isEmpty() || !mTargets.first() || !manager) {
        updateDurationView();
        return;
    }
    const double duration = manager->queries().movieDuration();
    const KLTimeRange range { mTargets.first()->start(), mTargets.first()->end() };
    const KLTimeRange typed = &sender == mStartTimeController.get() ? KLTimeRangeEdit::withTypedStart(seconds, range, duration)
                                                                    : KLTimeRangeEdit::withTypedEnd(seconds, range, duration);
    // The observer is off during the writes, so a notification posted midway cannot refresh the
    // pickers from half-finished edits; one refresh follows at the end.
    mFirstObserver = {};
    // Each written target gets the same start and end, worked out from the first target's range.
    // Unless mEditsAllTargets is set, the list is cut to that first one.
    for (const std::shared_ptr<KLTimelineObject> &target : mEditsAllTargets ? mTargets : mTargets.mid(0, 1))
        if (target)
            manager->edits().updateStartTime(typed.start, typed.end, target);
    observeFirst();
    updateDurationView();
}
