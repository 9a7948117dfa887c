/*
 * Builds the page that edits volume, mute and fades of the selected audio clips, with the
 * background music section below them. loadTrackNodes() turns the datasource's target clips into a
 * list of header nodes with data nodes under them, and rebuildRows() makes the widgets from that
 * list. The rows' controls send changes to the delegate and do not touch the clips themselves. A
 * moved mark area, or a change in an observed clip's set of volume levels, runs loadTrackNodes()
 * again. load() starts the observing and unload() ends it.
 */
#include "app/videoeditor/sound/KLAudioViewController.h"

#include "app/videoeditor/pages/KLVideoPalettePageStyle.h"
#include "app/videoeditor/pages/KLVideoPalettePagesStrings.h"
#include "app/videoeditor/sound/KLAudioInputRules.h"
#include "app/videoeditor/sound/KLAudioPropertyDatasource.h"
#include "app/videoeditor/sound/KLBackgroundMusicSection.h"
#include "app/videoeditor/sound/KLTrackPropertyDataCellView.h"
#include "app/videoeditor/sound/KLTrackPropertyNode.h"

#include "app/timeline/markmode/KLMarkModeNotifications.h"
#include "shared/movie/KLMovieNotifications.h"
#include "shared/movie/KLTimelineObjectContainer.h"
#include "shared/movie/KLTimelineObjectTypes.h"
#include "shared/movie/KLVolumeLevelObject.h"

#include "platform/foundation/Dispatch.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The colour of an audio track by its child index, as the timeline's audio cells have it.
QColor trackColour(qint64 trackId)
{
    if (trackId == 0)
        return QColor::fromRgbF(0.49609375F, 0.7421875F, 0.859375F, 0.9F);
    if (trackId == 1)
        return QColor::fromRgbF(0.84375F, 0.7421875F, 0.55078125F, 0.9F);
    // Any other index gets an invisible square, which still takes its 12 by 12 place beside the
    // title.
    return Qt::transparent;
}

class TrackColorView : public QWidget
{
public:
    TrackColorView(qint64 trackId, QWidget *parent) : QWidget(parent), mColour(trackColour(trackId))
    {
        setObjectName(QStringLiteral("TrackColorView"));
        setFixedSize(12, 12);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(mColour);
        painter.drawRoundedRect(QRectF(rect()), 2, 2);
    }

private:
    QColor mColour;
};

// The clips are the audio tracks of one video clip.
bool isVideoClipAudioSelection(const KLAudioTrackList &clips)
{
    // Needs at least one clip; loadTrackNodes() comes this way only with a list that is not empty.
    const QString key = clips.first()->keyTimelineObjectId();
    // Keys A and A give true, A and B give false. An empty key gives false even for a single clip.
    return std::all_of(clips.begin(), clips.end(), [&key](const std::shared_ptr<KLAudioTrack> &clip) {
        return !clip->keyTimelineObjectId().isEmpty() && clip->keyTimelineObjectId() == key;
    });
}

qint64 milliseconds(double seconds)
{
    return std::llround(seconds * 1000.0);
}

QLabel *emptyNote(const QString &key, int height)
{
    auto *note = new QLabel(videoPalettePagesString(key));
    note->setAlignment(Qt::AlignCenter);
    note->setWordWrap(true);
    note->setFixedHeight(height);
    // Hidden explicitly, so that showing the page does not show the note with it; showEmptyViews()
    // decides that.
    note->hide();
    return note;
}

} // namespace

// The section's constructor only stores the reference, so nothing is called on a page still under
// construction.
KLAudioViewController::KLAudioViewController() : mMusic(std::make_unique<KLBackgroundMusicSection>(*this)) {}

KLAudioViewController::~KLAudioViewController()
{
    // The observers' callbacks capture this, so their handles are released before the members they
    // use are destroyed.
    unload();
}

