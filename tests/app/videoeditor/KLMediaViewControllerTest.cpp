// The media tab on a movie of a 4 s recording in its document folder, with
// files the tests write: what it lists, imports and relinks, the rules of
// deleting with their undo, the drag out, the add-clip actions and the
// preview of a picture and a movie.
#include "MovieTestSupport.h"

#include "app/videoeditor/KLAssetCell.h"
#include "app/videoeditor/KLMediaBrowserView.h"
#include "app/videoeditor/media/KLClipAddAction.h"
#include "app/videoeditor/media/KLMediaFileTypes.h"
#include "app/videoeditor/media/KLMediaPreview.h"
#include "app/videoeditor/media/KLMediaViewController.h"
#include "app/videoeditor/media/KLMoviePlayerView.h"
#include "app/videoeditor/pages/KLImportNotice.h"

#include "app/videoeditor/KLVideoEditorNotifications.h"
#include "shared/capturedocuments/KLDocument.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/capturedocuments/KLMovie.h"
#include "shared/capturedocuments/KLMovieDocument.h"
#include "shared/interaction/KLAnnotateSelectAction.h"
#include "shared/movie/KLAsset.h"
#include "shared/movie/KLAssetsManager.h"
#include "shared/movie/KLAudioTrack.h"
#include "shared/movie/KLBackGroundAudioTrack.h"
#include "shared/movie/KLMovieClip.h"
#include "shared/movie/KLMovieNotifications.h"
#include "shared/movie/KLTimelineObjectContainer.h"
#include "shared/timeline/KLTimelineActions.h"
#include "shared/undo/KLUndoManager.h"

#include "platform/av/Player.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/sound/NullAudioOutput.h"
#include "platform/sound/PulseAudioOutput.h"

#include "testsupport/AlertRecorder.h"
#include "testsupport/EventLoopWait.h"
#include "testsupport/PrivateSoundServer.h"
#include "testsupport/SoundRecording.h"
#include "testsupport/TemporaryHome.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

#include <algorithm>

using movietest::TestMovie;
using Menu = KLMediaViewController::MenuAction;

namespace {

// Exercises the media tab's controller, with the add-clip action and the import notice, on small
// movies, sounds and pictures written into the test's home folder. MediaPage joins a movie, its
// undo history, a document, the timeline container and a recording delegate to one controller and
// loads it; the tests then call the controller as the user's actions would and read the list, the
// assets, the files on disk and the alerts collected. Some of the work finishes on the event loop,
// so tests call turn() or wait for a condition before they look. The later tests replace shared
// state such as the audio output or the active document, and put it back at their end.
QString writtenMovie(const QString &path, double seconds, int soundTracks = 1, bool video = true)
{
    EXPECT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    EXPECT_EQ(movietest::writeSmallMovie(path, seconds, soundTracks, video), QString()) << path.toStdString();
    return path;
}

// The data is written as JPEG whatever the name's ending, so "Still.JPG" is a real picture too.
// JPEG loses some colour accuracy, which is why tests compare such colours by thresholds and not
// exactly.
QString writtenPicture(const QString &path, const QColor &colour = QColor(200, 40, 40))
{
    EXPECT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(colour);
    EXPECT_TRUE(picture.save(path, "JPG"));
    return path;
}

// Records the add-clip actions the tab sends, answering the timeline's validation as told.
struct TimelineRecorder : KLMediaViewControllerDelegate
{
    // Actions 112 to 114 are the ones accepted; setting valid to false plays a timeline that
    // refuses them all.
    bool validateAction(qint32 action) override { return valid && action >= 112 && action <= 114; }
    // Only the asset's path is kept from the info, which is enough to tell which file was sent and
    // in which order.
    void handleAction(qint32 action, const QVariantMap &info) override { actions.append({ action, info.value(kKLVideoClipAddActionAsset).toString() }); }
    bool handlesKeyEvent(const platform::Event &) override { return false; }
    void handleKeyEvent(const platform::Event &) override {}

