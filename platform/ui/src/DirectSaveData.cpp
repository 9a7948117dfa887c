#include "platform/ui/DirectSaveData.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTimer>
#include <QUrl>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace platform {

namespace {

const char kDirectSaveAtom[] = "XdndDirectSave0";
// The property's type, which targets ask for by name.
const char kTextPlainAtom[] = "text/plain";
// Far more than any address a target names.
constexpr quint32 kMaximumAnswerWords = 16 * 1024;

struct Free
{
    void operator()(void *pointer) const { std::free(pointer); }
};
template<typename T>
using Reply = std::unique_ptr<T, Free>;

// Qt's own connection, whose windows the drag uses; none off X11.
xcb_connection_t *qtConnection()
{
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atomNamed(xcb_connection_t *connection, const char *name)
{
    const Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, quint16(qstrlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The window that owns the drag's selection, when it is one of ours: the
// window the drag names as its source.
xcb_window_t ownDragSource(xcb_connection_t *connection)
{
    const xcb_atom_t selection = atomNamed(connection, "XdndSelection");
    const Reply<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection), nullptr));
    if (!owner || owner->owner == XCB_WINDOW_NONE)
        return XCB_WINDOW_NONE;
    const xcb_setup_t *setup = xcb_get_setup(connection);
    const bool ours = (owner->owner & ~setup->resource_id_mask) == setup->resource_id_base;
    return ours ? owner->owner : xcb_window_t(XCB_WINDOW_NONE);
}

QByteArray takeProperty(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t property)
{
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 1, window, property, XCB_ATOM_ANY, 0, kMaximumAnswerWords), nullptr));
    xcb_flush(connection);
    if (!reply || reply->format != 8)
        return {};
    return QByteArray(static_cast<const char *>(xcb_get_property_value(reply.get())), xcb_get_property_value_length(reply.get()));
}

} // namespace

QString DirectSaveData::directSaveType()
{
    return QString::fromLatin1(kDirectSaveAtom);
}

DirectSaveData::DirectSaveData(QString proposedFileName, Handler handler)
    : mProposedFileName(std::move(proposedFileName)), mHandler(std::move(handler))
{
    // The drag takes its selection when it starts; the name goes onto its
    // source window at the first turn of the drag's loop.
    if (qtConnection())
        QTimer::singleShot(0, this, [this] { offerOnDragSource(); });
}

DirectSaveData::~DirectSaveData()
{
    xcb_connection_t *connection = qtConnection();
    if (!connection || mSourceWindow == XCB_WINDOW_NONE)
        return;
    xcb_delete_property(connection, mSourceWindow, atomNamed(connection, kDirectSaveAtom));
    xcb_flush(connection);
}

QStringList DirectSaveData::formats() const
{
    QStringList types = QMimeData::formats();
    if (qtConnection() && !mProposedFileName.isEmpty())
        types.append(directSaveType());
    return types;
}

std::optional<QString> DirectSaveData::localPathOfAnswer(const QByteArray &address, const QString &hostName)
{
    QByteArray text = address;
    while (text.endsWith('\0'))
        text.chop(1);
    const QUrl url = QUrl::fromEncoded(text.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QLatin1String("file"))
        return std::nullopt;
    const QString host = url.host();
    if (!host.isEmpty() && host != QLatin1String("localhost") && host.compare(hostName, Qt::CaseInsensitive) != 0)
        return std::nullopt;
    const QString path = url.path(QUrl::FullyDecoded);
    if (!QDir::isAbsolutePath(path) || path.endsWith(u'/') || path.contains(QChar(0)))
        return std::nullopt;
    const QString clean = QDir::cleanPath(path);
    if (QFileInfo(clean).fileName().isEmpty())
        return std::nullopt;
    return clean;
}

QVariant DirectSaveData::retrieveData(const QString &mimeType, QMetaType type) const
{
    if (mimeType != directSaveType())
        return QMimeData::retrieveData(mimeType, type);
    return answerTarget();
}

void DirectSaveData::offerOnDragSource()
{
    xcb_connection_t *connection = qtConnection();
    const xcb_window_t source = connection ? ownDragSource(connection) : xcb_window_t(XCB_WINDOW_NONE);
    if (source == XCB_WINDOW_NONE)
        return;
    const QByteArray name = mProposedFileName.toUtf8();
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, source, atomNamed(connection, kDirectSaveAtom),
                        atomNamed(connection, kTextPlainAtom), 8, quint32(name.size()), name.constData());
    xcb_flush(connection);
    mSourceWindow = source;
}

// "S" once the handler took care of the file, "F" to let the target use the
// other types, "E" when it failed and the user was told. A target asks once
// per drop; a second question hears the first answer.
QByteArray DirectSaveData::answerTarget() const
{
    if (!mAnswer.isEmpty())
        return mAnswer;
    xcb_connection_t *connection = qtConnection();
    if (!connection || mSourceWindow == XCB_WINDOW_NONE || !mHandler)
        return QByteArrayLiteral("F");
    const QByteArray address = takeProperty(connection, mSourceWindow, atomNamed(connection, kDirectSaveAtom));
    const std::optional<QString> path = localPathOfAnswer(address, QSysInfo::machineHostName());
    if (!path)
        return QByteArrayLiteral("F");
    switch (mHandler(*path)) {
    case Answer::Saved:
        mAnswer = QByteArrayLiteral("S");
        break;
    case Answer::Fallback:
        mAnswer = QByteArrayLiteral("F");
        break;
    case Answer::Failed:
        mAnswer = QByteArrayLiteral("E");
        break;
    }
    return mAnswer;
}

} // namespace platform
