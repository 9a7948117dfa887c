#pragma once

#include "platform/graphics/AttributedString.h"

#include <QByteArray>
#include <QSizeF>
#include <QTextDocument>

#include <memory>
#include <optional>

class QPaintDevice;

namespace platform {

// Lays out styled text in user-space units: a 12-point font is 12 units high,
// as GraphicsContext draws it. Paragraphs are separated by "\n"; a
// paragraph's style is that of its first character.
class TextLayout
{
public:
    TextLayout() = delete;

    // The font of text that carries none: the 12-point default font.
    static QFont defaultFont();
    // The device text is laid out against: 72 dots per inch, so that point
    // sizes count as units.
    static QPaintDevice *unitDevice();

    // A text document holding the styled text, with no margin and no width
    // limit. Shadows are not part of the document; they are drawn around it.
    static std::unique_ptr<QTextDocument> textDocument(const AttributedString &text);
    // The styled text a document holds: every run carries its font and
    // paragraph style, colours and lines where the document sets them.
    static AttributedString attributedString(const QTextDocument &document);
    // HTML as styled text; nothing when the bytes are not valid UTF-8.
    static std::optional<AttributedString> attributedStringFromHtml(const QByteArray &html);

    // The size the text needs laid out at `width` with unlimited height;
    // a width that is not positive gives the zero size.
    static QSizeF sizeForWidth(const AttributedString &text, qreal width);
    // The size the text takes with its lines broken only at its line feeds.
    static QSizeF naturalSize(const AttributedString &text);
    // The size the text needs with no width limit: its widest line by its
    // lines' height.
    static QSizeF size(const AttributedString &text);
    // A document of the text laid out to fit `width`: paragraphs that wrap
    // wrap there, and the first line of text whose first paragraph
    // truncates is cut to fit with an ellipsis where the truncation mode puts
    // it.
    static std::unique_ptr<QTextDocument> textDocumentFittingWidth(const AttributedString &text, qreal width);
};

} // namespace platform
