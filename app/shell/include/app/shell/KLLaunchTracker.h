#pragma once

#include "shared/appservices/KLLaunchTriggerInterface.h"

#include <QDateTime>

// A launch step that records when this version was first launched
// ("FirstLaunchedOn"): on a fresh installation or an update, not on another
// start of the same version.
class KLLaunchTracker : public KLLaunchTriggerInterface
{
public:
    void didTriggerAppLaunchWithInfo(const QVariantMap &info, Completion completion) override;
    bool shouldDisableToolbar() const override { return true; }

    // The step itself, for a launch of the type (KLLaunchType) at now.
    static void recordLaunch(quint64 launchType, const QDateTime &now);
};
