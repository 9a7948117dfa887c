// Frames drawn by the export's compositor from solid-colour source frames
// (nothing decoded), probed pixel by pixel: placement, crop, transitions,
// zooms and the annotations over them.
#include "shared/movierender/KLCustomVideoCompositor.h"

#include "MovieTestSupport.h"

#include "shared/movierender/KLAnnotationRenderer.h"
#include "shared/movierender/KLTransitionTrack.h"
#include "shared/movierender/KLZoomAnimationTrack.h"
#include "shared/movierender/KLZoomTransformTrack.h"

#include "shared/annotations/KLBlur.h"
#include "shared/movie/KLMovieAnnotation.h"
#include "shared/movie/KLMovieCanvas.h"
#include "shared/movie/KLMovieClip.h"

#include "platform/av/VideoFrame.h"

#include <QPainter>

#include <cstring>
#include <functional>
#include <gtest/gtest.h>

using movietest::TestMovie;
using platform::MediaTime;
using platform::MediaTimeRange;

namespace {

// Builds small movies, hands the compositor tracks with plain source pictures and compares single
// pixels of the drawn frame with the expected colours. The fixture adds clips and annotations to a
// live movie; instructionOf() then freezes a copy of it and ties tracks to clips, and render()
// passes the sources in by track id and returns the frame. Clips and annotations must therefore be
// in place before render() is called, and a later change shows in the next render. Probe points
// are canvas points with y up, while image rows count from the top. The last test draws nothing
// and asks only which track, if any, is shown alone.
const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kGreen(0, 255, 0);
const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);

// The second number is a length, not an end: compositorSpan(4, 6) runs from 4 to 10 s.
MediaTimeRange compositorSpan(double start, double duration)
{
    return { MediaTime::fromSeconds(start, 1000), MediaTime::fromSeconds(duration, 1000) };
}

platform::VideoFrame frameOf(const QImage &picture)
{
    // One pool serves all calls and outlives the frames taken from it within a test.
    static platform::FramePool pool(8);
    platform::VideoFrame frame = pool.frame(platform::PixelFormat::Rgb32, picture.size());
    // The copy below moves four bytes a pixel, so the picture must be in the matching 32-bit
    // format first.
    const QImage pixels = picture.convertToFormat(QImage::Format_RGB32);
    // Rows are copied one by one because the frame's stride may differ from the image's; only the
    // pixels are copied, not any padding.
    for (int y = 0; y < pixels.height(); ++y)
        std::memcpy(frame.bits() + y * frame.stride(), pixels.constScanLine(y), size_t(pixels.width()) * 4);
    return frame;
}

QImage solidPicture(const QSize &size, const QColor &colour)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

// The colour at a canvas point (y up) of a frame whose bottom left is the
// canvas point `origin`.
QColor colourAtCanvas(const QImage &frame, QPointF point, QPointF origin = {})
{
    // In a frame 720 high, canvas y 0 is row 719 and y 540 is row 179. The point must lie inside
    // the frame: y 720 would give row -1.
    const int x = int(point.x() - origin.x());
    const int y = frame.height() - 1 - int(point.y() - origin.y());
    return frame.pixelColor(x, y);
}

// Each channel may be off by the tolerance, which takes up rounding in blending and scaling. Alpha
// is not compared.
bool colourNear(const QColor &a, const QColor &b, int tolerance = 3)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance;
}

std::string describeColour(const QColor &colour)
{
    return QStringLiteral("(%1, %2, %3)").arg(colour.red()).arg(colour.green()).arg(colour.blue()).toStdString();
}

// Sets only what the track types have in common. The pointer keeps the concrete type, so callers
// can fill in the zoom or transition fields afterwards.
template<typename Track>
std::shared_ptr<Track> trackOn(qint32 trackId, const MediaTimeRange &range)
{
    auto track = std::make_shared<Track>();
    track->baseSourceID = trackId;
    track->instructionRange = range;
    return track;
}

