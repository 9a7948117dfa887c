/*
 * Draws a movie's frame: the clips' pictures first, then the annotations over them. renderFrame
 * gathers the tracks active at the requested time into one group per composition track, then draws
 * each group with its transitions and zooms. Dissolving clips leave their opacity in a table that
 * the annotation step reads, so annotations lying within such a clip fade with it. Drawing uses
 * canvas coordinates, shifted by the crop's corner into the frame's. The same placement code
 * decides whether a single source fills the frame, for skipping the full clear and for
 * trackShownAloneAt.
 */
#include "shared/movierender/KLCustomVideoCompositor.h"

#include "shared/movierender/KLAnnotationRenderer.h"
#include "shared/movierender/KLTransitionTrack.h"
#include "shared/movierender/KLZoomAnimationTrack.h"
#include "shared/movierender/KLZoomTransformTrack.h"

#include "shared/movie/KLFrozenMovie.h"
#include "shared/movie/KLMilliseconds.h"
#include "shared/utilities/KLUtilities.h"

#include "platform/graphics/GraphicsContext.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

namespace {

constexpr double kRadiansPerDegree = 0.017453292519943295;

// How far the time is into the track's range, from 0 at its start.
float progressIn(const KLInstructionTrack &track, const platform::MediaTime &time)
{
    // The result is not clamped; groupsAt has already dropped tracks whose range misses the time.
    // From 10 s lasting 2 s, 10.5 s gives 0.25.
    const double length = track.instructionRange.duration.seconds();
    if (length <= 0)
        return 0.0f;
    return float((time - track.instructionRange.start).seconds() / length);
}

void scaleAbout(platform::GraphicsContext &context, const QRectF &area, double scale)
{
    // The centre stays fixed: about (100, 50) at scale 2, the point (110, 50) lands on (120, 50).
    // Successive calls multiply.
    const QPointF centre = area.center();
    context.translate(centre.x(), centre.y());
    context.scale(scale, scale);
    context.translate(-centre.x(), -centre.y());
}

// The translation of a slide or push; none for other kinds.
QPointF slideOffset(quint64 type, bool ending, qreal p, const QRectF &r)
{
    // The two sides stay one height or width apart, so their edges meet: in kSlideLeft, with r
    // 1000 wide and p 0.25, the ending side shifts by -250 and the beginning side by 750.
    const qreal leaving = p;
    const qreal coming = 1 - p;
    switch (type) {
    case KLTransitionTrack::kSlideUp:
    case KLTransitionTrack::kPushUp:
        return ending ? QPointF(0, leaving * r.height()) : QPointF(0, -coming * r.height());
    case KLTransitionTrack::kSlideDown:
    case KLTransitionTrack::kPushDown:
        return ending ? QPointF(0, -leaving * r.height()) : QPointF(0, coming * r.height());
    case KLTransitionTrack::kSlideLeft:
    case KLTransitionTrack::kPushLeft:
        return ending ? QPointF(-leaving * r.width(), 0) : QPointF(coming * r.width(), 0);
    case KLTransitionTrack::kSlideRight:
    case KLTransitionTrack::kPushRight:
        return ending ? QPointF(leaving * r.width(), 0) : QPointF(-coming * r.width(), 0);
    default:
        return {};
    }
}

// The part of the clip a wipe still shows; none for other kinds. The two
// sides together cover the rectangle once.
std::optional<QRectF> wipeRect(quint64 type, bool ending, qreal p, const QRectF &r)
{
    // Some of these rectangles reach past r; drawGroup has already clipped to r, which cuts off
    // the surplus. In kWipeLeft with x 0, w 1000 and p 0.25, the ending side keeps 0 to 750 and
    // the beginning side the rest.
    const qreal x = r.x(), y = r.y(), w = r.width(), h = r.height();
    switch (type) {
    case KLTransitionTrack::kWipeUp:
        return ending ? QRectF(x, y + p * h, w, h) : QRectF(x, y, w, p * h);
    case KLTransitionTrack::kWipeDown:
        return ending ? QRectF(x, y, w, (1 - p) * h) : QRectF(x, y + (1 - p) * h, w, h);
    case KLTransitionTrack::kWipeLeft:
        return ending ? QRectF(x, y, (1 - p) * w, h) : QRectF(x + (1 - p) * w, y, w, h);
    case KLTransitionTrack::kWipeRight:
        return ending ? QRectF(x + p * w, y, w, h) : QRectF(x, y, p * w, h);
    default:
        return std::nullopt;
    }
}

// The frame's outermost rows and columns black, for a picture that covers
// the frame to within a fraction of a pixel: its edges may blend with what
// lies beneath, its inside replaces it.
void blackenEdges(QImage &frame)
{
    const int width = frame.width();
    const int height = frame.height();
    // qRgb sets alpha to 255, as Format_RGB32 expects. The casts below need a format with 32 bits
    // per pixel.
    const QRgb black = qRgb(0, 0, 0);
    for (const int y : { 0, height - 1 })
        std::fill_n(reinterpret_cast<QRgb *>(frame.scanLine(y)), width, black);
    for (int y = 1; y < height - 1; ++y) {
        auto *row = reinterpret_cast<QRgb *>(frame.scanLine(y));
        row[0] = black;
        row[width - 1] = black;
    }
}

} // namespace

