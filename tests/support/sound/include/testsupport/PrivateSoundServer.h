#pragma once

#include "testsupport/ProcessOwner.h"

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>

// A PulseAudio server of a test's own, on a socket in a folder of its own,
// with no hardware and no modules beyond those given (for example
// "module-null-sink sink_name=Speakers"). usePulseServer() points this
// process's libpulse clients at it (PULSE_SERVER). Stopped when the object goes.
class PrivateSoundServer
{
public:
    // The server runs as the owner given.
    explicit PrivateSoundServer(const QStringList &modules = {}, const testsupport::ProcessOwner &owner = {});
    ~PrivateSoundServer();
    PrivateSoundServer(const PrivateSoundServer &) = delete;
    PrivateSoundServer &operator=(const PrivateSoundServer &) = delete;

    // Whether the PulseAudio server program is installed (it is not beside
    // PipeWire's PulseAudio service, see scripts/install-deps).
    static bool isAvailable();

    bool isRunning() const { return mRunning; }
    QString serverAddress() const;
    // The server's process, for what it costs.
    qint64 processId() const { return mDaemon.processId(); }
    void usePulseServer() const;
    // Ends the server and starts a new one on the same socket with the same
    // modules, as a desktop's sound server restarts; whether it runs.
    bool restart();

    // What another client does to the server, through pactl: loads a module
    // ("module-null-sink sink_name=Headset"), answering its number; unloads
    // one; makes a sink the default; suspends or resumes a sink.
    std::optional<quint32> loadModule(const QString &module) const;
    bool unloadModule(quint32 module) const;
    bool setDefaultSink(const QString &sink) const;
    bool setSinkSuspended(const QString &sink, bool suspended) const;

    // What another client sees of the server, through pactl: the default
    // sink's name; the names of its sinks; the sinks that the streams of a
    // driver ("module-sine.c") play into, a sink for each stream.
    std::optional<QString> defaultSink() const;
    QStringList sinks() const;
    QStringList sinksOfStreamsFrom(const QString &driver) const;

private:
    void start();
    void stop();
    // Runs pactl against this server; its standard output, or none when it failed.
    std::optional<QByteArray> pactl(const QStringList &arguments) const;
    // The rows of "pactl list short <what>", split at their tabs.
    QList<QStringList> shortList(const QString &what) const;

    // Right under /tmp: a socket's path has room for 107 bytes only, which a
    // test's own temporary folder may use up.
    QTemporaryDir mDir { QStringLiteral("/tmp/pixmosa-sound-XXXXXX") };
    QStringList mModules;
    testsupport::ProcessOwner mOwner;
    QProcess mDaemon;
    bool mRunning = false;
};
