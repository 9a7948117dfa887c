#pragma once

#include <QByteArray>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <Qt>

class QDropEvent;
class QMimeData;
class QObject;
class QWidget;

namespace platform {

// What a drag may do with its data, as bits of a mask.
enum DragOperation : unsigned {
    DragOperationNone = 0,
    DragOperationCopy = 1,
    DragOperationLink = 2,
    DragOperationGeneric = 4,
    DragOperationPrivate = 8,
    DragOperationMove = 16,
    DragOperationDelete = 32,
};

// The operations Qt can tell other programs about are copy, move and link.
Qt::DropActions qtDropActions(unsigned operations);
unsigned dragOperations(Qt::DropActions actions);
// The one action of the operations Qt performs: copy before move before
// link; none when it can perform none of them.
Qt::DropAction qtDropAction(unsigned operations);

// A drag as its destination sees it while the pointer is over it.
//
// A drag that started in this process (in a view of this program) carries
// the program's own pasteboard types; a drag from another program is told
// apart: it has no source here, and its own-type data is never read, since
// any program can offer data under those names.
class DraggingInfo
{
public:
    DraggingInfo(const QDropEvent &event, const QWidget &destination);

    bool isFromThisProcess() const { return mSource != nullptr; }
    // The widget or object that started the drag; nullptr for another program's.
    QObject *draggingSource() const { return mSource; }
    // For a drag from a view of this program, the operations that view
    // allows inside the program; for other drags, what the source offers.
    unsigned draggingSourceOperationMask() const { return mSourceOperations; }
    // In the destination window's coordinates.
    QPointF draggingLocation() const { return mLocation; }

    // Pasteboard types (see Pasteboard) the drag carries; own types only
    // for a drag from this process.
    QStringList types() const;
    bool hasType(const QString &type) const;
    QByteArray dataForType(const QString &type) const;
    // The local files of the drag ("text/uri-list").
    QStringList filePaths() const;

private:
    const QMimeData *mMime;
    QPointer<QObject> mSource;
    unsigned mSourceOperations;
    QPointF mLocation;
};

} // namespace platform
