/*
 * Shows the transition kinds in a list, from which they can be dragged or, by a click and a menu,
 * added to a clip. A kind's row in the list is its type number, in the drag's data as well as in
 * the placement. The menu's actions go to addTransition(), which finds the clip through
 * targetClip(). In the other direction, selecting a single transition in the timeline makes
 * updateView() mark its kind.
 */
#include "app/videoeditor/KLTransitionViewController.h"

#include "app/videoeditor/KLVideoEditorNotifications.h"

#include "KLVideoEditorStrings.h"

#include "shared/interaction/KLAnnotateSelectAction.h"
#include "shared/movie/KLMovieClip.h"
#include "shared/movie/KLMovieInterface.h"
#include "shared/movie/KLMovieTimeManager.h"
#include "shared/movie/KLMovieTimeQueries.h"
#include "shared/movie/KLMovieTransitionInstruction.h"
#include "shared/movie/KLTimelineObjectTypes.h"
#include "shared/timeline/KLTimelineEditing.h"
#include "shared/timeline/KLTransitionPlacement.h"
#include "shared/values/KLValue.h"

#include "platform/foundation/PropertyList.h"
#include "platform/pasteboard/Pasteboard.h"

#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QVBoxLayout>

namespace {

const QString kCustomTransitionType = QStringLiteral("CustomTransitionType");
const QString kTransitionTypeKey = QStringLiteral("TransitionType");
const QString kTransitionDurationKey = QStringLiteral("TransitionDuration");

// The browser: its drags carry the kind of the item dragged last.
class TransitionBrowser : public QListWidget
{
protected:
    QMimeData *mimeData(const QList<QListWidgetItem *> &items) const override
    {
        // With no items the null result makes Qt start no drag.
        return items.isEmpty() ? nullptr : KLTransitionViewController::mimeDataForType(row(items.last()));
    }
    QStringList mimeTypes() const override { return { platform::Pasteboard::mimeTypeForType(kCustomTransitionType) }; }
};

} // namespace

KLTransitionViewController::KLTransitionViewController(KLTimelineEditing &editing) : mEditing(editing)
{
    mSelectionObserver = platform::NotificationCenter::defaultCenter().addObserver(
        kKLMovieTimeManagerDidUpdatSelectionNotification,
        [this](const platform::Notification &note) { didTimelineObjectSelectionChange(note.userInfo); });
}

KLTransitionViewController::~KLTransitionViewController()
{
    // The browser's parent is the view made in propertiesView(), so deleting that takes the
    // browser along.
    if (mBrowser)
        delete mBrowser->parentWidget();
}

const QStringList &KLTransitionViewController::transitionObjects()
{
    // The order is the type numbering: CrossDissolve is 0, SlideUP 1, PushUP 5 and WipeUp 9, the
    // same ranges KLPreviewTransition::at() works with. Moving or inserting a name would change
    // what a number means. Each name is also the key of its displayed text.
    static const QStringList names { "CrossDissolve", "SlideUP", "SlideDown", "SlideLeft", "SlideRight", "PushUP", "PushDown",
                                     "PushLeft", "PushRight", "WipeUp", "WipeDown", "WipeLeft", "WipeRight" };
    return names;
}

QMimeData *KLTransitionViewController::mimeDataForType(int type)
{
    // There are 13 kinds, so 0 to 12 pass and other numbers give null. The caller owns the data
    // returned.
    if (type < 0 || type >= transitionObjects().size())
        return nullptr;
    const QVariantMap payload { { kTransitionTypeKey, type }, { kTransitionDurationKey, int(kTransitionDuration) } };
    auto *data = new QMimeData;
    data->setData(platform::Pasteboard::mimeTypeForType(kCustomTransitionType),
                  platform::PropertyList::write(payload, platform::PropertyList::Format::Xml).valueOr(QByteArray()));
    return data;
}

QWidget *KLTransitionViewController::propertiesView()
{
    // The view is built once; later calls return the same widget, which the destructor deletes.
    if (mBrowser)
        return mBrowser->parentWidget();
    auto *view = new QWidget;
    view->setObjectName(QStringLiteral("KLTransitionView"));
    auto *layout = new QVBoxLayout(view);
    layout->setContentsMargins(4, 8, 0, 8);
    auto *browser = new TransitionBrowser;
    browser->setObjectName(QStringLiteral("transitonCollectionView"));
    browser->setViewMode(QListView::IconMode);
    browser->setMovement(QListView::Static);
    browser->setResizeMode(QListView::Adjust);
    // Two kinds a row in the palette's width.
    browser->setGridSize(QSize(88, 44));
    browser->setWordWrap(true);
    browser->setUniformItemSizes(true);
    browser->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // setMovement(Static) switches dragging off, so this must come after it.
    browser->setDragEnabled(true);
    browser->setDragDropMode(QAbstractItemView::DragOnly);
    browser->setSelectionMode(QAbstractItemView::SingleSelection);
    const QColor selected = KLValue::timelineSelectionStateColor();
    browser->setStyleSheet(QStringLiteral("QListWidget { background: transparent; border: none; color: white; font-size: 11px; }"
                                          "QListWidget::item { background: rgb(58, 58, 58); border: 1px solid transparent;"
                                          " border-radius: 4px; margin: 2px; }"
                                          "QListWidget::item:selected { border: 1px solid %1; }")
                               .arg(selected.name()));
    for (const QString &name : transitionObjects()) {
        auto *item = new QListWidgetItem(videoEditorString(name), browser);
        item->setTextAlignment(Qt::AlignCenter);
        item->setSizeHint(QSize(84, 40));
    }
    // The view is the connection's context, so the two end together. exec() blocks until the menu
    // closes, and the unique pointer then deletes it.
    QObject::connect(browser, &QListWidget::itemClicked, view, [this, browser](QListWidgetItem *item) {
        std::unique_ptr<QMenu> menu(createMenu(browser->row(item)));
        menu->exec(browser->viewport()->mapToGlobal(browser->visualItemRect(item).bottomLeft()));
    });
    layout->addWidget(browser);
    // Set before updateView(), which does nothing without a browser; a transition selected earlier
    // is thus marked at once.
    mBrowser = browser;
    updateView();
    return view;
}

