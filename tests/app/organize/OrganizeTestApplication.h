#pragma once

#include "shared/ui/KLApplication.h"

#include <QMessageBox>
#include <QPointer>

// The application object of the tests, whose main window a test sets.
class OrganizeTestApplication : public KLApplication
{
public:
    using KLApplication::KLApplication;
    QWidget *mainWindow() const override { return mWindow; }
    void setMainWindow(QWidget *window) { mWindow = window; }

private:
    QPointer<QWidget> mWindow;
};

// A shown, active main window for the sheets, the application's while it lives.
class SheetWindow
{
public:
    SheetWindow();
    ~SheetWindow();
    QWidget *window() const { return mWindow.get(); }
    // The message box shown as a sheet on it; null when there is none.
    QMessageBox *sheet() const;
    // Ends the sheet with its button of that response (1000, 1001 …).
    void press(qint64 response) const;

private:
    std::unique_ptr<QWidget> mWindow;
};