    bool valid = true;
    QList<QPair<qint32, QString>> actions;
};

// The recording "Original/Doc.mov" of the document "Doc.pixmosa", a clip of it on the timeline, and the tab on it.
struct MediaPage
{
    // The document path is set before the recording is registered, and the controller gets its
    // delegate, movie, document and audio delegate before load() fills the list.
    MediaPage()
    {
        movie->assetManager().setDocumentPath(folder);
        recording = inDocument(QStringLiteral("Original/Doc.mov"), 4);
        recordingClip = clipOf(recording, 0);
        movietest::settle();
        // Adding the recording's clip must not remain as a step to undo. The pending work is
        // settled first, so that nothing it registers comes in after the history is cleared.
        movie->undo().removeAllActions();
        container.setMovie(movie);
        container.setUndoManager(movie->undoManager());
        page.setDelegate(&timeline);
        page.setMovie(movie, recording->path());
        page.setDocument(&document);
        page.setAudioPropertyDelegate(&container);
        page.load();
    }
    // A movie of the document, registered as the document's recording is.
    std::shared_ptr<KLAsset> inDocument(const QString &relative, double seconds)
    {
        // The absolute path serves to write and register the file; the asset is then marked
        // relative with its path below the document folder, for example "Original/Doc.mov".
        const QString path = writtenMovie(folder + u'/' + relative, seconds);
        const std::shared_ptr<KLAsset> asset = movie->assetManager().addAssetWithPath(path, KLAsset::kVideoAsset);
        asset->setIsRelativePath(true);
        asset->setRelativePath(relative);
        return asset;
    }
    // The clip goes onto the movie's timeline at once, so a test that later undoes something has
    // to clear the history after calling this.
    std::shared_ptr<KLMovieClip> clipOf(const std::shared_ptr<KLAsset> &asset, double start)
    {
        std::shared_ptr<KLMovieClip> clip = KLMovieClip::movieClipWithAsset(asset);
        clip->setStart(start);
        movie->manager().addTimelineObject(clip);
        return clip;
    }
    QStringList titles() const
    {
        QStringList shown;
        for (const std::shared_ptr<KLAssetCell> &item : page.assets())
            shown.append(item->imageTitle());
        return shown;
    }
    // Gives the first row of that title, or -1 when none is listed. Entries that share a title
    // cannot be told apart this way.
    int rowOf(const QString &title) const { return int(titles().indexOf(title)); }
    QList<int> selected() const { return page.imageBrowserView()->selectedRows(); }
    // The old selection is cleared first and the rows are then added one by one, so the selection
    // passes through an empty state on the way. The view's current index is not moved, since the
    // selection model's select() leaves it alone.
    void select(const QList<int> &rows) const
    {
        page.imageBrowserView()->clearSelection();
        for (const int row : rows)
            page.imageBrowserView()->selectionModel()->select(page.imageBrowserView()->model()->index(row, 0), QItemSelectionModel::Select);
    }
    void turn() const { movietest::settle(); }
    // The tab in a shown window as wide as the palette.
    void showIn(QWidget &window, int height)
    {
        // setParent() leaves a widget hidden, and it appears with the window that is shown after
        // it. The window has to outlive the use of the view or release it first, because Qt
        // deletes children with their parent.
        window.resize(222, height);
        page.mediaView()->setParent(&window);
        window.show();
    }

