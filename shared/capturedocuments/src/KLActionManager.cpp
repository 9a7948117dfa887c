/*
 * Loads the tool table from the main bundle and runs its actions by identifier. The constructor
 * reads the table once, has the class registry make an object for each entry's class name and
 * files it under the entry's identifier. Running an action first makes it the current one and,
 * when event handlers are installed, their top handler. Updating an action only hands it
 * information and leaves the current one alone.
 */
#include "shared/capturedocuments/KLActionManager.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/ClassRegistry.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/PropertyList.h"

#include <QLoggingCategory>

#include <atomic>

namespace {

Q_LOGGING_CATEGORY(lcActions, "pixmosa.shared.capturedocuments")

std::atomic<KLActionManager::EventHandlers *> sEventHandlers { nullptr };

// The identifiers whose objects are made without the engine.
bool usesPlainInitialiser(qint64 actionId)
{
    return actionId == 131 || actionId == 3001 || actionId == 3006;
}

} // namespace

void KLActionManager::setEventHandlers(EventHandlers *handlers)
{
    // Only the pointer is kept, so the handlers must outlive their use here; with nullptr,
    // updateSessionOfActionId() skips the handler step.
    sEventHandlers.store(handlers);
}

KLActionManager::KLActionManager(KLEngine *engine)
    : mEngine(engine)
{
    loadActions();
}

void KLActionManager::loadActions()
{
    const QString path = platform::Bundle::mainBundle().resourcePath() + u'/' + kToolListResource;
    const platform::Result<QVariant> table = platform::PropertyList::readFile(path);
    // Without a readable table the manager stays empty, and later lookups simply find no action.
    if (!table) {
        qCDebug(lcActions) << "No tool table:" << table.error().localizedDescription();
        return;
    }
    buildToDict(table->toMap().value(kActions));
}

void KLActionManager::buildToDict(const QVariant &entries)
{
    // The entries may be a dictionary or an array. The keys of a dictionary are ignored, as the
    // identifier comes from each entry's own kActionID field.
    const QVariantList list = entries.typeId() == QMetaType::QVariantMap ? entries.toMap().values() : entries.toList();
    for (const QVariant &entry : list) {
        const QVariantMap fields = entry.toMap();
        const QString className = fields.value(kActionObject).toString();
        const QString actionId = fields.value(kActionID).toString();
        platform::Result<std::unique_ptr<KLActionObject>> made
            = platform::ClassRegistry<KLActionObject>::shared().create(className);
        // A bad entry is skipped on its own, so the rest of the table still loads.
        if (!made || actionId.isEmpty()) {
            qCWarning(lcActions) << "The tool table names an action that cannot be made:" << className << actionId;
            continue;
        }
        Action action(std::move(made).value().release());
        if (!usesPlainInitialiser(actionId.toLongLong()))
            action->initWithDataSource(mEngine);
        addActionObject(action, actionId);
    }
}

void KLActionManager::addActionObject(const Action &object, const QString &actionId)
{
    mActionTable.insert(actionId, object);
}

KLActionManager::Action KLActionManager::updateSessionOfActionId(const QString &actionId)
{
    PLATFORM_ASSERT_MAIN_THREAD();
    const Action action = actionId.isEmpty() ? nullptr : mActionTable.value(actionId);
    // An empty or unknown identifier leaves both mActionId and the top handler as they were.
    if (!action)
        return nullptr;
    mActionId = actionId;
    if (EventHandlers *handlers = sEventHandlers.load())
        handlers->replaceTopHandler(action);
    return action;
}

void KLActionManager::executeAction(const QString &actionId, const QVariantMap &info, bool withInfo)
{
    const Action action = updateSessionOfActionId(actionId);
    if (!action)
        return;
    // The information must be in place before executeAction() runs; without withInfo the action
    // keeps what it had.
    if (withInfo)
        action->setActionInfo(info);
    action->executeAction();
}

void KLActionManager::updateAction(const QString &actionId, const QVariantMap &info)
{
    if (const Action action = actionId.isEmpty() ? nullptr : mActionTable.value(actionId))
        action->updateActionWithInfo(info);
}
