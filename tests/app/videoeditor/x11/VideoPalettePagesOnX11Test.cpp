// The video palette beside the video editor, in real windows on an X server
// of the tests' own with XTest input: a recording with sound is opened, its
// clip clicked on the timeline, and the audio tab lists the clip's sound
// track, whose volume typed into its row is one undo step of the movie; the
// camera tab, without a camera clip, shows its placeholder, light on the
// dark page. The media tab imports through its notice and its file dialog,
// shows the media with their pictures and adds a movie at the end of the
// timeline from its menu. A picture dropped on the video is kept in the
// movie and shows after its own file is deleted and the movie reopened. The
// palette is photographed into the build folder.
#include "FileDragOnX11.h"
#include "OverlayTestSupport.h"

#include "app/timeline/KLMovieTimelineCell.h"
#include "app/timeline/KLTimelineTracksView.h"
#include "app/timeline/KLTimelineViewController.h"
#include "app/videoeditor/KLAssetCell.h"
#include "app/videoeditor/media/KLMediaPreview.h"
#include "app/videoeditor/media/KLMediaViewController.h"
#include "app/videoeditor/media/KLMoviePlayerView.h"
#include "app/videoeditor/pages/KLImportNotice.h"
#include "app/videoeditor/sound/KLTrackPropertyDataCellView.h"
#include "app/videopalette/KLVideoCommonPropertiesHandler.h"
#include "app/videopalette/KLVideoPalleteUIController.h"

#include "shared/movierender/KLAssetAddAction.h"

#include "shared/movie/KLAudioTrack.h"
#include "shared/movie/KLMovieTimeQueries.h"
#include "shared/movie/KLTimelineObjectTypes.h"

#include "platform/foundation/UserDefaults.h"
#include "testsupport/MovieClip.h"
#include "testsupport/TemporaryHome.h"
#include "testsupport/TestDesktop.h"
#include "testsupport/TestPaths.h"
#include "testsupport/XKeysyms.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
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
        mPalette = std::make_unique<KLVideoPalleteUIController>(mMovie, mEditor.palletteDelegate(),
                                                                std::make_shared<KLVideoCommonPropertiesHandler>());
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

// Types a plain name of lower-case letters, digits and dots.
void typeName(TestDesktop &desktop, const QString &name)
{
    for (const QChar letter : name)
        desktop.pressKey(letter == u'.' ? 0x2e : letter.unicode());
}

TEST_F(VideoPalettePagesOnX11, TheMediaTabImportsShowsAndAddsAMovieAtTheEnd)
{
    platform::UserDefaults::standardUserDefaults().setBool(false, KLImportNotice::kShowImportAlertMessage);
    const QString folder = testsupport::pathInHome(QStringLiteral("Imports"));
    ASSERT_TRUE(QDir().mkpath(folder));
    testsupport::MovieClip extra;
    extra.size = { 160, 120 };
    extra.frameCount = 30;
    extra.paint = [](QImage &picture, int) { picture.fill(QColor(20, 160, 60)); };
    ASSERT_EQ(testsupport::writeMovieClip(folder + QStringLiteral("/extra.mov"), extra), QString());
    QImage still(80, 60, QImage::Format_RGB32);
    still.fill(QColor(220, 40, 40));
    ASSERT_TRUE(still.save(folder + QStringLiteral("/still.png")));

    mPalette->switchToTab(KLVideoPalleteUIController::kMediaTab);
    QWidget *page = mPalette->pageForTab(KLVideoPalleteUIController::kMediaTab);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->objectName(), QStringLiteral("KLMediaView"));
    auto *media = dynamic_cast<KLMediaViewController *>(platform::ViewController::forView(page));
    ASSERT_NE(media, nullptr);
    ASSERT_EQ(media->assets().size(), 1) << "the recording";

    // The notice, answered with real clicks on its box and its button while it runs.
    int step = 0;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto *notice = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!notice || notice->objectName() != QStringLiteral("KLImportNotice") || !notice->isVisible())
            return;
        if (step == 0) {
            mDesktop.click(notice->checkBox()->mapToGlobal(notice->checkBox()->rect().center()));
            step = 1;
        } else if (step == 1 && notice->checkBox()->isChecked()) {
            QAbstractButton *ok = notice->buttons().first();
            mDesktop.click(ok->mapToGlobal(ok->rect().center()));
            step = 2;
        }
    });
    answer.start(50);
    QPushButton *import = media->importMediaButton();
    mDesktop.click(import->mapToGlobal(import->rect().center()));
    QFileDialog *panel = nullptr;
    ASSERT_TRUE(testsupport::processEventsUntil([&] {
        panel = page->window()->findChild<QFileDialog *>(QStringLiteral("mediaOpenPanel"));
        return panel && panel->isVisible();
    }));
    answer.stop();
    EXPECT_EQ(step, 2);
    EXPECT_TRUE(platform::UserDefaults::standardUserDefaults().boolForKey(KLImportNotice::kShowImportAlertMessage)) << "ticked: not again";
    panel->setDirectory(folder);
    auto *name = panel->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr) << "the program's own dialog";
    ASSERT_TRUE(testsupport::processEventsUntil([name] { return name->hasFocus(); }));
    typeName(mDesktop, QStringLiteral("extra.mov"));
    mDesktop.pressKey(kXkReturn);
    ASSERT_TRUE(testsupport::processEventsUntil([media] { return media->assets().size() == 2; }));
    media->importURLs({ folder + QStringLiteral("/still.png") });
    ASSERT_TRUE(testsupport::processEventsUntil([media] { return media->preview().imagePreview()->isVisible(); }));
    ASSERT_NO_FATAL_FAILURE(photograph(QStringLiteral("media")));

    // Choose the recording's clip on the timeline, then the new movie in the list, and add it at the end from its menu.
    mDesktop.click(onClip());
    ASSERT_TRUE(testsupport::processEventsUntil([this] { return timeline()->editing().selectedClips().size() == 1; }));
    mPalette->switchToTab(KLVideoPalleteUIController::kMediaTab);
    KLMediaBrowserView *list = media->imageBrowserView();
    const QRect item = list->visualRect(list->model()->index(1, 0));
    mDesktop.click(list->viewport()->mapToGlobal(item.center()));
    ASSERT_TRUE(testsupport::processEventsUntil([media] { return media->selectedAsset() && media->selectedAsset()->path().endsWith(QStringLiteral("extra.mov")); }));
    // Its preview: the movie's own pictures in the small player.
    ASSERT_TRUE(testsupport::processEventsUntil([media] { return !media->preview().moviePlayerView()->shownImage().isNull(); }));
    const QImage shown = media->preview().moviePlayerView()->shownImage();
    EXPECT_GT(qGreen(shown.pixel(shown.width() / 2, shown.height() / 2)), 120);
    EXPECT_TRUE(media->preview().playButton()->isVisible());
    ASSERT_NO_FATAL_FAILURE(photograph(QStringLiteral("media-movie")));
    media->cellWasRightClicked(1, list->viewport()->mapToGlobal(item.center()));
    QMenu *menu = media->videoAssetMenu();
    ASSERT_TRUE(testsupport::processEventsUntil([menu] { return menu->isVisible(); }));
    QAction *atEnd = nullptr;
    for (QAction *action : menu->actions())
        if (action->text() == QStringLiteral("Add at End"))
            atEnd = action;
    ASSERT_NE(atEnd, nullptr);
    EXPECT_TRUE(atEnd->isEnabled()) << "one clip chosen on the timeline";
    mDesktop.click(menu->mapToGlobal(menu->actionGeometry(atEnd).center()));
    ASSERT_TRUE(testsupport::processEventsUntil([this] { return manager().queries().movieClips().size() == 2; }));
    const std::shared_ptr<KLMovieClip> added = manager().queries().movieClips().last();
    EXPECT_TRUE(added->asset()->path().endsWith(QStringLiteral("extra.mov")));
    EXPECT_NEAR(added->start(), overlaytest::kRecordingSeconds, 0.01) << "after the recording";
}

