#pragma once

#include "app/export/KLPublishController.h"

class QWidget;

// Asks for the password of the account in a window over parent, offering to
// keep it (for the session only when the secret store has no keyring); the
// answer comes once the user chose, none when they cancelled.
void askAccountPassword(const KLAccount &account, QWidget *parent, KLPublishController::PasswordAnswerHandler answer);
