/*
 * Turns an alert request into a message box and shows it, on the main window if the request asks
 * for that and a window is available. presentAlert drops the answer, while askAlert waits for it
 * and returns the button's place: 0 for default, 1 for alternate, 2 for other, or -1 if the
 * response matches none of them.
 */
#include "shared/ui/KLMessageBoxAlertPresenter.h"

#include "shared/ui/NSAlertExtension.h"

#include <QLoggingCategory>
#include <QMessageBox>

namespace {

Q_LOGGING_CATEGORY(lcPresenter, "pixmosa.shared.ui.alerts")

} // namespace

KLMessageBoxAlertPresenter::KLMessageBoxAlertPresenter(std::function<QWidget *()> mainWindow)
    : mMainWindow(std::move(mainWindow))
{
}

void KLMessageBoxAlertPresenter::presentAlert(const KLAlertRequest &alert)
{
    QWidget *window = alert.asSheetOnMainWindow && mMainWindow ? mMainWindow() : nullptr;
    std::unique_ptr<QMessageBox> box = messageBoxForAlert(alert);
    qCInfo(lcPresenter).noquote() << "an alert shows:" << alert.messageText;
    if (!window) {
        NSAlertExtension::runModal(*box);
        qCInfo(lcPresenter).noquote() << "the alert was answered:" << alert.messageText;
        return;
    }
    // The sheet takes over ownership of the box, and the empty handler means that nobody is told
    // the answer.
    NSAlertExtension::klBeginSheetModalForWindow(std::move(box), window, {});
}

int KLMessageBoxAlertPresenter::askAlert(const KLAlertRequest &alert)
{
    QWidget *window = alert.asSheetOnMainWindow && mMainWindow ? mMainWindow() : nullptr;
    std::unique_ptr<QMessageBox> box = messageBoxForAlert(alert, window);
    // Window modality blocks only the parent window and its ancestors, not the whole application.
    if (window)
        box->setWindowModality(Qt::WindowModal);
    // The box numbers only the buttons it has; the answer names the place.
    QList<int> places;
    for (const auto &[place, title] : { std::pair { 0, alert.defaultButton }, std::pair { 1, alert.alternateButton },
                                        std::pair { 2, alert.otherButton } })
        if (!title.isEmpty())
            places.append(place);
    qCInfo(lcPresenter).noquote() << "an alert asks:" << alert.messageText;
    // With a default and an other button but no alternate, places holds 0 and 2. A response one
    // above the first button's gives index 1, which stands for place 2.
    const qint64 index = NSAlertExtension::runModal(*box) - NSAlertExtension::kAlertFirstButtonReturn;
    qCInfo(lcPresenter).noquote() << "the alert was answered:" << alert.messageText;
    return index >= 0 && index < places.size() ? places.at(index) : -1;
}

std::unique_ptr<QMessageBox> KLMessageBoxAlertPresenter::messageBoxForAlert(const KLAlertRequest &alert,
                                                                            QWidget *parent)
{
    std::unique_ptr<QMessageBox> box = NSAlertExtension::klAlertWithMessageText(
        alert.messageText, alert.defaultButton, alert.alternateButton, alert.otherButton, alert.informativeText);
    // Passing the flags on keeps the box a window of its own; setParent without them would embed
    // it in the parent as a child widget.
    if (parent)
        box->setParent(parent, box->windowFlags());
    return box;
}
