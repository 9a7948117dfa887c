/*
 * Turns attributed strings into QTextDocuments and back, and measures text by laying such
 * documents out. blockFormat() and charFormat() translate attributes on the way in,
 * paragraphStyle() and textAttributes() on the way out, and each newline in the string corresponds
 * to a block boundary. The documents built here are laid out against one shared 72-dpi image, so a
 * point equals one layout unit and sizes do not depend on a screen.
 */
#include "platform/graphics/TextLayout.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QImage>
#include <QPen>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>

namespace platform {

namespace {

// Without AlignAbsolute, Qt swaps left and right in right-to-left paragraphs.
Qt::Alignment qtAlignment(TextAlignment alignment)
{
    switch (alignment) {
    case TextAlignment::Left:
        return Qt::AlignLeft | Qt::AlignAbsolute;
    case TextAlignment::Right:
        return Qt::AlignRight | Qt::AlignAbsolute;
    case TextAlignment::Center:
        return Qt::AlignHCenter;
    case TextAlignment::Justified:
        return Qt::AlignJustify;
    case TextAlignment::Natural:
        break;
    }
    return Qt::AlignLeading;
}

TextAlignment textAlignment(Qt::Alignment alignment)
{
    if (alignment & Qt::AlignHCenter)
        return TextAlignment::Center;
    if (alignment & Qt::AlignJustify)
        return TextAlignment::Justified;
    if (alignment & Qt::AlignRight)
        return TextAlignment::Right;
    // AlignLeading has the same value as AlignLeft, so only the absolute flag tells Left from
    // Natural.
    if ((alignment & Qt::AlignLeft) && (alignment & Qt::AlignAbsolute))
        return TextAlignment::Left;
    return TextAlignment::Natural;
}

// Block margins and line distances count in pixels of a 96-dpi device,
// whatever the device the document is laid out for.
constexpr qreal kBlockLengthScale = 96.0 / 72.0;

QTextBlockFormat blockFormat(const TextAttributes &attributes)
{
    const ParagraphStyle style = attributes.paragraphStyle.value_or(ParagraphStyle());
    QTextBlockFormat format;
    format.setAlignment(qtAlignment(style.alignment));
    // A spacing of 6 is stored as 8, which comes out as 8 * 72 / 96 = 6 units on the unit device.
    format.setLineHeight(style.lineSpacing * kBlockLengthScale, QTextBlockFormat::LineDistanceHeight);
    format.setBottomMargin(style.paragraphSpacing * kBlockLengthScale);
    format.setNonBreakableLines(!style.wraps());
    return format;
}

ParagraphStyle paragraphStyle(const QTextBlockFormat &format)
{
    ParagraphStyle style;
    style.alignment = textAlignment(format.alignment());
    // Other height types, such as proportional ones from HTML, hold numbers that are not
    // distances, so the default spacing is kept for them.
    if (format.lineHeightType() == QTextBlockFormat::LineDistanceHeight)
        style.lineSpacing = format.lineHeight() / kBlockLengthScale;
    style.paragraphSpacing = format.bottomMargin() / kBlockLengthScale;
    // The format records only that lines do not break, so a truncating mode also comes back as
    // Clipping.
    if (format.nonBreakableLines())
        style.lineBreakMode = LineBreakMode::Clipping;
    return style;
}

QTextCharFormat charFormat(const TextAttributes &attributes)
{
    QTextCharFormat format;
    const QFont font = attributes.font.value_or(TextLayout::defaultFont());
    format.setFont(font);
    const QColor color = attributes.foregroundColor.value_or(QColor(Qt::black));
    format.setForeground(color);
    if (attributes.strokeWidth && *attributes.strokeWidth != 0.0) {
        // The stroke width is a percentage of the font's point size: 3 or -3 at 12 points gives an
        // outline of 0.36. The sign only decides the fill: positive leaves the outline alone,
        // negative keeps the text colour inside it.
        const qreal width = std::abs(*attributes.strokeWidth) / 100.0 * font.pointSizeF();
        format.setTextOutline(QPen(attributes.strokeColor.value_or(color), width));
        if (*attributes.strokeWidth > 0.0)
            format.setForeground(Qt::transparent);
    }
    // Any style other than 0 becomes a plain underline, which textAttributes() reads back as 1.
    if (attributes.underlineStyle.value_or(0) != 0) {
        format.setFontUnderline(true);
        if (attributes.underlineColor)
            format.setUnderlineColor(*attributes.underlineColor);
    }
    if (attributes.strikethroughStyle.value_or(0) != 0)
        format.setFontStrikeOut(true);
    if (attributes.link) {
        format.setAnchor(true);
        format.setAnchorHref(*attributes.link);
    }
    return format;
}

TextAttributes textAttributes(const QTextCharFormat &format, const QFont &documentFont,
                              const ParagraphStyle &style)
{
    TextAttributes attributes;
    // Fills in from the document's font whatever the format itself does not set.
    QFont font = format.font().resolve(documentFont);
    // A font sized in pixels reports no point size. At 72 dpi the two units match, so 16 pixels
    // are taken as 16 points.
    if (font.pointSizeF() <= 0.0 && font.pixelSize() > 0)
        font.setPointSizeF(font.pixelSize());
    attributes.font = font;
    attributes.paragraphStyle = style;
    // Text without a colour of its own keeps the attribute unset instead of reading as black.
    if (format.hasProperty(QTextFormat::ForegroundBrush) && format.foreground().style() != Qt::NoBrush)
        attributes.foregroundColor = format.foreground().color();
    if (format.fontUnderline()) {
        attributes.underlineStyle = 1;
        if (format.hasProperty(QTextFormat::TextUnderlineColor))
            attributes.underlineColor = format.underlineColor();
    }
    if (format.fontStrikeOut())
        attributes.strikethroughStyle = 1;
    if (!format.anchorHref().isEmpty())
        attributes.link = format.anchorHref();
    return attributes;
}

// An empty document laid out against the unit device in the default font.
std::unique_ptr<QTextDocument> unitDocument()
{
    auto document = std::make_unique<QTextDocument>();
    document->documentLayout()->setPaintDevice(TextLayout::unitDevice());
    document->setDefaultFont(TextLayout::defaultFont());
    return document;
}

} // namespace

// One image serves all callers, because layouts and metrics keep a pointer to their device or its
// resolution and do not own it. A single pixel is enough, as only the resolution matters.
QPaintDevice *TextLayout::unitDevice()
{
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
        // 72 / 0.0254 is about 2834.6 and rounds to 2835, which Qt turns back into a logical
        // resolution of 72.
        const int dotsPerMeter = qRound(72.0 / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return &device;
}

QFont TextLayout::defaultFont()
{
    QFont font;
    font.setPointSizeF(12.0);
    return font;
}

std::unique_ptr<QTextDocument> TextLayout::textDocument(const AttributedString &text)
{
    std::unique_ptr<QTextDocument> document = unitDocument();
    // Qt's default margin would otherwise be added to every measured size.
    document->setDocumentMargin(0.0);
    document->setUndoRedoEnabled(false);

    QTextCursor cursor(document.get());
    // A new document already has one block, so the first paragraph formats that one and later
    // paragraphs insert theirs.
    cursor.setBlockFormat(blockFormat(text.attributesAt(0)));
    bool charWrapping = false;
    for (const AttributedString::Run &run : text.runs()) {
        const QTextCharFormat format = charFormat(run.attributes);
        const QString piece = text.string().mid(run.range.location, run.range.length);
        qsizetype offset = run.range.location;
        const QStringList lines = piece.split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0) {
                // The paragraph after a separator takes its style from its
                // own first character.
                cursor.insertBlock(blockFormat(text.attributesAt(offset)), format);
            }
            cursor.insertText(lines[i], format);
            // Steps over the line and its newline. For a run "ab\ncd" at location 3 the offset
            // goes from 3 to 3 + 2 + 1 = 6, the position of "c". If the newline ends the run, the
            // offset already points into the next run, whose style the new block then takes.
            offset += lines[i].size() + 1;
        }
        const ParagraphStyle style = run.attributes.paragraphStyle.value_or(ParagraphStyle());
        // The wrap mode belongs to the whole document, so one run that wraps by character switches
        // it for all paragraphs.
        charWrapping = charWrapping || style.lineBreakMode == LineBreakMode::CharWrapping;
    }
    QTextOption option = document->defaultTextOption();
    option.setWrapMode(charWrapping ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere);
    document->setDefaultTextOption(option);
    return document;
}