QListWidget *KLTransitionViewController::browserView() const
{
    return mBrowser;
}

QMenu *KLTransitionViewController::createMenu(int type)
{
    auto *menu = new QMenu;
    menu->setObjectName(QStringLiteral("KLTransitionMenu"));
    if (!targetClip()) {
        menu->addAction(videoEditorString(QStringLiteral("Select a clip")))->setEnabled(false);
        return menu;
    }
    // The actions capture the type but no clip; addTransition() looks the clip up when one is
    // triggered.
    QObject::connect(menu->addAction(videoEditorString(QStringLiteral("Add at beginning"))), &QAction::triggered, menu,
                     [this, type] { addTransition(type, kBeginning); });
    QObject::connect(menu->addAction(videoEditorString(QStringLiteral("Add at end"))), &QAction::triggered, menu,
                     [this, type] { addTransition(type, kEnd); });
    return menu;
}

std::shared_ptr<KLMovieClip> KLTransitionViewController::targetClip() const
{
    const KLTimelineObjectList selected = mEditing.selectedClips();
    // The selection wins: if its first object is no KLMovieClip, the cast gives null and the
    // search ends here instead of falling back on the play time.
    if (!selected.isEmpty())
        return std::dynamic_pointer_cast<KLMovieClip>(selected.first());
    const std::shared_ptr<KLMovieTimeManager> manager = mTimeManager.lock();
    if (!manager)
        return nullptr;
    const KLClipList clips = manager->queries().movieClips();
    // With nothing selected, a lone clip is taken wherever the movie stands; of three clips, it is
    // the first one found at the current time.
    if (clips.size() == 1)
        return clips.first();
    const std::shared_ptr<KLMovieInterface> movie = manager->movie();
    const KLClipList playing = movie ? manager->queries().clipsAtPlayTime(movie->currentTime()) : KLClipList();
    return playing.isEmpty() ? nullptr : playing.first();
}

void KLTransitionViewController::addTransition(int type, ClipAlignment alignment)
{
    const std::shared_ptr<KLMovieTimeManager> manager = mTimeManager.lock();
    const std::shared_ptr<KLMovieClip> clip = targetClip();
    // The manager is held weakly and the clip is looked up anew, so either may be missing by now.
    if (!manager || !clip || type < 0 || type >= transitionObjects().size())
        return;
    KLTransitionPlacement::place(*mEditing.timelineObjectContainer(), *manager, *clip, alignment, quint64(type),
                                 kTransitionDuration);
}

void KLTransitionViewController::setAnnotations(const KLTimelineObjectList &objects)
{
    mTargetAnnotations = objects;
    updateView();
}

void KLTransitionViewController::didTimelineObjectSelectionChange(const QVariantMap &info)
{
    const KLTimelineObjectList objects = info.value(kSelectedObjs).value<KLTimelineObjectList>();
    // Other selections, such as two transitions or a clip, leave the last target and its mark as
    // they are.
    if (info.value(kSelectActionType).toInt() == 0 && objects.size() == 1 && objects.first()
        && objects.first()->type() == kKLTransitionObjectType)
        setAnnotations(objects);
}

// The browser shows the kind of the one transition selected.
void KLTransitionViewController::updateView()
{
    if (!mBrowser || mTargetAnnotations.size() != 1)
        return;
    const auto *instruction = dynamic_cast<const KLMovieTransitionInstruction *>(mTargetAnnotations.first().get());
    // The type is compared as quint64 before the cast to int, so an oversized number cannot reach
    // item() as a wrapped row.
    if (!instruction || instruction->transitionType() >= quint64(transitionObjects().size()))
        return;
    QListWidgetItem *item = mBrowser->item(int(instruction->transitionType()));
    // Changing the current item emits no itemClicked, so marking a kind opens no menu.
    mBrowser->setCurrentItem(item);
    mBrowser->scrollToItem(item);
}
