#pragma once

#include <QPalette>
#include <QString>
#include <memory>

class KLAlertPresenter;
class KLPlainTextAlerts;

namespace platform {
class TerminationSignals;
}

// What every program of the suite sets up after its application object and
// keeps until it ends: its names from its bundle (the application name and
// version, and the desktop entry it is known by, its bundle identifier); the
// alert presenter of its model code (KLMessageBoxAlertPresenter); alerts that
// show their texts as plain text (KLPlainTextAlerts); quitting the
// ordinary way when a signal asks it to end; the program's look: the
// programs' style (platform::ProgramStyle) and the dark palette (platform::SystemColors::darkPalette()) for every
// window, dialog, menu and field, whatever the desktop's theme. Closing the
// last window does not end a program: programs end when asked to.
//
// Made once per process, by the program's process class; it puts back no
// presenter of its own when it goes, and the style and palette it found.
class KLProgramSetup
{
public:
    KLProgramSetup();
    ~KLProgramSetup();

    KLProgramSetup(const KLProgramSetup &) = delete;
    KLProgramSetup &operator=(const KLProgramSetup &) = delete;

    // Why the program cannot run (its bundle is missing or has no Info.plist);
    // empty when it can. Logged when it is set.
    const QString &problem() const { return mProblem; }

private:
    void useProgramAppearance();

    QString mProblem;
    QString mEarlierStyle;
    QPalette mEarlierPalette;
    std::shared_ptr<KLAlertPresenter> mPresenter;
    std::unique_ptr<KLPlainTextAlerts> mPlainTextAlerts;
    std::unique_ptr<platform::TerminationSignals> mSignals;
};
