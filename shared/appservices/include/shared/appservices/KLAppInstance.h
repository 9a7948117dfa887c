#pragma once

#include "platform/ipc/ServedProtocol.h"

#include <QString>

// Posted on the main thread when a modal session of this program ends, with
// the application object as sender.
inline const QString kModalStatusEndNotification = QStringLiteral("KLModalStatusEndNotification");
// The name the link vends a program's application object under, beside its root object.
inline const QString kAppInstanceObjectName = QStringLiteral("appInstance");

// What a program's application object answers to the other program while a
// modal window is up in either: its interface (menus and the main window's
// input) and its toolbar switched off and on, and bringing itself forward;
// and whether a modal window, or a sheet on its main window, is up in it now,
// and whether it runs a tutorial.
// Served over the link as "KLAppInstance" ("setEnabled:",
// "setEnabledToolbar:", "activateIgnoringOtherApps", "hasModalWindow",
// "hasAttachedSheet", "tutorialMode").
class KLAppInstance
{
public:
    virtual ~KLAppInstance() = default;

    virtual void setEnabled(bool enabled) = 0;
    virtual void setEnabledToolbar(bool enabled) = 0;
    virtual void activateIgnoringOtherApps() = 0;
    // This program's own state, never the other program's.
    virtual bool hasModalWindow() const;
    virtual bool hasAttachedSheet() const;
    virtual bool tutorialMode() const;

    static const platform::ServedProtocol<KLAppInstance> &servedProtocol();
};
