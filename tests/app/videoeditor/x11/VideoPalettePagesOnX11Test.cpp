// The video palette beside the video editor, in real windows on an X server
// of the tests' own with XTest input: a recording with sound is opened, its
// clip clicked on the timeline, and the audio tab lists the clip's sound
// track, whose volume typed into its row is one undo step of the movie; the
// camera tab, without a camera clip, shows its placeholder, light on the
// dark page. The palette is photographed into the build folder.
#include "OverlayTestSupport.h"

#include "app/timeline/KLMovieTimelineCell.h"
#include "app/timeline/KLTimelineTracksView.h"
#include "app/timeline/KLTimelineViewController.h"
#include "app/videoeditor/sound/KLTrackPropertyDataCellView.h"
#include "app/videopalette/KLVideoPalleteUIController.h"

#include "shared/movie/KLAudioTrack.h"
#include "shared/movie/KLMovieTimeQueries.h"
#include "shared/movie/KLTimelineObjectTypes.h"

#include "testsupport/TestDesktop.h"
#include "testsupport/TestPaths.h"
#include "testsupport/XKeysyms.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

QByteArray ownDisplayName();

namespace {

class VideoPalettePagesOnX11 : public overlaytest::OverlayFixture
{
protected:
    VideoPalettePagesOnX11() { mSound = true; }

    void SetUp() override
    {
        ASSERT_TRUE(mDesktop.isConnected());
        ASSERT_NO_FATAL_FAILURE(OverlayFixture::SetUp());
        ASSERT_TRUE(testsupport::processEventsUntil([this] { return timeline() && !timeline()->tracksView()->cells().empty(); }));
        mPalette = std::make_unique<KLVideoPalleteUIController>(mMovie, mEditor.palletteDelegate());
        auto *layout = new QVBoxLayout(&mSide);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(mPalette->getPalleteView());
        mSide.resize(mPalette->getPalleteView()->width(), 700);
        mSide.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&mSide));
        mPalette->didChangeDocument(mMovie);
    }
    void TearDown() override
    {
        mPalette->willChangeDocument();
        mPalette.reset();
        OverlayFixture::TearDown();
    }

    KLTimelineViewController *timeline() const { return mEditor.timelineViewController(); }
    QWidget *audioPage() const { return mPalette->pageForTab(KLVideoPalleteUIController::kAudioTab); }
    // The audio page's controls rows of tracks (the background music has its own).
    QList<KLTrackPropertyDataCellView *> audioRows() const
    {
        QList<KLTrackPropertyDataCellView *> rows;
        // The row class has no meta-object of its own: cast each widget.
        for (QWidget *widget : audioPage()->findChildren<QWidget *>())
            if (auto *row = dynamic_cast<KLTrackPropertyDataCellView *>(widget); row && row->isVisible())
                rows.append(row);
        return rows;
    }
    // Whether the page shows a note that begins so.
    static bool showsNote(const QWidget &page, const QString &start)
    {
        const QList<QLabel *> labels = page.findChildren<QLabel *>();
        return std::any_of(labels.begin(), labels.end(), [&](const QLabel *label) { return label->isVisible() && label->text().startsWith(start); });
    }
    // The recording's sound on the timeline.
    std::shared_ptr<KLAudioTrack> sound() const
    {
        for (const std::shared_ptr<KLTimelineObject> &object : manager().queries().movieTimelineObjectsOfType(kKLAudioClipObjectType))
            if (auto audio = std::dynamic_pointer_cast<KLAudioTrack>(object))
                return audio;
        return nullptr;
    }
    // The root point of the middle of the recording's clip on the timeline.
    QPoint onClip() const
    {
        for (const auto &cell : timeline()->tracksView()->cells())
            if (cell->representedObject() && cell->representedObject()->type() == kKLClipObjectType)
                return timeline()->tracksView()->mapToGlobal(cell->frame().center().toPoint());
        return {};
    }
    void photograph(const QString &name)
    {
        documenttests::settle();
        QImage shot;
        TestDesktop::waitFor([&] { return !(shot = mDesktop.shownScreen(QRect(mSide.mapToGlobal(QPoint()), mSide.size()))).isNull(); });
        ASSERT_FALSE(shot.isNull());
        shot.save(testsupport::buildPath(QStringLiteral("tests/app/videoeditor/x11/palette-%1.png").arg(name)));
    }

    TestDesktop mDesktop { ownDisplayName() };
    QWidget mSide;
    std::unique_ptr<KLVideoPalleteUIController> mPalette;
};

