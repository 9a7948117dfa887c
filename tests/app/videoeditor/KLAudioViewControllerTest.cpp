/*
 * Works the audio page of the video editor through its controls and checks the movie behind it. A
 * test sets a control, then calls the page's handler itself; the edit goes through the container
 * to the movie and its undo manager. The selection comes the other way, from a data source whose
 * fields the test changes before it calls selectionDidChange. Undo groups close and queued
 * rebuilds run only when a turn ends, so tests end the turn between edits that must be undone
 * separately and before they look at rebuilt rows.
 */
#include "MovieTestSupport.h"

#include "app/videoeditor/sound/KLAudioInputRules.h"
#include "app/videoeditor/sound/KLAudioPropertyDatasource.h"
#include "app/videoeditor/sound/KLAudioViewController.h"
#include "app/videoeditor/sound/KLBackgroundMusicSection.h"
#include "app/videoeditor/sound/KLTrackPropertyDataCellView.h"
#include "app/videoeditor/sound/KLTrackPropertyNode.h"

#include "shared/capturedocuments/KLDocument.h"
#include "shared/movie/KLAsset.h"
#include "shared/movie/KLAudioTrack.h"
#include "shared/movie/KLBackGroundAudioTrack.h"
#include "shared/movie/KLMovieClip.h"
#include "shared/movie/KLTimelineObjectContainer.h"
#include "shared/movie/KLVolumeLevelObject.h"
#include "shared/undo/KLUndoManager.h"

#include "testsupport/AlertRecorder.h"
#include "testsupport/MovieClip.h"
#include "testsupport/TemporaryHome.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <gtest/gtest.h>

using movietest::TestMovie;

namespace {

// Answers the page from plain fields, so a test chooses the selection by assigning them. Assigning
// tells the page nothing: selectionDidChange has to follow. The background music is looked up in
// the movie at each call, so it follows imports, removals and undos by itself.
class Source : public KLAudioPropertyDatasource
{
public:
    KLAudioTrackList targetAudioClips() const override { return targets; }
    std::shared_ptr<KLMovieInterface> movie() const override { return theMovie; }
    std::optional<KLTimeRange> markedTimeRange() const override { return marked; }
    std::shared_ptr<KLBackGroundAudioTrack> backgroundMusic() const override
    {
        const auto music = theMovie->manager().queries().bgAudioTracks();
        return music.isEmpty() ? nullptr : music.first();
    }
    bool isAudioTrackPresent() const override { return present; }

    std::shared_ptr<TestMovie> theMovie;
    KLAudioTrackList targets;
    std::optional<KLTimeRange> marked;
    // True by default, so that empty targets mean "nothing selected" and not "the movie has no
    // sound".
    bool present = true;
};

// A clip of 10 s with the microphone (child 0) and the computer's sound
// (child 1), and the audio page on it.
struct AudioPage
{
    // The movie is filled and the page's data source, delegate and document are set before load,
    // so the first rows are already built from the two tracks.
    AudioPage()
    {
        movie->manager().addTimelineObject(clip);
        for (qint64 index = 0; index < 2; ++index) {
            auto audio = movietest::audioOf(*clip, index, 10);
            audio->setTrackTitle(index == 0 ? QStringLiteral("Microphone") : QStringLiteral("Computer Audio"));
            movie->manager().addTimelineObject(audio);
            sound.append(audio);
        }
        // Adding the objects is undoable too. The turn ends first so that their group is closed,
        // then the history is emptied, and the first undo in a test takes back that test's own
        // edit.
        movietest::settle();
        movie->undo().removeAllActions();
        container.setMovie(movie);
        container.setUndoManager(movie->undoManager());
        source.theMovie = movie;
        source.targets = sound;
        page.setDatasource(&source);
        page.setAudioPropertyDelegate(&container);
        page.setDocument(&document);
        page.load();
    }
    // The reference lasts only until the rows are rebuilt, for example by a new volume level. Call
    // this again after such a change.
    KLTrackPropertyDataCellView &row(int index) const { return *page.dataRows().at(index); }
    // Ends the current turn: the edit's undo group closes, queued rebuilds run.
    void turn() const { movietest::settle(); }

