/*
 * Runs the background music part of the audio page: choosing, importing and removing the music,
 * and its volume, mute, fades and loop. reload() copies the model's state into the controls, and
 * the controls' handlers send the user's changes to the page's delegate. The music is asked from
 * the page's datasource through music() whenever it is needed. Observers on the music ask the page
 * to rebuild when fades or loop change, while notices of added or removed objects reload the
 * controls directly. The header and the controls are built on first use.
 */
#include "app/videoeditor/sound/KLBackgroundMusicSection.h"

#include "app/videoeditor/pages/KLImportNotice.h"
#include "app/videoeditor/pages/KLVideoPalettePagesStrings.h"
#include "app/videoeditor/sound/KLAudioInputRules.h"
#include "app/videoeditor/sound/KLAudioPropertyDatasource.h"
#include "app/videoeditor/sound/KLAudioViewController.h"
#include "app/videoeditor/sound/KLTrackPropertyDataCellView.h"

#include "shared/appservices/KLAlertPresenter.h"
#include "shared/appservices/KLAppInfo.h"
#include "shared/capturedocuments/KLDocument.h"
#include "shared/movie/KLAsset.h"
#include "shared/movie/KLAssetsManager.h"
#include "shared/movie/KLBackGroundAudioTrack.h"
#include "shared/movie/KLMovieInterface.h"
#include "shared/movie/KLMovieNotifications.h"
#include "shared/movie/KLTimelineObjectContainer.h"
#include "shared/movie/KLTimelineObjectTypes.h"

#include "platform/foundation/Dispatch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

namespace {

QString baseName(const QString &path)
{
    return QFileInfo(path).completeBaseName();
}

// A modal alert of the page's texts, by key.
KLAlertRequest alertOf(const QString &title, const QString &text, const char *cancel = nullptr)
{
    // The title and the cancel text are keys looked up here, but the informative text comes
    // already translated, because some callers have put a name into it. Without a cancel key the
    // second button's text stays empty.
    return { .messageText = videoPalettePagesString(title),
             .informativeText = text,
             .defaultButton = videoPalettePagesString(QStringLiteral("OK")),
             .alternateButton = cancel ? videoPalettePagesString(QString::fromLatin1(cancel)) : QString(),
             .otherButton = {},
             .asSheetOnMainWindow = false };
}

KLTimelineObjectList objectsOf(const platform::Notification &notification)
{
    // Without an object list in the notice the result is an empty list, and the callers' loops do
    // nothing.
    return notification.userInfo.value(kKLMovieTimeManagerDidUpdateObjectsKey).value<KLTimelineObjectList>();
}

} // namespace

KLBackgroundMusicSection::KLBackgroundMusicSection(KLAudioViewController &page) : mPage(page) {}

KLBackgroundMusicSection::~KLBackgroundMusicSection() = default;

QWidget *KLBackgroundMusicSection::headerView()
{
    if (!mHeaderView) {
        mHeaderView = new QWidget;
        mHeaderView->setFixedHeight(KLAudioViewController::kHeaderHeight);
        auto *layout = new QHBoxLayout(mHeaderView);
        layout->setContentsMargins(10, 0, 10, 0);
        mCheckButton = new QCheckBox(videoPalettePagesString(QStringLiteral("Background Music")), mHeaderView);
        layout->addWidget(mCheckButton);
        // clicked and not toggled: reload() sets the box from the model, and that must not apply
        // or remove any music.
        QObject::connect(mCheckButton, &QCheckBox::clicked, mHeaderView, [this](bool on) { validateBgMusic(on); });
    }
    return mHeaderView;
}

QWidget *KLBackgroundMusicSection::dataView()
{
    if (!mDataView)
        makeDataView();
    return mDataView;
}