void KLAudioViewController::loadView()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("KLAudioView"));
    KLVideoPalettePageStyle::apply(*page);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    mToggleOptionContainerView = new QLabel(videoPalettePagesString(QStringLiteral("Audio Track Toggle Description")));
    static_cast<QLabel *>(mToggleOptionContainerView.data())->setWordWrap(true);
    mToggleOptionContainerView->setContentsMargins(10, 6, 10, 6);
    mNoTracksView = emptyNote(QStringLiteral("Audio No Tracks"), kNoTracksHeight);
    mNoSelectionView = emptyNote(QStringLiteral("Audio No Selection"), kNoSelectionHeight);
    layout->addWidget(mToggleOptionContainerView);
    layout->addWidget(mNoTracksView);
    layout->addWidget(mNoSelectionView);
    auto *scroll = new QScrollArea(page);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    mRowsView = new QWidget;
    mRowsLayout = new QVBoxLayout(mRowsView);
    mRowsLayout->setContentsMargins(0, 0, 0, 0);
    mRowsLayout->setSpacing(0);
    mRowsLayout->addWidget(mMusic->headerView());
    mRowsLayout->addWidget(mMusic->dataView());
    // The music header, the music controls and this stretch are the three items that rebuildRows()
    // leaves in place. Clip rows are inserted above them.
    mRowsLayout->addStretch(1);
    scroll->setWidget(mRowsView);
    // The rows show the page's background.
    scroll->viewport()->setAutoFillBackground(false);
    // setWidget() turns auto-fill on for the widget it is given, so this has to come after it.
    mRowsView->setAutoFillBackground(false);
    layout->addWidget(scroll, 1);
    setView(page);
}

void KLAudioViewController::load()
{
    // The view comes first, because loading the nodes fills the layout and the notes that
    // loadView() makes.
    view();
    platform::NotificationCenter &center = platform::NotificationCenter::defaultCenter();
    // The marks decide whether a row edits a whole clip or one volume level, so moving them
    // rebuilds the rows.
    mObservers.push_back(center.addObserver(kKLMarkModeSessionMarkAreaUpdateNotification, [this](const platform::Notification &) {
        loadTrackNodes();
    }));
    mObservers.push_back(center.addObserver(kKLMovieTimeManagerDidUpdateAddNotification, [this](const platform::Notification &n) {
        mMusic->didAddTimelineObjects(n);
    }));
    mObservers.push_back(center.addObserver(kKLMovieTimeManagerDidUpdateRemoveNotification,
                                            [this](const platform::Notification &n) { mMusic->didRemoveTimelineObjects(n); }));
    loadTrackNodes();
}

void KLAudioViewController::unload()
{
    mObservers.clear();
    unloadTrackNodes();
    // Cleared last: unloadTrackNodes() reads the flag to know whether the music section has to
    // stop observing.
    mTrackNodesLoaded = false;
}

bool KLAudioViewController::hasAudioTracks() const
{
    return mDatasource && !mDatasource->targetAudioClips().isEmpty();
}

void KLAudioViewController::didTriggerMuteAction()
{
    mMusic->triggerMute();
}

void KLAudioViewController::didTriggerLoopAction()
{
    mMusic->triggerLoop();
}

void KLAudioViewController::loadTrackNodes()
{
    // Without a datasource nothing is rebuilt, and rows from an earlier load stay as they are.
    if (!mDatasource)
        return;
    const bool present = mDatasource->isAudioTrackPresent();
    const KLAudioTrackList clips = present ? mDatasource->targetAudioClips() : KLAudioTrackList();
    if (!clips.isEmpty()) {
        loadTrackNodesOfAudioTracks(clips);
    } else {
        unloadTrackNodes();
        // A movie without audio tracks shows the first note, one with tracks but no target clips
        // the second; the two never show together.
        showEmptyViews(!present, present);
    }
    // The music node is appended last and is given no track id here. rebuildRows() and
    // headerTitles() pass over nodes marked kNoTrack, since the section brings its own widgets.
    auto music = std::make_shared<KLTrackPropertyNode>(videoPalettePagesString(QStringLiteral("Background Music")), kHeaderHeight);
    auto musicData = std::make_shared<KLTrackPropertyNode>(music->name, KLBackgroundMusicSection::kDataHeight);
    music->childNodes = { musicData };
    mTrackNodes.append(music);
    mTrackNodesLoaded = true;
    // Both branches above went through unloadTrackNodes(), which stopped the observers of the
    // previous load, so repeated loads do not pile them up.
    mMusic->startObserving();
    rebuildRows();
}

