#include "shared/textediting/KLTextEditorView.h"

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
#include <QDragEnterEvent>
#include <QDropEvent>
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
constexpr int kBlinkInterval = 1000;

KLTextRange asRange(int start, int length)
{
    return { qint64(start), qint64(length) };
}
} // namespace

KLTextEditorView::KLTextEditorView(QWidget *parent) : platform::View(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setAcceptDrops(true);
    setCursor(Qt::IBeamCursor);
    mCursorBlinkTimer.setInterval(kBlinkInterval);
    connect(&mCursorBlinkTimer, &QTimer::timeout, this, [this] { tick(); });
    mCursorBlinkTimer.start();
    declareActions();
}

KLTextEditorView::~KLTextEditorView() = default;

void KLTextEditorView::declareActions()
{
    declareAction(QStringLiteral("copy:"), [this](QObject *) { copy(); });
    declareAction(QStringLiteral("cut:"), [this](QObject *) { cut(); });
    declareAction(QStringLiteral("paste:"), [this](QObject *) { paste(); });
    declareAction(QStringLiteral("selectAll:"), [this](QObject *) {
        mContent.selectAll();
        changed();
    });
}

bool KLTextEditorView::validateMenuItem(QAction &item)
{
    if (!KLActionItemValidator::actionItemValidator()->shouldValidateActionItems())
        return false;
    const QString action = platform::ActionItem::action(&item);
    if (action == QLatin1String("copy:") || action == QLatin1String("cut:"))
        return mContent.selectedRange().length > 0;
    if (action == QLatin1String("paste:"))
        return !platform::Pasteboard::generalPasteboard().stringForType(kPlainText).isEmpty();
    return action == QLatin1String("selectAll:");
}

// --- The box as annotations see it ---------------------------------------------------------------

void KLTextEditorView::setString(const QString &string)
{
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
        activateWindow();
        setFocus(Qt::OtherFocusReason);
    }
}

void KLTextEditorView::changeFrame(const QRectF &rect)
{
    setFrame(mParentViewTransform.mapRect(mTransform.mapRect(rect)));
}

void KLTextEditorView::changeOrigin(const QPointF &origin)
{
    const QPointF at = mParentViewTransform.transformPoint(mTransform.transformPoint(origin));
    setFrame(QRectF(at, frame().size()));
}

platform::AffineTransform KLTextEditorView::imageTransform() const
{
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
    changed();
}

// --- Drawing --------------------------------------------------------------------------------------

QList<KLGlyphInfo> KLTextEditorView::selectionGlyphs() const
{
    const KLTextRange selection = mContent.selectedRange();
    const QList<KLGlyphInfo> glyphs = mContent.glyphDetails();
    if (selection.length == 0 || glyphs.isEmpty())
        return {};
    return { mContent.glyphInfoForCharIndex(selection.location).value_or(glyphs.first()),
             mContent.glyphInfoForCharIndex(selection.end()).value_or(glyphs.last()) };
}

QColor KLTextEditorView::selectionColour() const
{
    return isActiveWindow() ? palette().color(QPalette::Active, QPalette::Highlight) : QColor(Qt::lightGray);
}

void KLTextEditorView::prepareRenderer(KLTextRenderer &renderer, const QRectF &bounds, const QRectF &maxBounds,
                                       bool withSelection) const
{
    renderer.setBounds(bounds);
    renderer.setMaxBounds(maxBounds);
    renderer.setString(mContent.string());
    renderer.setCursorGlyphInfo(mContent.glyphInfoForCharIndex(mContent.selectedRange().location));
    renderer.setKeySelectionGlyphInfos(withSelection ? selectionGlyphs() : QList<KLGlyphInfo>());
    renderer.setEditing(true);
}