void KLBackgroundMusicSection::makeDataView()
{
    // Made without a parent; the page's layout takes it over when loadView() adds it.
    mDataView = new QWidget;
    mDataView->setFixedHeight(kDataHeight);
    auto *grid = new QGridLayout(mDataView);
    grid->setContentsMargins(10, 6, 10, 6);
    mPopUp = new QComboBox(mDataView);
    mImportButton = new QPushButton(videoPalettePagesString(QStringLiteral("Audio Import")), mDataView);
    mVolumeSlider = new QSlider(Qt::Horizontal, mDataView);
    mVolumeSlider->setRange(0, 100);
    // Music taken while there is none plays at full volume.
    mVolumeSlider->setValue(mVolumeSlider->maximum());
    mVolumeField = KLTrackPropertyDataCellView::numberField(mDataView);
    mMuteButton = new QCheckBox(videoPalettePagesString(QStringLiteral("Audio Mute")), mDataView);
    mFadeInButton = new QCheckBox(videoPalettePagesString(QStringLiteral("Audio Fade In")), mDataView);
    mFadeInField = KLTrackPropertyDataCellView::numberField(mDataView);
    mFadeInSecField = new QLabel(videoPalettePagesString(QStringLiteral("Audio Seconds")), mDataView);
    mFadeOutButton = new QCheckBox(videoPalettePagesString(QStringLiteral("Audio Fade Out")), mDataView);
    mFadeOutField = KLTrackPropertyDataCellView::numberField(mDataView);
    mFadeOutSecField = new QLabel(videoPalettePagesString(QStringLiteral("Audio Seconds")), mDataView);
    mLoopButton = new QCheckBox(videoPalettePagesString(QStringLiteral("Audio Loop")), mDataView);
    grid->addWidget(mPopUp, 0, 0, 1, 3);
    grid->addWidget(mImportButton, 0, 3);
    grid->addWidget(new QLabel(videoPalettePagesString(QStringLiteral("Audio Volume")), mDataView), 1, 0, 1, 4);
    grid->addWidget(mVolumeSlider, 2, 0, 1, 2);
    grid->addWidget(mVolumeField, 2, 2);
    grid->addWidget(new QLabel(QStringLiteral("%"), mDataView), 2, 3);
    grid->addWidget(mMuteButton, 3, 0, 1, 4);
    grid->addWidget(mFadeInButton, 4, 0, 1, 2);
    grid->addWidget(mFadeInField, 4, 2);
    grid->addWidget(mFadeInSecField, 4, 3);
    grid->addWidget(mFadeOutButton, 5, 0, 1, 2);
    grid->addWidget(mFadeOutField, 5, 2);
    grid->addWidget(mFadeOutSecField, 5, 3);
    grid->addWidget(mLoopButton, 6, 0, 1, 4);
    grid->setColumnStretch(1, 1);
    // Row 7 is empty and takes the spare height, which keeps the controls together at the top.
    grid->setRowStretch(7, 1);
    connectControls();
    // Needs all controls made above. They stay off until reload() finds music or the user ticks
    // the header's box.
    validateBgMusicView(false);
}

void KLBackgroundMusicSection::connectControls()
{
    QWidget *context = mDataView;
    // Each file's entry carries its path as data, while its text is only the base name. activated
    // comes from the user's choice alone, so refilling the list applies nothing.
    QObject::connect(mPopUp, &QComboBox::activated, context, [this] { applyBackGroundMusic(mPopUp->currentData().toString()); });
    QObject::connect(mImportButton, &QPushButton::clicked, context, [this] { importAudios(); });
    QObject::connect(mVolumeSlider, &QSlider::actionTriggered, context, [this] {
        // The signal comes when the position has moved but the value has not, so the value is
        // brought up to it before it is read.
        mVolumeSlider->setValue(mVolumeSlider->sliderPosition());
        changeVolumeFromSlider();
    });
    QObject::connect(mVolumeField, &QLineEdit::editingFinished, context, [this] { volumeFieldDidEndEditing(); });
    QObject::connect(mMuteButton, &QCheckBox::clicked, context, [this] { trackMute(); });
    QObject::connect(mFadeInButton, &QCheckBox::clicked, context, [this] { trackFade(true); });
    QObject::connect(mFadeOutButton, &QCheckBox::clicked, context, [this] { trackFade(false); });
    QObject::connect(mFadeInField, &QLineEdit::editingFinished, context, [this] { fadeFieldDidEndEditing(true); });
    QObject::connect(mFadeOutField, &QLineEdit::editingFinished, context, [this] { fadeFieldDidEndEditing(false); });
    QObject::connect(mLoopButton, &QCheckBox::clicked, context, [this] { loopBgMusic(); });
}

