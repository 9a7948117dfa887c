// The tools dragged over the playing area with XTest input at 2 s: each
// annotation shows on screen at 3 s and 11 s, not at 1 s or 13 s, and undo
// takes it away. Files dragged onto the video from another window. A blur
// and a picture over the playing recording, in the light and the dark look.
// The screens are photographed into the build folder.
#include "FileDragOnX11.h"
#include "OverlayTestSupport.h"

#include "app/inspectors/KLDefaultPropertiesStore.h"

#include "shared/annotations/KLPropertiesManager.h"

#include "platform/ui/ProgramStyle.h"
#include "platform/ui/SystemColors.h"
#include "testsupport/TestDesktop.h"
#include "testsupport/TestPaths.h"

#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QToolTip>

QByteArray ownDisplayName();

namespace {

class OverlayOnX11 : public overlaytest::OverlayFixture
{
protected:
    // The movie area on screen, and the pixels as dark as the marker's outline there.
    QRect movieArea() const
    {
        const QWidget *area = overlay()->view()->parentWidget();
        return QRect(area->mapToGlobal(QPoint()), area->size());
    }
    // The movie area on screen once drawn, kept in the build folder.
    QImage screenOf(const QString &name)
    {
        documenttests::settle();
        QImage screen;
        TestDesktop::waitFor([&] {
            screen = mDesktop.screen(movieArea());
            return !screen.isNull();
        });
        screen.save(testsupport::buildPath(QStringLiteral("tests/app/videoeditor/x11/overlay-%1.png").arg(name)));
        return screen;
    }
    // The pixels whose grey differs by more than a quarter between the pictures.
    static int changedPixels(const QImage &before, const QImage &after)
    {
        if (before.size() != after.size())
            return before.width() * before.height();
        int changed = 0;
        for (int y = 0; y < before.height(); ++y)
            for (int x = 0; x < before.width(); ++x)
                changed += std::abs(qGray(before.pixel(x, y)) - qGray(after.pixel(x, y))) > 64 ? 1 : 0;
        return changed;
    }

    // Whether the movie area differs from the plain one by an annotation's
    // worth of pixels, once the screen has come to the answer expected or
    // the wait has run out (a loaded machine draws late).
    bool showsAnnotation(const QImage &plain, const QString &name, bool expected)
    {
        bool shown = !expected;
        TestDesktop::waitFor([&] {
            shown = changedPixels(plain, screenOf(name)) > 100;
            return shown == expected;
        });
        return shown;
    }

    bool moveTo(const QPoint &root) { return overlaytest::movePointerTo(mDesktop, root); }
    // From a browser window in the host's lower left corner onto the middle of the video.
    void dragFileOntoTheVideo(const QString &path, const std::function<bool()> &over,
                              overlaytest::TargetAnswer answer = overlaytest::TargetAnswer::Takes)
    {
        overlaytest::dragFileOnto(mDesktop, QRect(mHost.mapToGlobal(QPoint(10, mHost.height() - 170)), QSize(280, 160)),
                                  movieArea().center(), path, over, answer);
    }

    TestDesktop mDesktop { ownDisplayName() };
};

// The tools' panels read the program's factory defaults, as on a first start.
class StripesOnX11 : public OverlayOnX11
{
protected:
    StripesOnX11()
    {
        mPaint = overlaytest::stripes;
        KLPropertiesManager::setSharedPropertiesManager(std::make_shared<KLDefaultPropertiesStore>());
    }
    ~StripesOnX11() override { KLPropertiesManager::setSharedPropertiesManager(nullptr); }
};

} // namespace

// Each tool dragged with the pointer at 2 s over the striped recording (the
// same picture in every frame): a timed annotation of ten seconds on the
// track above the clip, on screen at 3 s and 11 s and not at 1 s or 13 s,
// taken away by undo and brought back by redo.
TEST_F(StripesOnX11, EachToolDrawnWithThePointerShowsOnlyInItsSpan)
{
    ASSERT_TRUE(mDesktop.isConnected());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&mHost));
    const struct
    {
        quint64 tool;
        const char *name;
    } tools[] = { { overlaytest::kMarkerTool, "shape" }, { 822, "arrow" }, { 824, "callout" }, { 1234, "blur" } };
    seek(2.0);
    QImage plain;
    ASSERT_TRUE(TestDesktop::waitFor([&] {
        plain = screenOf(QStringLiteral("plain"));
        return overlaytest::sharpSteps(plain, plain.height() / 2, 0, plain.width() - 1) > 20;
    })) << "the recording's stripes on screen";
    for (const auto &each : tools) {
        SCOPED_TRACE(each.name);
        seek(2.0);
        pickTool(each.tool);
        const QPoint from = movieArea().center() - QPoint(80, 40);
        ASSERT_TRUE(moveTo(from));
        mDesktop.pressButton();
        ASSERT_TRUE(TestDesktop::waitFor([&] {
            documenttests::settle();
            return !session().isSelectionMode();
        })) << "the press starts an annotation";
        for (int step = 1; step <= 8; ++step)
            ASSERT_TRUE(moveTo(from + QPoint(160, 80) * step / 8));
        mDesktop.releaseButton();
        ASSERT_TRUE(TestDesktop::waitFor([&] {
            documenttests::settle();
            return manager().queries().timeEditableAnnotations().size() == 1 && QGuiApplication::mouseButtons() == Qt::NoButton;
        }));
        const std::shared_ptr<KLMovieAnnotation> made = manager().queries().timeEditableAnnotations().first();
        EXPECT_EQ(made->annotation()->toolId(), QString::number(each.tool));
        EXPECT_DOUBLE_EQ(made->start(), 2.0);
        EXPECT_DOUBLE_EQ(made->end(), 12.0);
        EXPECT_EQ(made->trackIndex(), manager().queries().movieClips().first()->trackIndex() + 1);
        overlay()->commands().removeTextBox();
        const QString name = QString::fromUtf8(each.name);
        for (const auto &[time, shown] : { std::pair { 3.0, true }, { 11.0, true }, { 1.0, false }, { 13.0, false } }) {
            seek(time);
            EXPECT_EQ(showsAnnotation(plain, name + QString::number(time), shown), shown) << time;
        }
        seek(3.0);
        mEditor.undoManager()->undo();
        EXPECT_TRUE(manager().queries().timeEditableAnnotations().isEmpty());
        EXPECT_FALSE(showsAnnotation(plain, name + QStringLiteral("-undone"), false));
        mEditor.undoManager()->redo();
        EXPECT_TRUE(showsAnnotation(plain, name + QStringLiteral("-redone"), true));
        mEditor.undoManager()->undo();
        ASSERT_TRUE(manager().queries().timeEditableAnnotations().isEmpty());
    }
}