    // The order of these members matters. The recorder comes first, so it is in place before
    // anything that could raise an alert, and the controller comes last, so it is destroyed before
    // the timeline, document and container whose addresses it was given.
    std::shared_ptr<testsupport::AlertRecorder> alerts = testsupport::AlertRecorder::install();
    QString folder = testsupport::pathInHome(QStringLiteral("Doc.pixmosa"));
    std::shared_ptr<TestMovie> movie = TestMovie::make();
    std::shared_ptr<KLAsset> recording;
    std::shared_ptr<KLMovieClip> recordingClip;
    KLTimelineObjectContainer container;
    KLDocument document;
    TimelineRecorder timeline;
    KLMediaViewController page;
};

TEST(KLMediaViewController, FileTypesAndTheRelinkDurationRule)
{
    // Endings are matched by exact spelling and not by ignoring case: "JPG" and "jpg" both count
    // as pictures but "Jpg" does not, and "MOV" and "WAV" are turned down where their small-letter
    // forms pass.
    const struct
    {
        const char *file;
        bool video, audio, image;
    } types[] = { { "a.mov", true, false, false }, { "a.mp4", true, false, false }, { "a.MOV", false, false, false }, { "a.wav", false, true, false }, { "a.WAV", false, false, false }, { "a.m4a", false, true, false }, { "a.JPG", false, false, true }, { "a.jpg", false, false, true }, { "a.Jpg", false, false, false } };
    for (const auto &t : types) {
        const QString file = QString::fromLatin1(t.file);
        EXPECT_EQ(KLMediaFileTypes::isVideo(file), t.video) << t.file;
        EXPECT_EQ(KLMediaFileTypes::isAudio(file), t.audio) << t.file;
        EXPECT_EQ(KLMediaFileTypes::isImage(file), t.image) << t.file;
    }
    // The pairs behave as durations compared in whole milliseconds. 10.0002 and 10.0004 both round
    // to 10000 and match; 10.0004 and 10.0006 are just as close but round to 10000 and 10001, so
    // they do not. A duration that is not a number matches nothing.
    const struct
    {
        double asset, file;
        bool match;
    } durations[] = { { 10.0002, 10.0004, true }, { 10.0004, 10.0006, false }, { 10.0, 10.0, true }, { 2.0, 2.0015, false }, { 0.0, std::nan(""), false } };
    for (const auto &d : durations)
        EXPECT_EQ(KLMediaViewController::durationsMatch(d.asset, d.file), d.match) << d.asset << " " << d.file;
}

TEST(KLMediaViewController, ImportListsNewMediaWhereTheyLieAndNamesThoseAlreadyThere)
{
    MediaPage fixture;
    EXPECT_EQ(fixture.titles(), QStringList { QStringLiteral("Doc") });
    EXPECT_EQ(fixture.selected(), QList<int> { 0 });
    // The document is marked as saved first, so that the check further down can see the import
    // mark it as changed.
    fixture.document.setDocumentSaveState(true);

    // A sibling of the document whose name begins like it: still a file outside it.
    const QString movieFile = writtenMovie(testsupport::pathInHome(QStringLiteral("Doc.pixmosa2/Extra.mov")), 2);
    const QString sound = writtenMovie(testsupport::pathInHome(QStringLiteral("Tune.m4a")), 2, 1, false);
    const QString picture = writtenPicture(testsupport::pathInHome(QStringLiteral("Still.JPG")));
    // isVideo() turns down the capital ending ".MOV", yet the import still lists this file, and as
    // a video.
    const QString capitals = writtenMovie(testsupport::pathInHome(QStringLiteral("Loud.MOV")), 1);
    // The recording's own path stands among the new files, so one call covers both outcomes: four
    // files are added and one is reported as already there.
    fixture.page.importURLs({ movieFile, fixture.recording->path(), sound, picture, capitals });
    fixture.turn();

    EXPECT_EQ(fixture.titles(), (QStringList { QStringLiteral("Doc"), QStringLiteral("Extra"), QStringLiteral("Tune"), QStringLiteral("Still"), QStringLiteral("Loud") }));
    const QList<quint64> kinds { KLAsset::kVideoAsset, KLAsset::kAudioAsset, KLAsset::kImageAsset, KLAsset::kVideoAsset };
    // Row 0 is the recording, which was not imported, so the kinds are shifted by one: row 1 is
    // checked against kinds[0].
    for (int row = 1; row <= 4; ++row) {
        const std::shared_ptr<KLAsset> asset = fixture.page.assets().at(row)->asset();
        EXPECT_EQ(asset->type(), kinds.at(row - 1)) << row;
        EXPECT_FALSE(asset->isRelativePath()) << "used where it lies";
        EXPECT_EQ(asset->relativePath(), asset->path());
    }
    EXPECT_EQ(fixture.selected(), QList<int> { 4 }) << "the last one added";
    EXPECT_FALSE(fixture.document.documentSaveState());
    ASSERT_EQ(fixture.alerts->alerts.size(), 1);
    // One alert ends with the entry's title, "Doc", and not with the file name.
    EXPECT_EQ(fixture.alerts->alerts[0].messageText, QStringLiteral("Already in the project"));
    EXPECT_TRUE(fixture.alerts->alerts[0].informativeText.endsWith(QStringLiteral(": Doc")));

    // Only files already there: nothing added, the selection stays, one alert names them all.
    fixture.alerts->alerts.clear();
    // Row 1 is chosen because the import before left row 4 selected; otherwise an unchanged
    // selection could not be told from a newly selected last row.
    fixture.select({ 1 });
    fixture.page.importURLs({ sound, picture });
    fixture.turn();
    EXPECT_EQ(fixture.titles().size(), 5);
    EXPECT_EQ(fixture.selected(), QList<int> { 1 });
    ASSERT_EQ(fixture.alerts->alerts.size(), 1);
    // The titles come in the order the files were given, joined by a comma without a space.
    EXPECT_TRUE(fixture.alerts->alerts[0].informativeText.endsWith(QStringLiteral(": Tune,Still")));
}

TEST(KLMediaViewController, RelinkTakesOnlyAFileOfTheSameDuration)
{
    MediaPage fixture;
    const QString original = writtenMovie(testsupport::pathInHome(QStringLiteral("Clips/Extra.mov")), 2);
    fixture.page.importURLs({ original });
    const std::shared_ptr<KLAsset> asset = fixture.page.assets().last()->asset();
    const std::shared_ptr<KLMovieClip> clip = fixture.clipOf(asset, 4);
    // The asset must know its duration while the file is still there, as that is what a new file
    // is compared with. The tolerance is there because a written movie need not last exactly the
    // two seconds asked for.
    ASSERT_NEAR(asset->duration(), 2.0, 0.05) << "the movie opened it once";
    // Whether the item shows is decided when the menu is opened, so each call right-clicks the
    // entry again, closes the menu at once and reads the items' visibility afterwards.
    const auto relinkShown = [&fixture] {
        fixture.page.cellWasRightClicked(fixture.rowOf(QStringLiteral("Extra")), QPoint(10, 10));
        fixture.page.videoAssetMenu()->close();
        const QList<QAction *> items = fixture.page.videoAssetMenu()->actions();
        return std::any_of(items.cbegin(), items.cend(),
                           [](QAction *item) { return item->text() == QStringLiteral("Relink…") && item->isVisible(); });
    };
    EXPECT_FALSE(relinkShown()) << "its file is there";
    const QString moved = testsupport::pathInHome(QStringLiteral("Moved/Extra.mov"));
    // QFile::rename() does not create folders, so the target's folder has to exist before the file
    // is moved.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(moved).absolutePath()));
    ASSERT_TRUE(QFile::rename(original, moved));
    const QString longer = writtenMovie(testsupport::pathInHome(QStringLiteral("Longer.mov")), 3);

    EXPECT_TRUE(relinkShown()) << "its file has gone";
    // relinkURL() is given only the new file; the media meant is the entry the tab has at hand,
    // here the one just right-clicked. Three seconds against two is refused, and the asset keeps
    // its old path.
    fixture.page.relinkURL(longer);
    EXPECT_EQ(asset->path(), original);
    ASSERT_EQ(fixture.alerts->alerts.size(), 1);
    EXPECT_EQ(fixture.alerts->alerts[0].messageText, QStringLiteral("The file does not fit"));
    EXPECT_TRUE(fixture.alerts->alerts[0].informativeText.contains(QStringLiteral("Extra.mov")));

    // Counting begins after the refused attempt, so the one notification expected belongs to the
    // relink that succeeds.
    movietest::NotificationCounter relinked({ kMovieAssetsPathChanged });
    fixture.page.relinkURL(moved);
    EXPECT_EQ(asset->path(), moved);
    // The same asset object is found under the new path and no longer under the old one, so the
    // clips that hold it need no change of their own.
    EXPECT_EQ(fixture.movie->assetManager().assetWithPath(moved), asset);
    EXPECT_FALSE(fixture.movie->assetManager().assetWithPath(original));
    EXPECT_EQ(clip->asset(), asset) << "its clips play the file where it is now";
    EXPECT_EQ(relinked.count(kMovieAssetsPathChanged), 1);
    EXPECT_EQ(fixture.alerts->alerts.size(), 1);
}

TEST(KLMediaViewController, TheRecordingAndTheFileOfEveryClipAreNotDeleted)
{
    MediaPage fixture;
    EXPECT_FALSE(fixture.page.isMenuActionEnabled(Menu::Delete)) << "the recording alone is chosen";
    // The disabled menu item is not the only guard: a direct call is refused as well, with an
    // alert and an unchanged list.
    fixture.page.deleteItemAtIndices({ 0 });
    ASSERT_EQ(fixture.alerts->alerts.size(), 1);
    EXPECT_EQ(fixture.alerts->alerts[0].messageText, QStringLiteral("The recording cannot be deleted"));
    EXPECT_EQ(fixture.titles(), QStringList { QStringLiteral("Doc") });

    // A movie whose only clip plays an imported file: "Delete" is answered, and refused all the same.
    const std::shared_ptr<KLAsset> extra = fixture.inDocument(QStringLiteral("Original/Extra.mov"), 2);
    fixture.clipOf(extra, 4);
    // With the recording's clip gone, the clip of "Extra" is the only one left, which is the case
    // in which its file has to stay.
    fixture.movie->manager().removeTimelineObject(fixture.recordingClip);
    fixture.page.load();
    fixture.alerts->alerts.clear();
    fixture.select({ fixture.rowOf(QStringLiteral("Extra")) });
    EXPECT_TRUE(fixture.page.isMenuActionEnabled(Menu::Delete));
    fixture.page.deleteItemAtIndices(fixture.selected());
    // Two alerts come in turn: the question about media in use is answered with going on, and only
    // then does the rule that a movie keeps at least one clip stop the deletion. Clip, file and
    // entry all remain.
    ASSERT_EQ(fixture.alerts->alerts.size(), 2);
    EXPECT_EQ(fixture.alerts->alerts[0].messageText, QStringLiteral("Media in use"));
    EXPECT_EQ(fixture.alerts->alerts[1].messageText, QStringLiteral("The movie needs a clip"));
    EXPECT_EQ(fixture.movie->manager().queries().movieClips().size(), 1);
    EXPECT_TRUE(QFileInfo::exists(extra->path()));
    EXPECT_TRUE(fixture.titles().contains(QStringLiteral("Extra")));
}

TEST(KLMediaViewController, DeletingAUsedMovieAsksTakesItsClipsAndUndoBringsClipsAndFileBack)
{
    MediaPage fixture;
    const std::shared_ptr<KLAsset> extra = fixture.inDocument(QStringLiteral("Original/Webcam_Doc.mov"), 2);
    const std::shared_ptr<KLMovieClip> clip = fixture.clipOf(extra, 4);
    const std::shared_ptr<KLAudioTrack> sound = movietest::audioOf(*clip, 0, 2);
    fixture.movie->manager().addTimelineObject(sound);
    fixture.turn();
    // The clip and the sound added above would be undo steps of their own. With the history
    // cleared, the deletion is the only step, which the canUndo() check after undo() relies on.
    fixture.movie->undo().removeAllActions();
    fixture.page.load();
    const QString file = extra->path();
    const int row = fixture.rowOf(QStringLiteral("Webcam_Doc"));
    ASSERT_EQ(row, 1);

    // The answer 1 stands for the alternate button, "Cancel". It is used up by the first deletion;
    // the second has no answer prepared and goes through.
    fixture.alerts->answers = { 1 };
    fixture.page.deleteItemAtIndices({ row });
    ASSERT_EQ(fixture.alerts->alerts.size(), 1);
    EXPECT_EQ(fixture.alerts->alerts[0].alternateButton, QStringLiteral("Cancel"));
    EXPECT_TRUE(fixture.movie->manager().queries().movieClips().contains(clip)) << "cancelled";
    EXPECT_EQ(fixture.titles().size(), 2);

    fixture.page.deleteItemAtIndices({ row });
    fixture.turn();
    // The sound was made from the clip's asset, so it has to leave the timeline together with the
    // clip; otherwise it would go on referring to media that is no longer in the list.
    EXPECT_FALSE(fixture.movie->manager().queries().movieClips().contains(clip));
    EXPECT_FALSE(fixture.movie->manager().queries().audioTracks().contains(sound));
    EXPECT_FALSE(fixture.movie->assetManager().assetWithPath(file));
    EXPECT_EQ(fixture.titles(), QStringList { QStringLiteral("Doc") });
    EXPECT_FALSE(QFileInfo::exists(file));
    // The deletion moves the file into a folder inside the document instead of removing it, which
    // is what allows undo to bring it back.
    EXPECT_TRUE(QFileInfo::exists(fixture.folder + QStringLiteral("/Deleted_Images/Webcam_Doc.mov"))) << "kept until the next save";

    // One step brings back file, asset, clip and sound, and the list shows it again.
    fixture.movie->undo().undo();
    fixture.turn();
    EXPECT_FALSE(fixture.movie->undo().canUndo());
    EXPECT_TRUE(QFileInfo::exists(file));
    // Undo gives back the very same asset object and not a new one for the same path, so clips and
    // sounds that hold it still fit.
    EXPECT_EQ(fixture.movie->assetManager().assetWithPath(file), extra);
    EXPECT_TRUE(fixture.movie->manager().queries().movieClips().contains(clip));
    EXPECT_TRUE(fixture.movie->manager().queries().audioTracks().contains(sound));
    EXPECT_EQ(fixture.titles(), (QStringList { QStringLiteral("Doc"), QStringLiteral("Webcam_Doc") }));

    // Redo has to repeat every part of the deletion, so file, clip and entry are all checked
    // again.
    fixture.movie->undo().redo();
    fixture.turn();
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_FALSE(fixture.movie->manager().queries().movieClips().contains(clip));
    EXPECT_EQ(fixture.titles(), QStringList { QStringLiteral("Doc") });
}

TEST(KLMediaViewController, DeletingAUsedSoundTakesItsAudioClipsAndMusicAndSelectsTheNewLast)
{
    MediaPage fixture;
    const QString tunePath = writtenMovie(testsupport::pathInHome(QStringLiteral("Tune.m4a")), 2, 1, false);
    const QString otherPath = writtenMovie(testsupport::pathInHome(QStringLiteral("Other.m4a")), 2, 1, false);
    // The order puts "Other" on row 1 and "Tune" on row 2, so deleting the last row leaves row 1
    // as the new last one.
    fixture.page.importURLs({ otherPath, tunePath });
    const std::shared_ptr<KLAsset> tune = fixture.movie->assetManager().assetWithPath(tunePath);
    // The file is put to use in two ways, as an audio clip on the timeline and as background
    // music, because the deletion has to find and remove both.
    auto played = std::make_shared<KLAudioTrack>(tune, tune->avAsset()->tracksWithKind(platform::MediaKind::Audio).first());
    played->setTrackIndex(1);
    fixture.movie->manager().addTimelineObject(played);
    fixture.container.importBackgroundMusicWithPath(tunePath, 1.0, 0, 0, false);
    fixture.turn();
    ASSERT_EQ(fixture.movie->manager().queries().bgAudioTracks().size(), 1);
    // The import has left its last file selected, so the deletion below acts on "Tune" without
    // selecting it first.
    ASSERT_EQ(fixture.selected(), QList<int> { 2 });

    fixture.page.deleteItemAtIndices(fixture.selected());
    fixture.turn();
    ASSERT_EQ(fixture.alerts->alerts.size(), 1);
    EXPECT_TRUE(fixture.alerts->alerts[0].informativeText.contains(QStringLiteral("Tune")));
    EXPECT_FALSE(fixture.movie->manager().queries().audioTracks().contains(played)) << "no audio clip keeps playing a removed file";
    EXPECT_TRUE(fixture.movie->manager().queries().bgAudioTracks().isEmpty());
    EXPECT_FALSE(fixture.movie->assetManager().assetWithPath(tunePath));
    EXPECT_TRUE(QFileInfo::exists(tunePath)) << "a file outside the document is never touched";
    EXPECT_EQ(fixture.titles(), (QStringList { QStringLiteral("Doc"), QStringLiteral("Other") }));
    EXPECT_EQ(fixture.selected(), QList<int> { 1 });
}

TEST(KLMediaViewController, DuplicatesAreEntriesOfTheListOnlyAndGoWithTheirMedia)
{
    MediaPage fixture;
    const QString sound = writtenMovie(testsupport::pathInHome(QStringLiteral("Tune.m4a")), 2, 1, false);
    fixture.page.importURLs({ sound });
    // Copies are appended at the end, and the higher row is handled first: the copy of row 1
    // becomes row 2 and the copy of row 0 becomes row 3.
    fixture.page.duplicateItemAtIndices({ 1, 0 });
    EXPECT_EQ(fixture.titles(), (QStringList { QStringLiteral("Doc"), QStringLiteral("Tune"), QStringLiteral("Tune"), QStringLiteral("Doc") }))
        << "from the highest row down";
    EXPECT_EQ(fixture.movie->assetManager().orderedAssets().size(), 2);
    // Row 2 is only the copy, but deletion goes by media, so the original on row 1 goes as well.
    // What remains is the recording and its copy.
    fixture.page.deleteItemAtIndices({ 2 });
    EXPECT_EQ(fixture.titles(), (QStringList { QStringLiteral("Doc"), QStringLiteral("Doc") })) << "every entry of the sound";
    // Loading builds the list anew from the movie's assets, where duplicates are not recorded, so
    // the copy of the recording disappears.
    fixture.page.load();
    EXPECT_EQ(fixture.titles(), QStringList { QStringLiteral("Doc") });
}

TEST(KLMediaViewController, TheSeparatorShowsOnceTheListIsScrolledAwayFromItsTop)
{
    MediaPage fixture;
    QWidget window;
    fixture.showIn(window, 400);
    KLMediaBrowserView &list = *fixture.page.imageBrowserView();
    EXPECT_FALSE(fixture.page.shadowView()->isVisible()) << "nothing to scroll";
    // The recording is copied 24 times to make a list of 25 entries, more than the window can show
    // at once.
    for (int copy = 0; copy < 24; ++copy)
        fixture.page.duplicateItemAtIndices({ 0 });
    // The scroll range is worked out on the event loop. It must reach beyond 11, since a scroll
    // bar cuts a larger value down to its maximum and the step to 11 would then test another
    // offset.
    ASSERT_TRUE(testsupport::processEventsUntil([&list] { return list.verticalScrollBar()->maximum() > 20; }));
    // The limit lies between 10 and 11 pixels: an offset of 10 still counts as the top. Going back
    // to 0 shows that the separator is hidden again too.
    for (const auto &[offset, shown] : { std::pair { 10, false }, std::pair { 11, true }, std::pair { 0, false } }) {
        list.verticalScrollBar()->setValue(offset);
        EXPECT_EQ(fixture.page.shadowView()->isVisible(), shown) << offset;
    }
    // The window is declared after the fixture and is destroyed before it. Qt deletes child
    // widgets with their parent, so the tab's view is taken out of the window first.
    fixture.page.mediaView()->setParent(nullptr);
}

TEST(KLMediaViewController, DraggingCarriesTheFilesAndAddingClipsGoesToTheTimeline)
{
    MediaPage fixture;
    const QString sound = writtenMovie(testsupport::pathInHome(QStringLiteral("Tune.m4a")), 2, 1, false);
    const QString extra = writtenMovie(testsupport::pathInHome(QStringLiteral("Extra.mov")), 2);
    fixture.page.importURLs({ sound, extra });
    // The file goes after the import, so row 2 is still listed while there is nothing left to drag
    // for it.
    ASSERT_TRUE(QFile::remove(extra));

    // The caller owns the returned data, so it is taken into a unique_ptr. The files present are
    // carried in the order of their rows, and a missing one is left out without stopping the rest.
    std::unique_ptr<QMimeData> data(fixture.page.writeItemsAtIndexes({ 0, 1, 2 }));
    ASSERT_TRUE(data);
    EXPECT_TRUE(data->hasFormat(QStringLiteral("text/uri-list")));
    EXPECT_EQ(data->urls(), (QList<QUrl> { QUrl::fromLocalFile(fixture.recording->path()), QUrl::fromLocalFile(sound) }));
    ASSERT_EQ(fixture.alerts->alerts.size(), 1) << "the missing movie is named";
    EXPECT_EQ(fixture.alerts->alerts[0].messageText, QStringLiteral("Media missing"));
    EXPECT_EQ(fixture.page.writeItemsAtIndexes({ 2 }), nullptr) << "nothing to drag";

    fixture.select({ 0, 1 });
    EXPECT_TRUE(fixture.page.isMenuActionEnabled(Menu::AddClipAtEnd));
    fixture.timeline.valid = false;
    EXPECT_FALSE(fixture.page.isMenuActionEnabled(Menu::AddClipAtEnd)) << "the timeline's answer";
    // The timeline still refuses at this point, yet the actions are sent: its answer governs the
    // menu item, not addClip() itself.
    fixture.page.addClip(KLMediaViewController::kAddClipAtEnd);
    EXPECT_EQ(fixture.timeline.actions, (QList<QPair<qint32, QString>> { { 114, sound }, { 114, fixture.recording->path() } }))
        << "from the highest row down";
}

TEST(KLMediaViewController, TheTimelinesClipSelectsItsFile)
{
    MediaPage fixture;
    const std::shared_ptr<KLAsset> extra = fixture.inDocument(QStringLiteral("Original/Extra.mov"), 2);
    const std::shared_ptr<KLMovieClip> clip = fixture.clipOf(extra, 4);
    fixture.page.load();
    // Posts the notification the tab listens to, with the selected objects in its info and no
    // sender, so no real timeline view is needed.
    const auto selectOnTimeline = [](const std::shared_ptr<KLTimelineObject> &object) {
        platform::NotificationCenter::defaultCenter().post(kKLMovieTimeManagerDidUpdatSelectionNotification, nullptr,
                                                           { { kSelectedObjs, QVariant::fromValue(KLTimelineObjectList { object }) } });
    };
    selectOnTimeline(clip);
    EXPECT_EQ(fixture.selected(), QList<int> { 1 });
    EXPECT_EQ(fixture.page.selectedAsset(), extra);
    // This clip's file is not among the tab's media, so there is no row to match and the selection
    // falls back to row 0.
    selectOnTimeline(movietest::clipOf(0, 2));
    EXPECT_EQ(fixture.selected(), QList<int> { 0 }) << "a clip of no listed file selects the first";
}

TEST(KLMediaViewController, ThePreviewShowsAPictureAndPlaysAMovieToItsEnd)
{
    // The silent output is set before the fixture is made, so the preview's player finds it from
    // the start and the test needs no sound device.
    platform::AudioOutput::setShared(std::make_unique<platform::NullAudioOutput>(QStringLiteral("a test without sound")));
    MediaPage fixture;
    QWidget window;
    fixture.showIn(window, 500);
    KLMediaPreview &preview = fixture.page.preview();
    // Loading selects the recording, but its player and slider come only once the movie is opened
    // on the event loop.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return preview.player() && preview.slider()->isVisible(); }));
    EXPECT_NEAR(preview.slider()->maximum(), 4000, 50) << "milliseconds of the movie";
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return !preview.moviePlayerView()->shownImage().isNull(); }));

    preview.startPlayer();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return preview.slider()->value() > 300; })) << "the slider follows the player";
    // The movie plays in real time and lasts about four seconds, so the wait is given 15 seconds
    // to leave room on a slow machine.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !preview.isPlaying(); }, std::chrono::seconds(15))) << "it stops at the end";
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return preview.slider()->value() == 0; })) << "back at the start";

    const QString picture = writtenPicture(testsupport::pathInHome(QStringLiteral("Still.jpg")));
    fixture.page.importURLs({ picture });
    // The import selects the picture, and the player is gone by the time importURLs() returns;
    // only the picture itself has to be waited for.
    EXPECT_EQ(preview.player(), nullptr);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return preview.imagePreview()->isVisible() && !preview.imagePreview()->pixmap().isNull(); }));
    EXPECT_EQ(QDir(fixture.folder + QStringLiteral("/Original/Thumbnail")).entryList(QDir::Files).size(), 1) << "its thumbnail kept in the document";
    EXPECT_FALSE(preview.videoPreview()->isVisible());
    // The page is unloaded while the shared output still exists, and only then is the output taken
    // away.
    fixture.page.unload();
    platform::AudioOutput::setShared(nullptr);
}

