#pragma once

#include "platform/graphics/GraphicsContext.h"

#include <QColor>
#include <QFont>
#include <QString>

#include <optional>

namespace platform {

// Paragraph alignment, with the values documents and style records store.
enum class TextAlignment : qint64 {
    Left = 0,
    Right = 1,
    Center = 2,
    Justified = 3,
    Natural = 4, // left for left-to-right text, right for right-to-left text
};

// How a line that does not fit the width is laid out, with the stored values.
enum class LineBreakMode : qint64 {
    WordWrapping = 0,
    CharWrapping = 1,
    Clipping = 2,
    TruncatingHead = 3,
    TruncatingTail = 4,
    TruncatingMiddle = 5,
};

struct ParagraphStyle
{
    TextAlignment alignment = TextAlignment::Natural;
    LineBreakMode lineBreakMode = LineBreakMode::WordWrapping;
    // Extra space between the lines of a paragraph, in points.
    qreal lineSpacing = 0.0;
    // Space after the paragraph, in points.
    qreal paragraphSpacing = 0.0;

    bool wraps() const
    {
        return lineBreakMode == LineBreakMode::WordWrapping
            || lineBreakMode == LineBreakMode::CharWrapping;
    }
    bool operator==(const ParagraphStyle &other) const = default;
};

// The attributes of a run of styled text. An attribute that is not set is
// absent from the run; text without a font is laid out in the 12-point
// default font, text without a colour in black.
struct TextAttributes
{
    std::optional<QFont> font;
    std::optional<QColor> foregroundColor;
    std::optional<ParagraphStyle> paragraphStyle;
    // Outline width in percent of the font size: positive strokes the glyphs
    // without filling them, negative fills and strokes them, 0 only fills.
    std::optional<qreal> strokeWidth;
    std::optional<QColor> strokeColor;
    std::optional<Shadow> shadow;
    // Line styles: 0 none, 1 single; drawn in the colour when one is set,
    // otherwise in the foreground colour.
    std::optional<qint64> underlineStyle;
    std::optional<QColor> underlineColor;
    std::optional<qint64> strikethroughStyle;
    std::optional<QColor> strikethroughColor;
    // The address the run links to.
    std::optional<QString> link;

    // These attributes with every attribute that `other` sets taken from it.
    TextAttributes merged(const TextAttributes &other) const;
    bool isEmpty() const { return *this == TextAttributes(); }
    bool operator==(const TextAttributes &other) const = default;
};

} // namespace platform
