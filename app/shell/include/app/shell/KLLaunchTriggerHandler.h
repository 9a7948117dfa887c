#pragma once

#include "shared/appservices/KLLaunchTriggerInterface.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariantMap>
#include <atomic>
#include <functional>
#include <memory>

namespace platform {
class Bundle;
}

// Runs the launch triggers at the end of the launch: the groups of class names
// of the bundle's list "KLLaunchTriggerClients_Web.plist" side by side, the
// members of each group one after the other, and reports once, on the main
// thread, when every trigger has completed. Triggers are made by name through
// the class registry of KLLaunchTriggerInterface; a name registered only with
// the program's module prefix ("Pixmosa.<name>") is found through it.
//
// A name that matches no class is logged and counted as completed, and an
// empty list completes at once, so that the launch always ends. A trigger's
// completion counts once however often it is called, from any thread.
//
// Keeps itself alive until it has reported; made on and used from the main
// thread.
class KLLaunchTriggerHandler : public std::enable_shared_from_this<KLLaunchTriggerHandler>
{
public:
    using Completion = std::function<void()>;
    using Groups = QList<QStringList>;

    static std::shared_ptr<KLLaunchTriggerHandler> make() { return std::shared_ptr<KLLaunchTriggerHandler>(new KLLaunchTriggerHandler); }

    // The groups of the bundle's list; none when it is missing or malformed (logged).
    static Groups clientGroups(const platform::Bundle &bundle);

    // Runs the triggers of the main bundle's list.
    void didLaunchAppWithInfo(const QVariantMap &info, Completion completion);
    // Runs the given groups.
    void runGroups(const Groups &groups, const QVariantMap &info, Completion completion);

    qint64 totalRequests() const { return mTotalRequests; }
    qint64 completionCount() const { return mCompletionCount; }

private:
    KLLaunchTriggerHandler() = default;

    // Starts member index of group, or ends the group past its last member.
    void handleLaunch(qsizetype group, qsizetype index);
    void clientDidComplete(qsizetype group, qsizetype index);
    std::unique_ptr<KLLaunchTriggerInterface> makeClient(const QString &name) const;

    Groups mGroups;
    QVariantMap mInfo;
    Completion mCompletionHandler;
    qint64 mTotalRequests = 0;
    std::atomic<qint64> mCompletionCount = 0;
    bool mReported = false;
    // The running client of each group, held until it reports.
    QHash<qsizetype, std::shared_ptr<KLLaunchTriggerInterface>> mRunning;
};