// Two pictures of one name from two folders, both used where they lie: each
// shows itself in the preview, whichever was shown first.
TEST(KLMediaViewController, PicturesOfOneNameFromTwoFoldersEachShowTheirOwnThumbnail)
{
    MediaPage fixture;
    QWidget window;
    fixture.showIn(window, 500);
    // Both files have the title "Shot" and differ only by folder and colour, so a thumbnail kept
    // by name alone would show the wrong colour for one of them.
    const QString red = writtenPicture(testsupport::pathInHome(QStringLiteral("Trip/Shot.jpg")), QColor(220, 20, 20));
    const QString blue = writtenPicture(testsupport::pathInHome(QStringLiteral("Home/Shot.jpg")), QColor(20, 20, 220));
    fixture.page.importURLs({ red, blue });
    const QLabel &shown = *fixture.page.preview().imagePreview();
    // Gives an invalid colour as long as the label has no pixmap, which lets the waits below go on
    // instead of reading a pixel that is not there.
    const auto centre = [&] {
        const QImage image = shown.pixmap().toImage();
        return image.isNull() ? QColor() : image.pixelColor(image.width() / 2, image.height() / 2);
    };
    // The row is looked up by path because the shared title would always lead to the first of the
    // two.
    const auto rowOfPath = [&](const QString &path) {
        const QList<std::shared_ptr<KLAssetCell>> &items = fixture.page.assets();
        const auto found = std::find_if(items.begin(), items.end(), [&](const auto &item) { return item->asset()->path() == path; });
        return int(found - items.begin());
    };
    // Red comes round a second time to check that showing blue in between has not replaced the
    // thumbnail kept for red.
    const struct
    {
        QString path;
        bool red;
    } order[] = { { red, true }, { blue, false }, { red, true } };
    for (const auto &picture : order) {
        fixture.select({ rowOfPath(picture.path) });
        EXPECT_TRUE(testsupport::processEventsUntil([&] {
            const QColor colour = centre();
            // The thresholds leave room for JPEG and scaling: red was written as 220, 20, 20, so
            // the middle pixel needs more than 150 of red and less than 80 of blue, and the
            // reverse holds for the blue picture.
            return colour.isValid() && (picture.red ? colour.red() > 150 && colour.blue() < 80 : colour.blue() > 150 && colour.red() < 80);
        })) << qPrintable(picture.path)
            << " shows " << qPrintable(centre().name());
    }
    const QDir thumbnails(fixture.folder + QStringLiteral("/Original/Thumbnail"));
    EXPECT_EQ(thumbnails.entryList(QDir::Files).size(), 2);

    // Deleting one takes its thumbnail only; the other still shows itself.
    fixture.page.deleteItemAtIndices({ rowOfPath(red) });
    // The deleted picture's thumbnail goes straight away, and the count of one shows that the
    // other's is kept.
    EXPECT_EQ(thumbnails.entryList(QDir::Files).size(), 1);
    EXPECT_TRUE(QFileInfo::exists(blue));
    fixture.select({ rowOfPath(blue) });
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return centre().isValid() && centre().blue() > 150 && centre().red() < 80; }));
    fixture.page.unload();
}