std::shared_ptr<KLBackGroundAudioTrack> KLBackgroundMusicSection::music() const
{
    // Null both without a datasource and without music; callers treat the two alike.
    return mPage.datasource() ? mPage.datasource()->backgroundMusic() : nullptr;
}

void KLBackgroundMusicSection::reload()
{
    // Both views have to exist before their controls can be filled.
    dataView();
    headerView();
    // Without music the controls keep their last settings, and applyBackGroundMusic() gives these
    // to the next music taken.
    if (const std::shared_ptr<KLBackGroundAudioTrack> current = music()) {
        mVolumeSlider->setValue(KLAudioInputRules::percentOf(current->volume()));
        // Read back from the slider, which holds the value between 0 and 100, so the field and the
        // slider agree.
        mVolumeField->setText(QString::number(mVolumeSlider->value()));
        mMuteButton->setChecked(!(current->volume() > 0));
        mFadeInButton->setChecked(current->fadeInDuration() > 0);
        mFadeOutButton->setChecked(current->fadeOutDuration() > 0);
        mFadeInField->setText(QString::number(int(current->fadeInDuration())));
        mFadeOutField->setText(QString::number(int(current->fadeOutDuration())));
        mLoopButton->setChecked(current->loop());
    }
    mCheckButton->setChecked(music() != nullptr);
    // Comes after the fade boxes are set, because it reads them to enable the fade fields.
    validateBgMusicView(mCheckButton->isChecked());
    refreshAudioList();
}

void KLBackgroundMusicSection::validateBgMusicView(bool enabled)
{
    // The header's box is not among these: it stays usable, as it is the way to turn the music on.
    for (QWidget *control : std::initializer_list<QWidget *> { mVolumeSlider, mPopUp, mFadeInButton, mFadeOutButton, mLoopButton,
                                                               mMuteButton, mImportButton, mVolumeField })
        control->setEnabled(enabled);
    mVolumeField->setReadOnly(!enabled);
    KLTrackPropertyDataCellView::enableField(*mFadeInField, *mFadeInSecField, mFadeInButton->isChecked());
    KLTrackPropertyDataCellView::enableField(*mFadeOutField, *mFadeOutSecField, mFadeOutButton->isChecked());
}

void KLBackgroundMusicSection::refreshAudioList()
{
    mPopUp->clear();
    const std::shared_ptr<KLMovieInterface> movie = mPage.datasource() ? mPage.datasource()->movie() : nullptr;
    // Assets whose file no longer exists are not offered.
    if (movie)
        for (const auto &asset : movie->assetManager().assetsWithType(KLAsset::kAudioAsset))
            if (QFileInfo::exists(asset->path()))
                mPopUp->addItem(baseName(asset->path()), asset->path());
    if (const std::shared_ptr<KLBackGroundAudioTrack> current = music()) {
        // Found by base name. If there is no such entry, findText() gives -1 and the list shows no
        // choice.
        mPopUp->setCurrentIndex(mPopUp->findText(baseName(current->assetPath())));
    } else if (mPopUp->count() > 0) {
        // With files to offer but no music set, an extra last entry is made current, so the list
        // does not name a track that is not in use.
        mPopUp->addItem(videoPalettePagesString(kSelectAudioTrack), kSelectAudioTrack);
        mPopUp->setCurrentIndex(mPopUp->count() - 1);
    } else {
        // This entry has no data, so choosing it gives an empty path, which applyBackGroundMusic()
        // turns down.
        mPopUp->addItem(videoPalettePagesString(QStringLiteral("No tracks Found")));
    }
}

