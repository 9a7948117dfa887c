#include "shared/ui/NSAlertExtension.h"

#include "shared/ui/KLPlainTextAlerts.h"
#include "shared/ui/KLSheet.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QWindow>

namespace {

// The buttons in the order they were added, as the response codes count them.
const char *const kButtonsProperty = "KLAlertButtons";

// A modal alert without a window of its own belongs to the window that raised
// it, the active one: it shows over that window, and that window comes back
// to the front when the alert closes.
void belongToActiveWindow(QMessageBox &alert)
{
    QWidget *active = QApplication::activeWindow();
    if (alert.parentWidget() || !active || active == &alert || !active->windowHandle())
        return;
    // Only the window system's tie, never ownership: the alert is its
    // caller's, and a window that goes while it is up must not take it along.
    alert.winId();
    if (QWindow *own = alert.windowHandle())
        own->setTransientParent(active->windowHandle());
}

} // namespace

namespace {

// A new alert with the buttons in order, each with its role; the first is the
// default one.
std::unique_ptr<QMessageBox> makeAlert(const QString &message, const QString &informativeText,
                                       const QList<std::pair<QString, QMessageBox::ButtonRole>> &buttons)
{
    auto alert = std::make_unique<QMessageBox>();
    alert->setText(message);
    alert->setInformativeText(informativeText);
    KLPlainTextAlerts::apply(*alert);
    QList<QObject *> added;
    for (const auto &[title, role] : buttons) {
        QPushButton *button = alert->addButton(title, role);
        added.append(button);
        if (!alert->defaultButton())
            alert->setDefaultButton(button);
    }
    alert->setProperty(kButtonsProperty, QVariant::fromValue(added));
    return alert;
}

} // namespace

std::unique_ptr<QMessageBox> NSAlertExtension::klAlertWithMessageText(const QString &message,
                                                                      const QString &defaultButton,
                                                                      const QString &alternateButton,
                                                                      const QString &otherButton,
                                                                      const QString &informativeText)
{
    // Each place keeps its role: accepting, cancelling, another action.
    QList<std::pair<QString, QMessageBox::ButtonRole>> buttons;
    const std::pair<const QString &, QMessageBox::ButtonRole> places[] = {
        { defaultButton, QMessageBox::AcceptRole },
        { alternateButton, QMessageBox::RejectRole },
        { otherButton, QMessageBox::ActionRole },
    };
    for (const auto &[title, role] : places)
        if (!title.isEmpty())
            buttons.append({ title, role });
    return makeAlert(message, informativeText, buttons);
}

std::unique_ptr<QMessageBox> NSAlertExtension::alertWithButtons(const QString &message,
                                                                const QString &informativeText,
                                                                const QStringList &buttonTitles)
{
    QList<std::pair<QString, QMessageBox::ButtonRole>> buttons;
    for (const QString &title : buttonTitles) {
        // The first accepts, the second cancels; further ones are actions.
        const QMessageBox::ButtonRole role = buttons.isEmpty() ? QMessageBox::AcceptRole
            : buttons.size() == 1                              ? QMessageBox::RejectRole
                                                               : QMessageBox::ActionRole;
        buttons.append({ title, role });
    }
    return makeAlert(message, informativeText, buttons);
}

qint64 NSAlertExtension::response(const QMessageBox &alert)
{
    const QList<QObject *> buttons = alert.property(kButtonsProperty).value<QList<QObject *>>();
    const qsizetype index = buttons.indexOf(alert.clickedButton());
    return index < 0 ? 0 : kAlertFirstButtonReturn + index;
}

qint64 NSAlertExtension::runModal(QMessageBox &alert)
{
    belongToActiveWindow(alert);
    alert.exec();
    return response(alert);
}

void NSAlertExtension::klBeginSheetModalForWindow(std::unique_ptr<QMessageBox> alert, QWidget *window,
                                                  std::function<void(qint64)> handler)
{
    QMessageBox *sheet = alert.release();
    KLSheet::beginSheet(*sheet, window, [sheet, handler = std::move(handler)](int) {
        const qint64 code = response(*sheet);
        sheet->deleteLater();
        if (handler)
            handler(code);
    });
}

void NSAlertExtension::beginModal(std::unique_ptr<QMessageBox> alert, std::function<void(qint64)> handler)
{
    QMessageBox *box = alert.release();
    belongToActiveWindow(*box);
    box->setWindowModality(Qt::ApplicationModal);
    QObject::connect(box, &QMessageBox::finished, box, [box, handler = std::move(handler)](int) {
        const qint64 code = response(*box);
        box->deleteLater();
        if (handler)
            handler(code);
    });
    box->show();
}
