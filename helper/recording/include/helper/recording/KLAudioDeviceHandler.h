#pragma once

#include "shared/utilities/KLDefaultOutputGuard.h"

#include <QStringList>

// Guards the default output for the helper's whole life: when the virtual
// audio device becomes the default (by accident, or another program made
// it) while no recording session runs and no owner program runs, the default
// goes back to the last real sink the user chose, else to the first built-in
// one. While another login session is in front the default is left alone.
// Main thread only.
class KLAudioDeviceHandler
{
public:
    KLAudioDeviceHandler();
    ~KLAudioDeviceHandler();
    KLAudioDeviceHandler(const KLAudioDeviceHandler &) = delete;
    KLAudioDeviceHandler &operator=(const KLAudioDeviceHandler &) = delete;

    // Starts (or restarts) guarding and judges the default at once.
    void listenForAccidentalAudioOutputDeviceChange();
    void stopListeningForAudioOutputDeviceChange();
    bool isListening() const { return mGuard.isGuarding(); }
    // Judges the default output now, as on each change.
    void correctOutputDeviceIfNecessary() { mGuard.correctOutputDeviceIfNecessary(); }

    // Whether the server still has that sink as an output.
    bool isOutputDevice(const QString &sink) const { return mGuard.isOutputDevice(sink); }
    QString activeDevice() const { return mGuard.activeDevice(); }

    // The other programs that share the device: the maker's other products,
    // which have no Linux versions, so none.
    static const QStringList &ownerProgramNames();

private:
    static bool mayStayDefault();

    KLDefaultOutputGuard mGuard;
};
