/*
 * Keeps own types in memory and publishes MIME types to the system clipboard together with a
 * token. While the clipboard carries the current token, the own data counts as part of the
 * content; otherwise it is ignored, and dropped on the change signal. MIME types are read from the
 * clipboard itself, so other programs' copies are seen too.
 */
#include "platform/pasteboard/Pasteboard.h"

#include "platform/foundation/Dispatch.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMimeData>

namespace platform {

namespace {
// Marks the system clipboard's content as this pasteboard's, so that a copy
// made elsewhere is noticed.
const QString kOwnerFormat = QStringLiteral("application/x-pixmosa-pasteboard-owner");
const QString kOwnTypePrefix = QStringLiteral("application/x-pixmosa-");
} // namespace

Pasteboard &Pasteboard::generalPasteboard()
{
    static Pasteboard pasteboard;
    return pasteboard;
}

Pasteboard::Pasteboard()
{
    QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, QGuiApplication::clipboard(),
                     [this] { clipboardChanged(); });
}

bool Pasteboard::isOwnType(const QString &type)
{
    return !type.contains(QLatin1Char('/'));
}

QString Pasteboard::mimeTypeForType(const QString &type)
{
    return isOwnType(type) ? kOwnTypePrefix + type : type;
}

qint64 Pasteboard::clearContents()
{
    PLATFORM_ASSERT_MAIN_THREAD();
    mOwnData.clear();
    mSystemData.clear();
    ++mChangeCount;
    // Set before publish(), whose change signal leads to clipboardChanged(): with a token that
    // does not match yet, that would wipe the new content. Process 4321 at count 7 gives "4321:7".
    mToken = QByteArray::number(QCoreApplication::applicationPid()) + ':' + QByteArray::number(mChangeCount);
    publish();
    return mChangeCount;
}

void Pasteboard::setData(const QByteArray &data, const QString &type)
{
    PLATFORM_ASSERT_MAIN_THREAD();
    // Another program's content is never added to: a new one is started first, which raises the
    // change count.
    if (!ownsClipboard())
        clearContents();
    (isOwnType(type) ? mOwnData : mSystemData).insert(type, data);
    // Own types need no publishing, as the token is already on the clipboard. Publishing again
    // keeps the token, so the count stays.
    if (!isOwnType(type))
        publish();
}

void Pasteboard::setString(const QString &string, const QString &type)
{
    setData(string.toUtf8(), type);
}

void Pasteboard::publish()
{
    // setMimeData() replaces everything and takes ownership, so each call builds a new object with
    // all MIME types set so far.
    auto *mime = new QMimeData;
    for (auto item = mSystemData.cbegin(); item != mSystemData.cend(); ++item)
        mime->setData(item.key(), item.value());
    mime->setData(kOwnerFormat, mToken);
    QGuiApplication::clipboard()->setMimeData(mime);
}

bool Pasteboard::ownsClipboard() const
{
    if (mToken.isEmpty())
        return false;
    const QMimeData *mime = QGuiApplication::clipboard()->mimeData();
    return mime && mime->formats().contains(kOwnerFormat) && mime->data(kOwnerFormat) == mToken;
}

void Pasteboard::clipboardChanged()
{
    if (ownsClipboard())
        return;
    mOwnData.clear();
    mSystemData.clear();
    mToken.clear();
    ++mChangeCount;
}

QStringList Pasteboard::types() const
{
    QStringList types;
    if (ownsClipboard())
        types = mOwnData.keys();
    if (const QMimeData *mime = QGuiApplication::clipboard()->mimeData())
        for (const QString &format : mime->formats())
            if (format != kOwnerFormat)
                types.append(format);
    return types;
}

std::optional<QString> Pasteboard::availableTypeFromArray(const QStringList &wanted) const
{
    const QStringList held = types();
    // The caller's order decides: asked for "image/png", then "text/plain", a pasteboard holding
    // both answers "image/png".
    for (const QString &type : wanted)
        if (held.contains(type))
            return type;
    return std::nullopt;
}

QByteArray Pasteboard::dataForType(const QString &type) const
{
    if (isOwnType(type))
        return ownsClipboard() ? mOwnData.value(type) : QByteArray();
    const QMimeData *mime = QGuiApplication::clipboard()->mimeData();
    return mime ? mime->data(type) : QByteArray();
}

QString Pasteboard::stringForType(const QString &type) const
{
    return QString::fromUtf8(dataForType(type));
}

} // namespace platform
