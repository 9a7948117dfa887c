#pragma once

#include "SonvexAudio/QFAudioTypes.h"

#include <QMap>
#include <QString>
#include <QVariantList>

#include <optional>

namespace sonvexaudio {

class QFDeviceSink;
struct QFSinkState;

// A client of the device: a stream that plays on its sink.
struct QFClient
{
    quint32 clientID = 0; // the stream's number
    qint32 processID = 0;
    QString bundleID;
    float relativeVolume = 1.0f;

    bool IsDummyClient() const { return clientID == 0 && processID == 0 && bundleID.isEmpty(); }
};

// The device's clients (the streams on its sink) with a relative volume
// each, which scales what the client plays while client volume is applied:
// then it is the stream's own volume in the server. Volumes written while it
// is not applied are kept for when it is. Raw volumes 0 to 100 map to
// relative volumes on the square law of the volume sliders' curve.
class QFClientsController
{
public:
    explicit QFClientsController(QFDeviceSink &sink);

    // The curve: raw 0..100 to a factor (raw / 100)², and back.
    static float rawToScalar(int raw);
    static int scalarToRaw(float scalar);

    // The clients on the sink now, by ascending number.
    QList<QFClient> clients(const QFSinkState &state) const;
    QFClient GetClient(const QFSinkState &state, quint32 clientID) const;
    float GetClientRelativeVolume(const QFSinkState &state, quint32 clientID) const;

    // {"cpid", "cbid" (when the client has one), "cuid"} a client.
    QVariantList GetClientList(const QFSinkState &state) const;
    // {"cpid", "cbid", "rvol" 0..100} a client.
    QVariantList GetClientVolumeStructure(const QFSinkState &state) const;
    // Applies dictionaries {"cpid" and/or "cbid", "rvol"} in order; stops with
    // 'what' at one that names no client or has no volume from 0 to 100,
    // keeping what the earlier ones set.
    Status setClientVolumes(const QFSinkState &state, const QVariantList &dictionaries);
    // Every client of that process, or with that identifier, gets the
    // relative volume of the raw one; whether any matched.
    bool SetClientsRelativeVolume(const QFSinkState &state, std::optional<qint32> processID, const QString &bundleID, int raw);

    bool appliesClientVolume() const { return mApplyClientVolume; }
    // On: the kept volumes become the streams' volumes; off: the streams play
    // unscaled again.
    void setApplyClientVolume(const QFSinkState &state, bool apply);

private:
    float keptVolume(quint32 clientID) const { return mRelativeVolumes.value(clientID, 1.0f); }
    void applyVolume(quint32 clientID, float volume);

    QFDeviceSink &mSink;
    QMap<quint32, float> mRelativeVolumes; // by client, where set
    bool mApplyClientVolume = false;
};

} // namespace sonvexaudio
