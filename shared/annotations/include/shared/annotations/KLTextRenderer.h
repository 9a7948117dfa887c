#pragma once

#include "shared/geometry/KLGlyphInfo.h"

#include "platform/foundation/ThreadMark.h"
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/BezierPath.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/TextLineLayout.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <QRectF>
#include <QString>

#include <optional>

class KLTextAttributes;

// Lays the text of a text-bearing annotation into a box, line by line along
// base paths (straight lines, or for text type 2 an arc shaped by the style
// record's two arc parameters), and draws it: fill, outline, underline,
// strike-through, shadow, and while the text is edited in place the
// selection and the caret. Lines end at line feeds and where the next
// character no longer fits the base path.
//
// The owner sets the box (maxBounds()), the string and the editing flags
// before each drawing, lays out (render() top-aligned,
// renderVerticalCenterText() centred in the box) and draws (draw()) in its
// own graphics state. The results of the last layout: one base path and one
// glyph-outline path per line (index-aligned), the text bounds, and while
// editing one glyph record per character, each line ending with a record
// just after its last character, where the caret goes at the line's end.
//
// Glyphs are drawn through the fonts' glyph caches, those of a font other
// than the text's own (a fallback for characters the font lacks) as well;
// the outlines serve the glyph outline, the bounds and the decorations.
// Lines laid out before are kept and taken again while their characters,
// font and place stay the same, so a keystroke lays out one line; on
// another thread than the one they were laid out on, they are laid out
// again (their glyphs' fonts are that thread's).
//
// Coordinates grow upwards: the first line is at the top of the box.
class KLTextRenderer
{
public:
    KLTextRenderer() = default;

    QString string() const { return mString; }
    void setString(const QString &string) { mString = string; }
    // The style record, shared with the owner, which keeps it alive.
    KLTextAttributes *textAttributes() const { return mTextAttributes; }
    void setTextAttributes(KLTextAttributes *attributes) { mTextAttributes = attributes; }
    QRectF maxBounds() const { return mMaxBounds; }
    void setMaxBounds(const QRectF &bounds) { mMaxBounds = bounds; }
    QRectF bounds() const { return mBounds; }
    void setBounds(const QRectF &bounds) { mBounds = bounds; }
    // Degrees about the centre of the laid-out text, applied by drawing
    // when not editing; owners leave it at 0 and turn the context.
    qreal angle() const { return mAngle; }
    void setAngle(qreal angle) { mAngle = angle; }
    bool editing() const { return mEditing; }
    void setEditing(bool editing) { mEditing = editing; }
    bool drawCursor() const { return mDrawCursor; }
    void setDrawCursor(bool draw) { mDrawCursor = draw; }
    std::optional<KLGlyphInfo> cursorGlyphInfo() const { return mCursorGlyphInfo; }
    void setCursorGlyphInfo(const std::optional<KLGlyphInfo> &info) { mCursorGlyphInfo = info; }
    // The caret's shape, relative to the caret's place.
    std::optional<platform::BezierPath> currentCursor() const { return mCurrentCursor; }
    // The selection's start and end; exactly two entries select.
    QList<KLGlyphInfo> keySelectionGlyphInfos() const { return mKeySelectionGlyphInfos; }
    void setKeySelectionGlyphInfos(const QList<KLGlyphInfo> &infos) { mKeySelectionGlyphInfos = infos; }
    // The selection's colour; without one, the system's.
    std::optional<QColor> selectedTextBackgroundColor() const { return mSelectedTextBackgroundColor; }
    void setSelectedTextBackgroundColor(const std::optional<QColor> &colour) { mSelectedTextBackgroundColor = colour; }

    QList<platform::BezierPath> basePaths() const { return mBasePaths; }
    QList<platform::BezierPath> textPaths() const { return mTextPaths; }
    QList<KLGlyphInfo> glyphDetails() const { return mGlyphDetails; }
    QRectF textBounds() const { return mTextBounds; }

