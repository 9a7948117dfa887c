#pragma once

#include "shared/textediting/KLTextboxContent.h"

#include "shared/annotations/KLTextbox.h"

#include "platform/graphics/AffineTransform.h"
#include "platform/graphics/BezierPath.h"
#include "platform/ui/View.h"

#include <QTimer>

#include <optional>

// The one in-place text box of an editing view, in which every text-bearing
// annotation is edited. The host places it over the annotation; the
// annotation is its data source, whose renderer lays out and draws what the
// box holds, so that text looks the same while it is edited as when the
// annotation draws it. The editing handler is its delegate.
//
// It is a full input-method client (Qt's input method events and queries,
// so IBus and Fcitx on X11 and text-input on Wayland work), takes the
// usual key commands, copies, cuts and pastes plain text through the
// general pasteboard, drags the selected text out and takes plain text
// dropped in (at the selection, not at the drop point). A box that grows
// sideways widens with what is typed.
//
// Coordinates: annotations live in image coordinates; transformation()
// takes them to the canvas view's, parentTransform() on to the coordinates
// of the box's superview. Inside the box the renderer works in image units
// (imageTransform()).
class KLTextEditorView : public platform::View, public KLTextbox
{
    Q_OBJECT

public:
    explicit KLTextEditorView(QWidget *parent = nullptr);
    ~KLTextEditorView() override;

    // --- The box as annotations see it -------------------------------------------------------------
    void setString(const QString &string) override;
    QString string() const override { return mContent.string(); }
    void setTextProperties(const QVariantMap &) override {}
    void setRotation(qreal degrees) override;
    qreal rotation() const { return mRotation; }
    void setDrawVerticalCenterText(bool centred) override { mDrawVerticalCenterText = centred; }
    bool drawVerticalCenterText() const { return mDrawVerticalCenterText; }
    void setTextBoxDataSource(KLTextEditing *dataSource) override { mDataSource = dataSource; }
    KLTextEditing *textBoxDataSource() const override { return mDataSource; }
    void setTextBoxDelegate(KLTextboxDelegate *delegate) override { mDelegate = delegate; }
    KLTextboxDelegate *textBoxDelegate() const override { return mDelegate; }
    void setResizable(qint32 mask) override { mResizingMask = mask; }
    qint32 resizingMask() const override { return mResizingMask; }
    bool isResizable() const { return mResizingMask & (kGrowsVertically | kGrowsHorizontally); }
    bool isHorizontallyResizable() const { return mResizingMask & kGrowsHorizontally; }
    bool isVerticallyResizable() const { return mResizingMask & kGrowsVertically; }
    void makeFirstResponder() override;
    void update(KLTextEditing *) override { showText(); }
    void changeFrame(const QRectF &rect) override;
    void changeOrigin(const QPointF &origin) override;

    // --- Set by the host ---------------------------------------------------------------------------
    void setParentTransform(const platform::AffineTransform &transform) { mParentViewTransform = transform; }
    platform::AffineTransform parentTransform() const { return mParentViewTransform; }
    void setTransformation(const platform::AffineTransform &transform) { mTransform = transform; }
    platform::AffineTransform transformation() const { return mTransform; }
    // The inverse of transformation(): canvas view units to image units.
    platform::AffineTransform imageTransform() const;
    // Only the size counts: how far the box may grow.
    void setMaxBounds(const QRectF &bounds) { mMaxBounds = bounds; }
    QRectF maxBounds() const { return mMaxBounds; }
    void setBorder(bool border);

    // --- What it edits ------------------------------------------------------------------------------
    const KLTextboxContent &content() const { return mContent; }
    KLTextRange selectedRange() const { return mContent.selectedRange(); }
    void setSelectedRange(const KLTextRange &range);
    KLTextRange markedRange() const { return mContent.markedRange(); }
    bool hasMarkedText() const { return mContent.hasMarkedText(); }
    QRectF textBounds() const { return mTextBounds; }
    QList<KLGlyphInfo> glyphDetails() const { return mContent.glyphDetails(); }
    // Draws again; a box that grows sideways first fits its frame.
    void showText();
    void renderHorizontalText();

    // --- Commands -----------------------------------------------------------------------------------
    // Typing: replaces the range (kNotFound: the marked text, else the
    // selection) when the delegate accepts the text.
    void insertText(const QString &text, KLTextRange replacement = { KLTextRange::kNotFound, 0 });
    void setMarkedText(const QString &text, KLTextRange selection,
                       KLTextRange replacement = { KLTextRange::kNotFound, 0 });
    void unmarkText();
    void deleteBackward();
    void deleteForward();
    void copy();
    void cut();
    void paste();
    // Escape: the delegate ends the editing.
    void cancelOperation();

    // What input methods ask: the caret's place, the text around it, the
    // selection, the font.
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

protected:
    void drawRect(const QRectF &dirtyRect) override;
    void mouseDown(const platform::Event &event) override;
    void mouseDragged(const platform::Event &event) override;
    bool acceptsFirstResponder() const override { return true; }
    bool validateMenuItem(QAction &item) override;

    void keyPressEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool) override { return false; }
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;

private:
    KLTextboxContent mContent;
    QRectF mTextBounds;
    // Where the text was laid out when the box last measured it.
    std::optional<QRectF> mMeasuredLayout;
    QList<platform::BezierPath> mBasePaths;
    QList<platform::BezierPath> mTextPaths;
    bool mDrawVerticalCenterText = false;
    bool mDrawCursor = true;
    bool mCursorBlinkTimerTick = false;
    bool mFirstResponder = false;
    QTimer mCursorBlinkTimer;
    QRectF mMaxBounds;
    bool mShouldSetBorder = false;
    qint32 mResizingMask = 0;
    qreal mRotation = 0.0;
    KLTextEditing *mDataSource = nullptr;
    KLTextboxDelegate *mDelegate = nullptr;
    platform::AffineTransform mParentViewTransform;
    platform::AffineTransform mTransform;
};