// The active render tracks of one composition video track, in list order.
struct KLCustomVideoCompositor::Group
{
    qint32 trackId = 0;
    // Borrowed from the instruction's shared pointers, so a group must not outlive the
    // instruction.
    QList<const KLInstructionTrack *> tracks;
};

KLCustomVideoCompositor::KLCustomVideoCompositor(std::shared_ptr<const KLCustomCompositionInstruction> instruction)
    : mInstruction(std::move(instruction))
{
    if (!mInstruction)
        return;
    // The keys are addresses, so drawAnnotations finds a blur only through the movie's own
    // annotation objects, not through copies of them.
    for (const KLFrozenMovie::Annotation &annotation : mInstruction->movie()->annotations())
        if (const auto *blur = dynamic_cast<const KLBlur *>(annotation.drawable.get()))
            mBlurs.insert(&annotation, blur->snapshot());
}

KLCustomVideoCompositor::~KLCustomVideoCompositor() = default;

platform::Result<QImage> KLCustomVideoCompositor::renderFrame(const platform::CompositionFrameRequest &request)
{
    // At least 1 by 1, since a QImage without area is null and cannot be painted on. Its pixels
    // start uninitialised, so each path below has to set them.
    QImage frame(request.renderSize.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    if (!mInstruction || mInstruction->renderTracks().isEmpty()) {
        frame.fill(Qt::black);
        return frame;
    }
    const QList<Group> groups = groupsAt(request.compositionTime);
    if (coveredByOpaquePicture(groups, request, frame.size()))
        blackenEdges(frame);
    else
        frame.fill(Qt::black);
    platform::GraphicsContext context(&frame);
    const platform::GraphicsContext::Scope current(context);
    context.clipToRect(QRectF(QPointF(0, 0), QSizeF(frame.size())));
    const QRectF crop = mInstruction->movie()->cropRect();
    // With the crop's corner at (100, 50), canvas point (100, 50) becomes pixel (0, 0). The clip
    // is set before this, in frame coordinates.
    if (!crop.isEmpty())
        context.translate(-crop.x(), -crop.y());
    // Filled by drawGroup and read by drawAnnotations, so the groups must be drawn before the
    // annotations.
    Fades fades;
    for (const Group &group : groups)
        drawGroup(context, group, request, fades);
    drawAnnotations(context, frame, request.compositionTime.seconds(), fades);
    return frame;
}

// Groups by composition track in the order the tracks are first met: the
// plain tracks come first, so the clips draw in the composition's order.
// Tracks of no clip (the black filler that gives the movie its length) go
// beneath every clip, so that they never hide one.
QList<KLCustomVideoCompositor::Group> KLCustomVideoCompositor::groupsAt(const platform::MediaTime &time) const
{
    QList<Group> groups;
    for (const std::shared_ptr<const KLInstructionTrack> &track : mInstruction->renderTracks()) {
        if (!track->instructionRange.containsTime(time))
            continue;
        auto group = std::find_if(groups.begin(), groups.end(), [&](const Group &g) { return g.trackId == track->baseSourceID; });
        if (group == groups.end())
            group = groups.insert(groups.end(), Group { track->baseSourceID, {} });
        group->tracks.append(track.get());
    }
    std::stable_partition(groups.begin(), groups.end(),
                          [&](const Group &group) { return mInstruction->clipIndexOfTrack(group.trackId) < 0; });
    return groups;
}

void KLCustomVideoCompositor::drawGroup(platform::GraphicsContext &context, const Group &group,
                                        const platform::CompositionFrameRequest &request, Fades &fades) const
{
    const platform::VideoFrame source = request.sourceFrames.value(group.trackId);
    // Without a source frame no fade is noted either, so annotations over that clip keep their
    // full opacity.
    if (source.isNull())
        return;
    const QImage picture = source.image();
    context.saveGraphicsState();
    const QRectF r = placeClip(context, group.trackId, QRectF(QPointF(0, 0), QSizeF(picture.size())));
    // Set after the rotation, so that it turns with the clip, but before any slide or zoom, so
    // that the picture moves and grows inside a fixed window.
    context.clipToRect(r);
    const qsizetype clip = mInstruction->clipIndexOfTrack(group.trackId);
    for (const KLInstructionTrack *track : group.tracks) {
        const qreal p = progressIn(*track, request.compositionTime);
        if (const auto *transition = dynamic_cast<const KLTransitionTrack *>(track)) {
            if (transition->alignmentType != KLTransitionTrack::kEndingSide
                && transition->alignmentType != KLTransitionTrack::kBeginningSide)
                continue;
            const bool ending = transition->alignmentType == KLTransitionTrack::kEndingSide;
            // At p 0.3 the ending side is drawn at opacity 0.7 and the beginning side at 0.3.
            if (transition->transitionType == KLTransitionTrack::kCrossDissolve) {
                context.setAlpha(ending ? 1 - p : p);
                if (clip >= 0)
                    fades.insert(clip, ending ? 1 - p : p);
            }
            const QPointF offset = slideOffset(transition->transitionType, ending, p, r);
            context.translate(offset.x(), offset.y());
            if (const std::optional<QRectF> wipe = wipeRect(transition->transitionType, ending, p, r))
                context.clipToRect(*wipe);
        } else if (const auto *zoom = dynamic_cast<const KLZoomAnimationTrack *>(track)) {
            // Here zoomFactor multiplies the earlier zoom: with prevZoomFactor 1.5 and zoomFactor
            // 2, the scale runs from 1.5 through 2.25 at half way to 3.
            scaleAbout(context, zoom->zoomRect, zoom->prevZoomFactor * (1 + (zoom->zoomFactor - 1) * p));
        } else if (const auto *hold = dynamic_cast<const KLZoomTransformTrack *>(track)) {
            // A hold takes zoomFactor as the whole scale, with no earlier zoom multiplied in.
            scaleAbout(context, hold->zoomRect, hold->zoomFactor);
        }
    }
    context.drawImage(picture, r);
    context.restoreGraphicsState();
}

// Where the track's frames go on the canvas, the clip's rotation about its
// bounds' centre concatenated. A track of no clip (the filler) fills the
// canvas unturned.
QRectF KLCustomVideoCompositor::placeClip(platform::GraphicsContext &context, qint32 trackId, const QRectF &source) const
{
    const KLFrozenMovie &movie = *mInstruction->movie();
    const QRectF project(QPointF(0, 0), movie.projectBounds().size());
    const qsizetype index = mInstruction->clipIndexOfTrack(trackId);
    if (index < 0)
        return project;
    const KLFrozenMovie::Clip &clip = movie.clips()[index];
    // This rectangle is unturned; the rotation goes into the context, so the caller saves the
    // state first and draws before restoring it.
    const QRectF placed = placedRect(clip, source);
    const QPointF centre = clip.finalBounds.topLeft() + QPointF(clip.finalBounds.width() / 2, clip.finalBounds.height() / 2);
    context.translate(centre.x(), centre.y());
    context.concat(platform::AffineTransform::rotation(clip.rotation * kRadiansPerDegree));
    context.translate(-centre.x(), -centre.y());
    return placed;
}

// Where the clip's frames go on the canvas before its rotation.
QRectF KLCustomVideoCompositor::placedRect(const KLFrozenMovie::Clip &clip, const QRectF &source) const
{
    const KLFrozenMovie &movie = *mInstruction->movie();
    // Bounds set on the clip win over joinMethod and fitToCrop; the source's size counts only
    // without them.
    if (!clip.finalBounds.isEmpty())
        return clip.finalBounds;
    const QRectF area = clip.fitToCrop && !movie.cropRect().isEmpty() ? movie.cropRect() : QRectF(QPointF(0, 0), movie.projectBounds().size());
    // Methods 1 and 3 place alike. A value outside 0 to 3 stretches the picture over the area,
    // whatever its proportions.
    switch (clip.joinMethod) {
    case 0:
        return CenterRect(source, area);
    case 1:
    case 3:
        return AspectFitRect(source, area);
    case 2:
        return AspectFillRect(source, area);
    default:
        return area;
    }
}

std::optional<int> KLCustomVideoCompositor::trackShownAloneAt(const platform::MediaTime &time, QSize renderSize,
                                                              const QHash<int, QSize> &sourceSizes) const
{
    // Annotations, a second drawing source, or a source that is turned, transformed or misses the
    // frame's edges give no track. The picture found may still need scaling, as its own size is
    // not compared with renderSize.
    if (!mInstruction || !mInstruction->movie()->annotationsAtTime(time.seconds()).isEmpty())
        return std::nullopt;
    std::optional<int> alone;
    for (const Group &group : groupsAt(time)) {
        if (!sourceSizes.contains(group.trackId))
            continue; // it draws nothing
        // A second source ends the search whichever lies on top. The filler fails as well when it
        // has a size, having no clip.
        if (alone || !coversFrameUntouched(group, sourceSizes.value(group.trackId), renderSize))
            return std::nullopt;
        alone = group.trackId;
    }
    return alone;
}

// Whether a clip's picture without transparency covers every pixel of the
// frame as it is, so that nothing beneath it shows.
bool KLCustomVideoCompositor::coveredByOpaquePicture(const QList<Group> &groups,
                                                     const platform::CompositionFrameRequest &request, QSize size) const
{
    // One such group is enough at any depth: it hides what lies beneath, and what lies above is
    // drawn over it. Argb32 pixels may be see-through, so they do not count.
    return std::any_of(groups.cbegin(), groups.cend(), [&](const Group &group) {
        const platform::VideoFrame source = request.sourceFrames.value(group.trackId);
        return !source.isNull() && source.pixelFormat() != platform::PixelFormat::Argb32
            && coversFrameUntouched(group, source.size(), size);
    });
}

// Whether the group draws its clip's picture over exactly the whole frame,
// as it is: only the clip's own track, unturned, every edge on the frame's.
bool KLCustomVideoCompositor::coversFrameUntouched(const Group &group, QSize source, QSize renderSize) const
{
    const qsizetype index = mInstruction->clipIndexOfTrack(group.trackId);
    // typeid asks for the exact base class, so a transition or zoom fails the test even at a
    // moment when it changes nothing.
    const bool plain = std::all_of(group.tracks.cbegin(), group.tracks.cend(),
                                   [](const KLInstructionTrack *track) { return typeid(*track) == typeid(KLInstructionTrack); });
    if (index < 0 || !plain || source.isEmpty())
        return false;
    const KLFrozenMovie &movie = *mInstruction->movie();
    const KLFrozenMovie::Clip &clip = movie.clips()[index];
    // Full turns count as unturned: 720 leaves 0 and passes, 90 does not.
    if (std::fmod(clip.rotation, 360.0) != 0)
        return false;
    const QRectF crop = movie.cropRect();
    const QRectF placed = placedRect(clip, QRectF(QPointF(0, 0), QSizeF(source))).translated(crop.isEmpty() ? QPointF() : -crop.topLeft());
    // An edge at 1919.9995 still matches a frame edge at 1920; one at 1919.5 does not.
    constexpr qreal kTolerance = 1e-3; // of a pixel
    const QRectF frame(QPointF(0, 0), QSizeF(renderSize));
    return std::abs(placed.left() - frame.left()) < kTolerance && std::abs(placed.top() - frame.top()) < kTolerance
        && std::abs(placed.right() - frame.right()) < kTolerance && std::abs(placed.bottom() - frame.bottom()) < kTolerance;
}

// Once for the frame, after every clip: blurs over the frame drawn so far,
// then the others through the renderer's layer, each run of one opacity at
// a time.
void KLCustomVideoCompositor::drawAnnotations(platform::GraphicsContext &context, const QImage &frame, double time,
                                              const Fades &fades)
{
    const QList<const KLFrozenMovie::Annotation *> shown = mInstruction->movie()->annotationsAtTime(time);
    if (shown.isEmpty())
        return;
    QImage drawn;
    QList<const KLFrozenMovie::Annotation *> run;
    qreal runAlpha = 1.0;
    // Opacities 1, 1, 0.4, 1 give runs of two, one and one. An empty run draws nothing, which
    // covers a first annotation that is already faded. The final call after the loop draws the
    // last run.
    const auto flush = [&] {
        if (run.isEmpty())
            return;
        context.saveGraphicsState();
        context.setAlpha(runAlpha);
        renderer(frame.size()).renderAnnotations(run);
        context.restoreGraphicsState();
        run.clear();
    };
    for (const KLFrozenMovie::Annotation *annotation : shown) {
        if (const auto blur = mBlurs.constFind(annotation); blur != mBlurs.constEnd()) {
            if (drawn.isNull()) {
                // A deep copy made at the first blur and shared by those after it, so later
                // drawing into the frame does not change it. The offset holds the canvas point of
                // its first pixel, rounded to whole pixels.
                drawn = frame.copy();
                drawn.setOffset(mInstruction->movie()->cropRect().topLeft().toPoint());
            }
            KLBlur::drawOfflineBlur(*blur, drawn);
            continue;
        }
        const qreal alpha = fadeOf(*annotation, fades);
        if (alpha != runAlpha)
            flush();
        runAlpha = alpha;
        run.append(annotation);
    }
    flush();
}

qreal KLCustomVideoCompositor::fadeOf(const KLFrozenMovie::Annotation &annotation, const Fades &fades) const
{
    const QList<KLFrozenMovie::Clip> &clips = mInstruction->movie()->clips();
    // Only an annotation wholly within a clip's time fades with it: for a clip from 2 to 5, one
    // from 2.5 to 5 does, one from 4 to 6 keeps 1.0. If two dissolving clips both contain it, the
    // first one met in fades decides.
    for (auto fade = fades.constBegin(); fade != fades.constEnd(); ++fade) {
        const KLFrozenMovie::Clip &clip = clips[fade.key()];
        if (KLMilliseconds(annotation.realStart) >= KLMilliseconds(clip.realStart)
            && KLMilliseconds(annotation.realEnd) <= KLMilliseconds(clip.realStart + clip.realDuration))
            return fade.value();
    }
    return 1.0;
}

KLAnnotationRenderer &KLCustomVideoCompositor::renderer(const QSize &size)
{
    // call_once makes a single renderer even when several threads ask at once. Only the first
    // call's size is used, so one compositor's frames must share a size.
    std::call_once(mRendererMade, [&] {
        mRenderer = std::make_unique<KLAnnotationRenderer>(mInstruction->movie(), size);
        mRenderer->setShouldOptimizeImageDrawing(mInstruction->shouldOptimizeImageDrawing());
        mRenderer->setForceRefresh(true);
    });
    return *mRenderer;
}
