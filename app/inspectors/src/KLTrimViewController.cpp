#include "app/inspectors/KLTrimViewController.h"

#include "shared/capturedocuments/KLEngine.h"
#include "shared/movie/KLMovieTimelineObject.h"
#include "shared/timeline/KLTimelineActions.h"
#include "shared/ui/KLCustomTimePickerView.h"

KLTrimViewController::KLTrimViewController() : KLTimeRangePanel(QStringLiteral("KLTrimView"), QStringLiteral("Trim_Button")) {}

QString KLTrimViewController::lengthText(double seconds)
{
    return QString::asprintf("%.2f", seconds);
}

// The marked range's length on the edited timeline against the movie's.
bool KLTrimViewController::isActionEnabled() const
{
    const std::shared_ptr<KLTimelineObject> range = rangeObject();
    if (!range)
        return false;
    const auto *marked = dynamic_cast<const KLMovieTimelineObject *>(range.get());
    const double length = marked ? marked->realEndTime() - marked->realStartTime() : range->end() - range->start();
    return lengthText(length) != lengthText(movieDuration());
}

// The typed values first, then the trim; the tool ends with it.
void KLTrimViewController::applyAction()
{
    startTimeController().updateTime();
    endTimeController().updateTime();
    postTimelineAction(kKLTrimAppliedTimelineAction, this);
    KLEngine::sharedEngine().executeAction(QString::number(kKLVideoToolNoneAction));
}