    // Top-aligned layout of the string in the box. A box without width or
    // height lays out nothing and keeps the last text bounds.
    void render();
    // The same, centred vertically in the box when the lines fit it.
    void renderVerticalCenterText();
    // Draws the last layout into the current graphics context.
    void draw();
    // Draws the selection (while editing, with two selection records).
    void drawHighlights();

    // The font of every line: the record's font at its size (the system
    // font when none has the name), with the record's traits.
    QFont lineFont() const;
    // The pitch of lines: 1.25 × the font size.
    qreal lineHeight() const;
    // The base path of the first line, before it is moved into the box.
    platform::BezierPath firstBasePath() const;

private:
    struct Layout;
    // A line laid along its base path, kept between layouts.
    struct LaidLine
    {
        platform::BezierPath outline;
        // What the outline paints (its moves left out).
        QRectF ink;
        QRectF substituted;
        // Characters counted from the line's start.
        QList<KLGlyphInfo> records;
        qint64 characters = 0;
        QList<platform::GlyphPlacement> placements;
    };
    // What decides a laid line.
    struct LineKey
    {
        QString characters;
        QString font;
        qint64 alignment;
        bool endsParagraph;
        bool placeholder;
        QList<QPointF> path;

        bool operator==(const LineKey &other) const = default;
    };
    friend size_t qHash(const LineKey &key, size_t seed);

    void beginLayout();
    // Starts a layout in the box: the font size, or nothing for a box
    // without area or a font of no size.
    std::optional<qreal> startLayout();
    // The lines the string takes from the base path down.
    int countLines(const QString &string, const platform::BezierPath &path) const;
    // Lays out the string from the base path down; answers the base path of
    // the last line.
    platform::BezierPath prepareTextWithString(const QString &string, const platform::BezierPath &path);
    // Lays one line (of a paragraph, or the placeholder of an empty one)
    // along the base path.
    void layLine(const Layout &layout, const platform::AttributedString &text, const platform::TextLineLayout &line,
                 bool emptyLine, const platform::BezierPath &path);
    LaidLine laidLine(const Layout &layout, const platform::AttributedString &text,
                      const platform::TextLineLayout &line, bool placeholder, const platform::BezierPath &path);
    QList<KLGlyphInfo> preprocessedGlyphDetailsFromBezierTextInfo(QList<KLGlyphInfo> records, qint64 characters,
                                                                  const platform::BezierPath &outline, bool emptyString);
    void ensureCursorShape();
    void setCursorToLastGlyph();
    // The alignment lines are laid with (values above 4 become natural ones).
    qint64 effectiveAlignment() const;
    // The attributes lines are laid out with.
    platform::TextAttributes lineAttributes() const;
    // The base path of a line cut to where its text is, for decorations.
    platform::BezierPath decorationPath(int line) const;
    void drawLines(const std::optional<platform::Shadow> &shadow);
    void drawCaret();

    QString mString;
    KLTextAttributes *mTextAttributes = nullptr;
    QRectF mMaxBounds;
    QRectF mBounds;
    QRectF mDrawRect;
    qreal mAngle = 0.0;
    bool mEditing = false;
    QList<platform::BezierPath> mBasePaths;
    QList<platform::BezierPath> mTextPaths;
    QList<KLGlyphInfo> mGlyphDetails;
    QRectF mTextBounds;
    std::optional<KLGlyphInfo> mCursorGlyphInfo;
    std::optional<platform::BezierPath> mCurrentCursor;
    QList<KLGlyphInfo> mKeySelectionGlyphInfos;
    std::optional<QColor> mSelectedTextBackgroundColor;
    quint64 mCharIndexBase = 0;
    quint64 mCurrentLineNumber = 0;
    bool mDrawCursor = false;
    // What each line paints, and the glyphs to draw.
    QList<QRectF> mInkBounds;
    std::vector<platform::GlyphPlacement> mPlacements;
    // The lines of the last layout, and those of the one being made, and
    // the thread they were laid out on.
    QHash<LineKey, LaidLine> mLaidLines;
    QHash<LineKey, LaidLine> mNextLaidLines;
    platform::ThreadMark mLaidOn;
};