// Dragged from another window onto the video while its own panel is not
// shown, a picture becomes an annotation whose file the movie keeps in its
// "Original" folder with a thumbnail: deleted where it came from, the
// picture still shows once the movie is saved, closed and read back from
// its files.
TEST_F(VideoPalettePagesOnX11, ADroppedPictureIsKeptInTheMovieAndShowsAfterItsFileIsGoneAndTheMovieIsReopened)
{
    seek(3.0);
    const QString source = redPicture()->imagePath();
    const QPointF centre(160, 120);
    const auto showsRed = [&] {
        const QRgb shown = movieAreaPicture().pixel(onScreen(centre));
        return qRed(shown) > 200 && qGreen(shown) < 60;
    };
    const auto dropped = [&] {
        const auto placed = manager().queries().timeEditableAnnotations();
        return placed.size() == 1 ? std::dynamic_pointer_cast<KLStyledImageObject>(placed.first()->annotation()) : nullptr;
    };
    const QWidget *movieArea = overlay()->view()->parentWidget();
    const QPoint target = movieArea->mapToGlobal(QRect(QPoint(), movieArea->size()).center());
    ASSERT_NO_FATAL_FAILURE(overlaytest::dragFileOnto(mDesktop, QRect(mHost.mapToGlobal(QPoint(10, mHost.height() - 170)), QSize(280, 160)),
                                                      target, source, [&] { return QCursor::pos() == target; }));
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return dropped() != nullptr; })) << "the picture becomes an annotation";
    const QString kept = QDir(mMovie->documentPath()).filePath(QStringLiteral("Original/red.png"));
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return QFileInfo::exists(KLAssetAddAction::thumbnailPath(mMovie->documentPath(), kept)); }))
        << "its thumbnail beside the kept file";
    EXPECT_EQ(dropped()->imagePath(), kept);
    ASSERT_TRUE(QFile::remove(source));
    ASSERT_TRUE(mMovie->saveDocument());

    // Closed, its content let go, and opened again from the files.
    mPalette->willChangeDocument();
    mEditor.saveEditing();
    KLEngine::sharedEngine().setActiveDocument(nullptr);
    KLDocumentSerializeService::sharedService()->unloadDocument(mMovie);
    ASSERT_FALSE(mMovie->hasContentInMemory());
    ASSERT_TRUE(KLDocumentSerializeService::sharedService()->loadDocumentSynchronously(mMovie));
    KLEngine::sharedEngine().setActiveDocument(mMovie);
    mEditor.setDocument(mMovie);
    mEditor.prepareForEditing();
    mEditor.startEditing();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return overlay() && overlay()->view()->isVisible() && !mEditor.isPlaceholderShown(); }));
    mPalette->didChangeDocument(mMovie);
    seek(3.0);
    ASSERT_NE(dropped(), nullptr) << "read back with the movie";
    EXPECT_EQ(dropped()->imagePath(), kept);
    EXPECT_TRUE(testsupport::processEventsUntil(showsRed)) << "the kept picture, not the missing-media look";
}

} // namespace
