#pragma once

#include "app/shell/KLShellApplication.h"

#include "shared/appservices/KLAlertPresenter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QList>
#include <functional>
#include <memory>

// Records the alerts instead of showing them, for as long as it is installed.
class AlertRecorder : public KLAlertPresenter
{
public:
    static std::shared_ptr<AlertRecorder> install()
    {
        auto recorder = std::make_shared<AlertRecorder>();
        KLAlertPresenter::setSharedPresenter(recorder);
        return recorder;
    }
    void presentAlert(const KLAlert &alert) override { alerts.append(alert); }

    QList<KLAlert> alerts;
};

// The application object as the controller sees it.
class FakeShellApplication : public KLShellApplication
{
public:
    bool menuEnabled() const override { return mMenuEnabled; }
    void setMenuEnabled(bool enabled) override { mMenuEnabled = enabled; }
    void setEnabledToolbar(bool enabled) override { toolbarRequests.append(enabled); }
    bool isRestart() const override { return restart; }
    bool isExternalQuit() const override { return externalQuit; }
    void terminate() override { ++terminateRequests; }
    void fillAppMenu(QMenuBar *) override {}

    bool restart = false;
    bool externalQuit = false;
    int terminateRequests = 0;
    QList<bool> toolbarRequests;

private:
    bool mMenuEnabled = true;
};

// Runs the main event loop until done() holds or the time is up; answers done().
inline bool waitUntil(const std::function<bool()> &done, int timeoutMs = 10000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}
