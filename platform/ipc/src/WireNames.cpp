#include "platform/ipc/WireNames.h"

namespace platform {

namespace {

// Whether text holds exactly these bytes, one character each: so short that a
// plain loop beats a call into Qt's comparison.
bool holdsBytes(const QString &text, QByteArrayView bytes)
{
    if (text.size() != bytes.size() || text.isNull())
        return false;
    const QChar *characters = text.constData();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (characters[i].unicode() != quint8(bytes[i]))
            return false;
    }
    return true;
}

} // namespace

const QString *WireNames::find(QByteArrayView ascii) const
{
    for (const QString &text : mTexts) {
        if (holdsBytes(text, ascii))
            return &text;
    }
    return nullptr;
}

void WireNames::keep(const QString &text)
{
    if (text.size() > kLongestName)
        return;
    mTexts[mNext] = text;
    mNext = (mNext + 1) % kKeptCount;
}

} // namespace platform