    std::shared_ptr<TestMovie> movie = TestMovie::make();
    std::shared_ptr<KLMovieClip> clip = movietest::clipOf(0, 10);
    KLAudioTrackList sound;
    KLTimelineObjectContainer container;
    Source source;
    KLDocument document;
    // Declared last and so destroyed first: the page was given plain pointers to source, container
    // and document, which must outlive it.
    KLAudioViewController page;
};

TEST(KLAudioInputRules, ValuesAreKeptWithinTheirRanges)
{
    // The same typed number goes through both rules, with volumes from 0 to 100 and fades up to 3
    // seconds. Thus 4 stays 4 as a volume but becomes 3 as a fade, and 150 becomes 100 and 3.
    const struct
    {
        qint64 typed;
        int volume;
        int fadeOfThree;
    } cases[] = { { -5, 0, 0 }, { 0, 0, 0 }, { 50, 50, 3 }, { 150, 100, 3 }, { 4, 4, 3 }, { 2, 2, 2 } };
    for (const auto &c : cases) {
        EXPECT_EQ(KLAudioInputRules::clampedVolume(c.typed, 0, 100), c.volume) << c.typed;
        EXPECT_EQ(KLAudioInputRules::clampedFade(c.typed, 3), c.fadeOfThree) << c.typed;
    }
    const std::shared_ptr<KLMovieClip> clip = movietest::clipOf(0, 20);
    // Five seconds is the upper limit, and also the answer when there are no tracks.
    EXPECT_EQ(KLAudioInputRules::maxFade({}), 5);
    EXPECT_EQ(KLAudioInputRules::maxFade({ movietest::audioOf(*clip, 0, 3.4) }), 3);
    // The shortest track decides, rounded to whole seconds: 3.5 gives 4, although the 20-second
    // track alone would allow 5. The 3.4 above rounds down to 3.
    EXPECT_EQ(KLAudioInputRules::maxFade({ movietest::audioOf(*clip, 0, 3.5), movietest::audioOf(*clip, 1, 20) }), 4);
    EXPECT_EQ(KLAudioInputRules::maxFade({ movietest::audioOf(*clip, 0, 20) }), 5);
}

TEST(KLAudioViewController, RowsListTheChosenTracksOrTheEmptyNotes)
{
    AudioPage fixture;
    EXPECT_EQ(fixture.page.headerTitles(), QStringList({ QStringLiteral("Microphone"), QStringLiteral("Computer Audio") }));
    ASSERT_EQ(fixture.page.dataRows().size(), 2);
    EXPECT_EQ(fixture.row(1).trackIndex(), 1);
    EXPECT_EQ(fixture.row(0).height(), KLTrackPropertyDataCellView::kHeight);
    EXPECT_EQ(fixture.page.trackNodes().last()->trackId, KLTrackPropertyNode::kNoTrack) << "the music's rows come last";

    // Audio clips of two clips: one row for them all.
    const std::shared_ptr<KLMovieClip> other = movietest::clipOf(10, 5);
    fixture.movie->manager().addTimelineObject(other);
    const auto otherSound = movietest::audioOf(*other, 0, 5);
    fixture.movie->manager().addTimelineObject(otherSound);
    // Child 1 of the first clip and child 0 of the second: the tracks belong to different clips,
    // so they can't be listed as the tracks of one clip.
    fixture.source.targets = { fixture.sound[1], otherSound };
    fixture.page.selectionDidChange();
    EXPECT_EQ(fixture.page.headerTitles(), QStringList({ QStringLiteral("Multiple audio tracks selected") }));
    EXPECT_EQ(fixture.page.dataRows().size(), 1);

    // The movie still has sound, so the page must say that nothing is selected. Only when present
    // turns false below does the other note take its place.
    fixture.source.targets = {};
    fixture.page.selectionDidChange();
    EXPECT_TRUE(fixture.page.showsNoSelectionView());
    EXPECT_FALSE(fixture.page.showsNoTracksView());
    EXPECT_TRUE(fixture.page.dataRows().isEmpty());

    fixture.source.present = false;
    fixture.page.selectionDidChange();
    EXPECT_TRUE(fixture.page.showsNoTracksView());
    EXPECT_FALSE(fixture.page.showsNoSelectionView());
}

TEST(KLAudioViewController, TypedVolumesAreClampedAndEachEditIsOneUndoStep)
{
    AudioPage fixture;
    // Used across several turns, which works because a change of volume keeps the row objects.
    KLTrackPropertyDataCellView &microphone = fixture.row(0);
    microphone.volumeField()->setText(QStringLiteral("50"));
    // Setting the text from code doesn't count as finished editing in Qt, so the handler is called
    // by hand. It reads the new value from the row's field.
    fixture.page.volumeFieldDidEndEditing(microphone);
    // Closes the undo group of this edit. Without it the next edit could join the same group, and
    // the first undo below would go straight back to 1.0 instead of 0.5.
    fixture.turn();
    EXPECT_DOUBLE_EQ(fixture.sound[0]->volume(), 0.5);
    EXPECT_DOUBLE_EQ(fixture.sound[1]->volume(), 1.0) << "only the row's track";

    microphone.volumeField()->setText(QStringLiteral("-5"));
    fixture.page.volumeFieldDidEndEditing(microphone);
    fixture.turn();
    EXPECT_EQ(microphone.volumeField()->text(), QStringLiteral("0")) << "below the minimum is the minimum";
    EXPECT_DOUBLE_EQ(fixture.sound[0]->volume(), 0.0);
    // A volume of zero and mute are one state, so typing it ticks the box as well.
    EXPECT_TRUE(microphone.muteBox()->isChecked());

    // The steps come back one at a time: from 0.0 to 0.5, then to the 1.0 the track started with.
    fixture.movie->undo().undo();
    EXPECT_DOUBLE_EQ(fixture.sound[0]->volume(), 0.5);
    fixture.movie->undo().undo();
    EXPECT_DOUBLE_EQ(fixture.sound[0]->volume(), 1.0);

    microphone.volumeField()->setText(QStringLiteral("150"));
    fixture.page.volumeFieldDidEndEditing(microphone);
    EXPECT_EQ(microphone.volumeField()->text(), QStringLiteral("100"));
}

TEST(KLAudioViewController, MuteRemembersTheLastAudibleVolume)
{
    AudioPage fixture;
    KLTrackPropertyDataCellView &row = fixture.row(1);
    // The box has to hold its new state before trackMute is called, as the handler takes from it
    // whether to mute or unmute.
    row.muteBox()->setChecked(true);
    fixture.page.trackMute(row);
    row.muteBox()->setChecked(false);
    fixture.page.trackMute(row);
    EXPECT_DOUBLE_EQ(fixture.sound[1]->volume(), 1.0) << "never set audible since the rows were built: 100 %";

    // Moving the slider to 40 makes 0.4 the volume to return to, in place of the 100 % used above.
    row.volumeSlider()->setValue(40);
    fixture.page.changeTrackVolume(row);
    row.muteBox()->setChecked(true);
    fixture.page.trackMute(row);
    EXPECT_DOUBLE_EQ(fixture.sound[1]->volume(), 0.0);
    EXPECT_EQ(row.volumeField()->text(), QStringLiteral("0"));
    row.muteBox()->setChecked(false);
    fixture.page.trackMute(row);
    // Compared in single precision, so that a 0.4 which was held as a float on its way still
    // matches.
    EXPECT_FLOAT_EQ(float(fixture.sound[1]->volume()), 0.4F);
    EXPECT_EQ(row.volumeField()->text(), QStringLiteral("40"));
}

TEST(KLAudioViewController, FadesAreWholeSecondsNoLongerThanTheClip)
{
    AudioPage fixture;
    KLTrackPropertyDataCellView &row = fixture.row(0);
    row.fadeInBox()->setChecked(true);
    // The second argument picks the end of the track: true for the fade in, false for the fade
    // out.
    fixture.page.trackFade(row, true);
    // Ticking the box starts with the longest fade allowed. The clip lasts 10 seconds, so that is
    // the general limit of 5.
    EXPECT_EQ(row.fadeInField()->text(), QStringLiteral("5"));
    EXPECT_TRUE(row.fadeInField()->isEnabled());
    EXPECT_DOUBLE_EQ(fixture.sound[0]->fadeInDuration(), 5.0);

    row.fadeInField()->setText(QStringLiteral("-3"));
    fixture.page.fadeFieldDidEndEditing(row, true);
    EXPECT_DOUBLE_EQ(fixture.sound[0]->fadeInDuration(), 0.0) << "a negative fade is none";
    row.fadeInField()->setText(QStringLiteral("1"));
    fixture.page.fadeFieldDidEndEditing(row, true);
    EXPECT_DOUBLE_EQ(fixture.sound[0]->fadeInDuration(), 1.0);

    // A short clip allows a short fade only.
    const std::shared_ptr<KLMovieClip> shortClip = movietest::clipOf(20, 3.4);
    fixture.movie->manager().addTimelineObject(shortClip);
    const auto shortSound = movietest::audioOf(*shortClip, 0, 3.4);
    fixture.movie->manager().addTimelineObject(shortSound);
    fixture.source.targets = { shortSound };
    fixture.page.selectionDidChange();
    // The limit follows the selection: 3.4 seconds round to 3, where the 10-second clip allowed 5.
    EXPECT_EQ(fixture.page.maxValue(), 3);
    KLTrackPropertyDataCellView &shortRow = fixture.row(0);
    shortRow.fadeOutBox()->setChecked(true);
    fixture.page.trackFade(shortRow, false);
    EXPECT_EQ(shortRow.fadeOutField()->text(), QStringLiteral("3"));
    shortRow.fadeOutField()->setText(QStringLiteral("4"));
    fixture.page.fadeFieldDidEndEditing(shortRow, false);
    // The clamped value is written back to the field too, so the typed 4 doesn't stay visible
    // while the track fades for 3 seconds.
    EXPECT_EQ(shortRow.fadeOutField()->text(), QStringLiteral("3"));
    EXPECT_DOUBLE_EQ(shortSound->fadeOutDuration(), 3.0);
}

TEST(KLAudioViewController, AMarkedRangeInsideALevelOffersItsResetInItsOwnRow)
{
    AudioPage fixture;
    // Only the computer's sound (child 1) is chosen: its row is the first and only one.
    const auto level = movietest::levelFor(*fixture.sound[1], 2, 6, 0.25f);
    fixture.movie->manager().addTimelineObject(level);
    movietest::settle();
    fixture.source.targets = { fixture.sound[1] };
    // The mark lies wholly inside the level, and this is what makes the row show the level instead
    // of the track.
    fixture.source.marked = KLTimeRange::timeRangeWithStart(3, 5);
    fixture.page.selectionDidChange();
    // The row is number 0 on the page but its track is child 1 of the clip. Code that mixed up the
    // two numbers would look for the level on the microphone's track.
    ASSERT_EQ(fixture.page.dataRows().size(), 1);
    KLTrackPropertyDataCellView &row = fixture.row(0);
    EXPECT_EQ(row.height(), KLTrackPropertyDataCellView::kHeightWithReset);
    EXPECT_FALSE(row.resetButton()->isHidden());
    // The level's 0.25 is shown, not the track's own volume, which is still 1.0.
    EXPECT_EQ(row.volumeField()->text(), QStringLiteral("25"));
    // Fades belong to the whole track, so they can't be edited while the row stands for a level.
    EXPECT_FALSE(row.fadeInBox()->isEnabled());

    fixture.page.deleteVolumeLevel(row);
    fixture.turn();
    EXPECT_TRUE(fixture.sound[1]->volumeLevels().isEmpty()) << "the row's own level goes";
    ASSERT_EQ(fixture.page.dataRows().size(), 1) << "the rows were built anew";
    // The row is fetched again because the turn after the deletion rebuilt the rows, and the old
    // reference no longer counts.
    EXPECT_EQ(fixture.row(0).height(), KLTrackPropertyDataCellView::kHeight);

    // A range that only overlaps a level gives the plain row.
    fixture.movie->manager().addTimelineObject(movietest::levelFor(*fixture.sound[1], 4, 8, 0.5f));
    fixture.page.selectionDidChange();
    EXPECT_EQ(fixture.row(0).height(), KLTrackPropertyDataCellView::kHeight);
}

TEST(KLAudioViewController, AVolumeChangeKeepsTheRowsANewLevelRebuildsThem)
{
    AudioPage fixture;
    // Kept only to compare addresses. After the rebuild it must not be followed, as the row it
    // pointed to has been replaced.
    KLTrackPropertyDataCellView *before = &fixture.row(0);
    fixture.sound[0]->setVolume(0.3);
    fixture.turn();
    EXPECT_EQ(&fixture.row(0), before);
    fixture.movie->manager().addTimelineObject(movietest::levelFor(*fixture.sound[0], 1, 2, 0.5f));
    fixture.turn();
    EXPECT_NE(&fixture.row(0), before);
    // The new row reads its values from the track again: the 0.3 set before the rebuild shows as
    // 30.
    EXPECT_EQ(fixture.row(0).volumeField()->text(), QStringLiteral("30"));
}

// A sound file of two seconds beside the project.
QString soundFile(const QString &name)
{
    const QString path = testsupport::pathInHome(name);
    // The writer returns an error text, empty when all went well. EXPECT is used because ASSERT
    // can't stand in a function that returns a value.
    EXPECT_EQ(movietest::writeSmallMovie(path, 2, 1, false), QString());
    return path;
}

TEST(KLBackgroundMusicSection, WithoutMusicTheControlsAreOff)
{
    AudioPage fixture;
    KLBackgroundMusicSection &music = fixture.page.backgroundMusic();
    EXPECT_FALSE(music.checkButton()->isChecked());
    EXPECT_FALSE(music.volumeSlider()->isEnabled());
    EXPECT_FALSE(music.fadeInField()->isEnabled());
    EXPECT_EQ(music.popUp()->currentText(), QStringLiteral("No tracks Found"));

    const QString path = soundFile(QStringLiteral("Tune.m4a"));
    // An asset in the project is only a candidate: the pop-up lists it, by its file name without
    // the ending, but asks for a choice until it is made the music.
    fixture.movie->assetManager().addAssetWithPath(path, KLAsset::kAudioAsset);
    fixture.page.selectionDidChange();
    EXPECT_EQ(music.popUp()->currentText(), QStringLiteral("Select Audio Track"));
    EXPECT_EQ(music.popUp()->itemText(0), QStringLiteral("Tune"));
}

TEST(KLBackgroundMusicSection, ImportedMusicShowsItsValuesAndFollowsTheControls)
{
    // Installed before anything is imported, so that alerts are recorded and don't wait for a
    // user.
    const auto alerts = testsupport::AlertRecorder::install();
    AudioPage fixture;
    KLBackgroundMusicSection &music = fixture.page.backgroundMusic();
    const QString path = soundFile(QStringLiteral("Tune.m4a"));
    // Marks the document as saved first, so that the false expected after the import shows that
    // the import itself marked it as changed.
    fixture.document.setDocumentSaveState(true);
    music.importURLs({ path });
    fixture.turn();
    const std::shared_ptr<KLBackGroundAudioTrack> current = fixture.source.backgroundMusic();
    ASSERT_TRUE(current);
    EXPECT_EQ(current->assetPath(), path);
    EXPECT_DOUBLE_EQ(current->volume(), 1.0) << "the first music plays at full volume";
    EXPECT_FALSE(fixture.document.documentSaveState());
    EXPECT_TRUE(music.checkButton()->isChecked());
    EXPECT_EQ(music.popUp()->currentText(), QStringLiteral("Tune"));
    EXPECT_TRUE(alerts->alerts.isEmpty());

    // These changes go past the section's controls, straight to the container. The controls must
    // pick them up from the movie when the turn ends: 0.35 becomes 35 on the slider and in the
    // field.
    fixture.container.changeBackgroundMusicTrackVolume(0.35, -1, std::nullopt);
    fixture.container.changeFadeInForBackgroundMusicTrack(2);
    fixture.turn();
    EXPECT_EQ(music.volumeSlider()->value(), 35);
    EXPECT_EQ(music.volumeField()->text(), QStringLiteral("35"));
    EXPECT_FALSE(music.muteButton()->isChecked());
    EXPECT_TRUE(music.fadeInButton()->isChecked());
    EXPECT_EQ(music.fadeInField()->text(), QStringLiteral("2"));
    EXPECT_FALSE(music.fadeOutButton()->isChecked());
    EXPECT_FALSE(music.fadeOutField()->isEnabled());

    music.muteButton()->setChecked(true);
    music.trackMute();
    EXPECT_DOUBLE_EQ(current->volume(), 0.0);
    music.muteButton()->setChecked(false);
    music.trackMute();
    // Unlike a track's row, the music doesn't go back to its earlier volume: it was 0.35 before
    // the mute and is 1.0 after it.
    EXPECT_DOUBLE_EQ(current->volume(), 1.0) << "unmuted music plays at full volume";

    music.fadeOutButton()->setChecked(true);
    music.trackFade(false);
    EXPECT_EQ(music.fadeOutField()->text(), QStringLiteral("2")) << "no longer than the two seconds of music";
    // Typed values meet the same limit as the ticked box: 40 becomes 2, the length of the file.
    music.fadeOutField()->setText(QStringLiteral("40"));
    music.fadeFieldDidEndEditing(false);
    EXPECT_DOUBLE_EQ(current->fadeOutDuration(), 2.0);

    music.loopButton()->setChecked(true);
    music.loopBgMusic();
    EXPECT_TRUE(current->loop());
    // An undo of the loop shows in its box, as a redo does.
    fixture.turn();
    // The turn just ended has closed the group that holds the loop, so undo finds a finished step.
    // The second turn lets the section refresh before its box is read.
    fixture.movie->undo().undo();
    fixture.turn();
    EXPECT_FALSE(current->loop());
    EXPECT_FALSE(fixture.page.backgroundMusic().loopButton()->isChecked());
    fixture.movie->undo().redo();
    fixture.turn();
    EXPECT_TRUE(fixture.page.backgroundMusic().loopButton()->isChecked());
}

TEST(KLBackgroundMusicSection, ImportingAsksBeforeReplacingAndNamesFilesAlreadyPresent)
{
    const auto alerts = testsupport::AlertRecorder::install();
    AudioPage fixture;
    KLBackgroundMusicSection &music = fixture.page.backgroundMusic();
    const QString first = soundFile(QStringLiteral("First.m4a"));
    const QString second = soundFile(QStringLiteral("Second.m4a"));
    music.importURLs({ first });
    fixture.turn();

    // The answer for the next alert: 1 declines the replacement, so the first file must remain the
    // music.
    alerts->answers = { 1 };
    music.importURLs({ second });
    fixture.turn();
    ASSERT_EQ(alerts->alerts.size(), 1);
    EXPECT_EQ(alerts->alerts[0].messageText, QStringLiteral("Confirm"));
    EXPECT_EQ(fixture.source.backgroundMusic()->assetPath(), first) << "declined";

    alerts->alerts.clear();
    // Two things happen in one import. Second is new and replaces the music, which asks again and
    // this time goes through, as the declining answer has been used up. First is already in the
    // project and is named in a second alert.
    music.importURLs({ second, first });
    fixture.turn();
    EXPECT_EQ(fixture.source.backgroundMusic()->assetPath(), second);
    ASSERT_EQ(alerts->alerts.size(), 2);
    EXPECT_EQ(alerts->alerts[1].messageText, QStringLiteral("Already in the project"));
    // Files are named without their ending here: "First", not "First.m4a".
    EXPECT_TRUE(alerts->alerts[1].informativeText.endsWith(QStringLiteral("First")));

    music.checkButton()->setChecked(false);
    // False takes the music out of the movie, after which the section's controls are off again.
    music.validateBgMusic(false);
    fixture.turn();
    EXPECT_FALSE(fixture.source.backgroundMusic());
    EXPECT_FALSE(music.volumeSlider()->isEnabled());
}

// An MP3, as the Open dialog offers it, becomes the music; a file of that
// name with no sound in it is refused by an alert that names it.
TEST(KLBackgroundMusicSection, AnMp3IsTheMusicAndAFileWithoutSoundIsRefusedAloud)
{
    const auto alerts = testsupport::AlertRecorder::install();
    AudioPage fixture;
    KLBackgroundMusicSection &music = fixture.page.backgroundMusic();
    const QString song = testsupport::pathInHome(QStringLiteral("Song.mp3"));
    // Makes a real MP3 of a two-second tone, so the test needs an ffmpeg with the libmp3lame
    // encoder. The helper returns an error text, and any text ends the test, since nothing below
    // works without the file.
    ASSERT_EQ(testsupport::writeWithFfmpeg(song, { "-f", "lavfi", "-i", "sine=frequency=660:duration=2", "-c:a", "libmp3lame" }), QString());
    music.importURLs({ song });
    fixture.turn();
    ASSERT_TRUE(fixture.source.backgroundMusic());
    EXPECT_EQ(fixture.source.backgroundMusic()->assetPath(), song);
    // MP3 stores sound in whole frames and the encoder adds padding, so the length is only about
    // two seconds.
    EXPECT_NEAR(fixture.source.backgroundMusic()->duration(), 2.0, 0.1);
    EXPECT_TRUE(alerts->alerts.isEmpty());

    // Removes the song first. With music in place the next import could ask about replacing it,
    // and the single alert expected below would no longer be the refusal alone.
    music.checkButton()->setChecked(false);
    music.validateBgMusic(false);
    fixture.turn();
    const QString broken = testsupport::pathInHome(QStringLiteral("Broken.mp3"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The name ends like an MP3 but the content is 4096 equal bytes, so only reading the file can
    // show that it has no sound.
    file.write(QByteArray(4096, 'x'));
    // Closing writes out the buffered bytes, so the import sees the whole file and not an empty
    // one.
    file.close();
    music.importURLs({ broken });
    fixture.turn();
    EXPECT_FALSE(fixture.source.backgroundMusic());
    // Exactly one alert: the refusal must be told to the user, and told once. It gives the name
    // with its ending, unlike the alert for files already present.
    ASSERT_EQ(alerts->alerts.size(), 1);
    EXPECT_EQ(alerts->alerts[0].messageText, QStringLiteral("No music was added"));
    EXPECT_EQ(alerts->alerts[0].informativeText, QStringLiteral("“Broken.mp3” holds no sound that can be read."));
}

} // namespace