void KLBackgroundMusicSection::validateBgMusic(bool on)
{
    mCheckButton->setChecked(on);
    if (on)
        applyBackGroundMusic(mPopUp->currentData().toString());
    else
        removeBackGroundMusic();
    // Ticked with nothing to apply, the box still enables the controls, so that the user can then
    // choose or import a file.
    validateBgMusicView(on);
}

void KLBackgroundMusicSection::applyBackGroundMusic(const QString &path)
{
    const std::shared_ptr<KLBackGroundAudioTrack> current = music();
    KLTimelineObjectContainer *delegate = mPage.audioPropertyDelegate();
    // Without a delegate, with a path that names no file, or with the path already in use, nothing
    // is imported and only the list is refreshed.
    if (delegate && !path.isEmpty() && QFileInfo(path).isFile() && (!current || current->assetPath() != path)) {
        // A fade counts only while its box is ticked: a 3 left in the field with the box off is
        // sent as 0.
        const int fadeIn = mFadeInButton->isChecked() ? mFadeInField->text().toInt() : 0;
        const int fadeOut = mFadeOutButton->isChecked() ? mFadeOutField->text().toInt() : 0;
        if (delegate->importBackgroundMusicWithPath(path, mVolumeSlider->value() / 100.0, fadeIn, fadeOut, mLoopButton->isChecked()))
            documentDidChange();
        else
            KLAlertPresenter::show(alertOf(QStringLiteral("Music Unreadable Title"),
                                           videoPalettePagesString(QStringLiteral("Music Unreadable Message")).arg(QFileInfo(path).fileName())));
    }
    // Done in every case: after a refused or failed import the list goes back to the music that is
    // really set.
    refreshAudioList();
}

void KLBackgroundMusicSection::removeBackGroundMusic()
{
    if (KLTimelineObjectContainer *delegate = mPage.audioPropertyDelegate())
        delegate->removeBackgroundMusic();
    documentDidChange();
}

void KLBackgroundMusicSection::documentDidChange()
{
    if (KLDocument *document = mPage.document())
        document->setDocumentSaveState(false);
}

void KLBackgroundMusicSection::changeVolumeFromSlider()
{
    changeVolume(mVolumeSlider->value());
}

void KLBackgroundMusicSection::changeVolume(int percent)
{
    // Slider, field and mute all end here. setValue() limits the percentage and the rest reads the
    // slider, so 250 would show as 100 and be sent as 1.0.
    mVolumeSlider->setValue(percent);
    mMuteButton->setChecked(mVolumeSlider->value() < 1);
    mVolumeField->setText(QString::number(mVolumeSlider->value()));
    if (KLTimelineObjectContainer *delegate = mPage.audioPropertyDelegate())
        delegate->changeBackgroundMusicTrackVolume(mVolumeSlider->value() / 100.0, -1, std::nullopt);
}

void KLBackgroundMusicSection::volumeFieldDidEndEditing()
{
    // An empty field reads as 0 and so also ticks the mute box, through changeVolume().
    changeVolume(KLAudioInputRules::clampedVolume(mVolumeField->text().toLongLong(), mVolumeSlider->minimum(), mVolumeSlider->maximum()));
}

// Unmuted, the music plays at full volume: it remembers none.
void KLBackgroundMusicSection::trackMute()
{
    changeVolume(mMuteButton->isChecked() ? 0 : 100);
}

int KLBackgroundMusicSection::maxFade() const
{
    const std::shared_ptr<KLBackGroundAudioTrack> current = music();
    // Music of 2.6 s allows a fade of 3 s, the rounded length. Without music the general limit
    // holds, so a fade can be set ahead of the music.
    return current ? KLAudioInputRules::maxFade({ current }) : KLAudioInputRules::kMaxFade;
}