TEST_F(VideoPalettePagesOnX11, TheAudioTabEditsTheChosenClipsSoundAsOneUndoStep)
{
    const std::shared_ptr<KLAudioTrack> track = sound();
    ASSERT_NE(track, nullptr) << "the recording's tone is an audio clip";
    mPalette->switchToTab(KLVideoPalleteUIController::kAudioTab);
    ASSERT_NE(audioPage(), nullptr);
    ASSERT_EQ(audioPage()->objectName(), QStringLiteral("KLAudioView"));
    EXPECT_TRUE(audioPage()->isVisible());
    EXPECT_TRUE(showsNote(*audioPage(), QStringLiteral("Select a clip"))) << "nothing chosen on the timeline yet";

    const QPoint clip = onClip();
    ASSERT_FALSE(clip.isNull());
    mDesktop.click(clip);
    ASSERT_TRUE(testsupport::processEventsUntil([this] { return audioRows().size() == 1; }));
    EXPECT_FALSE(showsNote(*audioPage(), QStringLiteral("Select a clip")));
    ASSERT_NO_FATAL_FAILURE(photograph(QStringLiteral("audio")));

    QLineEdit *field = audioRows().first()->volumeField();
    mEditor.undoManager()->removeAllActions();
    mDesktop.click(field->mapToGlobal(field->rect().center()));
    ASSERT_TRUE(testsupport::processEventsUntil([field] { return field->hasFocus(); }));
    mDesktop.pressKey(kXkA, { kXkControlL });
    mDesktop.pressKey(kXk4);
    mDesktop.pressKey(kXk5);
    mDesktop.pressKey(kXkReturn);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return std::abs(track->volume() - 0.45) < 1e-6; })) << track->volume();
    documenttests::settle();
    // Undo as the editor's command does: the whole edit goes in one step.
    mEditor.performUndo();
    EXPECT_DOUBLE_EQ(track->volume(), 1.0);
    EXPECT_FALSE(mEditor.undoManager()->canUndo());
    mEditor.performRedo();
    EXPECT_NEAR(track->volume(), 0.45, 1e-6);
}

TEST_F(VideoPalettePagesOnX11, TheCameraTabShowsItsPlaceholder)
{
    mPalette->switchToTab(KLVideoPalleteUIController::kCameraTab);
    const QPointer<QWidget> camera = mPalette->pageForTab(KLVideoPalleteUIController::kCameraTab);
    ASSERT_NE(camera, nullptr);
    ASSERT_EQ(camera->objectName(), QStringLiteral("KLCameraView"));
    EXPECT_TRUE(camera->isVisible());
    EXPECT_TRUE(showsNote(*camera, QStringLiteral("There is no camera video"))) << "no camera clip: the placeholder";
    EXPECT_FALSE(camera->findChild<QComboBox *>()->isVisible()) << "nor its controls";
    ASSERT_NO_FATAL_FAILURE(photograph(QStringLiteral("camera")));
    // Light text on the dark page, inside the palette too.
    const QLabel *note = camera->findChild<QLabel *>(QStringLiteral("NoCameraVideoView"));
    ASSERT_NE(note, nullptr);
    EXPECT_GT(qGray(note->palette().color(QPalette::WindowText).rgb()), 200);
    EXPECT_LT(qGray(camera->palette().color(QPalette::Window).rgb()), 64);

    // The pages go with the document; the tab shown keeps a page to show.
    mPalette->willChangeDocument();
    EXPECT_EQ(camera, nullptr);
    QWidget *shown = mPalette->pageForTab(KLVideoPalleteUIController::kCameraTab);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
    mPalette->didChangeDocument(mMovie);
    EXPECT_EQ(mPalette->pageForTab(KLVideoPalleteUIController::kCameraTab)->objectName(), QStringLiteral("KLCameraView"));
}

} // namespace