// The side lasts 4 s from 0, so its progress is the frame's time divided by 4: 1.0 s is 0.25.
std::shared_ptr<KLTransitionTrack> sideOn(qint32 trackId, quint64 type, quint64 alignment)
{
    auto side = trackOn<KLTransitionTrack>(trackId, compositorSpan(0, 4));
    side->transitionType = type;
    side->alignmentType = alignment;
    return side;
}

class KLCustomVideoCompositorTest : public ::testing::Test
{
protected:
    // Looked up on each call, not stored, because the last test replaces mMovie for each of its
    // cases.
    KLMovieTimeManager &manager() const { return mMovie->manager(); }

    // A clip over 0 to 10 s of the given placement.
    std::shared_ptr<KLMovieClip> addClip(const QRectF &finalBounds = {}, quint64 join = 4, double rotation = 0)
    {
        const auto clip = movietest::clipOf(0, 10, qint64(mClips.size()), QRectF(0, 0, 1280, 720));
        clip->setTimelineObjectId(QStringLiteral("clip%1").arg(mClips.size()));
        manager().addTimelineObject(clip);
        // The placement is set after the clip has joined the movie, so these values have the last
        // word over anything set while adding.
        clip->setJoinMethod(join);
        clip->setFinalBounds(finalBounds);
        clip->setClipRotationAngle(rotation);
        mClips.append(clip);
        return clip;
    }

    std::shared_ptr<KLMovieAnnotation> addAnnotation(const std::shared_ptr<KLDrawableObject> &drawable, double start,
                                                     double duration)
    {
        auto annotation = std::make_shared<KLMovieAnnotation>();
        annotation->setAnnotation(drawable);
        annotation->setStart(start);
        annotation->setDuration(duration);
        manager().addTimelineObject(annotation);
        return annotation;
    }

    // Track n + 1 carries clip n; other tracks are of no clip.
    std::shared_ptr<KLCustomCompositionInstruction> instructionOf(KLCustomCompositionInstruction::Tracks tracks) const
    {
        movietest::settle();
        // The copy is taken after settle() and anew for each instruction, so a test may change a
        // clip between two renders.
        auto instruction = std::make_shared<KLCustomCompositionInstruction>(manager().frozenCopy(), compositorSpan(0, 10));
        instruction->setRenderTracks(std::move(tracks));
        // Ids start at 1 while clip indexes start at 0. Each clip is tied to its track even if
        // `tracks` does not hold it, and ids beyond the clips, such as 7 or 9, stay without one.
        for (qsizetype index = 0; index < mClips.size(); ++index)
            instruction->setClipOfTrack(qint32(index + 1), index);
        return instruction;
    }

    // An empty crop means the whole canvas, 1280 x 720 here; otherwise the frame has the crop's
    // size.
    QSize renderSize() const
    {
        const QRectF crop = manager().finalProjectBounds();
        return (crop.isEmpty() ? manager().originalProjectBounds().size() : crop.size()).toSize();
    }

    // A track may be left out of `sources`, which stands for a time at which it has no frame. If
    // rendering fails, the expectation records it and a null image is returned, so the test runs
    // on.
    QImage render(KLCustomCompositionInstruction::Tracks tracks, const QHash<qint32, QImage> &sources, double time)
    {
        KLCustomVideoCompositor compositor(instructionOf(std::move(tracks)));
        platform::CompositionFrameRequest request;
        request.compositionTime = MediaTime::fromSeconds(time, 1000);
        request.renderSize = renderSize();
        for (auto source = sources.begin(); source != sources.end(); ++source)
            request.sourceFrames.insert(source.key(), frameOf(source.value()));
        const platform::Result<QImage> frame = compositor.renderFrame(request);
        EXPECT_TRUE(frame);
        return frame ? *frame : QImage();
    }

    std::shared_ptr<TestMovie> mMovie = TestMovie::make({ 1280, 720 });
    QList<std::shared_ptr<KLMovieClip>> mClips;
};

struct Probe
{
    QPointF canvas;
    QColor colour;
};

