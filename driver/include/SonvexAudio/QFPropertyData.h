#pragma once

#include "SonvexAudio/QFAudioTypes.h"

#include <QByteArray>
#include <QList>
#include <QVariant>

#include <cstring>
#include <limits>
#include <optional>
#include <type_traits>

namespace sonvexaudio {

// What a property call reads or writes: plain data as bytes (numbers, lists
// of object numbers, rates, formats), or a value (a text, a list, a
// dictionary: QString, QVariantList, QVariantMap), which counts as 8 bytes,
// the size of the reference it is on the device's own platform. A null value
// is the "nothing to read" of write-only properties.
class PropertyData
{
public:
    static constexpr quint32 kValueSize = 8;
    // A read's room when the caller asks for the whole size.
    static constexpr quint32 kUnlimited = std::numeric_limits<quint32>::max();

    PropertyData() = default;

    static PropertyData ofValue(QVariant value)
    {
        PropertyData data;
        data.mIsValue = true;
        data.mValue = std::move(value);
        return data;
    }
    template<typename T>
    static PropertyData of(const T &plain)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        PropertyData data;
        data.mBytes = QByteArray(reinterpret_cast<const char *>(&plain), sizeof(T));
        return data;
    }
    static PropertyData ofBytes(QByteArray bytes)
    {
        PropertyData data;
        data.mBytes = std::move(bytes);
        return data;
    }

    quint32 size() const { return mIsValue ? kValueSize : quint32(mBytes.size()); }
    bool isValue() const { return mIsValue; }
    const QVariant &value() const { return mValue; }
    const QByteArray &bytes() const { return mBytes; }

    // The plain value at that entry, when the bytes hold it.
    template<typename T>
    std::optional<T> plain(int index = 0) const
    {
        static_assert(std::is_trivially_copyable_v<T>);
        if (mIsValue || index < 0 || qsizetype(sizeof(T)) * (index + 1) > mBytes.size())
            return std::nullopt;
        T value;
        std::memcpy(&value, mBytes.constData() + sizeof(T) * index, sizeof(T));
        return value;
    }
    template<typename T>
    QList<T> list() const
    {
        QList<T> items;
        for (int index = 0; index < mBytes.size() / int(sizeof(T)); ++index)
            items.append(*plain<T>(index));
        return items;
    }

private:
    bool mIsValue = false;
    QVariant mValue;
    QByteArray mBytes;
};

// The answers of a read into a caller's room of `capacity` bytes: a plain
// value needs its whole size, a value 8 bytes, and a list gives as many whole
// entries as fit.
template<typename T>
Status replyPlain(quint32 capacity, const T &plain, PropertyData &out)
{
    if (capacity < sizeof(T))
        return kBadPropertySizeError;
    out = PropertyData::of(plain);
    return kNoError;
}

inline Status replyValue(quint32 capacity, QVariant value, PropertyData &out)
{
    if (capacity < PropertyData::kValueSize)
        return kBadPropertySizeError;
    out = PropertyData::ofValue(std::move(value));
    return kNoError;
}

template<typename T>
Status replyList(quint32 capacity, const QList<T> &items, PropertyData &out)
{
    static_assert(std::is_trivially_copyable_v<T>);
    const qsizetype count = qMin(items.size(), qsizetype(capacity / sizeof(T)));
    out = PropertyData::ofBytes(QByteArray(reinterpret_cast<const char *>(items.constData()), count * qsizetype(sizeof(T))));
    return kNoError;
}

} // namespace sonvexaudio
