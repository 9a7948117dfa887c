#pragma once

#include "app/defaults/KLEvernotePreferenceController.h"

// The Sharing pane's view of a file-sharing account: the notes site's pane,
// both boxes off for a new account. The site shares links only from a
// verified e-mail address: turning either box on asks the site's plug-in
// first (a yes is remembered for the computer in "EmailVerified"), and an
// address that is not verified is put to the user, whose Cancel turns the box
// off again. Where no plug-in can tell, the box keeps what the user chose.
class KLDropboxPreferenceController : public KLEvernotePreferenceController
{
public:
    using KLEvernotePreferenceController::KLEvernotePreferenceController;

    void copyURLToClipBoard(bool checked) override;
    void openURLAfterPublishingAction(bool checked) override;

private:
    // Whether a box just turned on may stay on.
    bool mayShareLinks() const;
};
