#pragma once

#include "shared/appservices/KLAlertPresenter.h"

#include <functional>
#include <memory>

class QMessageBox;
class QWidget;

// Shows the alerts of the model code as message boxes: modal for the whole
// program, or, for an alert that asks for a sheet, modal for the main window
// only, returning at once. The buttons keep the alert's order and the first is
// the default. Each program installs one at start (KLAlertPresenter::setSharedPresenter).
class KLMessageBoxAlertPresenter : public KLAlertPresenter
{
public:
    // mainWindow answers the window that sheets belong to; without one, or when
    // it answers none, a sheet is shown modal like any other alert.
    explicit KLMessageBoxAlertPresenter(std::function<QWidget *()> mainWindow = {});

    void presentAlert(const KLAlertRequest &alert) override;
    // Modal for the whole program, also for an alert that asks for a sheet.
    int askAlert(const KLAlertRequest &alert) override;

    // The message box that shows the alert, not yet shown.
    static std::unique_ptr<QMessageBox> messageBoxForAlert(const KLAlertRequest &alert, QWidget *parent = nullptr);

private:
    std::function<QWidget *()> mMainWindow;
};
