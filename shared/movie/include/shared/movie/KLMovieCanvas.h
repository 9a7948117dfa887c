#pragma once

#include <QRectF>
#include <QSizeF>

#include <memory>

class KLMovieAnnotation;
class KLMovieClip;
class KLMovieTimeManager;

// Where things show: the project canvas annotation, the crop of the whole
// movie, the bounds annotation of each clip and the fitting of a clip's
// bounds to the project by its join method, with the rectangle functions
// that fitting uses. Canvas rectangles are in the units of the project's
// original rectangle.
class KLMovieCanvas
{
public:
    explicit KLMovieCanvas(KLMovieTimeManager &manager) : mManager(manager) {}

    // Makes and registers the one canvas annotation, spanning the movie.
    void addProjectCanvasRepresentationObject(const QRectF &rect);
    std::shared_ptr<KLMovieAnnotation> getProjectCanvasTimelineObject() const;
    // Crops the movie to the rectangle; nothing for the current crop or a
    // rectangle of no size.
    void applyCropRectToMovieProject(const QRectF &rect);
    // The zoom animations zoom within the rectangle.
    void didUpdateCropFrame(const QRectF &rect);

    // Makes and registers the clip's bounds annotation at its final bounds
    // and rotation, and fits the clip when asked.
    std::shared_ptr<KLMovieAnnotation> addClipBoundObject(const std::shared_ptr<KLMovieClip> &clip, bool updateRect);
    // Fits the clip's bounds to the project by its join method (when asked)
    // and moves its bounds annotation there.
    void updateBoundsRectForClip(const std::shared_ptr<KLMovieClip> &clip, const QRectF &projectRect, bool shouldUpdateRect);
    // The clip's final bounds, announced ("ClipBoundsChange").
    void updateFinalBounds(const QRectF &rect, const std::shared_ptr<KLMovieClip> &clip);
    // "ClipBoundsChangeEnd".
    void didEndUpdateFinalBoundsForClip(const std::shared_ptr<KLMovieClip> &clip);

    // At a's origin, b's size scaled by min(a.w ÷ b.w, a.h ÷ b.h).
    static QRectF aspectFitRectFor(const QRectF &a, const QRectF &b);
    // a's size centred on b.
    static QRectF centeredRectFor(const QRectF &a, const QRectF &b);
    // At a's origin, b's size scaled by b.w ÷ a.w when b is narrower than a,
    // else by b.h ÷ a.h.
    static QRectF aspectCenterRectFor(const QRectF &a, const QRectF &b);

private:
    // updateBoundsRectForClip with the clip's bounds annotation, when its
    // caller holds it; otherwise it is looked up.
    void fitClipBounds(const std::shared_ptr<KLMovieClip> &clip, const QRectF &projectRect, bool shouldUpdateRect,
                       std::shared_ptr<KLMovieAnnotation> bounds);

    KLMovieTimeManager &mManager;
};
