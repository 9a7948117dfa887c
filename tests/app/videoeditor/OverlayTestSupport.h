#pragma once

// A grey recording of 16 s (with a tone when asked) open in the video
// editor, with its annotation overlay: seeking, dragging on the overlay view
// at canvas points, picking a tool as the palette does, and the picture of
// the movie area.
#include "DocumentTestSupport.h"
#include "MovieTestSupport.h"

#include "app/videoeditor/KLMovieOverlayerController.h"
#include "app/videoeditor/KLMoviePlayerController.h"
#include "app/videoeditor/KLVideoEditActionsManager.h"
#include "app/videoeditor/KLVideoEditorNotifications.h"
#include "app/videoeditor/KLVideoEditorViewController.h"

#include "shared/annotations/KLBlur.h"
#include "shared/annotations/KLShapeObject.h"
#include "shared/annotations/KLStyledImageObject.h"
#include "shared/capturedocuments/KLDocumentBundleKeys.h"
#include "shared/capturedocuments/KLDocumentSerializeService.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/capturedocuments/KLMovie.h"
#include "shared/capturedocuments/KLMovieDocument.h"
#include "shared/interaction/KLBaseTool.h"
#include "shared/interaction/KLImageObjectCreator.h"
#include "shared/movie/KLMovieAnnotation.h"
#include "shared/movie/KLMovieClip.h"
#include "shared/movie/KLMovieTimeManager.h"
#include "shared/undo/KLUndoManager.h"

#include "platform/graphics/BezierPath.h"
#include "platform/input/Event.h"
#include "platform/sound/NullAudioOutput.h"
#include "testsupport/EventLoopWait.h"
#include "testsupport/MovieClip.h"

#include <QDir>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace overlaytest {

using namespace documenttests;

constexpr int kRecordingSeconds = 16;
constexpr int kFramesPerSecond = 5;
constexpr quint64 kMarkerTool = 820;

// Black and white stripes 4 pixels wide, as sharp as edges get.
inline void stripes(QImage &picture, int)
{
    QPainter painter(&picture);
    picture.fill(Qt::white);
    for (int x = 0; x < picture.width(); x += 8)
        painter.fillRect(QRect(x, 0, 4, picture.height()), Qt::black);
}

// How many neighbours along the row between the x's differ by more than a third of the range.
inline int sharpSteps(const QImage &picture, int y, int fromX, int toX)
{
    int steps = 0;
    for (int x = fromX; x < toX; ++x)
        steps += std::abs(qGray(picture.pixel(x + 1, y)) - qGray(picture.pixel(x, y))) > 85 ? 1 : 0;
    return steps;
}

inline std::shared_ptr<KLBlur> blurOver(const QRectF &region)
{
    const std::shared_ptr<KLBlur> blur = KLBlur::withRect(KLDrawableObject::unitRectAtOrigin());
    blur->moveToLocation(region.center());
    blur->setSize(region.size());
    return blur;
}

class OverlayFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        platform::AudioOutput::setShared(std::make_unique<platform::NullAudioOutput>(QStringLiteral("a test without sound")));
        ASSERT_NO_FATAL_FAILURE(makeRecording());
        KLEngine::sharedEngine().setActiveDocument(mMovie);
        mHost.resize(900, 700);
        mEditor.addToContainerView(&mHost);
        mHost.show();
        mEditor.setDocument(mMovie);
        mEditor.prepareForEditing();
        mEditor.startEditing();
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return overlay() && overlay()->view()->isVisible() && !mEditor.isPlaceholderShown(); }));
    }
    void TearDown() override
    {
        mEditor.saveEditing();
        KLEngine::sharedEngine().setActiveDocument(nullptr);
        KLDocumentSerializeService::sharedService()->unloadDocument(mMovie);
        platform::AudioOutput::setShared(nullptr);
    }

    void makeRecording()
    {
        const QString bundle = mOrganizer.videosPath() + QStringLiteral("/Grey.pixmosa");
        ASSERT_TRUE(QDir().mkpath(bundle + QStringLiteral("/Original")));
        testsupport::MovieClip clip;
        clip.size = { 320, 240 };
        clip.framesPerSecond = kFramesPerSecond;
        clip.frameCount = kFramesPerSecond * kRecordingSeconds;
        clip.paint = mPaint;
        clip.audio = mSound;
        ASSERT_EQ(testsupport::writeMovieClip(bundle + QStringLiteral("/Original/Grey.mov"), clip), QString());
        mMovie = documenttests::libraryMovie(mOrganizer, bundle, QStringLiteral("Grey"));
        ASSERT_FALSE(HasFailure());
        ASSERT_TRUE(KLDocumentSerializeService::sharedService()->loadDocumentSynchronously(mMovie));
    }

    KLMovieOverlayerController *overlay() const { return mEditor.moviePlayer() ? mEditor.moviePlayer()->overlay() : nullptr; }
    KLVideoEditActionsManager &session() const { return *overlay()->session(); }
    KLMovieTimeManager &manager() const { return *mMovie->getMovie()->timeManager(); }
    void seek(double seconds)
    {
        mMovie->getMovie()->setMovieTime(seconds);
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return std::abs(mMovie->getMovie()->currentTime() - seconds) < 0.01; }));
        settle();
    }
    // A press, drags and the release on the overlay view, at canvas points.
    void drag(const QPointF &from, const QPointF &to)
    {
        KLVideoEditorView &view = *overlay()->view();
        const auto send = [&](platform::EventType type, const QPointF &canvas) {
            const QPointF window = view.convertPointToWindow(view.translatePointFromDocument(canvas));
            const platform::Event event = platform::Event::mouseEvent(type, window, 0, 0.0, nullptr);
            if (type == platform::EventType::LeftMouseDown)
                view.mouseDown(event);
            else if (type == platform::EventType::LeftMouseDragged)
                view.mouseDragged(event);
            else
                view.mouseUp(event);
        };
        send(platform::EventType::LeftMouseDown, from);
        for (int step = 1; step <= 4; ++step)
            send(platform::EventType::LeftMouseDragged, from + (to - from) * step / 4);
        send(platform::EventType::LeftMouseUp, to);
        settle();
    }
    void pickTool(quint64 tool)
    {
        platform::NotificationCenter::defaultCenter().post(kKLToolDidExecuteNotification, nullptr,
                                                           { { kToolActionIdKey, qulonglong(tool) } });
    }
    // A rectangle on the timeline from `start` for `length` seconds.
    std::shared_ptr<KLMovieAnnotation> shapeAt(double start, double length)
    {
        seek(start);
        auto shape = std::make_shared<KLShapeObject>();
        shape->moveToLocation(QPointF(40, 40));
        shape->setSize(QSizeF(60, 40));
        const std::shared_ptr<KLMovieAnnotation> timed = session().addAnnotation(shape);
        timed->setStartTime(start, start + length);
        return timed;
    }
    // The pixels of the player's picture as dark as the marker's outline (the
    // recording is grey, the area around it dark grey).
    int markedPixels() const
    {
        settle();
        const QImage picture = movieAreaPicture();
        if (qEnvironmentVariableIsSet("OVERLAY_SHOTS"))
            picture.save(qEnvironmentVariable("OVERLAY_SHOTS") + QStringLiteral("/shot%1.png").arg(mEditor.moviePlayer()->movie()->currentTime()));
        int marked = 0;
        for (int y = 0; y < picture.height(); y += 2)
            for (int x = 0; x < picture.width(); x += 2) {
                marked += qGray(picture.pixel(x, y)) < 16 ? 1 : 0;
            }
        return marked;
    }
    // The player's picture of the movie area, at the screen's scale.
    QImage movieAreaPicture() const
    {
        QWidget *content = mEditor.moviePlayer()->contentView();
        const QWidget *movieArea = overlay()->view()->parentWidget();
        const QPixmap whole = content->grab();
        const qreal scale = whole.devicePixelRatio();
        const QRect area(movieArea->mapTo(content, QPoint()) * scale, movieArea->size() * scale);
        return whole.toImage().copy(area);
    }
    // Where a canvas point shows in movieAreaPicture() (at scale 1).
    QPoint onScreen(const QPointF &canvas) const
    {
        KLVideoEditorView &view = *overlay()->view();
        const QPointF inView = view.translatePointFromDocument(canvas);
        return view.mapTo(view.parentWidget(), QPointF(inView.x(), view.height() - inView.y()).toPoint());
    }
    // The annotation on the timeline from `start` for `length` seconds.
    std::shared_ptr<KLMovieAnnotation> addAt(const KLAnnotationObject &annotation, double start, double length)
    {
        seek(start);
        const std::shared_ptr<KLMovieAnnotation> timed = session().addAnnotation(annotation);
        timed->setStartTime(start, start + length);
        settle();
        return timed;
    }
    int grayAt(const QImage &picture, const QPointF &canvas) const { return qGray(picture.pixel(onScreen(canvas))); }
    // A red picture of 80 x 40 centred on the canvas point (160, 120).
    std::shared_ptr<KLStyledImageObject> redPicture()
    {
        QImage red(80, 40, QImage::Format_RGB32);
        red.fill(QColor(230, 20, 20));
        EXPECT_TRUE(red.save(mFolder.filePath(QStringLiteral("red.png"))));
        auto image = std::make_shared<KLStyledImageObject>();
        image->setPath(platform::BezierPath::withRect(KLDrawableObject::unitRectAtOrigin()));
        image->moveToLocation(QPointF(160, 120));
        image->setSize(QSizeF(80, 40));
        image->setImageOpacity(1.0);
        image->setImagePath(mFolder.path());
        EXPECT_TRUE(image->setImageName(QStringLiteral("red.png")));
        return image;
    }
    // A movie of 8 s in one colour, in the test's folder.
    QString plainMovie(const QString &name, const QColor &colour) const
    {
        const QString path = mFolder.filePath(name);
        testsupport::MovieClip clip;
        clip.size = { 320, 240 };
        clip.framesPerSecond = kFramesPerSecond;
        clip.frameCount = kFramesPerSecond * 8;
        clip.paint = [colour](QImage &picture, int) { picture.fill(colour); };
        EXPECT_EQ(testsupport::writeMovieClip(path, clip), QString());
        return path;
    }
    QColor colourAt(const QPointF &canvas) const { return QColor(movieAreaPicture().pixel(onScreen(canvas))); }
    // Each channel within 40 of the colour's (a movie's colours after encoding).
    static bool isNear(const QColor &shown, const QColor &expected)
    {
        return std::abs(shown.red() - expected.red()) < 40 && std::abs(shown.green() - expected.green()) < 40
            && std::abs(shown.blue() - expected.blue()) < 40;
    }
    bool isShown(const std::shared_ptr<KLMovieAnnotation> &annotation) const
    {
        return session().annotations().contains(annotation->annotation());
    }

    // Each frame of the recording; grey unless a test paints another.
    std::function<void(QImage &, int)> mPaint = [](QImage &picture, int) { picture.fill(QColor(128, 128, 128)); };
    // Whether the recording carries a sound track.
    bool mSound = false;
    TestOrganizer mOrganizer;
    QTemporaryDir mFolder;
    std::shared_ptr<KLMovieDocument> mMovie;
    QWidget mHost;
    KLVideoEditorViewController mEditor;
};

} // namespace overlaytest
