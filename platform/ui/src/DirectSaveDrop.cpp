/*
 * Takes the receiving side of a direct save, in which the source of a drag writes the file itself.
 * The source's window carries one property that serves both ways: first it holds the proposed
 * name, then requestSave replaces that with the address of the file to write. The name therefore
 * has to be read, and a path chosen from it, before requestSave runs.
 */
#include "platform/ui/DirectSaveDrop.h"

#include "platform/ui/DirectSaveData.h"

#include "X11DragSelection.h"

#include <QDir>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace platform {

namespace {

constexpr quint32 kMaximumNameWords = 1024;

QByteArray directSaveAtomName()
{
    return DirectSaveData::directSaveType().toLatin1();
}

} // namespace

bool DirectSaveDrop::isOffered(const QMimeData &data)
{
    return X11DragSelection::connection() && data.formats().contains(DirectSaveData::directSaveType());
}

QString DirectSaveDrop::proposedFileName()
{
    xcb_connection_t *connection = X11DragSelection::connection();
    const xcb_window_t source = connection ? X11DragSelection::owner(connection) : xcb_window_t(XCB_WINDOW_NONE);
    if (source == XCB_WINDOW_NONE)
        return {};
    QByteArray name = X11DragSelection::property(connection, source, X11DragSelection::atom(connection, directSaveAtomName().constData()),
                                                 kMaximumNameWords, false);
    while (name.endsWith('\0'))
        name.chop(1);
    return QString::fromUtf8(name);
}

std::optional<QString> DirectSaveDrop::freePathInFolder(const QString &folder, const QString &proposedName)
{
    QString name = proposedName;
    name.replace(QChar(0), QChar(u'_'));
    // Keeps just the last part that is not empty, so the name cannot lead into another folder:
    // "../../a.txt" becomes "a.txt" and "dir/" becomes "dir".
    name = name.section(u'/', -1, -1, QString::SectionSkipEmpty).trimmed();
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return std::nullopt;
    const QDir dir(folder);
    const QFileInfo info(name);
    // A name like ".profile" has no base name, so all of it serves as the base and the second copy
    // is ".profile 2". For "a.tar.gz" the base is "a.tar" and the number goes before the last
    // suffix, as in "a.tar 2.gz".
    const QString base = info.completeBaseName().isEmpty() ? name : info.completeBaseName();
    const QString suffix = info.completeBaseName().isEmpty() || info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    QString candidate = name;
    for (int number = 2; QFileInfo::exists(dir.filePath(candidate)); ++number)
        candidate = QStringLiteral("%1 %2%3").arg(base).arg(number).arg(suffix);
    return QDir::cleanPath(dir.filePath(candidate));
}

DirectSaveDrop::Answer DirectSaveDrop::requestSave(const QMimeData &data, const QString &path)
{
    xcb_connection_t *connection = X11DragSelection::connection();
    const xcb_window_t source = connection ? X11DragSelection::owner(connection) : xcb_window_t(XCB_WINDOW_NONE);
    if (source == XCB_WINDOW_NONE)
        return Answer::Fallback;
    const QByteArray address = QUrl::fromLocalFile(path).toEncoded();
    // The address has to be in the property before the data is asked for, because the source reads
    // it from there while it answers.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, source, X11DragSelection::atom(connection, directSaveAtomName().constData()),
                        X11DragSelection::atom(connection, "text/plain"), 8, quint32(address.size()), address.constData());
    xcb_flush(connection);
    // Asking for the protocol's type makes the source write the file and answer.
    const QByteArray answer = data.data(DirectSaveData::directSaveType());
    // An "S" counts only when the file is really there. Without the file, or with an empty answer,
    // the caller is told to fall back on the other types.
    if (answer.startsWith('S') && QFileInfo::exists(path))
        return Answer::Saved;
    return answer.startsWith('E') ? Answer::Failed : Answer::Fallback;
}

} // namespace platform