void KLAudioViewController::loadTrackNodesOfAudioTracks(const KLAudioTrackList &clips)
{
    showEmptyViews(false, false);
    unloadTrackNodes();
    // The tracks of one video clip each get a header and a data row of their own.
    if (isVideoClipAudioSelection(clips)) {
        for (const std::shared_ptr<KLAudioTrack> &clip : clips) {
            auto header = std::make_shared<KLTrackPropertyNode>(QString(), kHeaderHeight);
            addNodeForAudioTrack(clip, *header);
            mTrackNodes.append(header);
        }
        return;
    }
    // Any other selection shares one row. The header's name stays empty for a single clip, and
    // addNodeForAudioTrack() then fills in the clip's title.
    auto header = std::make_shared<KLTrackPropertyNode>(
        clips.size() > 1 ? videoPalettePagesString(QStringLiteral("Multiple audio tracks selected")) : QString(), kHeaderHeight);
    // Only the first clip is shown and observed, but changeVolume() still hands the whole
    // selection to the delegate.
    addNodeForAudioTrack(clips.first(), *header);
    mTrackNodes.append(header);
}

void KLAudioViewController::addNodeForAudioTrack(const std::shared_ptr<KLAudioTrack> &clip, KLTrackPropertyNode &header)
{
    observeClip(clip);
    auto data = std::make_shared<KLTrackPropertyNode>(QString::number(clip->childIndex()), KLTrackPropertyDataCellView::kHeight);
    data->trackId = clip->childIndex();
    // The node does not keep the clip alive; makeDataRow() locks it and makes no row once it has
    // gone.
    data->representedObject = clip;
    if (header.name.isEmpty())
        header.name = videoPalettePagesString(clip->trackTitle());
    header.trackId = clip->childIndex();
    header.childNodes = { data };
    const std::optional<KLTimeRange> range = mDatasource->markedTimeRange();
    // Without marks the row edits the clip itself, with its fades.
    if (!range)
        return;
    // A level counts when it covers the whole marked range. For marks from 2.0 to 4.0 s, a level
    // from 1.5 to 4.0 s matches and one from 2.5 to 5.0 s does not. The first match turns the row
    // into a level row: it is taller, has a reset button, and makeDataRow() shows the level's
    // volume and disables the fade boxes.
    for (const std::shared_ptr<KLVolumeLevelObject> &level : clip->volumeLevelsIntersectingTimeRange(range->start(), range->end()))
        if (milliseconds(level->realStartTime()) <= milliseconds(range->start())
            && milliseconds(level->realEndTime()) >= milliseconds(range->end())) {
            data->showReset = true;
            data->height = KLTrackPropertyDataCellView::kHeightWithReset;
            data->representedVolumeObject = level;
            break;
        }
}

void KLAudioViewController::unloadTrackNodes()
{
    if (mTrackNodesLoaded)
        mMusic->stopObserving();
    // The observers are bound to clips and the known levels are stored by clip address, so both go
    // together with the nodes built from those clips.
    mClipObservers.clear();
    mObservedLevels.clear();
    mTrackNodes.clear();
}

void KLAudioViewController::showEmptyViews(bool noTracks, bool noSelection)
{
    view();
    mNoTracksView->setVisible(noTracks);
    mNoSelectionView->setVisible(noSelection);
    // Once an empty view showed, the toggle row stays hidden.
    if (noTracks || noSelection)
        mToggleOptionContainerView->hide();
}

bool KLAudioViewController::showsNoTracksView() const
{
    // isHidden() gives the note's own state; isVisible() would also be false whenever the page
    // itself is not on screen.
    return mNoTracksView && !mNoTracksView->isHidden();
}

bool KLAudioViewController::showsNoSelectionView() const
{
    return mNoSelectionView && !mNoSelectionView->isHidden();
}

