#pragma once

#include "shared/appservices/KLAlertPresenter.h"

// An alert of the preferences window with an OK button, or with the two
// buttons given (the first goes on).
KLAlertRequest preferenceAlert(const QString &message, const QString &informativeText);
KLAlertRequest preferenceQuestion(const QString &message, const QString &informativeText, const QString &proceedButton,
                                  const QString &cancelButton);

// Shows the question modally; true when the first button (the one that goes
// on) was chosen. With returnCancels, Return chooses the second button.
bool askPreferenceQuestion(const KLAlertRequest &request, bool returnCancels = false);