// The preview of a sound plays on the program's own player, heard on the speakers.
TEST(KLMediaViewController, ThePreviewOfASoundIsHeard)
{
    const PrivateSoundServer server({ QStringLiteral("module-null-sink sink_name=Speakers") });
    if (!PrivateSoundServer::isAvailable())
        GTEST_SKIP() << "no PulseAudio server program here";
    ASSERT_TRUE(server.isRunning());
    // The private server has to be chosen before the PulseAudio output is created, so that the
    // output plays into the sink made for this test and not to the machine's own speakers.
    server.usePulseServer();
    platform::AudioOutput::setShared(std::make_unique<platform::PulseAudioOutput>());
    {
        // The inner block ends the life of the fixture, and with it the player, before the shared
        // output is taken away below.
        MediaPage fixture;
        fixture.page.importURLs({ writtenMovie(testsupport::pathInHome(QStringLiteral("Tune.m4a")), 3, 1, false) });
        KLMediaPreview &preview = fixture.page.preview();
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return preview.player() && preview.slider()->maximum() > 2900; }));
        // Recording starts before playback so that the beginning of the tone is not lost.
        SoundRecording speakers(server.serverAddress(), QStringLiteral("Speakers"));
        ASSERT_TRUE(speakers.isRecording());
        preview.startPlayer();
        // The player has to pass one second, so the recording holds a good stretch of the tone
        // when it is stopped.
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return preview.player()->currentTime().seconds() > 1.0; }));
        EXPECT_TRUE(preview.player()->playsSound());
        preview.stopPlayer();
        const QList<qint16> heard = speakers.stop();
        // Samples are 16 bits wide and reach 32767, so a peak above 1000 is about 3 per cent of
        // full level: too much for silence, and low enough not to depend on the exact volume.
        EXPECT_GT(SoundRecording::peak(heard), 1000) << "the tone on the speakers";
        fixture.page.unload();
    }
    platform::AudioOutput::setShared(nullptr);
}

