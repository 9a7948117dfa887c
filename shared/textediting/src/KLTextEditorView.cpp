/*
 * Edits text in place on a canvas: keys, input methods, the mouse and menu actions change
 * mContent, and showText then brings the change to the screen. A box that grows sideways is
 * measured at once and its new frame reported to the data source; other boxes are only marked for
 * redrawing. drawRect has the data source's renderer lay the text out and stores the glyph records
 * back in mContent. Caret moves, hit tests and the input method's caret rectangle read those
 * records, so they work from the last drawn layout.
 */
#include "shared/textediting/KLTextEditorView.h"

#include "KLTextDropTarget.h"

#include "shared/annotations/KLDrawableObject.h"
#include "shared/annotations/KLTextAttributes.h"
#include "shared/annotations/KLTextEditing.h"
#include "shared/annotations/KLTextRenderer.h"
#include "shared/appservices/KLActionItemValidator.h"

#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/TextAttributes.h"
#include "platform/pasteboard/Pasteboard.h"
#include "platform/ui/ActionItem.h"

#include <QAction>
#include <QApplication>
#include <QDrag>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QPalette>

#include <cmath>

namespace {
const QString kPlainText = QStringLiteral("text/plain");
// In milliseconds, for half a blink: the caret is shown for one interval and hidden for the next.
constexpr int kBlinkInterval = 1000;

KLTextRange asRange(int start, int length)
{
    return { qint64(start), qint64(length) };
}

// The glyphs at both ends of the selection, where the renderer puts the
// selection's ends; none without a selection.
QList<KLGlyphInfo> selectionEndGlyphs(const KLTextboxContent &content)
{
    const KLTextRange selection = content.selectedRange();
    const QList<KLGlyphInfo> glyphs = content.glyphDetails();
    if (selection.length == 0 || glyphs.isEmpty())
        return {};
    // For location 1 and length 3 these are the records of 1 and 4, the second being the one just
    // after the last selected character. An index without a record falls back to the first or the
    // last glyph.
    return { content.glyphInfoForCharIndex(selection.location).value_or(glyphs.first()),
             content.glyphInfoForCharIndex(selection.end()).value_or(glyphs.last()) };
}

QColor selectionColourOf(const QWidget &view)
{
    return view.isActiveWindow() ? view.palette().color(QPalette::Active, QPalette::Highlight) : QColor(Qt::lightGray);
}

// Hands string, caret, selection and bounds to the renderer.
void prepareRendererFor(KLTextRenderer &renderer, const KLTextboxContent &content, const QRectF &bounds,
                        const QRectF &maxBounds, bool withSelection)
{
    renderer.setBounds(bounds);
    renderer.setMaxBounds(maxBounds);
    renderer.setString(content.string());
    // The records here are those of the previous layout, so the caret may be out of date after an
    // edit. drawRect sets it again once the new records are in.
    renderer.setCursorGlyphInfo(content.glyphInfoForCharIndex(content.selectedRange().location));
    renderer.setKeySelectionGlyphInfos(withSelection ? selectionEndGlyphs(content) : QList<KLGlyphInfo>());
    renderer.setEditing(true);
}

// The largest box a box that grows sideways may take, hanging from its top
// edge (the box's coordinates): where it lays out its text.
QRectF growthRectOf(const KLTextEditorView &view)
{
    const QRectF box = view.bounds();
    const QRectF limit = view.maxBounds();
    // The y axis points up here. A box 20 high at y 0 with a limit 100 high gives y = 0 + 20 - 100
    // = -80, so the top edge stays at 20 and the room lies below.
    return { box.x(), box.y() + box.height() - limit.height(), limit.width(), limit.height() };
}

// Where the drawing lays the text out (image units). Left-aligned text in a
// box that grows sideways lies where it lay when the box measured it, so the
// lines laid out then are drawn as they are instead of being laid out again
// in the fitted box.
QRectF layoutRectOf(const KLTextEditorView &view, const KLTextRenderer &renderer)
{
    const KLTextAttributes *attributes = renderer.textAttributes();
    const qint64 alignment = attributes ? attributes->alignment() : 0;
    const bool left = alignment == qint64(platform::TextAlignment::Left) || alignment == qint64(platform::TextAlignment::Natural);
    // Other alignments depend on the box's actual width, so they are laid out in its bounds.
    return view.imageTransform().mapRect(view.isHorizontallyResizable() && left ? growthRectOf(view) : view.bounds());
}

// A click away from a composition ends it: the input method forgets it too.
void dropComposition(KLTextEditorView &view)
{
    if (!view.hasMarkedText())
        return;
    // Unmarked before the reset: if the input method answered with an empty event while text was
    // still marked, inputMethodEvent would replace the marked characters with nothing.
    view.unmarkText();
    QGuiApplication::inputMethod()->reset();
}

void deleteCharacters(KLTextEditorView &view, KLTextboxContent &content, KLTextRange range)
{
    content.deleteCharactersInRange(range);
    // The delegate gets the shortened string before the text is shown, so that a font size it
    // resets already counts in the next layout.
    if (KLTextboxDelegate *delegate = view.textBoxDelegate())
        delegate->resetFontSize(content.string());
    view.showText();
}

// The key commands of the box: caret moves and selection changes, then
// the edits; false for a key that is none of them.
bool runKeyCommand(KLTextEditorView &view, KLTextboxContent &c, QKeyEvent *event)
{
    using Key = QKeySequence;
    using Set = KLTextboxContent::CharacterSet;
    // Matching goes by standard key, so the bindings are those of the platform. These entries
    // touch only the content and share the showText call below; the edits further down go through
    // the view, whose methods show the result themselves.
    const std::pair<Key::StandardKey, std::function<void()>> moves[] = {
        { Key::MoveToPreviousChar, [&] { c.moveLeft(); } },
        { Key::MoveToNextChar, [&] { c.moveRight(); } },
        { Key::MoveToPreviousLine, [&] { c.moveUp(); } },
        { Key::MoveToNextLine, [&] { c.moveDown(); } },
        { Key::MoveToPreviousWord, [&] { c.moveLeftToHit(Set::WhitespaceAndNewlines); } },
        { Key::MoveToNextWord, [&] { c.moveRightToHit(Set::WhitespaceAndNewlines); } },
        { Key::MoveToStartOfLine, [&] { c.moveLeftToHit(Set::Newlines); } },
        { Key::MoveToEndOfLine, [&] { c.moveRightToHit(Set::Newlines); } },
        { Key::SelectPreviousChar, [&] { c.moveLeftAndModifySelection(); } },
        { Key::SelectNextChar, [&] { c.moveRightAndModifySelection(); } },
        { Key::SelectPreviousLine, [&] { c.moveUpAndModifySelection(); } },
        { Key::SelectNextLine, [&] { c.moveDownAndModifySelection(); } },
        { Key::SelectPreviousWord, [&] { c.selectLeftToHit(Set::WhitespaceAndNewlines); } },
        { Key::SelectNextWord, [&] { c.selectRightToHit(Set::WhitespaceAndNewlines); } },
        { Key::SelectStartOfLine, [&] { c.selectLeftToHit(Set::Newlines); } },
        { Key::SelectEndOfLine, [&] { c.selectRightToHit(Set::Newlines); } },
        { Key::SelectAll, [&] { c.selectAll(); } },
    };
    for (const auto &[key, move] : moves) {
        if (event->matches(key)) {
            move();
            view.showText();
            return true;
        }
    }
    const std::pair<Key::StandardKey, std::function<void()>> edits[] = {
        { Key::Copy, [&] { view.copy(); } },
        { Key::Cut, [&] { view.cut(); } },
        { Key::Paste, [&] { view.paste(); } },
        { Key::Cancel, [&] { view.cancelOperation(); } },
        { Key::Delete, [&] { view.deleteForward(); } },
        { Key::InsertParagraphSeparator, [&] { view.insertText(QStringLiteral("\n")); } },
        { Key::InsertLineSeparator, [&] { view.insertText(QStringLiteral("\n")); } },
    };
    for (const auto &[key, edit] : edits) {
        if (event->matches(key)) {
            edit();
            return true;
        }
    }
    // Keys that matched no standard binding above. Modifiers are not looked at, so Backspace with
    // an unbound modifier still deletes as plain Backspace does.
    switch (event->key()) {
    case Qt::Key_Backspace:
        view.deleteBackward();
        return true;
    case Qt::Key_Tab:
        view.insertText(QStringLiteral("    "));
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        view.insertText(QStringLiteral("\n"));
        return true;
    default:
        return false;
    }
}

// A caret index's place in the box's own (Qt) coordinates.
QRectF caretRectOf(const KLTextEditorView &view, qint64 index)
{
    const std::optional<KLGlyphInfo> record = view.content().glyphInfoForCharIndex(index);
    // Before the first layout there are no records, and the answer is an empty rectangle.
    if (!record)
        return {};
    QRectF glyph = record->glyphRect();
    // The record after a line's last character has no height: the caret
    // there is a line high, from the line's base.
    KLTextEditing *source = view.textBoxDataSource();
    if (glyph.height() <= 0.0 && source && source->textRenderer())
        glyph.setHeight(source->textRenderer()->lineHeight());
    // The glyph is turned about its own origin: it is moved to zero, rotated and moved back.
    // Rotating it where it stands would swing it around the origin of the whole text.
    const QRectF turned = platform::AffineTransform::rotation(record->angle())
                              .mapRect(glyph.translated(-glyph.topLeft()))
                              .translated(glyph.topLeft());
    const QRectF inView = view.transformation().mapRect(turned);
    // Flips y, since Qt counts down from the top: in a view 100 high, a caret at y 10 with height
    // 20 starts at 100 - 10 - 20 = 70. The width is at least 1, so that a record without width
    // still gives a usable rectangle.
    return { inView.x(), view.height() - inView.y() - inView.height(), std::max<qreal>(inView.width(), 1.0),
             inView.height() };
}

// The press's point in image units.
QPointF imagePointOf(const KLTextEditorView &view, const platform::Event &event)
{
    // drawRect turns the box about its centre, so the press is turned back by the same angle about
    // the same point before it is scaled to image units. At zoom 2 and no rotation, the view point
    // (40, 20) becomes (20, 10).
    const QPointF centre = view.bounds().center();
    platform::AffineTransform unturn = platform::AffineTransform::translation(centre.x(), centre.y());
    unturn.rotateByDegrees(-view.rotation());
    unturn.translate(-centre.x(), -centre.y());
    return view.imageTransform().transformPoint(unturn.transformPoint(event.locationInView(view)));
}

// The selected text dragged out of the box.
void dragTextOut(KLTextEditorView &view, const QString &text)
{
    auto *mime = new QMimeData;
    mime->setText(text);
    const QFontMetrics metrics(QApplication::font());
    // At least one pixel each way, because a painter cannot work on a null pixmap.
    QPixmap picture(metrics.size(0, text).expandedTo(QSize(1, 1)));
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.drawText(picture.rect(), Qt::AlignLeft | Qt::AlignTop, text);
    painter.end();
    auto *drag = new QDrag(&view);
    // The drag takes ownership of the mime data, and Qt disposes of the drag object itself, so
    // nothing is deleted here.
    drag->setMimeData(mime);
    drag->setPixmap(picture);
    // Returns only when the drag has ended. Only a copy is offered, so the text stays in the box.
    drag->exec(Qt::CopyAction);
}
} // namespace

