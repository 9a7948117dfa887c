#include "app/timeline/KLTimelineCellEvents.h"

#include "app/timeline/KLAudioTrackCell.h"
#include "app/timeline/KLMovieClipCell.h"
#include "app/timeline/KLMovieTimelineCell.h"
#include "app/timeline/KLPaletteTabRequest.h"
#include "app/timeline/KLTimelineEditingSupport.h"

#include "shared/appservices/KLAlertPresenter.h"
#include "shared/movie/KLAddonTimelineObject.h"
#include "shared/movie/KLAsset.h"
#include "shared/movie/KLBackGroundAudioTrack.h"
#include "shared/movie/KLMilliseconds.h"
#include "shared/movie/KLMovieClip.h"
#include "shared/movie/KLMovieInterface.h"
#include "shared/movie/KLMovieTimeManager.h"
#include "shared/movie/KLMovieTimeQueries.h"
#include "shared/movie/KLTimelineObjectContainer.h"
#include "shared/movie/KLTimelineObjectTypes.h"
#include "shared/timeline/KLTimeline.h"
#include "shared/undo/KLUndoManager.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/system/FileManagerReveal.h"

#include <QAction>
#include <QMenu>

namespace {

constexpr int kMediaTab = 0;
constexpr int kAudioTab = 3;
// Menu items without a tag of the list.
constexpr int kHideUnhideTag = 100;

quint64 typeOf(const KLMovieTimelineObject *object)
{
    return object ? object->type() : quint64(-1);
}

std::shared_ptr<KLBackGroundAudioTrack> firstBackgroundMusic(const KLMovieTimeManager &manager)
{
    const auto music = manager.queries().bgAudioTracks();
    return music.isEmpty() ? nullptr : music.first();
}

QString assetPathOf(const KLMovieClip &clip)
{
    return clip.asset() ? clip.asset()->path() : QString();
}

} // namespace

KLTimelineCellEvents::KLTimelineCellEvents(std::weak_ptr<KLMovieInterface> movie, const KLTimeline &timeline,
                                           KLTimelineObjectContainer &container)
    : mMovie(std::move(movie)), mTimeline(timeline), mContainer(container)
{
}

KLTimelineCellEvents::~KLTimelineCellEvents()
{
    delete mMenu;
}

// The clip of the recording itself goes only while another clip of the
// recording stays; the only clip never. Audio clips go with their clip.
bool KLTimelineCellEvents::isDeletable(const KLMovieTimelineCell &cell) const
{
    const KLMovieTimelineObject *object = cell.representedObject().get();
    if (typeOf(object) == kKLAudioClipObjectType)
        return false;
    const auto *clip = dynamic_cast<const KLMovieClip *>(object);
    const std::shared_ptr<KLMovieInterface> movie = mMovie.lock();
    const std::shared_ptr<KLMovieTimeManager> manager = movie ? movie->timeManager() : nullptr;
    if (!clip || !manager)
        return true;
    const auto clips = manager->queries().movieClips();
    const std::shared_ptr<KLMovieClip> base = movie->baseClip();
    const QString moviePath = base ? assetPathOf(*base) : QString();
    if (clips.size() >= 2 && assetPathOf(*clip) != moviePath)
        return true;
    const auto fromRecording = std::count_if(clips.begin(), clips.end(),
                                             [&moviePath](const std::shared_ptr<KLMovieClip> &each) { return assetPathOf(*each) == moviePath; });
    return fromRecording >= 2;
}

// --- Resizing -------------------------------------------------------------------------------------

bool KLTimelineCellEvents::willStartResize(KLMovieTimelineCell &cell, int part, const QPointF &point)
{
    const quint64 type = typeOf(cell.representedObject().get());
    if (type != kKLClipObjectType && type != kKLAnnotationObjectType)
        return false;
    mResized = &cell;
    mResizePart = part;
    mResizePress = point;
    mResizeFrame = cell.frame();
    mResizeStart = cell.representedObject()->start();
    mResizeEnd = cell.representedObject()->end();
    mClipTrim.reset();
    if (const auto *clip = dynamic_cast<const KLMovieClip *>(cell.representedObject().get())) {
        if (const std::shared_ptr<KLAddonTimelineObject> trim = clip->trim())
            mClipTrim = trim->copyAs<KLAddonTimelineObject>();
        if (clip->isOldMovieDocument() && clip->trim())
            KLAlertPresenter::ask({ KLTimelineEditingSupport::localized(QStringLiteral("Migration required")), {}, KLTimelineEditingSupport::localized(QStringLiteral("OK")), {}, {} });
    }
    return true;
}