// From a second window, with real pointer input: a picture dropped on the
// video becomes an image annotation at the play head; a text file is
// refused, its name and the reason beside the pointer while it is over the
// video.
TEST_F(OverlayOnX11, APictureDraggedOntoTheVideoIsPlacedThereAndATextFileIsRefusedWithTheReason)
{
    ASSERT_TRUE(mDesktop.isConnected());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&mHost));
    seek(3.0);
    const QString text = mFolder.filePath(QStringLiteral("Notes.txt"));
    QFile notes(text);
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("notes");
    notes.close();
    bool told = false;
    ASSERT_NO_FATAL_FAILURE(dragFileOntoTheVideo(
        text, [&] {
            if (!QToolTip::isVisible())
                return false;
            told = QToolTip::text() == KLVideoEditorView::refusalOfFile(text);
            screenOf(QStringLiteral("drop-refused"));
            return true;
        },
        overlaytest::TargetAnswer::Refuses));
    EXPECT_TRUE(told) << "the reason beside the pointer";
    EXPECT_TRUE(manager().queries().timeEditableAnnotations().isEmpty());

    const std::shared_ptr<KLStyledImageObject> red = redPicture();
    const QString picture = red->imagePath();
    ASSERT_NO_FATAL_FAILURE(dragFileOntoTheVideo(picture, [&] { return QCursor::pos() == movieArea().center(); }));
    ASSERT_TRUE(TestDesktop::waitFor([&] {
        documenttests::settle();
        return manager().queries().timeEditableAnnotations().size() == 1;
    })) << "the picture becomes an annotation";
    const std::shared_ptr<KLMovieAnnotation> placed = manager().queries().timeEditableAnnotations().first();
    EXPECT_EQ(placed->annotation()->toolId(), QStringLiteral("827"));
    EXPECT_DOUBLE_EQ(placed->start(), 3.0);
    EXPECT_TRUE(TestDesktop::waitFor([&] {
        const QImage screen = screenOf(QStringLiteral("drop-picture"));
        const QRgb shown = screen.pixel(screen.rect().center());
        return qRed(shown) > 200 && qGreen(shown) < 60;
    })) << "the red picture where it was dropped";
}

TEST_F(StripesOnX11, ABlurAndAPictureShowOverThePlayingRecordingInBothLooks)
{
    ASSERT_TRUE(mDesktop.isConnected());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&mHost));
    const QRectF region(40, 80, 80, 80);
    addAt(overlaytest::blurOver(region), 1.0, 10.0);
    const std::shared_ptr<KLStyledImageObject> picture = redPicture();
    addAt(picture, 1.0, 10.0);
    const QString style = QApplication::style()->name();
    const QPalette palette = QApplication::palette();
    for (const bool dark : { false, true }) {
        if (dark) {
            QApplication::setStyle(new platform::ProgramStyle);
            QApplication::setPalette(platform::SystemColors::darkPalette());
        }
        seek(2.0);
        mEditor.moviePlayer()->play();
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return mMovie->getMovie()->currentTime() > 3.0; }));
        documenttests::settle();
        QImage screen;
        TestDesktop::waitFor([&] { return !(screen = mDesktop.screen(movieArea())).isNull(); });
        mEditor.moviePlayer()->pause();
        screen.save(testsupport::buildPath(QStringLiteral("tests/app/videoeditor/x11/overlay-blur-%1.png").arg(dark ? "dark" : "light")));
        const int row = onScreen(region.center()).y();
        EXPECT_EQ(overlaytest::sharpSteps(screen, row, onScreen({ region.left() + 15, 0 }).x(), onScreen({ region.right() - 15, 0 }).x()), 0) << dark;
        const QRgb red = screen.pixel(onScreen(QPointF(160, 120)));
        EXPECT_GT(qRed(red), 200) << dark;
        EXPECT_LT(qGreen(red), 60) << dark;
    }
    QApplication::setStyle(QStyleFactory::create(style));
    QApplication::setPalette(palette);
}