KLTextEditorView::KLTextEditorView(QWidget *parent) : platform::View(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // Without this attribute Qt sends the widget no input method events, and without accepting
    // drops the filter installed below would see no drags.
    setAttribute(Qt::WA_InputMethodEnabled);
    setAcceptDrops(true);
    setCursor(Qt::IBeamCursor);
    mCursorBlinkTimer.setInterval(kBlinkInterval);
    // The caret blinks while the box has the keys in the active window.
    connect(&mCursorBlinkTimer, &QTimer::timeout, this, [this] {
        if (!mFirstResponder || !isActiveWindow())
            return;
        // Marks the coming redraw as a blink; drawRect looks at mDrawCursor only when this is set.
        mCursorBlinkTimerTick = true;
        mDrawCursor = !mDrawCursor;
        setNeedsDisplay(true);
    });
    mCursorBlinkTimer.start();
    // The filter makes the box its parent, so it is deleted along with it.
    installEventFilter(new KLTextDropTarget(*this));
    // These names are the ones validateMenuItem compares, so a renamed or added action must be
    // changed in both places.
    declareAction(QStringLiteral("copy:"), [this](QObject *) { copy(); });
    declareAction(QStringLiteral("cut:"), [this](QObject *) { cut(); });
    declareAction(QStringLiteral("paste:"), [this](QObject *) { paste(); });
    declareAction(QStringLiteral("selectAll:"), [this](QObject *) {
        mContent.selectAll();
        showText();
    });
}