QRectF KLTimelineCellEvents::resizedFrame(const QPointF &point) const
{
    QRectF frame = mResizeFrame;
    const double dx = point.x() - mResizePress.x();
    if (mResizePart == KLMovieTimelineCell::kLeftKnob)
        frame.setLeft(std::clamp(frame.left() + dx, mTimeline.timelineContentMargin(), frame.right() - KLMovieTimelineCell::kMinimumWidth));
    else
        frame.setRight(std::max(frame.right() + dx, frame.left() + KLMovieTimelineCell::kMinimumWidth));
    return frame;
}

void KLTimelineCellEvents::didResize(const QPointF &point)
{
    if (!mResized)
        return;
    mResized->setFrame(resizedFrame(point));
    const std::shared_ptr<KLMovieTimeManager> manager = KLTimelineEditingSupport::manager(mMovie);
    const std::shared_ptr<KLMovieTimelineObject> object = mResized->representedObject();
    if (!manager || typeOf(object.get()) == kKLClipObjectType)
        return;
    KLTimeline snapshot = mTimeline;
    snapshot.fixTimelineDuration();
    const double start = snapshot.convertPoint(mResized->frame().x());
    const double end = snapshot.convertPoint(mResized->frame().right());
    if (const std::shared_ptr<KLMovieInterface> movie = mMovie.lock())
        movie->setMovieTime(KLMilliseconds(object->start()) != KLMilliseconds(start) ? start : end);
    KLTimelineEditingSupport::withoutUndo(manager->undoManager(), [&] { manager->edits().updateStartTime(start, end, object); });
}

void KLTimelineCellEvents::didEndResize(const QPointF &point)
{
    if (!mResized)
        return;
    const std::shared_ptr<KLMovieTimeManager> manager = KLTimelineEditingSupport::manager(mMovie);
    const std::shared_ptr<KLMovieTimelineObject> object = mResized->representedObject();
    if (manager && typeOf(object.get()) == kKLClipObjectType) {
        commitClipTrim();
    } else if (manager) {
        KLTimeline snapshot = mTimeline;
        snapshot.fixTimelineDuration();
        const QRectF frame = resizedFrame(point);
        const double start = snapshot.convertPoint(frame.x());
        const double end = snapshot.convertPoint(frame.right());
        // Back to where it began without a step, then the one step of the resize.
        KLTimelineEditingSupport::withoutUndo(manager->undoManager(),
                                              [&] { manager->edits().updateStartTime(mResizeStart, mResizeEnd, object); });
        manager->edits().updateStartTime(start, end, object);
    }
    mResized = nullptr;
    mClipTrim.reset();
    if (mRelayout)
        mRelayout();
}

// The edge dragged takes media in or out of the clip's trim, within the media.
void KLTimelineCellEvents::commitClipTrim()
{
    const auto clip = std::dynamic_pointer_cast<KLMovieClip>(mResized->representedObject());
    if (!clip)
        return;
    KLTimeline snapshot = mTimeline;
    snapshot.fixTimelineDuration();
    const double startChange = snapshot.convertPoint(mResized->frame().x()) - snapshot.convertPoint(mResizeFrame.x());
    const double endChange = snapshot.convertPoint(mResized->frame().right()) - snapshot.convertPoint(mResizeFrame.right());
    if (KLMilliseconds(startChange) == 0 && KLMilliseconds(endChange) == 0)
        return;
    const double trimStart = mClipTrim ? mClipTrim->start() : 0.0;
    const double trimEnd = mClipTrim ? mClipTrim->end() : clip->duration();
    auto trim = std::make_shared<KLAddonTimelineObject>();
    trim->setType(kKLTrimObjectType);
    const double start = std::clamp(trimStart + startChange, 0.0, trimEnd);
    const double end = std::clamp(trimEnd + endChange, start, clip->duration());
    trim->setStartTime(start, end);
    mContainer.updateTrim(trim, mClipTrim, clip);
}

// --- The context menu ---------------------------------------------------------------------------

QAction *KLTimelineCellEvents::addItem(const QString &title, int tag)
{
    QAction *item = mMenu->addAction(title);
    item->setData(tag);
    QObject::connect(item, &QAction::triggered, mMenu, [this, item] { runItem(item); });
    return item;
}