// The old rows go once the event that rebuilt them is over: one of their controls may be reporting.
void KLAudioViewController::rebuildRows()
{
    view();
    // Everything above the three lasting items goes. With two headers and two data rows the count
    // is 7, so four items are taken.
    while (mRowsLayout->count() > 3) {
        QLayoutItem *item = mRowsLayout->takeAt(0);
        // Deletion waits for the event loop, so the old row is hidden now to keep it from showing
        // beside the new ones.
        item->widget()->hide();
        item->widget()->deleteLater();
        // takeAt() hands over the layout item but not the widget in it, which is why the two are
        // deleted separately.
        delete item;
    }
    int index = 0;
    for (const std::shared_ptr<KLTrackPropertyNode> &header : mTrackNodes) {
        if (header->trackId == KLTrackPropertyNode::kNoTrack)
            continue;
        // The running index keeps each header directly above its data row, and all of them above
        // the music.
        mRowsLayout->insertWidget(index++, makeHeaderRow(*header));
        for (const std::shared_ptr<KLPropertyNode> &child : header->childNodes)
            if (KLTrackPropertyDataCellView *row = makeDataRow(std::static_pointer_cast<KLTrackPropertyNode>(child)))
                mRowsLayout->insertWidget(index++, row);
    }
    mMusic->reload();
}

QWidget *KLAudioViewController::makeHeaderRow(const KLTrackPropertyNode &header)
{
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("HeaderCell"));
    row->setFixedHeight(kHeaderHeight);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(10, 0, 10, 0);
    layout->addWidget(new TrackColorView(header.trackId, row));
    auto *title = new QLabel(header.name, row);
    QPalette palette = title->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgbF(0.84375F, 0.84375F, 0.84375F));
    title->setPalette(palette);
    layout->addWidget(title, 1);
    return row;
}

KLTrackPropertyDataCellView *KLAudioViewController::makeDataRow(const std::shared_ptr<KLTrackPropertyNode> &node)
{
    // A level covering the marks takes precedence over the clip. With both gone there is nothing
    // to edit, and rebuildRows() leaves the data row out.
    const std::shared_ptr<KLVolumeLevelObject> level = node->representedVolumeObject.lock();
    const std::shared_ptr<KLAudioTrack> clip = node->representedObject.lock();
    if (!level && !clip)
        return nullptr;
    auto *row = new KLTrackPropertyDataCellView;
    // The handlers reach the node through the row, for its remembered volume and its level.
    row->setOwner(node);
    row->setRepresentObject(node->name);
    row->setFixedHeight(int(node->height));
    const bool isLevel = level != nullptr;
    const double volume = isLevel ? level->volume() : clip->volume();
    // A level has no fades of its own. For a clip the cast drops the fraction: 2.7 s shows as 2,
    // and 0.6 s leaves the box unticked and the field empty.
    const int fadeIn = isLevel ? 0 : int(clip->fadeInDuration());
    const int fadeOut = isLevel ? 0 : int(clip->fadeOutDuration());
    row->resetButton()->setVisible(node->showReset);
    const int percent = KLAudioInputRules::percentOf(volume);
    const bool muted = percent < 1;
    // Below 1 percent the row counts as muted, and the slider and field show the volume remembered
    // in the node instead: a cachedVolume of 0.5 shows 50 beside a ticked mute box.
    row->volumeSlider()->setValue(muted ? int(node->cachedVolume * 100) : percent);
    row->volumeField()->setText(QString::number(muted ? int(node->cachedVolume * 100) : percent));
    row->muteBox()->setChecked(muted);
    const struct
    {
        QCheckBox *box;
        QLineEdit *field;
        QLabel *label;
        int seconds;
    } fades[] = { { row->fadeInBox(), row->fadeInField(), row->fadeInLabel(), fadeIn },
                  { row->fadeOutBox(), row->fadeOutField(), row->fadeOutLabel(), fadeOut } };
    for (const auto &fade : fades) {
        fade.box->setEnabled(!isLevel);
        fade.box->setChecked(fade.seconds >= 1);
        fade.field->setText(fade.seconds >= 1 ? QString::number(fade.seconds) : QString());
        KLTrackPropertyDataCellView::enableField(*fade.field, *fade.label, fade.seconds >= 1);
    }
    connectDataRow(*row);
    return row;
}

