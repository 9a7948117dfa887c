#pragma once

#include <QString>

class QWidget;

// The program's error presenter: an alert with a title, a subtitle and up to
// three buttons, modal or as a sheet on a window.
class KLErrorHandler
{
public:
    static KLErrorHandler &sharedErrorHandler();

    KLErrorHandler(const KLErrorHandler &) = delete;
    KLErrorHandler &operator=(const KLErrorHandler &) = delete;

    // Runs the alert modally; the answer is not reported.
    void indicateErrorConditionWithTitle(const QString &title, const QString &subTitle, const QString &defaultButton,
                                         const QString &alternateButton, const QString &otherButton);
    // Shows the alert as a sheet on the window and returns once the user has
    // answered: 1000 for the default button, 1001 the alternate, 1002 the
    // other. Events go on being handled meanwhile.
    qint64 indicateErrorConditionWithTitle(const QString &title, const QString &subTitle,
                                           const QString &defaultButton, const QString &alternateButton,
                                           const QString &otherButton, QWidget *window);

private:
    KLErrorHandler() = default;

    qint64 mReturnCode = 0;
};
