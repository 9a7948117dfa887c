#pragma once

#include "shared/appservices/KLAppInstance.h"
#include "shared/appservices/KLModalSessionBracket.h"

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QWidget>

// The application object of both programs. While a modal window of this
// program is up, both programs' menus and toolbars are off
// (KLModalSessionBracket); switching the interface off keeps the main
// window's focus widget and gives it back when the interface comes on again.
class KLApplication : public QApplication, public KLAppInstance
{
public:
    KLApplication(int &argc, char **argv);
    ~KLApplication() override;

    static KLApplication *sharedApplication();

    bool enabled() const { return mEnabled; }
    void setEnabled(bool enabled) override;
    // Nothing here; the main application switches its main window's toolbar.
    void setEnabledToolbar(bool enabled) override;
    void activateIgnoringOtherApps() override;

    // The main window; none in this class.
    virtual QWidget *mainWindow() const { return nullptr; }
    QWidget *cachedFirstResponder() const { return mCachedFirstResponder; }

    bool notify(QObject *receiver, QEvent *event) override;

private:
    // Follows the modal windows shown and hidden, and brackets their session.
    void noteModalWindow(QWidget *window, bool shown);

    bool mEnabled = true;
    QPointer<QWidget> mCachedFirstResponder;
    QList<QPointer<QWidget>> mModalWindows;
    bool mInModalSession = false;
    KLModalSessionBracket mModalBracket;
};
