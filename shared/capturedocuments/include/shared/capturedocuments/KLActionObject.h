#pragma once

#include <QVariantMap>

class KLEngine;

// An object of the tool table ("ToolList"): a tool or command run by its
// action identifier. Classes register by the name the table gives under
// "kActionObject" (ClassRegistry<KLActionObject>). Objects of tools that
// handle the editor's events also derive from the interaction framework's
// event-handler contract, which KLActionManager::EventHandlers recognises.
class KLActionObject
{
public:
    virtual ~KLActionObject() = default;

    // The set-up of every identifier but 131, 3001 and 3006, with the engine
    // as data source; nothing here.
    virtual void initWithDataSource(KLEngine *) {}
    virtual void executeAction() = 0;
    virtual void setActionInfo(const QVariantMap &) {}
    virtual void updateActionWithInfo(const QVariantMap &) {}

protected:
    KLActionObject() = default;
    KLActionObject(const KLActionObject &) = default;
    KLActionObject &operator=(const KLActionObject &) = default;
};
