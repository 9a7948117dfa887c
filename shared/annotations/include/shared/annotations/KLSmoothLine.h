#pragma once

#include "shared/annotations/KLKnotPoint.h"
#include "shared/annotations/KLLineObject.h"

// A line drawn as a smooth curve through an ordered list of knots, in image
// coordinates: the body of the smooth arrow. The arrow creator adds knots
// and moves the last one with the pointer; the control-point editor drags
// any knot, bracketing the drag with beginMove() and endMove(). When a drag
// ends, the line adds child knots at the middle of the curve segments beside
// the knot, so that the curve can be bent there; the next drag of that knot
// takes them away again.
//
// Identifiers come from a counter of the line's that only grows, and that
// reading and pasting move past every identifier they bring, so no two
// knots of a line ever share one.
class KLSmoothLine : public KLLineObject
{
public:
    KLSmoothLine();

    QString className() const override;
    // Unlocked and unrotatable (rotate mask kNoRotation).
    void initWithLayer(std::shared_ptr<KLDrawingViewLayer> layer,
                       std::shared_ptr<KLDrawingViewLayer> selectionLayer) override;
    // The same set-up, under the name the arrow creators use.
    void initLineInLayer(std::shared_ptr<KLDrawingViewLayer> layer, std::shared_ptr<KLDrawingViewLayer> selectionLayer);
    // The flag, and the knob's picture: "Lock" or "SelKnob".
    void setIsLocked(bool locked) override;
    void setZoomFactor(qreal zoomFactor) override;
    bool isRotatable() const override { return false; }
    KLKnob *controlPointKnob() const { return mCpKnob.get(); }

    // --- Knots ------------------------------------------------------------------------
    const KLKnotPoint::List &knotPoints() const { return mKnotPoints; }
    const KLKnotPoint::Table &knotPointTable() const { return mKnotPointHashTable; }
    // A knot at the point, after the others: of type kEndKnot while the line
    // has at most one, kPlacedKnot after that.
    std::shared_ptr<KLKnotPoint> addKnotPoint(const QPointF &point);
    std::shared_ptr<KLKnotPoint> addKnotPoint(const QPointF &point, qint64 type);
    // A drag of a knot: no child knots while it lasts. endMove() comes before
    // the last move, the one to the release point, which makes them.
    void beginMove() { mCreateChildKnots = false; }
    void endMove() { mCreateChildKnots = true; }
    bool createsChildKnots() const { return mCreateChildKnots; }
    // Moves one of the line's knots (an undo step restores every knot), drops
    // its children and, when child knots are made, adds new ones beside it.
    void moveKnotPoint(const std::shared_ptr<KLKnotPoint> &knot, const QPointF &point);
    // The knot whose knob holds the point, a knot's children before the knot.
    std::shared_ptr<KLKnotPoint> knotPointAtPoint(const QPointF &point) const;

    // --- Geometry ---------------------------------------------------------------------
    platform::BezierPath transformedPath() const override { return bezierPath(); }
    QRectF bounds() const override;
    QRectF knobBounds() const override;
    // The centre and the size of bounds().
    QPointF location() const override;
    QSizeF size() const override;
    // 3 on a knot of an unlocked line, 4 on the curve, 0 elsewhere.
    qint64 hitTest(const QPointF &point) const override;
    QCursor cursorAtPoint(const QPointF &point) const override;
    void drawSelectedState() override;

    void moveBy(const QPointF &delta) override;
    // Without knots the stored location; with knots the whole line moves so
    // that location() becomes the point.
    void moveToLocation(const QPointF &location) override;
    // Mirror the knots and the curve about the centre of the curve's bounds.
    void flipHorizontal() override;
    void flipVertical() override;
    // Registers an undo that swaps the current path back in, then stores the
    // path.
    void undoPathLocation(const platform::BezierPath &path);

    // --- Undo, copies and XML -----------------------------------------------------------
    // Registers an undo that brings back copies of the knots and the curve
    // as they are.
    void updateUndoStack();
    // Takes the knots as the line's own (an undo step brings the current ones
    // back) and rebuilds the curve.
    void setKnotPoints(const KLKnotPoint::List &knots, const KLKnotPoint::Table &table);
    // Copies of the knots under "KnotPoints" and their table under
    // "KnotPointHash"; nothing for a line without knots.
    void fillKnotPointInfo(QVariantMap &properties) const;
    // Copies of the knots of "KnotPoints" become the line's.
    void addKnotPointInfo(const QVariantMap &properties);
    // One "Knot" element per knot, in order.
    void writeKnotsProperty(const KLXmlWriter::Element &parent, const KLXmlWriter &writer) const;
    void parserDidStartElement(platform::XmlParser &parser, const QString &elementName,
                               const platform::XmlAttributes &attributes) override;
    // The curve is built from the knots read at the end of
    // "AnnotationProperty".
    void parserDidEndElement(platform::XmlParser &parser, const QString &elementName) override;

private:
    // Takes the knots (an undo step brings the current ones back) with the
    // curve given, or a curve built through them.
    void restoreKnots(const KLKnotPoint::List &knots, const KLKnotPoint::Table &table,
                      const std::optional<platform::BezierPath> &curve);
    void readKnot(const platform::XmlAttributes &attributes);
    void takeKnots(KLKnotPoint::List knots);
    void append(const std::shared_ptr<KLKnotPoint> &knot);
    void remove(const std::shared_ptr<KLKnotPoint> &knot);
    QString nextIdentifier();
    // Keeps new identifiers past one the line took from elsewhere.
    void passIdentifier(const QString &identifier);
    QStringList knotTexts() const;
    void rebuildCurve();
    // Drops the children of the knot a drag is about to move.
    void dropChildKnots(KLKnotPoint &knot);
    void addChildKnots(const std::shared_ptr<KLKnotPoint> &anchor, const platform::BezierPath &curve);
    void flip(bool horizontally);

    KLKnotPoint::List mKnotPoints;
    KLKnotPoint::Table mKnotPointHashTable;
    std::unique_ptr<KLKnob> mCpKnob;
    bool mCreateChildKnots = false;
    qint64 mNextKnotIdentifier = 0;
};