KLTextEditorView::~KLTextEditorView() = default;

bool KLTextEditorView::validateMenuItem(QAction &item)
{
    // With validation switched off, the answer is false for every item, whatever the selection.
    if (!KLActionItemValidator::actionItemValidator()->shouldValidateActionItems())
        return false;
    const QString action = platform::ActionItem::action(&item);
    if (action == QLatin1String("copy:") || action == QLatin1String("cut:"))
        return mContent.selectedRange().length > 0;
    if (action == QLatin1String("paste:"))
        return !platform::Pasteboard::generalPasteboard().stringForType(kPlainText).isEmpty();
    // Selecting all needs neither a selection nor pasteboard text; an action not known here is
    // refused.
    return action == QLatin1String("selectAll:");
}

// --- The box as annotations see it ---------------------------------------------------------------

void KLTextEditorView::setString(const QString &string)
{
    // An equal string returns early, so caret, marked text and layout stay as they are.
    if (!mContent.setString(string))
        return;
    unmarkText();
    showText();
}

void KLTextEditorView::setRotation(qreal degrees)
{
    mRotation = degrees;
    setNeedsDisplay(true);
}

void KLTextEditorView::makeFirstResponder()
{
    if (!hasFocus()) {
        // The window is activated as well, because the caret blinks only in an active window.
        // mFirstResponder is not set here but follows from focusInEvent.
        activateWindow();
        setFocus(Qt::OtherFocusReason);
    }
}