// Expectations rather than assertions, so one run reports each wrong probe of a case. `origin` is
// the canvas point at the frame's bottom left and matters only for a cropped frame.
void expectProbes(const QImage &frame, const QList<Probe> &probes, const char *name, QPointF origin = {})
{
    for (const Probe &probe : probes) {
        const QColor found = colourAtCanvas(frame, probe.canvas, origin);
        EXPECT_TRUE(colourNear(found, probe.colour))
            << name << " at " << probe.canvas.x() << "," << probe.canvas.y() << ": " << describeColour(found) << " not "
            << describeColour(probe.colour);
    }
}

// The red pixels of a frame.
int redInk(const QImage &frame, const QRect &pixels)
{
    int count = 0;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y)
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            const QColor c = frame.pixelColor(x, y);
            // A pixel half covered by the outline counts on neither background: over black it is
            // too dark (red 128), over white too pale (green 128). That makes counts over the two
            // comparable.
            count += c.red() > 150 && c.green() < 80 && c.blue() < 80;
        }
    return count;
}

} // namespace

TEST_F(KLCustomVideoCompositorTest, TransitionsMoveFadeAndWipeTheClipsOfTheirSides)
{
    // Both clips fill the canvas, so where no transition moves or cuts them the second hides the
    // first.
    addClip(QRectF(0, 0, 1280, 720));
    addClip(QRectF(0, 0, 1280, 720));
    const QHash<qint32, QImage> sources { { 1, solidPicture({ 1280, 720 }, kRed) }, { 2, solidPicture({ 1280, 720 }, kBlue) } };
    struct Case
    {
        const char *name;
        quint64 type;
        double time; // of the 4 s transition
        QList<Probe> probes;
    };
    // The dissolve fades both sides: at 0.25 red is laid over black at 0.75, giving 191, then blue
    // over it at 0.25, giving red 191 x 0.75 = 143 and blue 64. Slides at 0.5 move both clips by
    // half the canvas, the new one following the old. WipeRight at 0.25 has its edge at x = 320,
    // between the probes at 300 and 340; WipeDown starts from the top, so its edge is at y = 720 -
    // 180 = 540.
    const QList<Case> cases {
        { "CrossDissolve at 0.25", KLTransitionTrack::kCrossDissolve, 1.0, { { { 640, 360 }, QColor(143, 0, 64) } } },
        { "SlideLeft at 0.5", KLTransitionTrack::kSlideLeft, 2.0, { { { 320, 360 }, kRed }, { { 960, 360 }, kBlue } } },
        { "SlideUP at 0.5", KLTransitionTrack::kSlideUp, 2.0, { { { 640, 540 }, kRed }, { { 640, 180 }, kBlue } } },
        { "WipeRight at 0.25", KLTransitionTrack::kWipeRight, 1.0, { { { 300, 360 }, kBlue }, { { 340, 360 }, kRed } } },
        { "WipeDown at 0.25", KLTransitionTrack::kWipeDown, 1.0, { { { 640, 700 }, kBlue }, { { 640, 500 }, kRed } } },
        { "an unknown type", 13, 1.0, { { { 640, 360 }, kBlue } } },
    };
    for (const Case &c : cases) {
        // The base tracks bring the pictures, and the sides only change how the clip of the same
        // id is drawn. Track 2 comes later and so lies on top.
        const QImage frame = render({ trackOn<KLInstructionTrack>(1, compositorSpan(0, 10)),
                                      trackOn<KLInstructionTrack>(2, compositorSpan(0, 10)),
                                      sideOn(1, c.type, KLTransitionTrack::kEndingSide),
                                      sideOn(2, c.type, KLTransitionTrack::kBeginningSide) },
                                    sources, c.time);
        expectProbes(frame, c.probes, c.name);
    }

    // An alignment that is neither side changes nothing: the later clip covers.
    const QImage other = render({ trackOn<KLInstructionTrack>(1, compositorSpan(0, 10)),
                                  trackOn<KLInstructionTrack>(2, compositorSpan(0, 10)),
                                  sideOn(2, KLTransitionTrack::kSlideLeft, 2) },
                                sources, 2.0);
    expectProbes(other, { { { 100, 360 }, kBlue }, { { 1200, 360 }, kBlue } }, "alignment 2");
}

