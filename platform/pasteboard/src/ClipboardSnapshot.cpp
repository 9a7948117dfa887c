/*
 * Copies the bytes of each offered type into a list and later builds new clipboard content from
 * that list, so a snapshot stays usable after the clipboard has been replaced.
 */
#include "platform/pasteboard/ClipboardSnapshot.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace platform {

namespace {

// Qt's own form of a picture, which it derives from the picture types.
const QString kQtImageType = QStringLiteral("application/x-qt-image");

} // namespace

ClipboardSnapshot ClipboardSnapshot::take()
{
    ClipboardSnapshot snapshot;
    // The clipboard owns this object and may delete it when its content changes, so the bytes are
    // copied and the pointer is not kept.
    const QMimeData *content = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    if (!content)
        return snapshot;
    for (const QString &type : content->formats()) {
        if (type == kQtImageType)
            continue;
        snapshot.mEntries.append({ type, content->data(type) });
    }
    return snapshot;
}

void ClipboardSnapshot::restore() const
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (mEntries.isEmpty()) {
        clipboard->clear(QClipboard::Clipboard);
        return;
    }
    // setMimeData() takes ownership, so each restore hands over a new object and the snapshot can
    // be restored again.
    auto *content = new QMimeData;
    for (const auto &[type, bytes] : mEntries)
        content->setData(type, bytes);
    clipboard->setMimeData(content, QClipboard::Clipboard);
}

QStringList ClipboardSnapshot::types() const
{
    QStringList types;
    for (const auto &entry : mEntries)
        types.append(entry.first);
    return types;
}

QByteArray ClipboardSnapshot::data(const QString &type) const
{
    for (const auto &[entryType, bytes] : mEntries) {
        if (entryType == type)
            return bytes;
    }
    return {};
}

} // namespace platform
