#pragma once

#include <QPointer>
#include <functional>

class QDialog;
class QWidget;

// Sheets: dialogs modal for one window only, shown over it, that report how
// they ended to a completion instead of blocking their caller.
class KLSheet
{
public:
    KLSheet() = delete;

    // Shows the dialog as a sheet of the window (window-modal) and returns at
    // once. When the dialog ends, kWindowDidEndSheetNotification is posted with
    // the window as sender, then the completion runs with the dialog's result
    // code. Without a window the dialog is shown modal for the whole program.
    static void beginSheet(QDialog &sheet, QWidget *window, std::function<void(int returnCode)> completion = {});
    // The sheet shown over the window; null when there is none.
    static QDialog *attachedSheet(const QWidget *window);
    // Ends the window's sheet with the code; nothing when it has none.
    static void endSheet(const QWidget *window, int returnCode);
};