void KLAudioViewController::connectDataRow(KLTrackPropertyDataCellView &row)
{
    // Drags, clicks and keys: the position has moved, the value not yet.
    QObject::connect(row.volumeSlider(), &QSlider::actionTriggered, &row, [this, &row] {
        row.volumeSlider()->setValue(row.volumeSlider()->sliderPosition());
        changeTrackVolume(row);
    });
    // setText(), setChecked() and setValue() emit none of the signals connected here, so the
    // handlers can write to the controls without setting each other off.
    QObject::connect(row.volumeField(), &QLineEdit::editingFinished, &row, [this, &row] { volumeFieldDidEndEditing(row); });
    QObject::connect(row.muteBox(), &QCheckBox::clicked, &row, [this, &row] { trackMute(row); });
    QObject::connect(row.fadeInBox(), &QCheckBox::clicked, &row, [this, &row] { trackFade(row, true); });
    QObject::connect(row.fadeOutBox(), &QCheckBox::clicked, &row, [this, &row] { trackFade(row, false); });
    QObject::connect(row.fadeInField(), &QLineEdit::editingFinished, &row, [this, &row] { fadeFieldDidEndEditing(row, true); });
    QObject::connect(row.fadeOutField(), &QLineEdit::editingFinished, &row, [this, &row] { fadeFieldDidEndEditing(row, false); });
    QObject::connect(row.resetButton(), &QPushButton::clicked, &row, [this, &row] { deleteVolumeLevel(row); });
}

QList<KLTrackPropertyDataCellView *> KLAudioViewController::dataRows() const
{
    QList<KLTrackPropertyDataCellView *> rows;
    if (!mRowsLayout)
        return rows;
    // The layout also holds header rows, the music widgets and the stretch, whose item has no
    // widget. The cast gives null for all of these.
    for (int i = 0; i < mRowsLayout->count(); ++i)
        if (auto *row = dynamic_cast<KLTrackPropertyDataCellView *>(mRowsLayout->itemAt(i)->widget()))
            rows.append(row);
    return rows;
}

QStringList KLAudioViewController::headerTitles() const
{
    QStringList titles;
    for (const std::shared_ptr<KLTrackPropertyNode> &header : mTrackNodes)
        if (header->trackId != KLTrackPropertyNode::kNoTrack)
            titles.append(header->name);
    return titles;
}

int KLAudioViewController::maxValue() const
{
    // Asked afresh each time, since the selection may have changed. An empty list leaves the limit
    // at kMaxFade.
    return KLAudioInputRules::maxFade(mDatasource ? mDatasource->targetAudioClips() : KLAudioTrackList());
}

void KLAudioViewController::changeTrackVolume(KLTrackPropertyDataCellView &row)
{
    // The slider is the source here and the other controls follow it: at 40 the field shows 40,
    // the mute box is unticked and 0.4 is sent.
    const int value = row.volumeSlider()->value();
    row.volumeField()->setText(QString::number(value));
    row.muteBox()->setChecked(value < 1);
    changeVolume(value / 100.0, row.trackIndex(), row.owner().get());
}

void KLAudioViewController::changeVolume(double volume, qint64 trackIndex, KLTrackPropertyNode *node)
{
    // Muting sends 0, which is not remembered, so that trackMute() can bring back the volume from
    // before.
    if (node && volume > 0)
        node->cachedVolume = volume;
    if (mDelegate && mDatasource)
        mDelegate->changeVolume(volume, trackIndex, mDatasource->targetAudioClips(), mDatasource->markedTimeRange());
}

// A value outside the slider's range becomes its nearer end.
void KLAudioViewController::volumeFieldDidEndEditing(KLTrackPropertyDataCellView &row)
{
    QSlider &slider = *row.volumeSlider();
    // An empty or unreadable field counts as 0 and is clamped like any other number.
    const int value = KLAudioInputRules::clampedVolume(row.volumeField()->text().toLongLong(), slider.minimum(), slider.maximum());
    row.volumeField()->setText(QString::number(value));
    slider.setValue(value);
    changeTrackVolume(row);
}

// A fade is whole seconds, no longer than the clips allow.
void KLAudioViewController::fadeFieldDidEndEditing(KLTrackPropertyDataCellView &row, bool fadeIn)
{
    QLineEdit &field = fadeIn ? *row.fadeInField() : *row.fadeOutField();
    // The field is switched off together with its box, and an end of editing that arrives then
    // must not send a fade.
    if (!field.isEnabled())
        return;
    // With a shortest clip of 3.4 s the limit is 3: a typed 9 becomes 3, a typed -1 becomes 0, and
    // the result is written back to the field.
    const int seconds = KLAudioInputRules::clampedFade(field.text().toLongLong(), maxValue());
    field.setText(QString::number(seconds));
    changeFade(seconds, row.trackIndex(), fadeIn);
}

