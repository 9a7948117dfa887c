#pragma once

#include <QCursor>
#include <QPoint>
#include <QString>

// The cursors of the drawing tools: the bundle's picture "<name>.png" with
// its hot spot, made once per name and kept for the life of the process, so
// that two cursors of one name are the same cursor. A missing picture gives
// the fallback shape.
class KLToolCursor
{
public:
    KLToolCursor() = delete;

    static QCursor named(const QString &imageName, const QPoint &hotSpot, Qt::CursorShape fallback = Qt::CrossCursor);
    // Two cursors are the same when they show the same shape, or the same
    // picture at the same hot spot.
    static bool isSameCursor(const QCursor &first, const QCursor &second);
};