// A file is relative to the document only when it lies inside its folder, not in a folder whose name begins alike.
TEST(KLClipAddAction, AppendsTheFileAsAClipRelativeOnlyInsideTheDocument)
{
    const QString folder = testsupport::pathInHome(QStringLiteral("Doc.pixmosa"));
    auto movie = std::make_shared<KLMovie>(writtenMovie(folder + QStringLiteral("/Original/Doc.mov"), 4));
    movie->setDocumentPath(folder);
    movie->loadMovieAttributes();
    auto document = std::make_shared<KLMovieDocument>();
    document->setMovie(movie);
    // addClipAtEnd() is given only a path, so the movie it adds to is found through the engine's
    // active document.
    KLEngine::sharedEngine().setActiveDocument(document);
    movietest::NotificationCounter actions({ kKLTimelineActionExecutionNotification });

    // The sibling folder begins with the document's name, and the last case has a folder of the
    // same name elsewhere. Both would pass a test for a common beginning or for the name within
    // the path, and both must keep their full path.
    const struct
    {
        const char *file;
        bool relative;
        const char *relativePath;
    } cases[] = { { "Doc.pixmosa/Original/Inside.mov", true, "Original/Inside.mov" },
                  { "Doc.pixmosa2/Sibling.mov", false, nullptr },
                  { "Elsewhere/Doc.pixmosa/Outside.mov", false, nullptr } };
    // The movie's length before each addition is where the next clip has to start, so it is read
    // again after every clip.
    double end = movie->timeManager()->queries().playerDuration();
    for (const auto &c : cases) {
        const QString path = writtenMovie(testsupport::pathInHome(QString::fromLatin1(c.file)), 2);
        ASSERT_TRUE(KLClipAddAction().addClipAtEnd(path)) << c.file;
        const std::shared_ptr<KLMovieClip> added = movie->timeManager()->queries().movieClips().last();
        EXPECT_EQ(added->asset()->path(), path);
        EXPECT_EQ(added->asset()->isRelativePath(), c.relative) << c.file;
        EXPECT_EQ(added->asset()->relativePath(), c.relativePath ? QString::fromLatin1(c.relativePath) : path) << c.file;
        EXPECT_NEAR(added->start(), end, 1e-6) << "after the last clip";
        end = movie->timeManager()->queries().playerDuration();
    }
    // The notification is counted once for each clip added. The call for a file that does not
    // exist comes afterwards and returns false.
    EXPECT_EQ(actions.count(kKLTimelineActionExecutionNotification), 3);
    EXPECT_FALSE(KLClipAddAction().addClipAtEnd(testsupport::pathInHome(QStringLiteral("none.mov"))));
    // The engine is shared by the whole program, so the test's document is taken out again before
    // other tests run.
    KLEngine::sharedEngine().setActiveDocument(nullptr);
}

