#include "shared/ui/KLMessageBoxAlertPresenter.h"

#include <QMessageBox>
#include <QPushButton>

KLMessageBoxAlertPresenter::KLMessageBoxAlertPresenter(std::function<QWidget *()> mainWindow)
    : mMainWindow(std::move(mainWindow))
{
}

void KLMessageBoxAlertPresenter::presentAlert(const KLAlert &alert)
{
    QWidget *window = alert.asSheetOnMainWindow && mMainWindow ? mMainWindow() : nullptr;
    std::unique_ptr<QMessageBox> box = messageBoxForAlert(alert, window);
    if (!window) {
        box->exec();
        return;
    }
    box->setAttribute(Qt::WA_DeleteOnClose);
    box.release()->open(); // window-modal, since the box has a parent window
}

std::unique_ptr<QMessageBox> KLMessageBoxAlertPresenter::messageBoxForAlert(const KLAlert &alert, QWidget *parent)
{
    auto box = std::make_unique<QMessageBox>(parent);
    box->setText(alert.messageText);
    box->setInformativeText(alert.informativeText);
    const std::pair<const QString &, QMessageBox::ButtonRole> buttons[] = {
        { alert.defaultButton, QMessageBox::AcceptRole },
        { alert.alternateButton, QMessageBox::RejectRole },
        { alert.otherButton, QMessageBox::ActionRole },
    };
    for (const auto &[title, role] : buttons) {
        if (title.isEmpty())
            continue;
        QPushButton *button = box->addButton(title, role);
        if (!box->defaultButton())
            box->setDefaultButton(button);
    }
    return box;
}
