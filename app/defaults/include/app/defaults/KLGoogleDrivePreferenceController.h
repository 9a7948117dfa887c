#pragma once

#include "app/defaults/KLEvernotePreferenceController.h"

// The Sharing pane's view of a cloud-drive account: the notes site's pane
// with the link copied and the file's page opened after publishing for a new
// account and no question before links are copied. The sign-in goes straight
// to the browser: the drive's plug-in listens for its answer on this
// computer, so there is no proxy to check first. The name field shows the
// default name smaller than a typed one, and the account takes the name when
// the user has finished editing it.
class KLGoogleDrivePreferenceController : public KLEvernotePreferenceController
{
public:
    using KLEvernotePreferenceController::KLEvernotePreferenceController;

    int defaulURLPublishingValue() const override { return 1; }
    int copyToClipboardDefaultvalue() const override { return 1; }
    bool shouldShowAlertForLinkSharing() const override { return false; }

protected:
    void signIn() override;
    QLineEdit *makeAccountNameField() const override;
    bool renamesWhileTyping() const override { return false; }
    void updateUIForAccountStatus() override;
};