void KLTextEditorView::changeFrame(const QRectF &rect)
{
    // The rect comes in image units and goes through the box's own transform first, then the
    // parent's. With a scaling of 2 and no parent transform, (10, 10, 20, 20) becomes (20, 20, 40,
    // 40).
    setFrame(mParentViewTransform.mapRect(mTransform.mapRect(rect)));
}

void KLTextEditorView::changeOrigin(const QPointF &origin)
{
    const QPointF at = mParentViewTransform.transformPoint(mTransform.transformPoint(origin));
    // Only the point is transformed; the size is taken from the present frame, which is already in
    // the parent's units.
    setFrame(QRectF(at, frame().size()));
}

platform::AffineTransform KLTextEditorView::imageTransform() const
{
    // Leads from the box's coordinates back to image units, so mTransform must be invertible: a
    // scaling by zero would leave no way back.
    return mTransform.inverted();
}

void KLTextEditorView::setBorder(bool border)
{
    mShouldSetBorder = border;
    setNeedsDisplay(true);
}

void KLTextEditorView::setSelectedRange(const KLTextRange &range)
{
    mContent.setSelectedRange(range);
    showText();
}

// --- Drawing --------------------------------------------------------------------------------------

void KLTextEditorView::drawRect(const QRectF &)
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    KLTextRenderer *renderer = mDataSource ? mDataSource->textRenderer() : nullptr;
    if (!context || !renderer)
        return;
    context->saveGraphicsState();
    // Rotation works about the coordinate origin, so the centre is moved there and back again;
    // imagePointOf undoes the same turn for the mouse.
    const QPointF centre = bounds().center();
    context->translate(centre.x(), centre.y());
    context->concat(platform::AffineTransform::rotation(mRotation * M_PI / 180.0));
    context->translate(-centre.x(), -centre.y());
    // From here on everything is drawn in image units, which is why the bounds are mapped through
    // imageTransform below.
    context->concat(mTransform);
    // Read before the layout, which replaces the renderer's text bounds.
    const qreal oldHeight = renderer->textBounds().height();
    const QRectF box = imageTransform().mapRect(bounds());
    const QRectF layout = layoutRectOf(*this, *renderer);
    // What the box measured when it last grew is laid out already.
    const bool measured = !mDrawVerticalCenterText && mMeasuredLayout == layout;
    // A measurement serves one redraw only. The next one, a blink for example, lays the text out
    // afresh unless renderHorizontalText has run again.
    mMeasuredLayout.reset();
    if (!measured) {
        // No selection is handed over yet, since its glyphs have to come from the layout about to
        // be made.
        prepareRendererFor(*renderer, mContent, box, layout, false);
        if (mDrawVerticalCenterText)
            renderer->renderVerticalCenterText();
        else
            renderer->render();
    }
    mTextPaths = renderer->textPaths();
    mBasePaths = renderer->basePaths();
    // From here on the caret and selection look-ups use the new records, so this must come before
    // the two setters below.
    mContent.setGlyphDetails(renderer->glyphDetails());
    mTextBounds = renderer->textBounds();
    const qreal newHeight = mTextBounds.height();
    // The annotation's area matters only when text sticks out of the box before or after the
    // change. In a box 40 high, going from 30 to 38 needs nothing, but 38 to 45 does, and so does
    // 45 to 38, where the overhang has to be cleared.
    if (newHeight != oldHeight && (newHeight > box.height() || oldHeight > box.height())) {
        if (auto *annotation = dynamic_cast<KLDrawableObject *>(mDataSource))
            annotation->updateDirtyRect();
    }
    renderer->setCursorGlyphInfo(mContent.glyphInfoForCharIndex(mContent.selectedRange().location));
    renderer->setKeySelectionGlyphInfos(selectionEndGlyphs(mContent));
    // A redraw caused by typing or moving shows the caret solid.
    renderer->setDrawCursor(mCursorBlinkTimerTick ? mDrawCursor : true);
    // Cleared after use, so that a later redraw not caused by the timer shows the caret solid
    // again.
    mCursorBlinkTimerTick = false;
    QColor selection = selectionColourOf(*this);
    selection.setAlphaF(0.8f);
    renderer->setSelectedTextBackgroundColor(selection);
    renderer->draw();
    context->restoreGraphicsState();
}

