/*
 * Supplies a default answer to each question editors put to an annotation, so that a kind
 * overrides only what differs. By default the common editing actions are allowed, while
 * constrained resizing, container selection and path hits are off, and the numeric answers are
 * zero. The class keeps no state.
 */
#pragma once

#include <QPointF>
#include <QtGlobal>

// What an annotation allows, as the editors ask it: plain answers that each
// kind of annotation overrides where it differs. The answers here are those
// of a plain drawable object.
class KLAnnotationCapabilities
{
public:
    virtual ~KLAnnotationCapabilities();

    virtual bool supportsMarchingAnts() const { return true; }
    virtual bool isDraggable() const { return true; }
    virtual bool isSelectable() const { return true; }
    virtual bool isContainerTypeSelection() const { return false; }
    virtual bool isRotatable() const { return true; }
    virtual bool supportsRotation() const { return true; }
    // Overrides must repeat this spelling exactly; a corrected name would declare a new function
    // and leave this answer in force. Marking them override makes the compiler catch it.
    virtual bool supportsOrthoginalResize() const { return false; }
    virtual bool isAspectRatioResize() const { return false; }
    virtual bool isAspectRatioResizeOnShiftKey() const { return false; }
    virtual bool shouldSupportSelectionKnobForResize() const { return false; }
    // The knob's code is ignored here: every knob is supported, and each has type 0.
    virtual bool supportsKnob(qint64) const { return true; }
    virtual int knobTypeForPartCode(qint64) const { return 0; }
    virtual bool supportsCopy() const { return true; }
    virtual bool supportsCut() const { return true; }
    virtual bool supportsDelete() const { return true; }
    virtual bool shouldSupportLayer() const { return true; }
    virtual bool isFlippable() const { return true; }
    virtual bool isSupportsAlignment() const { return true; }
    virtual bool isBindable() const { return true; }
    virtual bool hasStyleProeprties() const { return true; }
    virtual bool isArchivable() const { return true; }
    virtual bool isIndependentLayer() const { return true; }
    virtual bool isInImageLayer() const { return false; }
    // A kind that is to be hit along its path must override this, as no point hits by default.
    virtual bool pointHitsPath(const QPointF &) const { return false; }
    virtual qint64 objectStyleTags() const { return 0; }
    virtual qreal textXRadius() const { return 0.0; }
    virtual qreal textYRadius() const { return 0.0; }
    virtual qreal blurIntensity() const { return 0.0; }
};
