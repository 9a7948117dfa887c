/*
 * Runs the launch triggers named in a property list and reports once when all are done. Groups run
 * side by side, while the members of a group run one after another: handleLaunch() starts a
 * member, its completion leads to clientDidComplete(), and that starts the next. Counters shared
 * by all groups tell when the last member has finished. The handler must be owned by a shared_ptr,
 * because pending completions keep it alive.
 */
#include "app/shell/KLLaunchTriggerHandler.h"

#include "KLShellLogging.h"

#include "shared/values/KLValue.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/ClassRegistry.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/PropertyList.h"

namespace {
const QString kModulePrefix = QStringLiteral("Pixmosa.");
} // namespace

// An absent or unreadable list gives no groups, and the launch then completes without triggers.
// Entries that are not strings are dropped here, so they are never counted as requests.
KLLaunchTriggerHandler::Groups KLLaunchTriggerHandler::clientGroups(const platform::Bundle &bundle)
{
    const QString name = KLValue::launchTriggerHandlerPlistName();
    const QString path = bundle.pathForResource(name, QStringLiteral("plist"));
    if (path.isEmpty()) {
        qCWarning(lcShell).noquote() << "the bundle has no launch-trigger list" << name;
        return {};
    }
    const platform::Result<QVariant> list = platform::PropertyList::readFile(path);
    if (!list || list->typeId() != QMetaType::QVariantList) {
        qCWarning(lcShell).noquote() << "the launch-trigger list is not a list of groups:" << path
                                     << list.error().localizedDescription();
        return {};
    }
    Groups groups;
    for (const QVariant &group : list->toList()) {
        QStringList names;
        for (const QVariant &entry : group.toList()) {
            if (entry.typeId() == QMetaType::QString)
                names << entry.toString();
            else
                qCWarning(lcShell).noquote() << "a launch-trigger entry is not a class name:" << entry;
        }
        groups << names;
    }
    return groups;
}

void KLLaunchTriggerHandler::didLaunchAppWithInfo(const QVariantMap &info, Completion completion)
{
    runGroups(clientGroups(platform::Bundle::mainBundle()), info, std::move(completion));
}

// Start a new run only after the last one has reported, since pending completions use positions in
// mGroups.
void KLLaunchTriggerHandler::runGroups(const Groups &groups, const QVariantMap &info, Completion completion)
{
    PLATFORM_ASSERT_MAIN_THREAD();
    mGroups = groups;
    mInfo = info;
    mCompletionHandler = std::move(completion);
    mTotalRequests = 0;
    // The total must be complete before the first trigger starts, because a trigger may finish at
    // once. For groups {A, B} and {C} it is 3, so C finishing first does not end the launch.
    for (const QStringList &group : mGroups)
        mTotalRequests += group.size();
    mCompletionCount = 0;
    mReported = false;
    if (mTotalRequests == 0) {
        // No trigger to wait for: the launch completes now.
        mReported = true;
        if (mCompletionHandler)
            mCompletionHandler();
        return;
    }
    for (qsizetype group = 0; group < mGroups.size(); ++group)
        handleLaunch(group, 0);
}

void KLLaunchTriggerHandler::handleLaunch(qsizetype group, qsizetype index)
{
    const QStringList &members = mGroups.at(group);
    if (index >= members.size()) {
        // Two groups can both reach their end with the full count, when one's last member is
        // counted before the other's next step has run. The flag lets only the first report.
        if (!mReported && mCompletionCount == mTotalRequests) {
            mReported = true;
            if (mCompletionHandler)
                mCompletionHandler();
        }
        return;
    }
    std::shared_ptr<KLLaunchTriggerInterface> client = makeClient(members.at(index));
    if (!client) {
        // A name that cannot be created counts as done; otherwise the total would never be
        // reached.
        ++mCompletionCount;
        handleLaunch(group, index + 1);
        return;
    }
    // Holds the trigger until its completion has been handled, as its work may go on after the
    // call below returns.
    mRunning.insert(group, client);
    auto reported = std::make_shared<std::atomic<bool>>(false);
    std::weak_ptr<KLLaunchTriggerHandler> weakSelf = weak_from_this();
    auto self = shared_from_this();
    client->didTriggerAppLaunchWithInfo(mInfo, [self, reported, group, index] {
        // A repeated completion would count twice and start the next member twice, so only the
        // first is taken.
        if (reported->exchange(true)) {
            qCWarning(lcShell).noquote() << "a launch trigger completed more than once:"
                                         << self->mGroups.at(group).at(index);
            return;
        }
        ++self->mCompletionCount;
        // The step is queued instead of taken here, so a trigger is not released while it is still
        // inside its own completion call.
        platform::dispatchMain([self, group, index] { self->clientDidComplete(group, index); });
    });
}

void KLLaunchTriggerHandler::clientDidComplete(qsizetype group, qsizetype index)
{
    mRunning.remove(group);
    handleLaunch(group, index + 1);
}

std::unique_ptr<KLLaunchTriggerInterface> KLLaunchTriggerHandler::makeClient(const QString &name) const
{
    const auto &registry = platform::ClassRegistry<KLLaunchTriggerInterface>::shared();
    // The bare name is preferred; if it is not registered, the name with the module prefix is
    // tried.
    const QString registered = registry.isRegistered(name) ? name : kModulePrefix + name;
    platform::Result<std::unique_ptr<KLLaunchTriggerInterface>> client = registry.create(registered);
    if (!client) {
        qCWarning(lcShell).noquote() << "no launch trigger is named" << name << "- counted as completed";
        return nullptr;
    }
    return std::move(client).value();
}