TEST(KLImportNotice, ShowsUntilTheUserTicksItsBox)
{
    for (const bool tick : { false, true }) {
        // The stored setting is cleared for each round, so neither an earlier round nor an earlier
        // test can keep the notice from showing.
        platform::UserDefaults::standardUserDefaults().setBool(false, KLImportNotice::kShowImportAlertMessage);
        int shown = 0;
        QTimer answer;
        // The notice is modal and holds up the call that shows it, so a timer running in its event
        // loop has to answer it. Ticks that come while no such notice is open do nothing.
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto *notice = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!notice || notice->objectName() != QStringLiteral("KLImportNotice"))
                return;
            ++shown;
            EXPECT_FALSE(notice->checkBox()->isChecked());
            notice->checkBox()->setChecked(tick);
            // The OK button is clicked when there is one; otherwise the first button closes the
            // notice, so the test cannot hang on a differently built box.
            notice->button(QMessageBox::Ok) ? notice->button(QMessageBox::Ok)->click() : notice->buttons().first()->click();
        });
        answer.start(10);
        KLImportNotice::showUnlessSuppressed(nullptr);
        KLImportNotice::showUnlessSuppressed(nullptr);
        // Without the tick both calls show the notice, which makes 2; with it the first call
        // stores the choice and the second shows nothing, which makes 1.
        EXPECT_EQ(shown, tick ? 1 : 2) << tick;
        // The stored value is true once the notice is to stay away, the reverse of what the key's
        // name suggests.
        EXPECT_EQ(platform::UserDefaults::standardUserDefaults().boolForKey(KLImportNotice::kShowImportAlertMessage), tick);
    }
}

} // namespace