void KLTextEditorView::drawRect(const QRectF &)
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    KLTextRenderer *renderer = mDataSource ? mDataSource->textRenderer() : nullptr;
    if (!context || !renderer)
        return;
    context->saveGraphicsState();
    const QPointF centre = bounds().center();
    context->translate(centre.x(), centre.y());
    context->concat(platform::AffineTransform::rotation(mRotation * M_PI / 180.0));
    context->translate(-centre.x(), -centre.y());
    context->concat(mTransform);
    const qreal oldHeight = renderer->textBounds().height();
    const QRectF box = imageTransform().mapRect(bounds());
    const QRectF layout = layoutRect(*renderer);
    // What the box measured when it last grew is laid out already.
    const bool measured = !mDrawVerticalCenterText && mMeasuredLayout == layout;
    mMeasuredLayout.reset();
    if (!measured) {
        prepareRenderer(*renderer, box, layout, false);
        if (mDrawVerticalCenterText)
            renderer->renderVerticalCenterText();
        else
            renderer->render();
    }
    mTextPaths = renderer->textPaths();
    mBasePaths = renderer->basePaths();
    mContent.setGlyphDetails(renderer->glyphDetails());
    mTextBounds = renderer->textBounds();
    const qreal newHeight = mTextBounds.height();
    if (newHeight != oldHeight && (newHeight > box.height() || oldHeight > box.height())) {
        if (auto *annotation = dynamic_cast<KLDrawableObject *>(mDataSource))
            annotation->updateDirtyRect();
    }
    renderer->setCursorGlyphInfo(mContent.glyphInfoForCharIndex(mContent.selectedRange().location));
    renderer->setKeySelectionGlyphInfos(selectionGlyphs());
    // A redraw caused by typing or moving shows the caret solid.
    renderer->setDrawCursor(mCursorBlinkTimerTick ? mDrawCursor : true);
    mCursorBlinkTimerTick = false;
    QColor selection = selectionColour();
    selection.setAlphaF(0.8f);
    renderer->setSelectedTextBackgroundColor(selection);
    renderer->draw();
    context->restoreGraphicsState();
}

QRectF KLTextEditorView::growthRect() const
{
    const QRectF box = bounds();
    return { box.x(), box.y() + box.height() - mMaxBounds.height(), mMaxBounds.width(), mMaxBounds.height() };
}

// Left-aligned text in a box that grows sideways lies where it lay when the
// box measured it, so the lines laid out then are drawn as they are instead
// of being laid out again in the fitted box.
QRectF KLTextEditorView::layoutRect(const KLTextRenderer &renderer) const
{
    const KLTextAttributes *attributes = renderer.textAttributes();
    const qint64 alignment = attributes ? attributes->alignment() : 0;
    const bool left = alignment == qint64(platform::TextAlignment::Left) || alignment == qint64(platform::TextAlignment::Natural);
    return imageTransform().mapRect(isHorizontallyResizable() && left ? growthRect() : bounds());
}

void KLTextEditorView::tick()
{
    if (!mFirstResponder || !isActiveWindow())
        return;
    mCursorBlinkTimerTick = true;
    mDrawCursor = !mDrawCursor;
    setNeedsDisplay(true);
}

void KLTextEditorView::showText()
{
    // Input methods place their windows at the caret.
    if (hasFocus())
        QGuiApplication::inputMethod()->update(Qt::ImQueryInput);
    if (isHorizontallyResizable()) {
        renderHorizontalText();
        return;
    }
    mCursorBlinkTimerTick = false;
    setNeedsDisplay(true);
}

void KLTextEditorView::renderHorizontalText()
{
    KLTextRenderer *renderer = mDataSource ? mDataSource->textRenderer() : nullptr;
    if (!renderer)
        return;
    const platform::AffineTransform toImage = imageTransform();
    const QRectF layout = toImage.mapRect(growthRect());
    prepareRenderer(*renderer, toImage.mapRect(bounds()), layout, true);
    renderer->setSelectedTextBackgroundColor(selectionColour());
    renderer->render();
    mMeasuredLayout = layout;
    if (isHorizontallyResizable()) {
        const QRectF frame = toImage.mapRect(this->frame());
        const QRectF text = renderer->textBounds();
        const qreal line = renderer->lineHeight();
        qreal width = text.width();
        qreal height = text.height();
        if (width == 0.0 && height == 0.0) {
            width = 0.5 * line;
            height = line;
        } else if (height < line) {
            height = line;
        } else if (line > 0.0) {
            height = line * (std::trunc(height / line) + 1.0);
        }
        const QSizeF knob = mDataSource->selectionKnobSize();
        width += knob.width() * qreal(2.4f);
        height += knob.height() + 10.0;
        QPointF origin = frame.topLeft();
        if (height > frame.height())
            origin.ry() -= height - frame.height();
        const QSizeF limit = toImage.mapRect(mMaxBounds).size();
        width = std::min(width, limit.width());
        height = std::min(height, limit.height());
        mDataSource->textBoxFrameDidChange(QRectF(origin, QSizeF(width, height)));
    }
    mCursorBlinkTimerTick = false;
    setNeedsDisplay(true);
}

