#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QAbstractButton;

// The button-title helpers of the preference utility (KLPreferenceUtility),
// kept with the interface code so that the settings layer links no widgets.
class KLButtonTitle
{
public:
    KLButtonTitle() = delete;

    // Titles the button (buttons centre their titles) in the colour; the title
    // takes the application's default font, not the button's own.
    static void setButtonTitleFor(QAbstractButton &button, const QString &string, const QColor &color);
    // The same in the given font.
    static void setButtonTitleFor(
        QAbstractButton &button, const QString &string, const QFont &font, const QColor &color);
};