void KLBackgroundMusicSection::trackFade(bool fadeIn)
{
    QCheckBox &box = fadeIn ? *mFadeInButton : *mFadeOutButton;
    QLineEdit &field = fadeIn ? *mFadeInField : *mFadeOutField;
    // Ticking the box sets the longest fade allowed at once, and unticking sends 0, which takes
    // the fade away.
    const int seconds = box.isChecked() ? maxFade() : 0;
    field.setText(QString::number(seconds));
    KLTrackPropertyDataCellView::enableField(field, fadeIn ? *mFadeInSecField : *mFadeOutSecField, box.isChecked());
    if (KLTimelineObjectContainer *delegate = mPage.audioPropertyDelegate())
        fadeIn ? delegate->changeFadeInForBackgroundMusicTrack(seconds) : delegate->changeFadeOutForBackgroundMusicTrack(seconds);
}

void KLBackgroundMusicSection::fadeFieldDidEndEditing(bool fadeIn)
{
    QLineEdit &field = fadeIn ? *mFadeInField : *mFadeOutField;
    // An end of editing that arrives while the field is disabled is not sent as a fade.
    if (!field.isEnabled())
        return;
    // With a limit of 3 a typed 9 becomes 3, and the field is corrected to show it.
    const int seconds = KLAudioInputRules::clampedFade(field.text().toLongLong(), maxFade());
    field.setText(QString::number(seconds));
    if (KLTimelineObjectContainer *delegate = mPage.audioPropertyDelegate())
        fadeIn ? delegate->changeFadeInForBackgroundMusicTrack(seconds) : delegate->changeFadeOutForBackgroundMusicTrack(seconds);
}

void KLBackgroundMusicSection::loopBgMusic()
{
    if (KLTimelineObjectContainer *delegate = mPage.audioPropertyDelegate())
        delegate->changeLoopState(mLoopButton->isChecked(), -1);
}

void KLBackgroundMusicSection::triggerMute()
{
    // Makes the controls if they do not exist yet. click() then takes the same way as the user's
    // click, through trackMute(), and does nothing while the box is disabled.
    dataView();
    mMuteButton->click();
}

void KLBackgroundMusicSection::triggerLoop()
{
    // As in triggerMute(), the control has to exist before it can be clicked, and a disabled one
    // ignores the click.
    dataView();
    mLoopButton->click();
}

void KLBackgroundMusicSection::importAudios()
{
    KLImportNotice::showUnlessSuppressed(mDataView ? mDataView->window() : nullptr);
    QStringList patterns;
    // Types wav and mp3 would give the filter "*.wav *.mp3".
    for (const QString &type : KLAppInfo::supportedAudioTypes())
        patterns.append(QStringLiteral("*.") + type);
    auto *panel = new QFileDialog(mDataView ? mDataView->window() : nullptr);
    // open() returns at once, so the panel outlives this method and deletes itself when it closes.
    panel->setAttribute(Qt::WA_DeleteOnClose);
    panel->setFileMode(QFileDialog::ExistingFile);
    panel->setNameFilter(videoPalettePagesString(QStringLiteral("Audio Files")).arg(patterns.join(QLatin1Char(' '))));
    panel->setWindowModality(Qt::WindowModal);
    // The chosen file arrives here later. With the data view as context, nothing is called once
    // that view is gone.
    QObject::connect(panel, &QFileDialog::filesSelected, mDataView, [this](const QStringList &paths) { importURLs(paths); });
    panel->open();
}

void KLBackgroundMusicSection::importURLs(const QStringList &paths)
{
    const std::shared_ptr<KLMovieInterface> movie = mPage.datasource() ? mPage.datasource()->movie() : nullptr;
    QStringList present;
    for (const QString &path : paths) {
        // A file that is already an asset of the movie is not applied; its name is collected for
        // the single alert at the end.
        if (movie && movie->assetManager().assetWithPath(path)) {
            present.append(baseName(path));
            continue;
        }
        // The question comes only while there is music, and any answer other than 0 skips this
        // file. music() is asked again for each path, so applying one file can bring up the
        // question for the next.
        if (music()
            && KLAlertPresenter::ask(alertOf(QStringLiteral("Confirm"),
                                             videoPalettePagesString(QStringLiteral("Would You Like to replace the Current Background Music")), "CANCEL"))
                != 0)
            continue;
        applyBackGroundMusic(path);
    }
    if (present.isEmpty())
        return;
    const QString names = present.join(QLatin1Char(','));
    // Shown on a later turn. The callback holds its own copy of the names and nothing of the
    // section, so it does not matter if the section has gone by then.
    platform::dispatchMain([names] {
        KLAlertPresenter::show(alertOf(QStringLiteral("Media Tab Alert Item Exist Title"),
                                       videoPalettePagesString(QStringLiteral("Media Tab Alert Item Exist Message")).arg(names)));
    });
}

