#include "shared/ui/KLApplication.h"

#include <QWidget>

KLApplication::KLApplication(int &argc, char **argv)
    : QApplication(argc, argv), mModalBracket(*this)
{
    setEnabled(true);
    mModalTracker = std::make_unique<KLModalSessionTracker>(mModalBracket, this);
}

KLApplication::~KLApplication() = default;

KLApplication *KLApplication::sharedApplication()
{
    return dynamic_cast<KLApplication *>(QCoreApplication::instance());
}

void KLApplication::setEnabled(bool enabled)
{
    mEnabled = enabled;
    QWidget *window = mainWindow();
    if (!window)
        return;
    if (!enabled) {
        mCachedFirstResponder = window->focusWidget();
        if (mCachedFirstResponder)
            mCachedFirstResponder->clearFocus();
        return;
    }
    if (mCachedFirstResponder)
        mCachedFirstResponder->setFocus(Qt::OtherFocusReason);
}

void KLApplication::setEnabledToolbar(bool)
{
}

void KLApplication::activateIgnoringOtherApps()
{
    QWidget *window = activeModalWidget();
    if (!window)
        window = mainWindow();
    if (!window)
        return;
    window->raise();
    window->activateWindow();
}