// Switched on, a fade is the longest the clips allow (5 s for clips of that length or more).
void KLAudioViewController::trackFade(KLTrackPropertyDataCellView &row, bool fadeIn)
{
    QCheckBox &box = fadeIn ? *row.fadeInBox() : *row.fadeOutBox();
    QLineEdit &field = fadeIn ? *row.fadeInField() : *row.fadeOutField();
    QLabel &label = fadeIn ? *row.fadeInLabel() : *row.fadeOutLabel();
    const int seconds = box.isChecked() ? maxValue() : 0;
    field.setText(QString::number(seconds));
    KLTrackPropertyDataCellView::enableField(field, label, box.isChecked());
    changeFade(seconds, row.trackIndex(), fadeIn);
}

void KLAudioViewController::changeFade(int seconds, qint64 trackIndex, bool fadeIn)
{
    if (!mDelegate || !mDatasource)
        return;
    // Only target clips with the row's child index get the fade. In a row shared by several clips,
    // those are the ones with the first clip's index.
    KLAudioTrackList tracks;
    for (const std::shared_ptr<KLAudioTrack> &clip : mDatasource->targetAudioClips())
        if (clip->childIndex() == trackIndex)
            tracks.append(clip);
    if (fadeIn)
        mDelegate->changeFadeIn(seconds, tracks);
    else
        mDelegate->changeFadeOut(seconds, tracks);
}

void KLAudioViewController::trackMute(KLTrackPropertyDataCellView &row)
{
    const std::shared_ptr<KLTrackPropertyNode> owner = row.owner();
    int percent = 0;
    // clicked arrives after the box has changed, so an unticked box means unmute.
    if (!row.muteBox()->isChecked()) {
        const double cached = owner ? owner->cachedVolume : 0.0;
        // A remembered 0.35 comes back as 35. With nothing remembered, the row goes to full
        // volume.
        percent = cached == 0 ? 100 : KLAudioInputRules::percentOf(cached);
    }
    row.volumeSlider()->setValue(percent);
    row.volumeField()->setText(QString::number(row.volumeSlider()->value()));
    changeVolume(percent / 100.0, row.trackIndex(), owner.get());
}

// The level of the button's own row.
void KLAudioViewController::deleteVolumeLevel(KLTrackPropertyDataCellView &row)
{
    const std::shared_ptr<KLTrackPropertyNode> owner = row.owner();
    // The node does not own its level; if the level has gone meanwhile, nothing is removed.
    const std::shared_ptr<KLVolumeLevelObject> level = owner ? owner->representedVolumeObject.lock() : nullptr;
    if (level && mDelegate)
        mDelegate->removeTimelineObject(level);
}

// A clip's levels are compared with those the rows were built from: a change of volume alone rebuilds nothing.
void KLAudioViewController::observeClip(const std::shared_ptr<KLAudioTrack> &clip)
{
    // The addresses only tell which levels the clip has and in what order; they are compared, not
    // followed.
    QList<const KLVolumeLevelObject *> levels;
    for (const std::shared_ptr<KLVolumeLevelObject> &level : clip->volumeLevels())
        levels.append(level.get());
    mObservedLevels[clip.get()] = levels;
    const KLAudioTrack *observed = clip.get();
    mClipObservers.push_back(platform::NotificationCenter::defaultCenter().addObserver(
        kKLMovieClipUpdated, static_cast<const KLTimelineObject *>(observed), [this, observed](const platform::Notification &) { clipSoundDidChange(*observed); }));
}

void KLAudioViewController::clipSoundDidChange(const KLAudioTrack &clip)
{
    QList<const KLVolumeLevelObject *> levels;
    for (const std::shared_ptr<KLVolumeLevelObject> &level : clip.volumeLevels())
        levels.append(level.get());
    const auto known = mObservedLevels.find(&clip);
    // The same levels in the same order need no new rows, nor does a clip that the current rows
    // were not built from.
    if (known == mObservedLevels.end() || known->second == levels)
        return;
    // Stored before the rebuild is queued, so further notices about the same change find no
    // difference and queue no second one.
    known->second = levels;
    // Rebuilt on the next turn: the rows' observers are being called now.
    platform::dispatchMain([alive = std::weak_ptr<int>(mAlive), this] {
        if (alive.lock())
            loadTrackNodes();
    });
}
