#include "shared/ui/KLMessageBoxAlertPresenter.h"

#include "shared/ui/NSAlertExtension.h"

#include <QMessageBox>

KLMessageBoxAlertPresenter::KLMessageBoxAlertPresenter(std::function<QWidget *()> mainWindow)
    : mMainWindow(std::move(mainWindow))
{
}

void KLMessageBoxAlertPresenter::presentAlert(const KLAlertRequest &alert)
{
    QWidget *window = alert.asSheetOnMainWindow && mMainWindow ? mMainWindow() : nullptr;
    std::unique_ptr<QMessageBox> box = messageBoxForAlert(alert);
    if (!window) {
        NSAlertExtension::runModal(*box);
        return;
    }
    NSAlertExtension::klBeginSheetModalForWindow(std::move(box), window, {});
}

std::unique_ptr<QMessageBox> KLMessageBoxAlertPresenter::messageBoxForAlert(const KLAlertRequest &alert,
                                                                            QWidget *parent)
{
    std::unique_ptr<QMessageBox> box = NSAlertExtension::klAlertWithMessageText(
        alert.messageText, alert.defaultButton, alert.alternateButton, alert.otherButton, alert.informativeText);
    if (parent)
        box->setParent(parent, box->windowFlags());
    return box;
}
