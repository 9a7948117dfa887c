#pragma once

#include "platform/system/Workspace.h"

#include <QList>
#include <QUrl>

// Keeps the addresses and settings the code under test opens, instead of
// starting programs; installed for one test and put back after it.
class RecordingWorkspace final : public platform::Workspace
{
public:
    struct Opened
    {
        QList<QUrl> urls;
        QList<platform::SettingsPanel> panels;
        bool hasSettings = true;
    };

    explicit RecordingWorkspace(Opened &opened) : mOpened(opened) {}

    platform::Error openURL(const QUrl &url) override
    {
        mOpened.urls.append(url);
        return {};
    }
    bool canOpenSettings(platform::SettingsPanel) const override { return mOpened.hasSettings; }
    platform::Error openSettings(platform::SettingsPanel panel) override
    {
        mOpened.panels.append(panel);
        return {};
    }

    // Installs one for the scope.
    class Scope
    {
    public:
        Scope() { platform::Workspace::setShared(std::make_unique<RecordingWorkspace>(opened)); }
        ~Scope() { platform::Workspace::setShared(nullptr); }
        Opened opened;
    };

private:
    Opened &mOpened;
};