void KLTextEditorView::changed()
{
    showText();
}

// --- Editing ----------------------------------------------------------------------------------------

void KLTextEditorView::insertText(const QString &text, KLTextRange replacement)
{
    const bool accepted = !mDelegate || mDelegate->validateText(text);
    mContent.insertText(text, replacement, accepted);
    unmarkText();
    showText();
}

void KLTextEditorView::setMarkedText(const QString &text, KLTextRange selection, KLTextRange replacement)
{
    mContent.setMarkedText(text, selection, replacement);
    showText();
}

void KLTextEditorView::unmarkText()
{
    mContent.unmarkText();
}

// A click away from a composition ends it: the input method forgets it too.
void KLTextEditorView::dropComposition()
{
    if (!hasMarkedText())
        return;
    unmarkText();
    QGuiApplication::inputMethod()->reset();
}

void KLTextEditorView::deleteCharactersInRange(KLTextRange range)
{
    mContent.deleteCharactersInRange(range);
    if (mDelegate)
        mDelegate->resetFontSize(mContent.string());
    showText();
}

void KLTextEditorView::deleteBackward()
{
    if (const std::optional<KLTextRange> range = mContent.rangeToDeleteBackward())
        deleteCharactersInRange(*range);
}

void KLTextEditorView::deleteForward()
{
    if (const std::optional<KLTextRange> range = mContent.rangeToDeleteForward())
        deleteCharactersInRange(*range);
}

void KLTextEditorView::copy()
{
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
    copy();
    mContent.cutSelection();
    showText();
}

void KLTextEditorView::paste()
{
    const QString text = platform::Pasteboard::generalPasteboard().stringForType(kPlainText);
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

bool KLTextEditorView::handleKeyCommand(QKeyEvent *event)
{
    using Key = QKeySequence;
    using Set = KLTextboxContent::CharacterSet;
    KLTextboxContent &c = mContent;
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
            changed();
            return true;
        }
    }
    const std::pair<Key::StandardKey, std::function<void()>> edits[] = {
        { Key::Copy, [this] { copy(); } },
        { Key::Cut, [this] { cut(); } },
        { Key::Paste, [this] { paste(); } },
        { Key::Cancel, [this] { cancelOperation(); } },
        { Key::Delete, [this] { deleteForward(); } },
        { Key::InsertParagraphSeparator, [this] { insertText(QStringLiteral("\n")); } },
        { Key::InsertLineSeparator, [this] { insertText(QStringLiteral("\n")); } },
    };
    for (const auto &[key, edit] : edits) {
        if (event->matches(key)) {
            edit();
            return true;
        }
    }
    switch (event->key()) {
    case Qt::Key_Backspace:
        deleteBackward();
        return true;
    case Qt::Key_Tab:
        insertText(QStringLiteral("    "));
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        insertText(QStringLiteral("\n"));
        return true;
    default:
        return false;
    }
}

void KLTextEditorView::keyPressEvent(QKeyEvent *event)
{
    if (handleKeyCommand(event))
        return;
    const QString text = event->text();
    const bool printable = !text.isEmpty() && (text.front().isPrint() || text.front().isSurrogate());
    if (printable && !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))) {
        insertText(text);
        return;
    }
    event->ignore();
}

void KLTextEditorView::focusInEvent(QFocusEvent *event)
{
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
    if (event->replacementLength() > 0 && !hasMarkedText()) {
        const qint64 caret = mContent.selectedRange().location;
        mContent.setSelectedRange({ caret + event->replacementStart(), event->replacementLength() });
    }
    if (!commit.isEmpty())
        insertText(commit);
    if (!preedit.isEmpty()) {
        int cursor = int(preedit.size());
        for (const QInputMethodEvent::Attribute &attribute : event->attributes())
            if (attribute.type == QInputMethodEvent::Cursor)
                cursor = attribute.start;
        setMarkedText(preedit, asRange(cursor, 0));
    } else if (commit.isEmpty() && hasMarkedText()) {
        setMarkedText(QString(), asRange(0, 0));
    }
    event->accept();
}

