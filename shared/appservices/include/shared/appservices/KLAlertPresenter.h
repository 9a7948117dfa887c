#pragma once

#include <QString>
#include <memory>

// An alert as the model code asks for one: a message, an informative text and
// up to three buttons (an empty title leaves that button out), modal, or as a
// sheet on the main window.
struct KLAlertRequest
{
    QString messageText;
    QString informativeText;
    QString defaultButton;
    QString alternateButton;
    QString otherButton;
    bool asSheetOnMainWindow = false;

    bool operator==(const KLAlertRequest &) const = default;
};

// Shows alerts for code that links no widgets (the settings layer, the
// services). Each program installs its presenter at start (shared/ui's
// KLMessageBoxAlertPresenter), tests a recorder; until one is installed, an
// alert is only logged.
class KLAlertPresenter
{
public:
    virtual ~KLAlertPresenter() = default;

    // Shows the alert and returns once the user has answered it (a sheet
    // returns at once).
    virtual void presentAlert(const KLAlertRequest &alert) = 0;
    // Shows the alert modally (a sheet too) and returns the button the user
    // chose: 0 the default, 1 the alternate, 2 the other, -1 none (the alert
    // was closed). A presenter that
    // asks nobody shows it and answers the default.
    virtual int askAlert(const KLAlertRequest &alert);

    static void setSharedPresenter(std::shared_ptr<KLAlertPresenter> presenter);
    static std::shared_ptr<KLAlertPresenter> sharedPresenter();
    // Through the shared presenter, or logged when there is none. While a
    // call of the other program is served (it waits for the answer), the
    // alert is posted instead and follows the answer.
    static void show(const KLAlertRequest &alert);
    // Through the shared presenter; the default (0) when there is none.
    static int ask(const KLAlertRequest &alert);
    // Returns at once and shows the alert later through the program's alert
    // queue (KLAlertQueue::sharedAlertQueue()), on the main thread, once the
    // program is idle; an alert with the same texts that is waiting or shown
    // is not shown again. For code that must not wait for the user: a
    // handler of a call over the link answers first and alerts after.
    static void post(const KLAlertRequest &alert);
};
