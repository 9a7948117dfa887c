#pragma once

#include <QPainter>
#include <QPainterPath>
#include <QPen>

namespace platform::detail {

// Strokes long paths in pieces. Qt rasterises a stroke's outline in one go,
// and the outline of a path with thousands of curves that crosses itself is
// so complex that this takes close to a second at screen size; pieces of a few
// dozen segments take a few per cent of that.
//
// The pieces' union is the stroke: consecutive pieces of a sub-path share one
// segment, so every joint is drawn as a join by one of them (and the last
// piece of a closed solid sub-path runs on into its first segment); dashed
// pieces continue the dash pattern where the previous one stopped. Pieces
// overlap, so the pen must be opaque and the composition source-over; callers
// draw translucent strokes into a group of their own.
class ChunkedPathStroker
{
public:
    static constexpr int kSegmentsPerPiece = 32;

    static bool isLong(const QPainterPath &path)
    {
        return path.elementCount() > 4 * kSegmentsPerPiece;
    }

    static void stroke(QPainter &painter, const QPainterPath &path, const QPen &pen);
};

} // namespace platform::detail
