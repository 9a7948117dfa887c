/*
 * Keeps the recording assistant's choices as one map under a single defaults key. Every change is
 * a load, an edit of the copy and a save, so a caller holding an older map would overwrite newer
 * choices when saving it. The remaining methods work on a map passed in and leave storing it to
 * the caller.
 */
#include "helper/recording/KLRecordingAssistantValues.h"

#include "shared/defaults/KLUserDefaults.h"

QVariantMap KLRecordingAssistantValues::load()
{
    const QVariant stored = KLUserDefaults::objectForKey(kDefaultsKey);
    // A missing or foreign value gives an empty map, so callers need no check of their own.
    return stored.typeId() == QMetaType::QVariantMap ? stored.toMap() : QVariantMap();
}

void KLRecordingAssistantValues::save(const QVariantMap &values)
{
    QVariantMap stored = values;
    // Duration and capture session are dropped from the stored copy only; the caller's map keeps
    // them for the recording at hand.
    stored.remove(kRecordingDurationKey);
    stored.remove(kCaptureSessionKey);
    KLUserDefaults::setObject(stored, kDefaultsKey);
}

bool KLRecordingAssistantValues::isOn(const QVariantMap &values, const QString &key)
{
    const QVariant value = values.value(key);
    bool number = false;
    const qint64 integer = value.toLongLong(&number);
    // A text such as "1" counts as on because it converts to a number; "yes" does not convert and
    // counts as off, as does a missing key.
    return value.isValid() && (value.typeId() == QMetaType::Bool ? value.toBool() : number && integer != 0);
}

bool KLRecordingAssistantValues::isRecordSystemAudioCheckboxChecked()
{
    const QVariant value = load().value(kRecordSystemAudioKey);
    return value.isValid() && value.toLongLong() == 1;
}

void KLRecordingAssistantValues::setRecordComputerAudioCheckbox(bool on)
{
    QVariantMap values = load();
    values.insert(kRecordSystemAudioKey, qint64(on ? 1 : 0));
    save(values);
}

QVariantMap KLRecordingAssistantValues::completed(const QVariantMap &stored)
{
    QVariantMap values = stored;
    const std::pair<QString, qint64> defaults[] = {
        { kHeighlightMouseCursorKey, 0 },
        { kRemoveDuplicateFrameKey, 0 },
        { kCaptureMouseCursorKey, 1 },
        { kRecordAudioKey, 0 },
        { kRecordSystemAudioKey, 0 },
        { kApplyAspectRatioKey, 0 },
        { kAspectRatioValueKey, 0 },
    };
    // Only absent keys are filled, so a stored 0 for the mouse cursor is not turned back into 1.
    for (const auto &[key, value] : defaults)
        if (!values.contains(key))
            values.insert(key, value);
    return values;
}

int KLRecordingAssistantValues::selectMicrophone(QVariantMap &values, const QList<Microphone> &microphones)
{
    if (microphones.isEmpty())
        return -1;
    int index = 0;
    if (values.contains(kDeviceIdKey)) {
        const QString name = values.value(kDeviceNameKey).toString();
        // The match goes by name, not by the stored id. With microphones A, B and a stored name B
        // the index is 1; a name no longer present falls back to 0.
        const auto named = std::find_if(microphones.cbegin(), microphones.cend(), [&](const Microphone &each) { return each.name == name; });
        index = named == microphones.cend() ? 0 : int(named - microphones.cbegin());
    }
    // Writing the choice back keeps id, uid and name describing the same device, also after a
    // fallback.
    setMicrophone(values, microphones.at(index));
    return index;
}

void KLRecordingAssistantValues::setMicrophone(QVariantMap &values, const Microphone &microphone)
{
    values.insert(kDeviceIdKey, qint64(microphone.id));
    values.insert(kDeviceUidKey, microphone.uid);
    values.insert(kDeviceNameKey, microphone.name);
}
