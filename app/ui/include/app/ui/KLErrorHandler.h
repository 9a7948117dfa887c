#pragma once

#include <QString>

class QWidget;

// The program's error presenter: an alert with a title, a subtitle and up to
// three buttons, modal or as a sheet on a window.
class KLErrorHandler
{
public:
    KLErrorHandler() = delete;

    // Runs the alert modally; the answer is not reported.
    static void indicateErrorConditionWithTitle(const QString &title, const QString &subTitle, const QString &defaultButton,
                                                const QString &alternateButton, const QString &otherButton);
    // Shows the alert as a sheet on the window and returns once the user has
    // answered: 1000 for the default button, 1001 the alternate, 1002 the
    // other. Events go on being handled meanwhile.
    static qint64 indicateErrorConditionWithTitle(const QString &title, const QString &subTitle,
                                                  const QString &defaultButton, const QString &alternateButton,
                                                  const QString &otherButton, QWidget *window);
};
