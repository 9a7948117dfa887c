#pragma once

#include "shared/annotations/KLKnob.h"

#include <QCursor>
#include <QPointF>
#include <QString>

#include <memory>

// The handles of an annotation: which of them resize and which rotate, the
// mode the selection knob is in, and the knob that draws and measures them.
//
// Knobs are part codes: the bits 1 to 128 around the box (1 at min x and
// min y, 64 at max x and max y, y growing upwards), 256 the centre, 512 to
// 4096 the rotation knobs outside the corners. In resize mode (knob
// behaviour 0 or 2) the handles of resizeKnobs() resize, in rotate mode (1)
// those of rotateKnobs() rotate; a rotate mask of kNoRotation means the
// object has no rotation at all.
class KLDrawableKnobs
{
public:
    // Knob behaviours (changeSelectionKnobTo()).
    enum KnobBehaviour : qint32 { kResizeMode = 0,
                                  kRotateMode = 1,
                                  kCornerResizeMode = 2 };

    static constexpr qint64 kAllHandles = 255;
    // The knobs in the middle of the edges.
    static constexpr qint64 kTopEdgeKnob = 2;
    static constexpr qint64 kRightEdgeKnob = 8;
    static constexpr qint64 kBottomEdgeKnob = 32;
    static constexpr qint64 kLeftEdgeKnob = 128;
    static constexpr qint64 kCentrePartCode = 256;
    static constexpr qint64 kFirstRotationKnob = 512;
    static constexpr qint64 kLastRotationKnob = 4096;
    // The rotate mask of an object that does not rotate at all.
    static constexpr qint64 kNoRotation = 65536;
    // knobAtPoint() of an object with rotation knobs, when no knob is hit.
    static constexpr qint64 kNoKnobWithRotation = 8192;
    // knobAtCursorPoint() when no knob is hit.
    static constexpr qint64 kNoCursorKnob = 131072;
    // How far the rotation knobs lie outside the corners, in screen points.
    static constexpr qreal kRotationOffset = 10.0;

    KLDrawableKnobs();
    virtual ~KLDrawableKnobs();

    qint64 resizeKnobs() const { return mResizeKnobs; }
    void setResizableWithKnobs(qint64 knobs) { mResizeKnobs = knobs; }
    qint64 rotateKnobs() const { return mRotateKnobs; }
    void setRotatebleWithKnobs(qint64 knobs) { mRotateKnobs = knobs; }
    qint32 knobBehaviour() const { return mKnobBehaviour; }
    KLKnob *selectionKnob() const { return mKnob.get(); }

    // The editor's zoom (1.0 is 100 %), kept by the selection knob.
    virtual qreal zoomFactor() const;
    virtual void setZoomFactor(qreal zoomFactor);
    void changeKnobDrawingToMakeRetinaCompatible(bool change);

    // The handle across the box from the one given; 0 for any other code.
    virtual qint64 partcodeOppositeKnob(qint64 partCode) const;
    // Half the knob width in canvas units, pointing into the box.
    QPointF getOffsetForShapeKnob(qint64 partCode) const;
    // The cursor of the image "cursor_" + name, hot spot (8, 8), made once
    // per process; the arrow for "arrow" and for a missing image.
    static QCursor getCursorForKey(const QString &name);

protected:
    void replaceSelectionKnob(std::unique_ptr<KLKnob> knob) { mKnob = std::move(knob); }
    void setKnobBehaviour(qint32 behaviour) { mKnobBehaviour = behaviour; }
    // Whether the mode's mask leaves any knob to test.
    bool knobsAreTested() const;
    bool knobCodeMatchesMode(qint64 partCode) const;

private:
    std::unique_ptr<KLKnob> mKnob;
    qint64 mResizeKnobs = kAllHandles;
    qint64 mRotateKnobs = kAllHandles;
    qint32 mKnobBehaviour = kResizeMode;
};
