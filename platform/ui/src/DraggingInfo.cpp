/*
 * Translates between Qt's drop actions and the program's own operation bits, and presents one drop
 * event to a destination: its place, allowed operations, types and data. The program's own types
 * show up only when the drag began in this process. The mime data is used in place and not copied,
 * so an object is good for the duration of its event.
 */
#include "platform/ui/DraggingInfo.h"

#include "DragSession.h"
#include "platform/pasteboard/Pasteboard.h"
#include "platform/ui/WindowGeometry.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace platform {

// Generic has no counterpart in Qt and shares CopyAction with Copy, so a trip through
// dragOperations brings back Copy alone.
Qt::DropActions qtDropActions(unsigned operations)
{
    Qt::DropActions actions;
    if (operations & (DragOperationCopy | DragOperationGeneric))
        actions |= Qt::CopyAction;
    if (operations & DragOperationMove)
        actions |= Qt::MoveAction;
    if (operations & DragOperationLink)
        actions |= Qt::LinkAction;
    return actions;
}

// A drop reports a single action, so the first match in the order copy, move, link wins: move and
// link together give MoveAction. No known bit gives IgnoreAction.
Qt::DropAction qtDropAction(unsigned operations)
{
    const Qt::DropActions actions = qtDropActions(operations);
    for (const Qt::DropAction action : { Qt::CopyAction, Qt::MoveAction, Qt::LinkAction })
        if (actions & action)
            return action;
    return Qt::IgnoreAction;
}

unsigned dragOperations(Qt::DropActions actions)
{
    unsigned operations = DragOperationNone;
    if (actions & Qt::CopyAction)
        operations |= DragOperationCopy;
    if (actions & Qt::MoveAction)
        operations |= DragOperationMove;
    if (actions & Qt::LinkAction)
        operations |= DragOperationLink;
    return operations;
}

DragSession &DragSession::current()
{
    static DragSession session;
    return session;
}

DraggingInfo::DraggingInfo(const QDropEvent &event, const QWidget &destination)
    : mMime(event.mimeData()), mSource(event.source()), mLocation(WindowGeometry::windowPointFromWidget(destination, event.position()))
{
    const DragSession &session = DragSession::current();
    // The source is null for a drag from another program, and the session's pointer turns null
    // when its widget is destroyed. Both are tested so that two nulls do not count as a match.
    const bool fromOurView = mSource && session.source && session.source == mSource;
    mSourceOperations = fromOurView ? session.localOperations : dragOperations(event.possibleActions());
}

QStringList DraggingInfo::types() const
{
    QStringList types;
    if (!mMime)
        return types;
    const QString ownPrefix = Pasteboard::mimeTypeForType(QString());
    for (const QString &format : mMime->formats()) {
        // Own types lose their prefix here, which is the form that dataForType takes.
        if (!format.startsWith(ownPrefix))
            types.append(format);
        else if (isFromThisProcess())
            types.append(format.mid(ownPrefix.size()));
    }
    return types;
}

bool DraggingInfo::hasType(const QString &type) const
{
    return types().contains(type);
}

QByteArray DraggingInfo::dataForType(const QString &type) const
{
    // Keeps the same rule as types(): an own type asked for by name yields nothing when the drag
    // came from elsewhere.
    if (!mMime || (Pasteboard::isOwnType(type) && !isFromThisProcess()))
        return {};
    return mMime->data(Pasteboard::mimeTypeForType(type));
}

QStringList DraggingInfo::filePaths() const
{
    QStringList paths;
    if (!mMime)
        return paths;
    for (const QUrl &url : mMime->urls())
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    return paths;
}

} // namespace platform
