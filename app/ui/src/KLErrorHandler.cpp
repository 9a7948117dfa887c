#include "app/ui/KLErrorHandler.h"

#include "shared/ui/NSAlertExtension.h"

#include <QEventLoop>
#include <QMessageBox>

void KLErrorHandler::indicateErrorConditionWithTitle(const QString &title, const QString &subTitle,
                                                     const QString &defaultButton, const QString &alternateButton,
                                                     const QString &otherButton)
{
    std::unique_ptr<QMessageBox> alert
        = NSAlertExtension::klAlertWithMessageText(title, defaultButton, alternateButton, otherButton, subTitle);
    NSAlertExtension::runModal(*alert);
}

qint64 KLErrorHandler::indicateErrorConditionWithTitle(const QString &title, const QString &subTitle,
                                                       const QString &defaultButton, const QString &alternateButton,
                                                       const QString &otherButton, QWidget *window)
{
    std::unique_ptr<QMessageBox> alert
        = NSAlertExtension::klAlertWithMessageText(title, defaultButton, alternateButton, otherButton, subTitle);
    // Each request waits for its own answer, however the sheets are answered.
    QEventLoop answered;
    qint64 code = 0;
    NSAlertExtension::klBeginSheetModalForWindow(std::move(alert), window, [&](qint64 response) {
        code = response;
        answered.exit();
    });
    answered.exec(QEventLoop::DialogExec);
    return code;
}
