/*
 * Wraps the plugin's property calls so that a test reads or writes in one expression. Reads go
 * through read(), which keeps status and data together; the shorter forms take a typed number or a
 * variant out of it. Writes return the plugin's status, which the caller has to check.
 */
#pragma once

#include "SonvexAudio/QFAudioPlugin.h"

#include <QVariant>

#include <optional>

// Reads and writes of the device's properties as its callers make them.
namespace drivercalls {

using namespace sonvexaudio;

struct Read
{
    Status status = kNoError;
    PropertyData data;
};

inline Read read(QFAudioPlugin &plugin, AudioObjectID object, PropertyAddress address, quint32 capacity = PropertyData::kUnlimited,
                 const PropertyData &qualifier = {})
{
    Read result;
    result.status = plugin.GetPropertyData(object, address, qualifier, capacity, result.data);
    return result;
}

// A failed read gives an empty optional, so a comparison with an expected number fails.
template<typename T>
std::optional<T> plain(QFAudioPlugin &plugin, AudioObjectID object, PropertyAddress address)
{
    const Read result = read(plugin, object, address);
    return result.status == kNoError ? result.data.plain<T>() : std::nullopt;
}

// Drops the status; use read() where a failure must be told apart.
inline QVariant value(QFAudioPlugin &plugin, AudioObjectID object, PropertyAddress address)
{
    return read(plugin, object, address).data.value();
}

inline QVariant deviceValue(QFAudioPlugin &plugin, Selector selector)
{
    return value(plugin, kDeviceObject, { selector });
}

inline Status writeValue(QFAudioPlugin &plugin, AudioObjectID object, Selector selector, const QVariant &value)
{
    return plugin.SetPropertyData(object, { selector }, PropertyData::ofValue(value));
}

inline Status writeText(QFAudioPlugin &plugin, Selector selector, const QString &text)
{
    return writeValue(plugin, kDeviceObject, selector, text);
}

// Stores the value's plain form, where writeValue stores a variant.
template<typename T>
Status writePlain(QFAudioPlugin &plugin, AudioObjectID object, PropertyAddress address, const T &value)
{
    return plugin.SetPropertyData(object, address, PropertyData::of(value));
}

} // namespace drivercalls
