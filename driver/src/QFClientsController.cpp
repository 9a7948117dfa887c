#include "SonvexAudio/QFClientsController.h"

#include "SonvexAudio/QFDeviceSink.h"

#include <QVariantMap>

#include <algorithm>
#include <cmath>

namespace sonvexaudio {

namespace {

const QString kProcessKey = QStringLiteral("cpid");
const QString kBundleKey = QStringLiteral("cbid");
const QString kClientKey = QStringLiteral("cuid");
const QString kVolumeKey = QStringLiteral("rvol");

QVariantMap clientEntry(const QFClient &client)
{
    QVariantMap entry { { kProcessKey, client.processID } };
    if (!client.bundleID.isEmpty())
        entry.insert(kBundleKey, client.bundleID);
    return entry;
}

// An integer stored in a dictionary, as a number only.
std::optional<qint32> integerOf(const QVariantMap &dictionary, const QString &key)
{
    const QVariant value = dictionary.value(key);
    bool ok = false;
    const qint32 number = value.toInt(&ok);
    if (!value.isValid() || value.typeId() == QMetaType::QString || !ok)
        return std::nullopt;
    return number;
}

} // namespace

QFClientsController::QFClientsController(QFDeviceSink &sink) : mSink(sink) {}

float QFClientsController::rawToScalar(int raw)
{
    const double clamped = qBound(0, raw, 100) / 100.0;
    return float(clamped * clamped);
}

int QFClientsController::scalarToRaw(float scalar)
{
    return int(std::lround(100 * std::sqrt(qBound(0.0, double(scalar), 1.0))));
}

QList<QFClient> QFClientsController::clients(const QFSinkState &state) const
{
    QList<QFClient> clients;
    for (const platform::PlayingStream &stream : state.streams) {
        QFClient client { stream.index, qint32(stream.processId), stream.applicationId, keptVolume(stream.index) };
        if (mApplyClientVolume && !stream.volumes.isEmpty())
            client.relativeVolume = float(platform::SoundMixer::amplitudeOfVolume(*std::max_element(stream.volumes.cbegin(), stream.volumes.cend())));
        clients.append(client);
    }
    std::sort(clients.begin(), clients.end(), [](const QFClient &a, const QFClient &b) { return a.clientID < b.clientID; });
    return clients;
}

QFClient QFClientsController::GetClient(const QFSinkState &state, quint32 clientID) const
{
    for (const QFClient &client : clients(state))
        if (client.clientID == clientID)
            return client;
    return {};
}

float QFClientsController::GetClientRelativeVolume(const QFSinkState &state, quint32 clientID) const
{
    const QFClient client = GetClient(state, clientID);
    return client.IsDummyClient() ? 1.0f : client.relativeVolume;
}

QVariantList QFClientsController::GetClientList(const QFSinkState &state) const
{
    QVariantList list;
    for (const QFClient &client : clients(state)) {
        QVariantMap entry = clientEntry(client);
        entry.insert(kClientKey, qint32(client.clientID));
        list.append(entry);
    }
    return list;
}

QVariantList QFClientsController::GetClientVolumeStructure(const QFSinkState &state) const
{
    QVariantList list;
    for (const QFClient &client : clients(state)) {
        QVariantMap entry = clientEntry(client);
        entry.insert(kVolumeKey, scalarToRaw(client.relativeVolume));
        list.append(entry);
    }
    return list;
}

Status QFClientsController::setClientVolumes(const QFSinkState &state, const QVariantList &dictionaries)
{
    for (const QVariant &item : dictionaries) {
        const QVariantMap dictionary = item.toMap();
        const std::optional<qint32> process = integerOf(dictionary, kProcessKey);
        const QVariant bundle = dictionary.value(kBundleKey);
        const bool hasBundle = bundle.typeId() == QMetaType::QString;
        if (!process && !hasBundle)
            return kUnspecifiedError;
        const std::optional<qint32> raw = integerOf(dictionary, kVolumeKey);
        if (!raw || *raw < 0 || *raw > 100)
            return kUnspecifiedError;
        SetClientsRelativeVolume(state, process, hasBundle ? bundle.toString() : QString(), *raw);
    }
    return kNoError;
}

bool QFClientsController::SetClientsRelativeVolume(const QFSinkState &state, std::optional<qint32> processID, const QString &bundleID, int raw)
{
    const float scalar = rawToScalar(raw);
    bool matched = false;
    for (const QFClient &client : clients(state)) {
        const bool sameBundle = !bundleID.isEmpty() && client.bundleID == bundleID;
        if ((processID && client.processID == *processID) || sameBundle) {
            matched = true;
            mRelativeVolumes.insert(client.clientID, scalar);
            if (mApplyClientVolume)
                applyVolume(client.clientID, scalar);
        }
    }
    return matched;
}

void QFClientsController::setApplyClientVolume(const QFSinkState &state, bool apply)
{
    if (apply == mApplyClientVolume)
        return;
    mApplyClientVolume = apply;
    QMap<quint32, float> kept;
    for (const platform::PlayingStream &stream : state.streams) {
        if (!mRelativeVolumes.contains(stream.index))
            continue;
        kept.insert(stream.index, mRelativeVolumes.value(stream.index));
        applyVolume(stream.index, apply ? mRelativeVolumes.value(stream.index) : 1.0f);
    }
    mRelativeVolumes = kept; // the volumes of streams that ended go
}

void QFClientsController::applyVolume(quint32 clientID, float volume)
{
    mSink.setStreamAmplitude(clientID, volume).ignore("a stream that ended meanwhile has no volume to set");
}

} // namespace sonvexaudio
