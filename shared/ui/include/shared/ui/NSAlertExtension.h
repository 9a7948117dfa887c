#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QMessageBox;
class QWidget;

// The program's alert panels: message boxes with a message, an informative
// text and up to three buttons, always in the light palette whatever the
// desktop's look. Both texts are shown as they stand: never read as a
// format, nor as markup. The buttons answer the response codes 1000, 1001
// and 1002 in the order default, alternate, other.
class NSAlertExtension
{
public:
    NSAlertExtension() = delete;

    static constexpr qint64 kAlertFirstButtonReturn = 1000;
    static constexpr qint64 kAlertSecondButtonReturn = 1001;
    static constexpr qint64 kAlertThirdButtonReturn = 1002;

    // A new alert, not yet shown; an empty title adds no button, and the
    // first button added is the default one.
    static std::unique_ptr<QMessageBox> klAlertWithMessageText(const QString &message, const QString &defaultButton,
                                                               const QString &alternateButton,
                                                               const QString &otherButton,
                                                               const QString &informativeText);
    // A new alert with one button per title, in order (the first is the
    // default one), answering 1000 + its index.
    static std::unique_ptr<QMessageBox> alertWithButtons(const QString &message, const QString &informativeText,
                                                         const QStringList &buttonTitles);
    // Shows the alert as a sheet on the window and returns at once; the alert
    // is deleted after the handler has run with the response code.
    static void klBeginSheetModalForWindow(std::unique_ptr<QMessageBox> alert, QWidget *window,
                                           std::function<void(qint64 response)> handler);
    // Shows the alert modal for the whole program and returns at once, with
    // no event loop of its own; the alert is deleted after the handler has
    // run with the response code.
    static void beginModal(std::unique_ptr<QMessageBox> alert, std::function<void(qint64 response)> handler);
    // Runs the alert modal for the whole program; the response code.
    static qint64 runModal(QMessageBox &alert);
    // The response code of the button that ended the alert; 0 when none did.
    static qint64 response(const QMessageBox &alert);
};