void KLTimelineCellEvents::loadMenu()
{
    if (mMenu)
        return;
    mMenu = new QMenu(mMenuParent);
    mMenu->setObjectName(QStringLiteral("KLTimelineContextMenu"));
    addItem(KLTimelineEditingSupport::localized(QStringLiteral("Remove Transition")), kRemoveTransition);
    addItem(KLTimelineEditingSupport::localized(QStringLiteral("Split at Play Head")), kSplit);
    addItem(KLTimelineEditingSupport::localized(QStringLiteral("Join Method: Fit")), kJoinMethod0);
    addItem(KLTimelineEditingSupport::localized(QStringLiteral("Join Method: Fill")), kJoinMethod1);
    addItem(KLTimelineEditingSupport::localized(QStringLiteral("Join Method: Original Size")), kJoinMethod2);
    addItem(KLTimelineEditingSupport::localized(QStringLiteral("Move Play Head to Clip Start")), kClipItem);
    addItem(KLTimelineEditingSupport::localized(QStringLiteral("Delete Background Music")), kDeleteMusic);
    addItem(KLTimelineEditingSupport::localized(QStringLiteral("Mute")), kMuteMusic);
    addItem(KLTimelineEditingSupport::localized(QStringLiteral("Show File")), kShowMusicFile);
    addItem(KLTimelineEditingSupport::localized(QStringLiteral("Loop")), kLoopMusic);
    mHideUnhideItem = addItem(KLTimelineEditingSupport::localized(QStringLiteral("Hide")), kHideUnhideTag);
    QObject::connect(mMenu, &QMenu::aboutToShow, mMenu, [this] { validateItems(); });
}

QAction *KLTimelineCellEvents::itemWithTag(int tag) const
{
    if (!mMenu)
        return nullptr;
    for (QAction *item : mMenu->actions())
        if (item->data().toInt() == tag)
            return item;
    return nullptr;
}

std::shared_ptr<KLMovieTimelineObject> KLTimelineCellEvents::menuObject() const
{
    return mMenuCell ? mMenuCell->representedObject() : nullptr;
}

void KLTimelineCellEvents::didTriggerContextMenu(const QPoint &globalPoint, KLMovieTimelineCell &cell, double x)
{
    const std::shared_ptr<KLMovieInterface> movie = mMovie.lock();
    if (movie && mTimeForX)
        movie->setMovieTime(mTimeForX(x));
    if (QMenu *menu = menuForCell(cell))
        menu->popup(globalPoint);
}

QMenu *KLTimelineCellEvents::menuForCell(KLMovieTimelineCell &cell)
{
    const quint64 type = typeOf(cell.representedObject().get());
    const bool audioClip = type == kKLAudioClipObjectType && mHideUnhide;
    if (type != kKLClipObjectType && type != kKLBackgroundMusicObjectType && type != kKLTransitionObjectType && !audioClip)
        return nullptr;
    loadMenu();
    mMenuCell = &cell;
    mSelectedTransition = type == kKLTransitionObjectType ? cell.representedObject() : nullptr;
    validateItems();
    return mMenu;
}

// Each item shows only for the object it is for, enabled as that object allows.
void KLTimelineCellEvents::validateItems()
{
    if (!mMenu)
        return;
    const std::shared_ptr<KLMovieTimelineObject> object = menuObject();
    for (QAction *item : mMenu->actions())
        validateItem(*item, object.get());
    prepareHideUnhide();
}

void KLTimelineCellEvents::validateItem(QAction &item, const KLMovieTimelineObject *object) const
{
    const int tag = item.data().toInt();
    const quint64 type = typeOf(object);
    const std::shared_ptr<KLMovieInterface> movie = mMovie.lock();
    const std::shared_ptr<KLMovieTimeManager> manager = movie ? movie->timeManager() : nullptr;
    const auto *clip = dynamic_cast<const KLMovieClip *>(object);
    bool visible = false;
    bool enabled = false;
    if (tag == kRemoveTransition) {
        visible = enabled = type == kKLTransitionObjectType;
    } else if (tag >= kSplit && tag <= kClipItem) {
        visible = clip != nullptr;
        if (clip && tag >= kJoinMethod0 && tag <= kJoinMethod2) {
            // The clip of the recording itself keeps how it joins.
            const std::shared_ptr<KLMovieClip> base = movie ? movie->baseClip() : nullptr;
            visible = !base || assetPathOf(*clip) != assetPathOf(*base);
        }
        enabled = visible;
        if (clip && tag == kSplit) {
            const double now = movie ? movie->currentTime() : 0;
            enabled = now >= clip->realStartTime() + kSplitMargin && now <= clip->realEndTime() - kSplitMargin && mSplit;
        } else if (clip && (tag == kJoinMethod0 || tag == kJoinMethod1)) {
            enabled = visible && clip->joinMethod() != quint64(tag);
        }
    } else if (tag >= kDeleteMusic && tag <= kLoopMusic) {
        visible = enabled = type == kKLBackgroundMusicObjectType;
        const std::shared_ptr<KLBackGroundAudioTrack> music = manager ? firstBackgroundMusic(*manager) : nullptr;
        if (tag == kMuteMusic)
            item.setText(KLTimelineEditingSupport::localized(music && music->volume() == 0 ? QStringLiteral("UnMute") : QStringLiteral("Mute")));
        if (tag == kLoopMusic)
            item.setText(KLTimelineEditingSupport::localized(music && music->loop() ? QStringLiteral("Remove Loop") : QStringLiteral("Loop")));
    }
    if (&item == mHideUnhideItem.data())
        return;
    item.setVisible(visible);
    item.setEnabled(enabled);
}