TEST_F(KLCustomVideoCompositorTest, AWipeOnBoundsOfAThousandPointsSplitsThemAtItsProgress)
{
    addClip(QRectF(100, 0, 1000, 720));
    addClip(QRectF(100, 0, 1000, 720));
    const QHash<qint32, QImage> sources { { 1, solidPicture({ 1000, 720 }, kRed) }, { 2, solidPicture({ 1000, 720 }, kBlue) } };
    // The range is 10 s here, so 3.0 s is a progress of 0.3.
    auto ending = trackOn<KLTransitionTrack>(1, compositorSpan(0, 10));
    ending->transitionType = KLTransitionTrack::kWipeRight;
    ending->alignmentType = KLTransitionTrack::kEndingSide;
    // Copied once type and range are set, so both sides share them and only the id and the
    // alignment differ.
    auto beginning = std::make_shared<KLTransitionTrack>(*ending);
    beginning->baseSourceID = 2;
    beginning->alignmentType = KLTransitionTrack::kBeginningSide;
    const QImage frame = render({ trackOn<KLInstructionTrack>(1, compositorSpan(0, 10)),
                                  trackOn<KLInstructionTrack>(2, compositorSpan(0, 10)), ending, beginning },
                                sources, 3.0);
    // The edge is at 100 + 0.3 x 1000 = 400, hence the probes at 395 and 405. Measured over the
    // canvas it would be at 384, and 395 would be red. The outer probes lie beyond the bounds,
    // where the frame stays black.
    expectProbes(frame, { { { 50, 360 }, kBlack }, { { 105, 360 }, kBlue }, { { 395, 360 }, kBlue }, { { 405, 360 }, kRed }, { { 1095, 360 }, kRed }, { { 1150, 360 }, kBlack } },
                 "WipeRight at 0.3");
}

TEST_F(KLCustomVideoCompositorTest, ZoomsScaleAboutTheMiddleOfTheirArea)
{
    addClip(QRectF(0, 0, 1280, 720));
    QImage square = solidPicture({ 1280, 720 }, kBlack);
    // The square is centred on the canvas, so turning y over does not move it. The temporary
    // painter ends with the statement, before the image is used again.
    QPainter(&square).fillRect(QRect(590, 310, 100, 100), kWhite); // 100 points about (640, 360)
    // The area has the same middle as the square, so zooming about it changes the square's size
    // but not its place.
    const QRectF area(540, 260, 200, 200);
    auto moving = trackOn<KLZoomAnimationTrack>(1, compositorSpan(0, 4));
    // The zoom factor multiplies the zoom reached before: the move goes from 2.0 to 2.0 x 1.5 =
    // 3.0 and is at 2.5 halfway. A move from 2.0 down to 1.5 would be at 1.75 there.
    moving->prevZoomFactor = 2.0;
    moving->zoomFactor = 1.5;
    moving->zoomRect = area;
    auto held = trackOn<KLZoomTransformTrack>(1, compositorSpan(4, 6));
    held->zoomFactor = 2.5;
    held->zoomRect = area;
    const auto base = trackOn<KLInstructionTrack>(1, compositorSpan(0, 10));
    // At 2.5 the half side grows from 50 to 125, so 120 from the middle is white and 130 is black.
    const QList<Probe> scaledBy2_5 { { { 640 + 120, 360 }, kWhite }, { { 640 + 130, 360 }, kBlack }, { { 640, 360 - 120 }, kWhite } };
    expectProbes(render({ base, moving, held }, { { 1, square } }, 2.0), scaledBy2_5, "at 0.5 of 2.0 then 1.5");
    // At 9.0 s the moving track is over and the held one, from 4 to 10 s, applies its factor
    // unchanged.
    expectProbes(render({ base, moving, held }, { { 1, square } }, 9.0), scaledBy2_5, "held whatever its progress");
    // At progress 0 the scale is 2.0 and the half side 100, between the probes at 90 and 110.
    expectProbes(render({ base, moving, held }, { { 1, square } }, 0.0), { { { 640 + 90, 360 }, kWhite }, { { 640 + 110, 360 }, kBlack } },
                 "at its start, the zoom reached before it");
}

