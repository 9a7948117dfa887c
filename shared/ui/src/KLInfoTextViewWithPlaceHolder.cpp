/*
 * A text editor that paints its own rounded dark background and, while it is empty, a grey
 * placeholder. Each paint runs in a fixed order: background, the text by QTextEdit, then the
 * placeholder on top if shouldDrawPlaceholder allows it.
 */
#include "shared/ui/KLInfoTextViewWithPlaceHolder.h"

#include "KLPlaceholderDrawing.h"
#include "platform/foundation/Bundle.h"
#include "shared/ui/KLInfoTextViewDelegate.h"

namespace {

// The placeholder, made once.
const platform::AttributedString &notesPlaceholder()
{
    static const platform::AttributedString placeholder = [] {
        platform::TextAttributes attributes;
        attributes.font = KLStringDrawing::systemFontOfSize(12);
        attributes.foregroundColor = QColor::fromRgbF(124 / 255.0f, 124 / 255.0f, 124 / 255.0f);
        return platform::AttributedString(
            platform::Bundle::mainBundle().localizedString(QStringLiteral("Notes"), QString(),
                                                           QStringLiteral("Controls")),
            attributes);
    }();
    return placeholder;
}

} // namespace

KLInfoTextViewWithPlaceHolder::KLInfoTextViewWithPlaceHolder(QWidget *parent) : QTextEdit(parent)
{
    setFrameShape(QFrame::NoFrame);
    // Otherwise Qt would fill the whole viewport before paintEvent, and the corners outside the
    // rounded background would show that fill.
    viewport()->setAutoFillBackground(false);
}

// An empty editable view always qualifies. A read-only one needs a delegate, and is refused only
// when a single item is selected in the trash and the delegate does not allow a placeholder there.
bool KLInfoTextViewWithPlaceHolder::shouldDrawPlaceholder() const
{
    if (!document()->isEmpty())
        return false;
    if (!isReadOnly())
        return true;
    return mDelegate
        && (mDelegate->areMultipleItemsSelected() || !mDelegate->isTrashSelected()
            || mDelegate->canDrawPlaceHolderForTrash());
}

void KLInfoTextViewWithPlaceHolder::paintEvent(QPaintEvent *event)
{
    {
        // The inner block ends this context before QTextEdit paints, because a widget can have
        // only one active painter at a time.
        platform::GraphicsContext context(viewport(), true);
        if (context.isValid()) {
            const QRectF bounds(viewport()->rect());
            context.clipToPath(platform::BezierPath::withRoundedRect(bounds, 6.0, 6.0));
            context.setFillColor(QColor::fromRgbF(60 / 255.0f, 60 / 255.0f, 60 / 255.0f));
            context.fillRect(bounds);
        }
    }
    QTextEdit::paintEvent(event);
    mPlaceholderDrawn = shouldDrawPlaceholder();
    if (mPlaceholderDrawn)
        drawPlaceholder(*viewport(), notesPlaceholder());
}

void KLInfoTextViewWithPlaceHolder::focusInEvent(QFocusEvent *event)
{
    viewport()->update();
    QTextEdit::focusInEvent(event);
}

void KLInfoTextViewWithPlaceHolder::focusOutEvent(QFocusEvent *event)
{
    viewport()->update();
    QTextEdit::focusOutEvent(event);
}