void KLTextEditorView::showText()
{
    // Input methods place their windows at the caret.
    if (hasFocus())
        QGuiApplication::inputMethod()->update(Qt::ImQueryInput);
    // A box that grows sideways must know its text's size before it is drawn, so it is laid out
    // here and not left to drawRect.
    if (isHorizontallyResizable()) {
        renderHorizontalText();
        return;
    }
    // Cancels a blink still waiting to be drawn, so the caret is visible right after an edit or a
    // move.
    mCursorBlinkTimerTick = false;
    setNeedsDisplay(true);
}

void KLTextEditorView::renderHorizontalText()
{
    KLTextRenderer *renderer = mDataSource ? mDataSource->textRenderer() : nullptr;
    if (!renderer)
        return;
    const platform::AffineTransform toImage = imageTransform();
    const QRectF layout = toImage.mapRect(growthRectOf(*this));
    prepareRendererFor(*renderer, mContent, toImage.mapRect(bounds()), layout, true);
    renderer->setSelectedTextBackgroundColor(selectionColourOf(*this));
    renderer->render();
    // Remembered for drawRect, which skips its own layout if it arrives at this same rectangle.
    mMeasuredLayout = layout;
    if (isHorizontallyResizable()) {
        const QRectF frame = toImage.mapRect(this->frame());
        const QRectF text = renderer->textBounds();
        const qreal line = renderer->lineHeight();
        qreal width = text.width();
        qreal height = text.height();
        if (width == 0.0 && height == 0.0) {
            // Empty text still gets a box to type in, half a line wide and one line high.
            width = 0.5 * line;
            height = line;
        } else if (height < line) {
            height = line;
        } else if (line > 0.0) {
            height = line * (std::trunc(height / line) + 1.0);
        }
        // Room for the selection knobs: a knob 10 by 10 adds about 24 to the width and 20 to the
        // height.
        const QSizeF knob = mDataSource->selectionKnobSize();
        width += knob.width() * qreal(2.4f);
        height += knob.height() + 10.0;
        QPointF origin = frame.topLeft();
        // The origin is the lower edge, so it goes down by what the height gains and the top stays
        // put: a frame at y 100 and 40 high that grows to 56 moves to y 84, with its top still at
        // 140.
        if (height > frame.height())
            origin.ry() -= height - frame.height();
        // The maximum is kept in the box's units, while width and height are in image units, so it
        // is converted before comparing.
        const QSizeF limit = toImage.mapRect(mMaxBounds).size();
        width = std::min(width, limit.width());
        height = std::min(height, limit.height());
        // The box does not resize itself here; the data source is told the frame and decides what
        // to do with it.
        mDataSource->textBoxFrameDidChange(QRectF(origin, QSizeF(width, height)));
    }
    mCursorBlinkTimerTick = false;
    setNeedsDisplay(true);
}