QRectF KLTextEditorView::caretRectInWidget(qint64 index) const
{
    const std::optional<KLGlyphInfo> record = mContent.glyphInfoForCharIndex(index);
    if (!record)
        return {};
    QRectF glyph = record->glyphRect();
    // The record after a line's last character has no height: the caret
    // there is a line high, from the line's base.
    if (glyph.height() <= 0.0 && mDataSource && mDataSource->textRenderer())
        glyph.setHeight(mDataSource->textRenderer()->lineHeight());
    const QRectF turned = platform::AffineTransform::rotation(record->angle())
                              .mapRect(glyph.translated(-glyph.topLeft()))
                              .translated(glyph.topLeft());
    const QRectF inView = mTransform.mapRect(turned);
    return { inView.x(), height() - inView.y() - inView.height(), std::max<qreal>(inView.width(), 1.0),
             inView.height() };
}

QVariant KLTextEditorView::inputMethodQuery(Qt::InputMethodQuery query) const
{
    const KLTextRange selection = mContent.selectedRange();
    switch (query) {
    case Qt::ImEnabled:
        return true;
    case Qt::ImCursorRectangle:
        return caretRectInWidget(selection.location);
    case Qt::ImSurroundingText:
        return mContent.string();
    case Qt::ImCursorPosition:
        return int(selection.location);
    case Qt::ImAnchorPosition:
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

// --- Mouse, drags -----------------------------------------------------------------------------------

QPointF KLTextEditorView::imagePoint(const platform::Event &event) const
{
    const QPointF centre = bounds().center();
    platform::AffineTransform unturn = platform::AffineTransform::translation(centre.x(), centre.y());
    unturn.rotateByDegrees(-mRotation);
    unturn.translate(-centre.x(), -centre.y());
    return imageTransform().transformPoint(unturn.transformPoint(event.locationInView(*this)));
}

void KLTextEditorView::mouseDown(const platform::Event &event)
{
    const bool option = event.modifierFlags() & platform::Event::kAlternateKeyMask;
    if (option && mContent.selectedRange().length > 0) {
        prepareToExportDrag(event.locationInView(*this));
        return;
    }
    const std::optional<KLGlyphInfo> record = mContent.glyphInfoForPoint(imagePoint(event));
    if (record) {
        if (event.modifierFlags() & platform::Event::kShiftKeyMask) {
            mContent.extendSelectionTo(qint64(record->charIndex()));
        } else {
            dropComposition();
            mContent.setSelectedRange({ qint64(record->charIndex()), 0 });
        }
    }
    if (event.clickCount() == 2)
        mContent.selectAround(KLTextboxContent::CharacterSet::WhitespaceAndNewlines);
    else if (event.clickCount() >= 3)
        mContent.selectAround(KLTextboxContent::CharacterSet::Newlines);
    changed();
}

void KLTextEditorView::mouseDragged(const platform::Event &event)
{
    if (const std::optional<KLGlyphInfo> record = mContent.glyphInfoForPoint(imagePoint(event))) {
        mContent.extendSelectionTo(qint64(record->charIndex()));
        changed();
    }
}

void KLTextEditorView::prepareToExportDrag(const QPointF &)
{
    const QString text = mContent.selectedText();
    auto *mime = new QMimeData;
    mime->setText(text);
    const QFontMetrics metrics(QApplication::font());
    QPixmap picture(metrics.size(0, text).expandedTo(QSize(1, 1)));
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.drawText(picture.rect(), Qt::AlignLeft | Qt::AlignTop, text);
    painter.end();
    auto *drag = new QDrag(this);
    drag->setMimeData(mime);
    drag->setPixmap(picture);
    drag->exec(Qt::CopyAction);
}

void KLTextEditorView::dragEnterEvent(QDragEnterEvent *event)
{
    if ((event->possibleActions() & Qt::CopyAction) && event->mimeData()->hasText()) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
        return;
    }
    event->ignore();
}

void KLTextEditorView::dragMoveEvent(QDragMoveEvent *event)
{
    if (event->mimeData()->hasText()) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    }
}

void KLTextEditorView::dropEvent(QDropEvent *event)
{
    if (!event->mimeData()->hasText())
        return;
    insertText(event->mimeData()->text(), mContent.selectedRange());
    event->setDropAction(Qt::CopyAction);
    event->accept();
}
