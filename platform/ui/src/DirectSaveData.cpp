#include "platform/ui/DirectSaveData.h"

#include "X11DragSelection.h"

#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <QUrl>

namespace platform {

namespace {

const char kDirectSaveAtom[] = "XdndDirectSave0";
// The property's type, which targets ask for by name.
const char kTextPlainAtom[] = "text/plain";
// Far more than any address a target names.
constexpr quint32 kMaximumAnswerWords = 16 * 1024;

xcb_connection_t *qtConnection()
{
    return X11DragSelection::connection();
}

xcb_atom_t atomNamed(xcb_connection_t *connection, const char *name)
{
    return X11DragSelection::atom(connection, name);
}

// The window that owns the drag's selection, when it is one of ours: the
// window the drag names as its source.
xcb_window_t ownDragSource(xcb_connection_t *connection)
{
    const xcb_window_t owner = X11DragSelection::owner(connection);
    if (owner == XCB_WINDOW_NONE)
        return XCB_WINDOW_NONE;
    const xcb_setup_t *setup = xcb_get_setup(connection);
    const bool ours = (owner & ~setup->resource_id_mask) == setup->resource_id_base;
    return ours ? owner : xcb_window_t(XCB_WINDOW_NONE);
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
    const QByteArray address = X11DragSelection::property(connection, mSourceWindow, atomNamed(connection, kDirectSaveAtom), kMaximumAnswerWords, true);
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
