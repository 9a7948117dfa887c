/*
 * Puts a confirmation in front of both link options of the pane: ticking a box asks through
 * mayShareLinks, and a refusal unticks it and is what gets saved or passed on.
 */
#include "app/defaults/KLDropboxPreferenceController.h"

#include "app/publishing/KLEmailVerification.h"
#include "shared/accounts/KLAccount.h"
#include "shared/sitecontract/KLSiteConstants.h"
#include "shared/sitecontract/KLSiteInfoKeys.h"

#include <QCheckBox>
#include <QSignalBlocker>

bool KLDropboxPreferenceController::mayShareLinks() const
{
    // With no active account there is nothing to confirm, so the answer is yes.
    return !getActiveAccount() || KLEmailVerification::confirmCopyingLinks(*getActiveAccount());
}

void KLDropboxPreferenceController::copyURLToClipBoard(bool checked)
{
    // Turning a box off needs no one's word.
    const bool kept = checked && mayShareLinks();
    if (QCheckBox *box = copyToClipBoardBox()) {
        // The box is set back silently, so listeners to toggled do not hear the correction.
        const QSignalBlocker quiet(box);
        box->setChecked(kept);
    }
    if (getActiveAccount())
        getActiveAccount()->updateProperty(kCopyURLToClipBoard, kept ? 1 : 0);
}

void KLDropboxPreferenceController::openURLAfterPublishingAction(bool checked)
{
    // Turning a box off needs no one's word.
    const bool kept = checked && mayShareLinks();
    if (QCheckBox *box = openURLAfterPublishingBox()) {
        const QSignalBlocker quiet(box);
        box->setChecked(kept);
    }
    // Passes kept, not checked, so a refused tick arrives as off.
    KLEvernotePreferenceController::openURLAfterPublishingAction(kept);
}