TEST_F(KLCustomVideoCompositorTest, ClipsArePlacedByTheirBoundsJoinMethodAndRotation)
{
    // The left half red, the right half blue.
    QImage halves = solidPicture({ 400, 200 }, kRed);
    QPainter(&halves).fillRect(QRect(200, 0, 200, 200), kBlue);
    // The bounds (200..600, 100..300) turn about (400, 200) and then cover (300..500, 0..400). The
    // red left end comes to the bottom; (250, 200) is uncovered, while (400, 320) is covered only
    // after the turn.
    addClip(QRectF(200, 100, 400, 200), 4, 90);
    const QImage turned = render({ trackOn<KLInstructionTrack>(1, compositorSpan(0, 10)) }, { { 1, halves } }, 1.0);
    expectProbes(turned, { { { 400, 120 }, kRed }, { { 400, 280 }, kBlue }, { { 250, 200 }, kBlack }, { { 400, 320 }, kBlue } },
                 "a quarter turn counter-clockwise about the bounds' centre");

    // Join method 1 fits a 4:3 frame into the canvas: bars left and right.
    mClips.first()->setFinalBounds({});
    mClips.first()->setClipRotationAngle(0);
    mClips.first()->setJoinMethod(1);
    // The picture is scaled by 720 / 300 = 2.4 to a width of 960, which leaves bars of 160 on
    // either side; the probes at 100 and 1200 lie in them.
    const QImage fitted = render({ trackOn<KLInstructionTrack>(1, compositorSpan(0, 10)) }, { { 1, solidPicture({ 400, 300 }, kGreen) } }, 1.0);
    expectProbes(fitted, { { { 100, 360 }, kBlack }, { { 640, 360 }, kGreen }, { { 1200, 360 }, kBlack } }, "fitted");

    // A track of no clip (the filler) fills the canvas.
    const QImage filler = render({ trackOn<KLInstructionTrack>(7, compositorSpan(0, 10)) }, { { 7, solidPicture({ 64, 36 }, kGreen) } }, 1.0);
    expectProbes(filler, { { { 1, 1 }, kGreen }, { { 1278, 718 }, kGreen } }, "the filler");
}

TEST_F(KLCustomVideoCompositorTest, ACroppedCanvasRendersAtTheCropsSizeFromItsOrigin)
{
    manager().canvas().applyCropRectToMovieProject(QRectF(100, 50, 800, 450));
    QImage marked = solidPicture({ 1280, 720 }, kBlue);
    // Canvas (100, 50) to (110, 60), y up, is picture rows 660 to 670.
    QPainter(&marked).fillRect(QRect(100, 660, 10, 10), kGreen);
    // Track 9 has no clip, so its picture is laid over the whole canvas, not fitted into the crop;
    // the mark thus keeps its canvas place.
    const QImage frame = render({ trackOn<KLInstructionTrack>(9, compositorSpan(0, 10)) }, { { 9, marked } }, 1.0);
    // Stops the test on a wrong size, since the pixels read below only make sense in an 800 x 450
    // frame.
    ASSERT_EQ(frame.size(), QSize(800, 450));
    // Pixel (0, 449) is the frame's bottom left and must show canvas (100, 50), where the mark is.
    // Pixel 20 is canvas x 120, beyond the mark's ten points.
    EXPECT_TRUE(colourNear(frame.pixelColor(0, 449), kGreen)) << describeColour(frame.pixelColor(0, 449));
    EXPECT_TRUE(colourNear(frame.pixelColor(20, 449), kBlue));
}

