#pragma once

#include "platform/system/Workspace.h"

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