namespace {

// What of the music the page's rows show: any change of it rebuilds them; volume alone does not.
struct ShownMusic
{
    double fadeIn;
    double fadeOut;
    bool loop;
    bool operator==(const ShownMusic &) const = default;
};

ShownMusic shownOf(const KLBackGroundAudioTrack &music)
{
    return { music.fadeInDuration(), music.fadeOutDuration(), music.loop() };
}

} // namespace

// Fades and loop as the model has them now, also after an undo or a redo.
void KLBackgroundMusicSection::observe(const std::shared_ptr<KLBackGroundAudioTrack> &current)
{
    // The music must not be null; both callers check this first.
    const auto *object = static_cast<const KLTimelineObject *>(current.get());
    // The state last seen has to survive from one notice to the next, and the callback cannot
    // assign to its own captures, so it sits behind a shared pointer.
    auto shown = std::make_shared<ShownMusic>(shownOf(*current));
    mObservers.push_back(platform::NotificationCenter::defaultCenter().addObserver(
        kKLMovieClipUpdated, object, [this, weak = std::weak_ptr<KLBackGroundAudioTrack>(current), shown](const platform::Notification &) {
            // Held weakly, so that observing does not keep removed music alive.
            const std::shared_ptr<KLBackGroundAudioTrack> changed = weak.lock();
            if (!changed || *shown == shownOf(*changed))
                return;
            *shown = shownOf(*changed);
            // A rebuild of the page's nodes runs stopObserving(), which drops the observer being
            // called here, so it waits for a later turn. The weak token makes the call do nothing
            // if the section has gone by then.
            platform::dispatchMain([alive = std::weak_ptr<int>(mAlive), this] {
                if (alive.lock())
                    mPage.selectionDidChange();
            });
        }));
}

void KLBackgroundMusicSection::startObserving()
{
    if (const std::shared_ptr<KLBackGroundAudioTrack> current = music())
        observe(current);
}

void KLBackgroundMusicSection::stopObserving()
{
    // The page calls this before it builds its nodes anew, and startObserving() then begins again
    // with the music of that moment.
    mObservers.clear();
    mKeyPathObserverStates.clear();
}

void KLBackgroundMusicSection::didAddTimelineObjects(const platform::Notification &notification)
{
    for (const std::shared_ptr<KLTimelineObject> &object : objectsOf(notification))
        if (object->type() == kKLBackgroundMusicObjectType)
            if (auto added = std::dynamic_pointer_cast<KLBackGroundAudioTrack>(object)) {
                // Music added after startObserving() ran is picked up here; otherwise changes to
                // its fades and loop would go unnoticed until the next load.
                observe(added);
                if (!added->timelineObjectId().isEmpty())
                    mKeyPathObserverStates.insert(added->timelineObjectId());
            }
    // Runs whatever kind of object was added, and also refills the list of files.
    reload();
}

void KLBackgroundMusicSection::didRemoveTimelineObjects(const platform::Notification &notification)
{
    for (const std::shared_ptr<KLTimelineObject> &object : objectsOf(notification))
        if (const auto removed = std::dynamic_pointer_cast<KLBackGroundAudioTrack>(object))
            mKeyPathObserverStates.remove(removed->timelineObjectId());
    // If the datasource has no music any more, this unticks the header's box and disables the
    // controls, whose volume and fades stay as they were.
    reload();
}
