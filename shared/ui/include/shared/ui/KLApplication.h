#pragma once

#include "shared/appservices/KLAppInstance.h"
#include "shared/appservices/KLModalSessionBracket.h"
#include "shared/ui/KLModalSessionTracker.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <memory>

// The application object of both programs. While a modal window of this
// program is up, both programs' menus and toolbars are off
// (KLModalSessionTracker, KLModalSessionBracket); switching the interface off keeps the main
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

private:
    bool mEnabled = true;
    QPointer<QWidget> mCachedFirstResponder;
    KLModalSessionBracket mModalBracket;
    std::unique_ptr<KLModalSessionTracker> mModalTracker;
};
