#pragma once

#include <QRectF>
#include <QString>
#include <QStringList>

namespace platform {

// The element of a page under a point, as the page's script reader finds
// it: the innermost element there, looked for inside frames of the page's
// own origin (a frame of another origin counts as one element).
struct WebElement
{
    // Its bounding box in page coordinates (CSS pixels from the top-left
    // corner of the page, y downwards), frames' offsets included.
    QRectF frame;
    // The title of the element or of its nearest ancestor that has one.
    QString title;
    // The alternative texts of the element and its descendants, depth first.
    QStringList alternativeTexts;

    bool operator==(const WebElement &) const = default;
};

} // namespace platform