AttributedString TextLayout::attributedString(const QTextDocument &document)
{
    AttributedString text;
    const QFont documentFont = document.defaultFont();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const ParagraphStyle style = paragraphStyle(block.blockFormat());
        // An empty paragraph has no fragments, so its newline takes the block's own character
        // format; otherwise the last fragment's attributes are used.
        TextAttributes last = textAttributes(block.charFormat(), documentFont, style);
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            last = textAttributes(fragment.fragment().charFormat(), documentFont, style);
            text.append(AttributedString(fragment.fragment().text(), last));
        }
        // Newlines stand between blocks only: two blocks give one newline, and the last block adds
        // none.
        if (block.next().isValid())
            text.append(AttributedString(QStringLiteral("\n"), last));
    }
    return text;
}

std::optional<AttributedString> TextLayout::attributedStringFromHtml(const QByteArray &html)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString source = decoder(html);
    // The error state is known only once the conversion to QString above has run.
    if (decoder.hasError())
        return std::nullopt;
    const std::unique_ptr<QTextDocument> document = unitDocument();
    document->setHtml(source);
    return attributedString(*document);
}

QSizeF TextLayout::size(const AttributedString &text)
{
    // Even an empty document has the height of one line, so empty text is answered here.
    if (text.isEmpty())
        return QSizeF(0.0, 0.0);
    const std::unique_ptr<QTextDocument> document = textDocument(text);
    return QSizeF(document->idealWidth(), document->size().height());
}

