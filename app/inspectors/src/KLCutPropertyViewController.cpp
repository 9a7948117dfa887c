/*
 * Refuses a cut that would leave too little of the movie, showing an alert instead; an accepted
 * cut is only posted as a timeline action, with this panel as its argument.
 */
#include "app/inspectors/KLCutPropertyViewController.h"

#include "app/inspectors/KLInspectorStrings.h"

#include "shared/appservices/KLAlertPresenter.h"
#include "shared/movie/KLMilliseconds.h"
#include "shared/timeline/KLTimelineActions.h"

#include <cmath>

KLCutPropertyViewController::KLCutPropertyViewController() : KLTimeRangePanel(QStringLiteral("KLCutView"), QStringLiteral("Cut_Button")) {}

bool KLCutPropertyViewController::leavesEnoughOfMovie(double start, double end, double movieDuration)
{
    // The absolute value gives the same length when the end lies before the start. The comparison
    // is made on whole numbers, and a remainder exactly equal to the minimum is accepted.
    const qint64 length = KLMilliseconds(std::abs(end - start));
    return KLMilliseconds(movieDuration) - length >= kMinimumRemainingMilliseconds;
}

void KLCutPropertyViewController::applyAction()
{
    if (!leavesEnoughOfMovie(rangeObject()->start(), rangeObject()->end(), movieDuration())) {
        KLAlertRequest alert;
        alert.messageText = KLInspectorStrings::localized(QStringLiteral("Entire movie cut limitation error title"));
        alert.informativeText = KLInspectorStrings::localized(QStringLiteral("Entire movie cut limitation error message"));
        alert.defaultButton = KLInspectorStrings::localized(QStringLiteral("OK"));
        KLAlertPresenter::show(alert);
        return;
    }
    postTimelineAction(kKLCutAppliedTimelineAction, this);
}