// Hiding belongs to the audio clips, through the timeline's hide action.
void KLTimelineCellEvents::prepareHideUnhide()
{
    if (!mHideUnhideItem)
        return;
    const bool audioClip = typeOf(menuObject().get()) == kKLAudioClipObjectType && mHideUnhide;
    mHideUnhideItem->setVisible(audioClip);
    mHideUnhideItem->setEnabled(audioClip);
    if (const auto *cell = dynamic_cast<const KLAudioTrackCell *>(mMenuCell); cell && audioClip)
        mHideUnhideItem->setText(KLTimelineEditingSupport::localized(cell->audioTrack()->isHidden() ? QStringLiteral("UnHide") : QStringLiteral("Hide")));
}

void KLTimelineCellEvents::runItem(QAction *item)
{
    if (!item || !item->isEnabled())
        return;
    const int tag = item->data().toInt();
    switch (tag) {
    case kRemoveTransition: removeTransition(); break;
    case kSplit:
        if (mSplit)
            mSplit();
        break;
    case kJoinMethod0:
    case kJoinMethod1:
    case kJoinMethod2: setJoinMethod(tag); break;
    case kClipItem: playFromClipStart(); break;
    case kDeleteMusic: askForBackgroundMusic(kMediaTab, kShouldTriggerDeleteAction, true); break;
    case kMuteMusic: askForBackgroundMusic(kAudioTab, kShouldTriggerMuteAction, false); break;
    case kShowMusicFile: showMusicFile(); break;
    case kLoopMusic: askForBackgroundMusic(kAudioTab, kShouldTriggerLoopAction, false); break;
    case kHideUnhideTag:
        if (mHideUnhide && mMenuCell)
            mHideUnhide(*mMenuCell);
        break;
    default: break;
    }
}

void KLTimelineCellEvents::removeTransition()
{
    if (!mSelectedTransition)
        return;
    mContainer.removeTimelineObject(std::exchange(mSelectedTransition, nullptr));
}

void KLTimelineCellEvents::setJoinMethod(int tag)
{
    if (auto clip = std::dynamic_pointer_cast<KLMovieClip>(menuObject()))
        clip->setJoinMethod(quint64(tag));
}

void KLTimelineCellEvents::playFromClipStart()
{
    const std::shared_ptr<KLMovieInterface> movie = mMovie.lock();
    if (const std::shared_ptr<KLMovieTimelineObject> object = menuObject(); movie && object)
        movie->setMovieTime(object->realStartTime());
}

void KLTimelineCellEvents::askForBackgroundMusic(int tab, const QString &request, bool confirm)
{
    if (confirm) {
        const KLAlertRequest question { KLTimelineEditingSupport::localized(QStringLiteral("Are you sure?")),
                                        KLTimelineEditingSupport::localized(QStringLiteral("The background music will be deleted from the video. Are you sure you want to continue?")),
                                        KLTimelineEditingSupport::localized(QStringLiteral("Confirm")),
                                        KLTimelineEditingSupport::localized(QStringLiteral("Cancel")),
                                        {} };
        if (KLAlertPresenter::ask(question) != 0)
            return;
    }
    platform::NotificationCenter::defaultCenter().post(kSwitchToAudioTabAction, nullptr,
                                                       { { kSwitchToAudioTabAction, QString::number(tab) }, { request, 1 } });
}

void KLTimelineCellEvents::showMusicFile() const
{
    const std::shared_ptr<KLMovieTimeManager> manager = KLTimelineEditingSupport::manager(mMovie);
    if (const std::shared_ptr<KLBackGroundAudioTrack> music = manager ? firstBackgroundMusic(*manager) : nullptr)
        platform::FileManagerReveal::showItem(music->assetPath());
}