std::unique_ptr<QTextDocument> TextLayout::textDocumentFittingWidth(const AttributedString &text, qreal width)
{
    const TextAttributes first = text.attributesAt(0);
    const ParagraphStyle style = first.paragraphStyle.value_or(ParagraphStyle());
    std::unique_ptr<QTextDocument> document = textDocument(text);
    // Clipping is left out: such lines keep their full text even when they are too wide.
    const bool truncates = !style.wraps() && style.lineBreakMode != LineBreakMode::Clipping;
    // The ideal width is that of the widest paragraph, so a long second paragraph also causes the
    // cut, after which only the text before the first newline remains.
    if (truncates && document->idealWidth() > width) {
        // Cut on one line, in the first character's attributes.
        Qt::TextElideMode mode = Qt::ElideRight;
        if (style.lineBreakMode == LineBreakMode::TruncatingHead)
            mode = Qt::ElideLeft;
        else if (style.lineBreakMode == LineBreakMode::TruncatingMiddle)
            mode = Qt::ElideMiddle;
        // Measured on the unit device so that widths agree with those of the document.
        const QFontMetricsF metrics(first.font.value_or(defaultFont()), unitDevice());
        const QString line = text.string().section(QLatin1Char('\n'), 0, 0);
        document = textDocument(AttributedString(metrics.elidedText(line, mode, width), first));
    }
    // Lines that do not wrap stay whole; the width still places them.
    document->setTextWidth(width);
    return document;
}

QSizeF TextLayout::sizeForWidth(const AttributedString &text, qreal width)
{
    // Written as a negation so that a NaN width is refused too.
    if (text.isEmpty() || !(width > 0.0))
        return QSizeF(0.0, 0.0);
    const std::unique_ptr<QTextDocument> document = textDocument(text);
    document->setTextWidth(width);
    return document->size();
}

QSizeF TextLayout::naturalSize(const AttributedString &text)
{
    if (text.isEmpty())
        return QSizeF(0.0, 0.0);
    const std::unique_ptr<QTextDocument> document = textDocument(text);
    // Laying out again at the ideal width gives aligned lines a definite width to be placed in,
    // and both dimensions come from that layout.
    document->setTextWidth(document->idealWidth());
    return document->size();
}

} // namespace platform
