#pragma once

#include <QString>

class QCheckBox;
class QIcon;
class QLabel;
class QLineEdit;
class QProgressBar;
class QRadioButton;
class QWidget;

// The controls of the preferences panes in the window's look: texts in the
// preference text colour, check boxes and radio buttons with 13-point titles,
// grey fields.
QLabel *preferenceLabel(const QString &text, int pointSize = 13);
QCheckBox *preferenceCheckBox(const QString &title);
QRadioButton *preferenceRadioButton(const QString &title);
// A grey field (97/255) with corners of radius 5, its text 3 points in and 2
// down; square corners for the field named "timerTextFieldIdentifier".
QLineEdit *preferenceTextField(const QString &identifier = {});
// Gives the field that look and the name.
void applyPreferenceFieldLook(QLineEdit &field, const QString &identifier);
// The small busy bar beside a sign-in button, hidden until shown.
QProgressBar *preferenceBusyIndicator();
// A section title above a group of controls.
QLabel *preferenceSectionTitle(const QString &text);
// The bundle's picture of the name, sharp on displays of up to twice the density.
QIcon preferenceIcon(const QString &name);
