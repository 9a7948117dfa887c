#pragma once

#include "app/defaults/KLEvernotePreferenceController.h"

// The Sharing pane's view of a blog-site account: the notes site's pane
// without a name field (the list names the account), with the link copied and
// the post's page opened after publishing for a new account, and no question
// before links are copied.
class KLTumblrPreferenceController : public KLEvernotePreferenceController
{
public:
    using KLEvernotePreferenceController::KLEvernotePreferenceController;

    int defaulURLPublishingValue() const override { return 1; }
    int copyToClipboardDefaultvalue() const override { return 1; }
    bool shouldShowAlertForLinkSharing() const override { return false; }

protected:
    bool showsAccountNameField() const override { return false; }
};
