// The export draws its annotations into a layer and lays on the frames only
// the part of the layer drawn on, and leaves the black out beneath a clip
// that covers the frame: the frames must keep the pixels of the plain way,
// a whole transparent layer drawn and laid over a black frame each time.
#include "shared/movierender/KLAnnotationRenderer.h"
#include "shared/movierender/KLCustomVideoCompositor.h"

#include "MovieTestSupport.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLShapeObject.h"
#include "shared/movie/KLMovieAnnotation.h"
#include "shared/movie/KLMovieCanvas.h"
#include "shared/movie/KLMovieClip.h"

#include "platform/av/VideoFrame.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/GraphicsContext.h"

#include <QPainter>

#include <cstring>
#include <gtest/gtest.h>

namespace {

using platform::MediaTime;

// A picture with something at every pixel, so that a wrong blend shows.
QImage gradientPicture(QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            row[x] = qRgb(x * 255 / size.width(), y * 255 / size.height(), (x + y) % 256);
    }
    return picture;
}

// An outline, filled, with a blurred shadow unless told otherwise, turned by
// `angle`, about `centre`.
std::shared_ptr<KLShapeObject> shadowedShape(QPointF centre, QSizeF size, qreal angle, const QColor &colour,
                                             bool shadow = true)
{
    const std::shared_ptr<KLShapeObject> shape = KLShapeObject::withRect(KLDrawableObject::unitRectAtOrigin());
    shape->moveToLocation(centre);
    shape->setSize(size);
    shape->rotateByAngle(angle);
    const QVariant translucent = QVariant::fromValue(platform::Color { colour.redF(), colour.greenF(), colour.blueF(), 0.6 });
    shape->setProperties({ { kStrokeKey, 1 },
                           { kStrokeWidthKey, 1 },
                           { kStrokeColorKey, QVariant::fromValue(platform::Color { colour.redF(), colour.greenF(), colour.blueF(), 1 }) },
                           { kFillStyleKey, 1 },
                           { kSolidColorKey, translucent },
                           { kShadowKey, shadow } });
    shape->setShadowBlurRadius(16);
    shape->setHorizontalOffset(25);
    shape->setVerticalOffset(-30);
    return shape;
}

// Whether two frames hold the same bytes, the unused alpha byte included;
// else where the first difference is.
testing::AssertionResult sameBytes(const QImage &found, const QImage &expected)
{
    if (found.size() != expected.size() || found.format() != expected.format())
        return testing::AssertionFailure() << "another size or format";
    for (int y = 0; y < found.height(); ++y) {
        const auto *a = reinterpret_cast<const quint32 *>(found.constScanLine(y));
        const auto *b = reinterpret_cast<const quint32 *>(expected.constScanLine(y));
        for (int x = 0; x < found.width(); ++x)
            if (a[x] != b[x])
                return testing::AssertionFailure() << "at " << x << "," << y << ": " << std::hex << a[x] << " not " << b[x];
    }
    return testing::AssertionSuccess();
}

class ExportFramePixelsTest : public ::testing::Test
{
protected:
    void annotate(const std::shared_ptr<KLDrawableObject> &drawable, double start, double duration)
    {
        auto annotation = std::make_shared<KLMovieAnnotation>();
        annotation->setAnnotation(drawable);
        annotation->setStart(start);
        annotation->setDuration(duration);
        mMovie->manager().addTimelineObject(annotation);
    }

    // Six shapes over 0 to 8 s, three or four at a time: partly off every
    // edge, turned, all but one with a shadow.
    void annotateAcrossTheCanvas()
    {
        annotate(shadowedShape({ 900, 480 }, { 160, 90 }, 20, Qt::cyan, false), 0, 8);
        annotate(shadowedShape({ 20, 30 }, { 200, 120 }, 0, Qt::red), 0, 4);
        annotate(shadowedShape({ 640, 360 }, { 300, 160 }, 33, Qt::blue), 0, 6);
        annotate(shadowedShape({ 1270, 700 }, { 180, 180 }, 45, Qt::green), 2, 4);
        annotate(shadowedShape({ 1100, 10 }, { 400, 50 }, -12, Qt::yellow), 5, 3);
        annotate(shadowedShape({ 3, 400 }, { 30, 500 }, 90, Qt::magenta), 5, 3);
        movietest::settle();
    }

    QSize frameSize() const
    {
        const QRectF crop = mMovie->manager().finalProjectBounds();
        return (crop.isEmpty() ? mMovie->manager().originalProjectBounds().size() : crop.size()).toSize();
    }

    // The plain way: the whole layer drawn afresh and laid over the picture.
    QImage plainFrame(const KLFrozenMovie &movie, const QImage &picture, double time, qreal alpha) const
    {
        const QRectF crop = movie.cropRect();
        QImage layer(picture.size(), QImage::Format_ARGB32_Premultiplied);
        layer.fill(Qt::transparent);
        {
            platform::GraphicsContext context(&layer);
            const platform::GraphicsContext::Scope current(context);
            context.translate(-crop.x(), -crop.y());
            for (const KLFrozenMovie::Annotation *annotation : movie.annotationsAtTime(time))
                annotation->drawable->drawInRect(annotation->drawable->bounds());
        }
        QImage frame = picture.copy();
        platform::GraphicsContext context(&frame);
        context.translate(-crop.x(), -crop.y());
        context.setAlpha(alpha);
        context.drawImage(layer, QRectF(crop.topLeft(), QSizeF(layer.size())));
        return frame;
    }

