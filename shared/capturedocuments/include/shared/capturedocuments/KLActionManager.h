#pragma once

#include "shared/capturedocuments/KLActionObject.h"

#include <QHash>
#include <QString>
#include <QVariantMap>

#include <memory>

// The bundle resource of the tool table: a property list (no extension) whose
// "kActions" (an array, or a dictionary of entries) holds one dictionary per
// action with its class ("kActionObject") and identifier ("kActionID").
inline const QString kToolListResource = QStringLiteral("ToolList");
inline const QString kActions = QStringLiteral("kActions");
inline const QString kActionObject = QStringLiteral("kActionObject");
inline const QString kActionID = QStringLiteral("kActionID");
// Identifiers the application uses by value.
inline const QString kSkewEffectActionId = QStringLiteral("2003");
inline const QString kSelectToolActionId = QStringLiteral("3001");
inline const QString kNoneToolEffectActionId = QStringLiteral("3006");
inline const QString kEffectsActionId = QStringLiteral("3007");
inline const QString kToolsActionId = QStringLiteral("3008");

// The engine's table of tool actions by identifier, made once from the tool
// table. Running an action makes it current (an event-handling action
// replaces the editor's top event handler), hands it its information and
// runs it. Main thread only.
class KLActionManager
{
public:
    using Action = std::shared_ptr<KLActionObject>;

    // The editor's stack of event handlers as the manager changes it: the
    // interaction framework installs it. replaceTopHandler() answers false
    // for an object that handles no events.
    class EventHandlers
    {
    public:
        virtual ~EventHandlers() = default;
        // Pops the top handler and pushes the action when it is an event handler.
        virtual bool replaceTopHandler(const Action &action) = 0;
    };
    static void setEventHandlers(EventHandlers *handlers);

    // Reads the tool table of the main bundle; `engine` is the data source
    // of the actions that take one.
    explicit KLActionManager(KLEngine *engine);

    // Makes one action object per entry, by class name, under its identifier.
    void loadActions();
    void buildToDict(const QVariant &entries);
    void addActionObject(const Action &object, const QString &actionId);
    // Makes the action current: null for an unknown identifier.
    Action updateSessionOfActionId(const QString &actionId);
    void executeAction(const QString &actionId) { executeAction(actionId, {}, false); }
    void executeAction(const QString &actionId, const QVariantMap &info) { executeAction(actionId, info, true); }
    // Hands the information to the action without making it current.
    void updateAction(const QString &actionId, const QVariantMap &info);
    Action getActionHandlerWithId(const QString &actionId) const { return mActionTable.value(actionId); }
    QString currentActionId() const { return mActionId; }

private:
    void executeAction(const QString &actionId, const QVariantMap &info, bool withInfo);

    KLEngine *mEngine;
    QHash<QString, Action> mActionTable;
    QString mActionId;
};