TEST_F(KLCustomVideoCompositorTest, AnnotationsAreDrawnOnceAtTheirPlaceAlsoWithoutAClipOrDuringASlide)
{
    addClip(QRectF(0, 0, 1280, 720));
    addClip(QRectF(0, 0, 1280, 720));
    addAnnotation(movietest::annotationOf(0, 10)->annotation(), 0, 10); // a red outline about (200..400, 150..250)
    movietest::settle();
    // Pixel rows of the outline (y down): 720 - 250 .. 720 - 150.
    const QRect atItsPlace(190, 460, 220, 120);
    // Halfway through, a slide to the right has moved the old clip by 640, so a copy of the
    // outline drawn along with it would land here. The rectangle leaves 10 pixels around the
    // outline for its stroke.
    const QRect slidOut(190 + 640, 460, 220, 120);

    // The track is there but has no source frame, so the outline is drawn over black. This frame
    // is also the measure for the slide below.
    const QImage alone = render({ trackOn<KLInstructionTrack>(1, compositorSpan(0, 10)) }, {}, 1.0);
    EXPECT_GT(redInk(alone, atItsPlace), 100) << "a time without a source frame still shows the annotation";

    const QHash<qint32, QImage> sources { { 1, solidPicture({ 1280, 720 }, kWhite) }, { 2, solidPicture({ 1280, 720 }, kWhite) } };
    const QImage sliding = render({ trackOn<KLInstructionTrack>(1, compositorSpan(0, 10)),
                                    trackOn<KLInstructionTrack>(2, compositorSpan(0, 10)),
                                    sideOn(1, KLTransitionTrack::kSlideRight, KLTransitionTrack::kEndingSide),
                                    sideOn(2, KLTransitionTrack::kSlideRight, KLTransitionTrack::kBeginningSide) },
                                  sources, 2.0);
    // Equal counts, although one outline lies over black and the other over white; an outline
    // drawn at a shifted place or left out would change them.
    EXPECT_EQ(redInk(sliding, atItsPlace), redInk(alone, atItsPlace)) << "once, unshifted";
    EXPECT_EQ(redInk(sliding, slidOut), 0) << "no copy moved with a clip";
}

TEST_F(KLCustomVideoCompositorTest, ABlurOverATurnedClipBlursWhatTheFrameShowsThere)
{
    // Vertical stripes, two points wide, before the quarter turn: after it
    // they run across, and the blur region lies on them.
    QImage stripes = solidPicture({ 400, 200 }, kBlack);
    {
        QPainter painter(&stripes);
        for (int x = 0; x < 400; x += 4)
            painter.fillRect(QRect(x, 0, 2, 200), kWhite);
    }
    // The picture has the size of its bounds, so the stripes keep their width of two pixels when
    // turned.
    addClip(QRectF(440, 160, 400, 200), 4, 90);
    const QRectF region(600, 300, 80, 40); // inside the turned clip (540..740, 60..460)
    // The shape starts as a unit rectangle at the origin and is then moved and sized to cover the
    // region.
    auto blur = KLBlur::withRect(KLDrawableObject::unitRectAtOrigin());
    blur->moveToLocation(region.center());
    blur->setSize(region.size());
    blur->setBlurType(KLBlur::kBoxBlur);
    blur->setBlurIntensity(10);
    const KLCustomCompositionInstruction::Tracks tracks { trackOn<KLInstructionTrack>(1, compositorSpan(0, 10)) };
    // Rendered before the blur is added, so the two frames, made from the same tracks and picture,
    // differ by the blur alone.
    const QImage sharp = render(tracks, { { 1, stripes } }, 1.0);
    addAnnotation(blur, 0, 10);
    const QImage blurred = render(tracks, { { 1, stripes } }, 1.0);

    // Returns the mean grey of a canvas rectangle and the mean step from each pixel to the one
    // below it. Only vertical steps are summed because the turned stripes run across; the last row
    // is compared with the row just under the rectangle.
    const auto grey = [](const QImage &frame, const QRectF &canvas) {
        double sum = 0, detail = 0;
        int count = 0;
        // With y up, bottom() is the rectangle's upper edge: the region from y 300 to 340 starts
        // at row 720 - 340 = 380.
        const QRect pixels(int(canvas.x()), 720 - int(canvas.bottom()), int(canvas.width()), int(canvas.height()));
        for (int y = pixels.top(); y < pixels.bottom(); ++y)
            for (int x = pixels.left(); x < pixels.right(); ++x) {
                sum += qGray(frame.pixel(x, y));
                detail += std::abs(qGray(frame.pixel(x, y)) - qGray(frame.pixel(x, y + 1)));
                ++count;
            }
        return std::pair { sum / count, detail / count };
    };
    // Eight points are left off each side so that the region's edges do not count in the measure.
    const auto [sharpMean, sharpDetail] = grey(sharp, region.adjusted(8, 8, -8, -8));
    const auto [blurredMean, blurredDetail] = grey(blurred, region.adjusted(8, 8, -8, -8));
    // Stripes two rows thick jump between black and white at every second row, a mean step near
    // 127. A low value would mean that they run the other way and the blur check below proves
    // nothing.
    EXPECT_GT(sharpDetail, 60) << "the stripes run across the region";
    EXPECT_LT(blurredDetail, sharpDetail / 10) << "no sharp edges are left";
    // Blurring evens the stripes out but keeps their mean; pixels taken from the black around the
    // clip would pull it down.
    EXPECT_NEAR(blurredMean, sharpMean, 20) << "the stripes themselves blurred, not another part of the frame";
    const QRectF beside(500, 100, 30, 30);
    EXPECT_EQ(grey(blurred, beside), grey(sharp, beside)) << "nothing changes outside the region";
}