    std::shared_ptr<movietest::TestMovie> mMovie = movietest::TestMovie::make({ 1280, 720 });
};

} // namespace

// One renderer through a run of times whose annotations come and go, so that
// each drawing clears what the one before left; with and without a crop of
// fractional origin, opaque and faded.
TEST_F(ExportFramePixelsTest, LayingOnlyTheDrawnPartGivesThePixelsOfTheWholeLayer)
{
    annotateAcrossTheCanvas();
    for (const QRectF &crop : { QRectF(), QRectF(100.5, 50.25, 900, 500) }) {
        if (!crop.isEmpty())
            mMovie->manager().canvas().applyCropRectToMovieProject(crop);
        const std::shared_ptr<const KLFrozenMovie> movie = mMovie->manager().frozenCopy();
        KLAnnotationRenderer renderer(movie, frameSize());
        renderer.setForceRefresh(true);
        const QImage picture = gradientPicture(frameSize());
        for (const qreal alpha : { 1.0, 0.45 }) {
            for (const double time : { 1.0, 3.0, 5.5, 7.0, 1.0, 3.0 }) {
                QImage frame = picture.copy();
                {
                    platform::GraphicsContext context(&frame);
                    const platform::GraphicsContext::Scope current(context);
                    context.translate(-crop.x(), -crop.y());
                    context.setAlpha(alpha);
                    renderer.renderAnnotations(movie->annotationsAtTime(time));
                }
                EXPECT_TRUE(sameBytes(frame, plainFrame(*movie, picture, time, alpha)))
                    << "at " << time << " s, alpha " << alpha << (crop.isEmpty() ? "" : ", cropped");
            }
        }
    }
}

// A frame with an alpha channel, every pixel opaque, takes the plain way
// (black beneath), while a picture without one leaves the black out: both
// give the same bytes, with the picture's edges on the frame's and a hair
// beside them. Pictures of the frame's size drawn and freed first leave
// white in the memory a frame may be given, so that pixels left unset show.
TEST_F(ExportFramePixelsTest, AFrameCoveredByAnOpaquePictureNeedsNoBlackBeneath)
{
    annotateAcrossTheCanvas();
    const auto clip = movietest::clipOf(0, 10, 0, QRectF(0, 0, 1280, 720));
    clip->setTimelineObjectId(QStringLiteral("clip0"));
    mMovie->manager().addTimelineObject(clip);
    const auto sourceFrame = [](const QImage &picture, platform::PixelFormat format) {
        static platform::FramePool pool(8);
        platform::VideoFrame frame = pool.frame(format, picture.size());
        for (int y = 0; y < picture.height(); ++y)
            std::memcpy(frame.bits() + y * frame.stride(), picture.constScanLine(y), size_t(picture.width()) * 4);
        return frame;
    };
    const auto leaveWhiteBehind = [](QSize size) {
        for (int i = 0; i < 3; ++i) {
            QImage white(size, QImage::Format_RGB32);
            white.fill(Qt::white);
        }
    };
    for (const QRectF &placed : { QRectF(0, 0, 1280, 720), QRectF(0.0004, -0.0003, 1280, 720.0006) }) {
        clip->setFinalBounds(placed);
        movietest::settle();
        for (const QSize &source : { QSize(1280, 720), QSize(64, 36), QSize(1920, 1080) }) {
            const QImage picture = gradientPicture(source);
            QImage frames[2];
            int index = 0;
            for (const platform::PixelFormat format : { platform::PixelFormat::Rgb32, platform::PixelFormat::Argb32 }) {
                auto instruction = std::make_shared<KLCustomCompositionInstruction>(
                    mMovie->manager().frozenCopy(), platform::MediaTimeRange { MediaTime::fromSeconds(0, 1000), MediaTime::fromSeconds(10, 1000) });
                auto track = std::make_shared<KLInstructionTrack>();
                track->baseSourceID = 1;
                track->instructionRange = instruction->timeRange();
                instruction->setRenderTracks({ track });
                instruction->setClipOfTrack(1, 0);
                KLCustomVideoCompositor compositor(instruction);
                platform::CompositionFrameRequest request;
                request.compositionTime = MediaTime::fromSeconds(3.0, 1000);
                request.renderSize = frameSize();
                request.sourceFrames.insert(1, sourceFrame(picture, format));
                leaveWhiteBehind(frameSize());
                const platform::Result<QImage> frame = compositor.renderFrame(request);
                ASSERT_TRUE(frame);
                frames[index++] = *frame;
            }
            EXPECT_TRUE(sameBytes(frames[0], frames[1]))
                << "a source of " << source.width() << " x " << source.height() << " placed at " << placed.x() << "," << placed.y();
        }
    }
}
