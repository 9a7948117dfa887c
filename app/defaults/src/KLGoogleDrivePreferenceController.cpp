/*
 * Signing in here goes straight to continueAuthentication(), and the rest adapts what
 * KLEvernotePreferenceController provides.
 */
#include "app/defaults/KLGoogleDrivePreferenceController.h"

#include "KLPreferenceNameField.h"
#include "shared/ui/KLButtonTitle.h"

#include "shared/sitecontract/KLSiteConstants.h"

#include <QApplication>
#include <QPushButton>

void KLGoogleDrivePreferenceController::signIn()
{
    continueAuthentication();
}

QLineEdit *KLGoogleDrivePreferenceController::makeAccountNameField() const
{
    // The default name is given as a placeholder, so the field itself stays empty until the user
    // types.
    auto *field = new KLPreferenceNameField(QStringLiteral("AccountName"));
    field->setPlaceholder(localizedDefaultName());
    return field;
}

// The title in the system's colour for a button's text.
void KLGoogleDrivePreferenceController::updateUIForAccountStatus()
{
    // The inherited update runs first; the title is then rebuilt from the text the button has
    // afterwards.
    KLEvernotePreferenceController::updateUIForAccountStatus();
    QPushButton *button = authorizeButton();
    KLButtonTitle::setButtonTitleFor(*button, button->text(), QApplication::palette().color(QPalette::ButtonText));
}