TEST_F(KLCustomVideoCompositorTest, AnInstructionWithoutTracksGivesABlackFrame)
{
    addClip(QRectF(0, 0, 1280, 720));
    // A source frame is passed in although no track uses it, and it must not show.
    const QImage frame = render({}, { { 1, solidPicture({ 1280, 720 }, kRed) } }, 1.0);
    expectProbes(frame, { { { 640, 360 }, kBlack } }, "no tracks");
}

// Which frames a render may take from the decoder as they are: those that
// show one clip's picture over exactly the whole frame and nothing else.
TEST_F(KLCustomVideoCompositorTest, AFrameIsOneClipsPictureAloneOnlyWhenItCoversTheFrameUntouched)
{
    const auto base = [](qint32 track) { return trackOn<KLInstructionTrack>(track, compositorSpan(0, 10)); };
    // Of the canvas's 16:9 shape, so fitting it leaves no bars.
    const QSize wide(1920, 1080);
    struct Case
    {
        const char *name;
        // A function, because it adds to the fixture's movie and so must run only once its case
        // has a movie of its own.
        std::function<KLCustomCompositionInstruction::Tracks()> build;
        // By track id. Sizes are enough, as the question is answered without any pixels; a track
        // left out plays nothing at that time.
        QHash<int, QSize> sourceSizes;
        double time;
        // The id of the track shown alone, counted from 1, or nothing when the frame has to be
        // composed.
        std::optional<int> expected;
    };
    // A 640 x 480 source fitted by join method 1 is 960 wide and leaves bars, while bounds over
    // the whole canvas stretch even a 64 x 48 source to cover it. A full turn counts as none. A
    // track without a source size drops out, so of two clips the one with a picture is alone, and
    // the answer is its id, 2.
    const QList<Case> cases {
        { "fitted", [&] { addClip({}, 1); return KLCustomCompositionInstruction::Tracks { base(1) }; }, { { 1, wide } }, 1.0, 1 },
        { "letterboxed", [&] { addClip({}, 1); return KLCustomCompositionInstruction::Tracks { base(1) }; }, { { 1, { 640, 480 } } }, 1.0, std::nullopt },
        { "bounds over the canvas", [&] { addClip(QRectF(0, 0, 1280, 720)); return KLCustomCompositionInstruction::Tracks { base(1) }; }, { { 1, { 64, 48 } } }, 1.0, 1 },
        { "inside bounds", [&] { addClip(QRectF(200, 100, 400, 200)); return KLCustomCompositionInstruction::Tracks { base(1) }; }, { { 1, wide } }, 1.0, std::nullopt },
        { "turned 90", [&] { addClip(QRectF(0, 0, 1280, 720), 4, 90); return KLCustomCompositionInstruction::Tracks { base(1) }; }, { { 1, wide } }, 1.0, std::nullopt },
        { "turned 360", [&] { addClip(QRectF(0, 0, 1280, 720), 4, 360); return KLCustomCompositionInstruction::Tracks { base(1) }; }, { { 1, wide } }, 1.0, 1 },
        { "an annotation then", [&] {
             addClip({}, 1);
             // The annotation lasts from 2 to 3 s, so it bars the frame at 2.5 s but not the one
             // at 5.0 s in the next case.
             addAnnotation(movietest::annotationOf(2, 1)->annotation(), 2, 1);
             return KLCustomCompositionInstruction::Tracks { base(1) }; }, { { 1, wide } }, 2.5, std::nullopt },
        { "an annotation at another time", [&] {
             addClip({}, 1);
             addAnnotation(movietest::annotationOf(2, 1)->annotation(), 2, 1);
             return KLCustomCompositionInstruction::Tracks { base(1) }; }, { { 1, wide } }, 5.0, 1 },
        { "a zoom", [&] {
             addClip({}, 1);
             auto zoom = trackOn<KLZoomTransformTrack>(1, compositorSpan(0, 4));
             zoom->zoomFactor = 1.5;
             return KLCustomCompositionInstruction::Tracks { base(1), zoom }; }, { { 1, wide } }, 1.0, std::nullopt },
        { "a transition side", [&] {
             addClip({}, 1);
             return KLCustomCompositionInstruction::Tracks { base(1), sideOn(1, KLTransitionTrack::kCrossDissolve, KLTransitionTrack::kEndingSide) }; }, { { 1, wide } }, 1.0, std::nullopt },
        { "two clips", [&] {
             addClip({}, 1);
             addClip({}, 1);
             return KLCustomCompositionInstruction::Tracks { base(1), base(2) }; }, { { 1, wide }, { 2, wide } }, 1.0, std::nullopt },
        { "two clips, one playing nothing", [&] {
             addClip({}, 1);
             addClip({}, 1);
             return KLCustomCompositionInstruction::Tracks { base(1), base(2) }; }, { { 2, wide } }, 1.0, 2 },
        { "no source frame", [&] { addClip({}, 1); return KLCustomCompositionInstruction::Tracks { base(1) }; }, {}, 1.0, std::nullopt },
        { "a crop into the picture", [&] {
             // Without fitting to the crop the picture covers the full canvas, and the 800 x 450
             // frame shows just a part of it.
             manager().canvas().applyCropRectToMovieProject(QRectF(100, 50, 800, 450));
             addClip({}, 1)->setFitToCrop(false);
             return KLCustomCompositionInstruction::Tracks { base(1) }; }, { { 1, wide } }, 1.0, std::nullopt },
        { "fitted to a crop", [&] {
             // The crop is 16:9 like the source, so the fitted picture covers the cropped frame
             // exactly.
             manager().canvas().applyCropRectToMovieProject(QRectF(100, 50, 800, 450));
             addClip({}, 1); // as clips are by default
             return KLCustomCompositionInstruction::Tracks { base(1) }; }, { { 1, wide } }, 1.0, 1 },
    };
    for (const Case &c : cases) {
        // Each case starts from an empty movie, and the clip list must be emptied with it: clips
        // left from the case before would shift the track ids and be tied to clips this movie does
        // not have.
        mMovie = TestMovie::make({ 1280, 720 });
        mClips.clear();
        // Runs before instructionOf() and renderSize(), which read the clips and the crop it sets
        // up.
        KLCustomCompositionInstruction::Tracks tracks = c.build();
        const KLCustomVideoCompositor compositor(instructionOf(std::move(tracks)));
        EXPECT_EQ(compositor.trackShownAloneAt(MediaTime::fromSeconds(c.time, 1000), renderSize(), c.sourceSizes), c.expected)
            << c.name;
    }
}
