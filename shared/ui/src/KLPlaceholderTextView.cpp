/*
 * A text editor that paints a placeholder over its viewport while the document is empty. Setting
 * the placeholder or changing focus schedules a repaint.
 */
#include "shared/ui/KLPlaceholderTextView.h"

#include "KLPlaceholderDrawing.h"

#include <QFontInfo>

KLPlaceholderTextView::KLPlaceholderTextView(QWidget *parent) : QTextEdit(parent)
{
}

void KLPlaceholderTextView::setPlaceholderAttributedText(const platform::AttributedString &text)
{
    mPlaceholder = text;
    viewport()->update();
}

void KLPlaceholderTextView::setPlaceholderText(const QString &text)
{
    platform::TextAttributes attributes;
    attributes.foregroundColor = QColor::fromRgbF(187 / 255.0f, 187 / 255.0f, 187 / 255.0f);
    // True only when a font was set on this widget itself; otherwise the 12-point system font is
    // used. The font is read here, so set it before the placeholder text.
    if (testAttribute(Qt::WA_SetFont)) {
        // Drawn text counts pixels as points.
        QFont own = font();
        own.setPixelSize(QFontInfo(font()).pixelSize());
        attributes.font = own;
    } else {
        attributes.font = KLStringDrawing::systemFontOfSize(12);
    }
    setPlaceholderAttributedText(platform::AttributedString(text, attributes));
}

void KLPlaceholderTextView::paintEvent(QPaintEvent *event)
{
    // The base class paints first, so the placeholder lands on top.
    QTextEdit::paintEvent(event);
    if (document()->isEmpty())
        drawPlaceholder(*viewport(), mPlaceholder);
}

void KLPlaceholderTextView::focusInEvent(QFocusEvent *event)
{
    viewport()->update();
    QTextEdit::focusInEvent(event);
}

void KLPlaceholderTextView::focusOutEvent(QFocusEvent *event)
{
    viewport()->update();
    QTextEdit::focusOutEvent(event);
}
