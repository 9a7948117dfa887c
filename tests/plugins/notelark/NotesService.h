#pragma once

#include "platform/system/Workspace.h"
#include "testsupport/ScopedGlobals.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QProcess>
#include <QUrl>

// The notes service of notes_service.py on 127.0.0.1, on a port of its own,
// for the plug-in's tests and for the program's tests that publish through
// the plug-in (the plug-in's "NotelarkServiceURL" setting points it there).
class NotesService
{
public:
    NotesService();
    ~NotesService();

    // 0 when python3 with python3-thrift did not start.
    int port() const { return mPort; }
    QUrl url(const QString &path) const;
    // Sends the notes plug-in to this service; false when the setting was refused.
    bool pointThePluginHere() const;
    // What the service holds now: its notebooks, notes and shared notes.
    QJsonObject state() const;
    void failShares() const;

    static QByteArray fetch(const QByteArray &method, const QUrl &address);

private:
    QProcess mProcess;
    int mPort = 0;
};

// The browser: it loads each page it is asked to open and follows where the
// service sends it, as the user's browser does once the user has agreed.
class FollowingBrowser : public platform::Workspace
{
public:
    explicit FollowingBrowser(QList<QUrl> &opened) : mOpened(opened) {}
    platform::Error openURL(const QUrl &url) override;
    bool canOpenSettings(platform::SettingsPanel) const override { return false; }
    platform::Error openSettings(platform::SettingsPanel) override { return {}; }
    void setFollows(bool follows) { mFollows = follows; }

private:
    QList<QUrl> &mOpened;
    QObject mOwner;
    bool mFollows = true;
};

// What the program's tests of the plug-in sites run in while it lives: the
// plug-ins reach the tests' services on 127.0.0.1 directly, a proxy check
// meets a proxy that answers nothing (and goes on at once), and the browser is
// a FollowingBrowser, which follows the pages it opens unless told not to.
class PluginSiteSurroundings
{
public:
    explicit PluginSiteSurroundings(bool browserFollows = true);
    ~PluginSiteSurroundings();
    PluginSiteSurroundings(const PluginSiteSurroundings &) = delete;
    PluginSiteSurroundings &operator=(const PluginSiteSurroundings &) = delete;

    // What the browser was asked to open.
    QList<QUrl> opened;

private:
    testsupport::ScopedGlobals mGlobals;
};
