#pragma once

#include <QByteArrayView>
#include <QString>
#include <array>

namespace platform {

// The short texts a connection's messages repeat (object and operation names,
// dictionary keys, the words of small arguments), kept once, so that reading
// one again hands out the kept text without a conversion or an allocation. Only
// ASCII texts are kept; the most recent few, each replacing the oldest.
class WireNames
{
public:
    static constexpr qsizetype kLongestName = 64;

    // The kept text whose characters are these bytes, or null; as only ASCII
    // texts are kept, the bytes of a text found are ASCII.
    const QString *find(QByteArrayView bytes) const;
    // Keeps text, read from ASCII bytes of the same length.
    void keep(const QString &text);

private:
    static constexpr size_t kKeptCount = 8;
    std::array<QString, kKeptCount> mTexts;
    size_t mNext = 0;
};

} // namespace platform
