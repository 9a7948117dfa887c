#pragma once

#include <QCursor>
#include <QPointF>
#include <QString>
#include <memory>

namespace platform {

// A mouse cursor: an image with a hot spot, or one of the system's shapes.
// A handle: copies are the same cursor, and two handles are equal when they
// are the same cursor. A null cursor stands for "no cursor".
class Cursor
{
public:
    Cursor() = default;

    // The system's cursors; each call gives the same cursor.
    static Cursor arrowCursor();
    static Cursor openHandCursor();
    static Cursor closedHandCursor();
    static Cursor crosshairCursor();
    static Cursor IBeamCursor();
    static Cursor pointingHandCursor();

    // The cursor of the main bundle's image of that name (with or without
    // its extension; .png, .tiff and .tif are looked for), with the hot spot
    // in points from the image's top-left corner. Made once per name and kept
    // for the life of the process; a missing or unreadable image gives a null
    // cursor, logged, and is looked for again next time.
    static Cursor named(const QString &imageName, const QPointF &hotSpot);

    bool isNull() const { return !mData; }
    // The image's name; empty for the system's cursors.
    QString imageName() const;
    QPointF hotSpot() const;
    QCursor qCursor() const;

    bool operator==(const Cursor &other) const { return mData == other.mData; }

private:
    struct Data;
    explicit Cursor(std::shared_ptr<const Data> data) : mData(std::move(data)) {}
    static Cursor systemCursor(Qt::CursorShape shape);

    std::shared_ptr<const Data> mData;
};

} // namespace platform