// --- Editing ----------------------------------------------------------------------------------------

void KLTextEditorView::insertText(const QString &text, KLTextRange replacement)
{
    // The delegate is asked about the new text alone, not about the string that would result.
    // Without a delegate, any text is accepted.
    const bool accepted = !mDelegate || mDelegate->validateText(text);
    mContent.insertText(text, replacement, accepted);
    unmarkText();
    showText();
}

void KLTextEditorView::setMarkedText(const QString &text, KLTextRange selection, KLTextRange replacement)
{
    // Text still being composed is not put to the delegate; the check comes when the input method
    // commits it through insertText.
    mContent.setMarkedText(text, selection, replacement);
    showText();
}

void KLTextEditorView::unmarkText()
{
    mContent.unmarkText();
}

void KLTextEditorView::deleteBackward()
{
    // At the start of the text without a selection there is no range, and neither the content nor
    // the display is touched.
    if (const std::optional<KLTextRange> range = mContent.rangeToDeleteBackward())
        deleteCharacters(*this, mContent, *range);
}

void KLTextEditorView::deleteForward()
{
    if (const std::optional<KLTextRange> range = mContent.rangeToDeleteForward())
        deleteCharacters(*this, mContent, *range);
}

void KLTextEditorView::copy()
{
    // An empty selection leaves the pasteboard's contents alone instead of clearing them.
    if (mContent.selectedRange().length == 0)
        return;
    platform::Pasteboard &pasteboard = platform::Pasteboard::generalPasteboard();
    pasteboard.clearContents();
    pasteboard.setString(mContent.selectedText(), kPlainText);
}

void KLTextEditorView::cut()
{
    if (mContent.selectedRange().length == 0)
        return;
    // Copied first, because cutSelection removes the very text that copy reads.
    copy();
    mContent.cutSelection();
    showText();
}

void KLTextEditorView::paste()
{
    const QString text = platform::Pasteboard::generalPasteboard().stringForType(kPlainText);
    // Inserting an empty text would delete the selection, so a pasteboard without plain text does
    // nothing.
    if (!text.isEmpty())
        insertText(text);
}

// Escape ends the editing, keeping what was typed. It undoes nothing:
// typing records no undo step, so an undo here would take back whatever
// was done before the editing began.
void KLTextEditorView::cancelOperation()
{
    if (mDelegate)
        mDelegate->concludeTextEditing();
}

// --- Keys -------------------------------------------------------------------------------------------

void KLTextEditorView::keyPressEvent(QKeyEvent *event)
{
    // Commands come first, since some of their keys also carry text, Return and Tab among them.
    if (runKeyCommand(*this, mContent, event))
        return;
    const QString text = event->text();
    // Only the first UTF-16 unit is tested. Surrogates are let in by name because half a pair does
    // not count as printable, and emoji arrive as such pairs.
    const bool printable = !text.isEmpty() && (text.front().isPrint() || text.front().isSurrogate());
    // Control and Meta combinations are left for shortcuts. Alt is not excluded, as it produces
    // characters on some keyboards.
    if (printable && !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))) {
        insertText(text);
        return;
    }
    // Ignored, so that Qt offers the key to the parent widget.
    event->ignore();
}

void KLTextEditorView::focusInEvent(QFocusEvent *event)
{
    // Tracks the keyboard focus for the blink timer, which leaves the caret alone while this is
    // false.
    mFirstResponder = true;
    platform::View::focusInEvent(event);
}

void KLTextEditorView::focusOutEvent(QFocusEvent *event)
{
    mFirstResponder = false;
    platform::View::focusOutEvent(event);
}

