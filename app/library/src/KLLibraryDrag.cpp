/*
 * Carries document keys in a drag as a binary property list, together with the process id, so that
 * read takes only what this same process wrote.
 */
#include "app/library/KLLibraryDrag.h"

#include "platform/foundation/PropertyList.h"
#include "platform/pasteboard/Pasteboard.h"

#include <QCoreApplication>
#include <QMimeData>
#include <QVariantMap>

namespace {

const QString kProcessKey = QStringLiteral("ProcessId");
const QString kKeysKey = QStringLiteral("Keys");

} // namespace

QString KLLibraryDrag::mimeType(const QString &type)
{
    return platform::Pasteboard::mimeTypeForType(type);
}

void KLLibraryDrag::write(QMimeData &data, const QString &type, const QStringList &keys)
{
    const QVariantMap drag { { kProcessKey, QCoreApplication::applicationPid() }, { kKeysKey, keys } };
    // If the list cannot be written, no data is set, and read then returns no keys.
    if (const platform::Result<QByteArray> bytes = platform::PropertyList::write(drag, platform::PropertyList::Format::Binary))
        data.setData(mimeType(type), *bytes);
}

QStringList KLLibraryDrag::read(const QMimeData *data, const QString &type)
{
    if (!data || !data->hasFormat(mimeType(type)))
        return {};
    const QVariantMap drag = platform::PropertyList::read(data->data(mimeType(type))).valueOr(QVariant()).toMap();
    // Unreadable bytes give an empty map, whose id reads as 0 and so does not match this process.
    if (drag.value(kProcessKey).toLongLong() != QCoreApplication::applicationPid())
        return {};
    return drag.value(kKeysKey).toStringList();
}
