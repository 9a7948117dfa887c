/*
 * Draws a label's attributed text and makes its link runs clickable. A text document, built anew
 * on each request from displayedString() and the current width, serves both the link rects, which
 * set the hand cursor, and the hit test when the mouse button is released. A release over a link
 * asks the delegate, and the address opens only if the delegate answers yes through the callback
 * it is given.
 */
#include "shared/ui/HyperlinkTextField.h"

#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/TextLayout.h"
#include "platform/system/Workspace.h"
#include "platform/ui/Cursor.h"

#include <QAbstractTextDocumentLayout>
#include <QLoggingCategory>
#include <QPointer>
#include <QTextBlock>
#include <QTextLayout>

namespace {

Q_LOGGING_CATEGORY(lcHyperlink, "pixmosa.shared.ui.hyperlink")

// The rects of the characters [start, end) of the document, one per line.
QList<QRectF> rectsOfRange(const QTextDocument &document, qsizetype start, qsizetype end)
{
    QList<QRectF> rects;
    QAbstractTextDocumentLayout *layout = document.documentLayout();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QPointF origin = layout->blockBoundingRect(block).topLeft();
        QTextLayout *lines = block.layout();
        for (int i = 0; i < lines->lineCount(); ++i) {
            const QTextLine line = lines->lineAt(i);
            const qsizetype lineStart = block.position() + line.textStart();
            const qsizetype lineEnd = lineStart + line.textLength();
            const qsizetype from = std::max(start, lineStart);
            const qsizetype to = std::min(end, lineEnd);
            if (from >= to)
                continue;
            const qreal left = line.cursorToX(int(from - block.position()));
            const qreal right = line.cursorToX(int(to - block.position()));
            rects.append(QRectF(origin.x() + left, origin.y() + line.y(), right - left, line.height()));
        }
    }
    return rects;
}

} // namespace

HyperlinkTextField::HyperlinkTextField(const QRectF &frame, QWidget *parent) : Label(parent)
{
    // A null frame, one of zero width and height whatever its position, leaves the label's own
    // frame alone.
    if (!frame.isNull())
        setFrame(frame);
}

void HyperlinkTextField::setAttributedStringValue(const platform::AttributedString &value)
{
    Label::setAttributedStringValue(value);
    // The cursor rects are worked out from the text, so they must be asked for again when it
    // changes.
    invalidateCursorRects();
}

// Changes attributes but no characters, so a position in this string is the same position in
// attributedStringValue(). hyperlinkInfos() relies on that when it looks up ranges of the one in a
// layout of the other.
platform::AttributedString HyperlinkTextField::displayedString() const
{
    platform::AttributedString text = attributedStringValue();
    // The first character decides: if it has a font, the field's font is not applied at all.
    if (!text.isEmpty() && !text.attributesAt(0).font) {
        platform::TextAttributes font;
        font.font = this->font();
        text.addAttributes(font);
    }
    // Runs without a colour of their own take the field's text colour.
    platform::AttributedString coloured;
    for (const platform::AttributedString::Run &run : text.runs()) {
        platform::TextAttributes attributes = run.attributes;
        if (!attributes.foregroundColor)
            attributes.foregroundColor = textColor();
        coloured.append(platform::AttributedString(text.string().mid(run.range.location, run.range.length), attributes));
    }
    return coloured;
}

std::unique_ptr<QTextDocument> HyperlinkTextField::textView() const
{
    std::unique_ptr<QTextDocument> document = platform::TextLayout::textDocument(displayedString());
    document->setTextWidth(bounds().width());
    return document;
}

std::optional<QList<HyperlinkInfo>> HyperlinkTextField::hyperlinkInfos() const
{
    const std::unique_ptr<QTextDocument> document = textView();
    QList<HyperlinkInfo> infos;
    const platform::AttributedString value = attributedStringValue();
    for (const platform::AttributedString::Run &run : value.runs()) {
        if (!run.attributes.link || run.attributes.link->isEmpty())
            continue;
        const QString url = *run.attributes.link;
        // On a single-line field the rect covers the whole text, so the hand cursor shows beside
        // the link too; mouseUp() still goes by the character hit.
        if (!mIsMultiline) {
            infos.append({ run.range, url, QRectF(QPointF(0, 0), document->size()) });
            continue;
        }
        for (const QRectF &rect : rectsOfRange(*document, run.range.location, run.range.end()))
            infos.append({ run.range, url, rect });
    }
    if (infos.isEmpty())
        return std::nullopt;
    return infos;
}

void HyperlinkTextField::drawRect(const QRectF &)
{
    platform::GraphicsContext::current()->drawAttributedString(displayedString(), bounds());
}

void HyperlinkTextField::resetCursorRects()
{
    Label::resetCursorRects();
    if (const auto infos = hyperlinkInfos())
        for (const HyperlinkInfo &info : *infos)
            addCursorRect(info.rect, platform::Cursor::pointingHandCursor());
}

void HyperlinkTextField::mouseDown(const platform::Event &)
{
    // Taken here, so that the release comes here too.
}

void HyperlinkTextField::mouseUp(const platform::Event &event)
{
    const std::unique_ptr<QTextDocument> document = textView();
    // ExactHit gives -1 when the point is not on text, so a release in the blank space after a
    // short line opens nothing.
    const int index = document->documentLayout()->hitTest(event.locationInView(*this), Qt::ExactHit);
    const auto infos = hyperlinkInfos();
    if (index < 0 || !infos)
        return;
    // A link over two lines has a rect for each, but opens once.
    QList<platform::TextRange> asked;
    for (const HyperlinkInfo &info : *infos) {
        if (index < info.range.location || index >= info.range.end() || asked.contains(info.range))
            continue;
        asked.append(info.range);
        if (!mDelegate)
            continue;
        // The callback holds its own copy of the address and nothing of the field, so it does not
        // depend on either outliving the call. An address without a scheme, such as docs/page,
        // counts as relative and is not opened.
        mDelegate->willOpenLink(info.url, this, [url = info.url](bool open) {
            const QUrl address(url, QUrl::StrictMode);
            if (!open || !address.isValid() || address.isRelative())
                return;
            if (const platform::Error error = platform::Workspace::shared().openURL(address))
                qCWarning(lcHyperlink).noquote() << error.localizedDescription();
        });
    }
}