// --- Input methods ----------------------------------------------------------------------------------

void KLTextEditorView::inputMethodEvent(QInputMethodEvent *event)
{
    const QString commit = event->commitString();
    const QString preedit = event->preeditString();
    // The range to replace is given relative to the caret: at caret 5, a start of -2 and a length
    // of 2 select characters 3 and 4, which the insertion below then replaces. While text is
    // marked this is skipped, since the marked text is what gets replaced.
    if (event->replacementLength() > 0 && !hasMarkedText()) {
        const qint64 caret = mContent.selectedRange().location;
        mContent.setSelectedRange({ caret + event->replacementStart(), event->replacementLength() });
    }
    // The commit goes before the preedit: one event can finish a word and begin the next, and the
    // new marked text belongs after the finished one.
    if (!commit.isEmpty())
        insertText(commit);
    if (!preedit.isEmpty()) {
        // Without a cursor attribute the caret stands at the end of the composed text.
        int cursor = int(preedit.size());
        for (const QInputMethodEvent::Attribute &attribute : event->attributes())
            if (attribute.type == QInputMethodEvent::Cursor)
                cursor = attribute.start;
        setMarkedText(preedit, asRange(cursor, 0));
    } else if (commit.isEmpty() && hasMarkedText()) {
        // Neither commit nor preedit means the composition was given up, so its characters are
        // taken out again.
        setMarkedText(QString(), asRange(0, 0));
    }
    event->accept();
}

QVariant KLTextEditorView::inputMethodQuery(Qt::InputMethodQuery query) const
{
    const KLTextRange selection = mContent.selectedRange();
    switch (query) {
    case Qt::ImEnabled:
        return true;
    case Qt::ImCursorRectangle:
        return caretRectOf(*this, selection.location);
    case Qt::ImSurroundingText:
        // The whole string is handed over, so the positions below are plain indexes into it.
        return mContent.string();
    case Qt::ImCursorPosition:
        return int(selection.location);
    case Qt::ImAnchorPosition:
        // Location 1 with length 3 gives cursor 1 and anchor 4; without a selection both are the
        // same.
        return int(selection.length > 0 ? selection.end() : selection.location);
    case Qt::ImCurrentSelection:
        return mContent.selectedText();
    case Qt::ImHints:
        return int(Qt::ImhMultiLine);
    case Qt::ImFont:
        if (mDataSource && mDataSource->textRenderer())
            return mDataSource->textRenderer()->lineFont();
        return font();
    default:
        return platform::View::inputMethodQuery(query);
    }
}

// --- Mouse ------------------------------------------------------------------------------------------

void KLTextEditorView::mouseDown(const platform::Event &event)
{
    // With the option key and a selection, the press starts a drag of the text and leaves the
    // selection unchanged.
    const bool option = event.modifierFlags() & platform::Event::kAlternateKeyMask;
    if (option && mContent.selectedRange().length > 0) {
        dragTextOut(*this, mContent.selectedText());
        return;
    }
    const std::optional<KLGlyphInfo> record = mContent.glyphInfoForPoint(imagePointOf(*this, event));
    if (record) {
        if (event.modifierFlags() & platform::Event::kShiftKeyMask) {
            mContent.extendSelectionTo(qint64(record->charIndex()));
        } else {
            // The composition ends before the caret moves; otherwise its marked range would stay
            // behind at the old place.
            dropComposition(*this);
            mContent.setSelectedRange({ qint64(record->charIndex()), 0 });
        }
    }
    // The press has already put the caret at the click, and selectAround widens from there: two
    // clicks take the word, three or more the line.
    if (event.clickCount() == 2)
        mContent.selectAround(KLTextboxContent::CharacterSet::WhitespaceAndNewlines);
    else if (event.clickCount() >= 3)
        mContent.selectAround(KLTextboxContent::CharacterSet::Newlines);
    showText();
}

void KLTextEditorView::mouseDragged(const platform::Event &event)
{
    // Without glyph records there is nothing to extend to, and the drag is passed over.
    if (const std::optional<KLGlyphInfo> record = mContent.glyphInfoForPoint(imagePointOf(*this, event))) {
        mContent.extendSelectionTo(qint64(record->charIndex()));
        showText();
    }
}
