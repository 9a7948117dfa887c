/*
 * Runs the transition panel on a small movie of two adjoining clips. Menu actions and
 * addTransition calls pass from the panel through the timeline editing object into the movie, and
 * the tests read the resulting instructions back through the time manager's queries. Play head,
 * instructions and undo steps belong to that one movie, so each step of a test builds on what the
 * step before left. In the other direction, a posted selection notification makes the panel choose
 * a row.
 */
#include "app/videoeditor/KLTransitionViewController.h"
#include "app/videoeditor/KLVideoEditorNotifications.h"

#include "MovieTestSupport.h"

#include "shared/interaction/KLAnnotateSelectAction.h"
#include "shared/movie/KLMovieClip.h"
#include "shared/movie/KLMovieTimeManager.h"
#include "shared/movie/KLMovieTimeQueries.h"
#include "shared/movie/KLMovieTransitionInstruction.h"
#include "shared/movie/KLMovieTransitionObject.h"
#include "shared/timeline/KLTimelineEditing.h"
#include "shared/undo/KLUndoManager.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/PropertyList.h"
#include "platform/pasteboard/Pasteboard.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>

#include <gtest/gtest.h>

namespace {

class Transitions : public testing::Test
{
protected:
    Transitions()
    {
        mMovie->manager().addTimelineObject(mFirst);
        mMovie->manager().addTimelineObject(mSecond);
        movietest::settle();
        // Adding the clips must not stay behind as undo steps, or an undo in a test could take
        // back a clip instead of a transition.
        mMovie->undo().removeAllActions();
        mPanel.setTimeManager(mMovie->timeManager());
        mPanel.propertiesView();
    }

    QStringList menuTitles(int type)
    {
        // The caller owns the menu, and its actions go with it, so the titles are copied out as
        // strings.
        std::unique_ptr<QMenu> menu(mPanel.createMenu(type));
        QStringList titles;
        for (QAction *action : menu->actions())
            titles.append(action->text() + (action->isEnabled() ? QString() : QStringLiteral(" (off)")));
        return titles;
    }
    QList<std::shared_ptr<KLMovieTransitionInstruction>> instructions() const
    {
        return mMovie->manager().queries().transitionInstructions();
    }

    std::shared_ptr<movietest::TestMovie> mMovie = movietest::TestMovie::make();
    std::shared_ptr<KLMovieClip> mFirst = movietest::clipOf(0, 5);
    std::shared_ptr<KLMovieClip> mSecond = movietest::clipOf(5, 5);
    // The order of these members matters: the editing object is built from the movie and the panel
    // from the editing object, and destruction runs the other way round.
    KLTimelineEditing mEditing { mMovie };
    KLTransitionViewController mPanel { mEditing };
};

TEST_F(Transitions, TheMenuPutsTheKindAtAnEdgeOfTheClipUnderThePlayHead)
{
    // The second clip covers 5 to 10 s, so it is the one under the play head at 7 s.
    mMovie->setMovieTime(7);
    EXPECT_EQ(menuTitles(0), (QStringList { "Add at Beginning", "Add at End" }));
    std::unique_ptr<QMenu> menu(mPanel.createMenu(0));
    menu->actions().at(1)->trigger();
    ASSERT_EQ(instructions().size(), 1);
    const std::shared_ptr<KLMovieTransitionInstruction> dissolve = instructions().first();
    EXPECT_EQ(dissolve->transitionType(), 0u);
    ASSERT_NE(dissolve->endTransition(), nullptr) << "at the end of the clip under the play head";
    EXPECT_EQ(dissolve->endTransition()->parentTimelineObjectId(), mSecond->timelineObjectId());

    // The same edge with another kind: the dissolve is replaced, so the count stays at 1. The
    // replacement is a single undo step, which is why one undo brings type 0 back.
    mPanel.addTransition(11, KLTransitionViewController::kEnd);
    ASSERT_EQ(instructions().size(), 1) << "the edge takes one transition";
    EXPECT_EQ(instructions().first()->transitionType(), 11u);
    mMovie->undo().undo();
    ASSERT_EQ(instructions().size(), 1);
    EXPECT_EQ(instructions().first()->transitionType(), 0u) << "one step of undo each";

    mMovie->setMovieTime(30);
    EXPECT_EQ(menuTitles(0), QStringList { "Select a clip (off)" }) << "no clip selected nor under the play head";
}

TEST_F(Transitions, ADraggedKindCarriesItsPayloadAndTheSelectedTransitionIsShown)
{
    std::unique_ptr<QMimeData> data(KLTransitionViewController::mimeDataForType(5));
    // A payload that cannot be read turns into an empty map, so the checks below fail on a value
    // of 0 instead of crashing.
    const QVariantMap payload
        = platform::PropertyList::read(data->data(platform::Pasteboard::mimeTypeForType(QStringLiteral("CustomTransitionType"))))
              .valueOr(QVariant())
              .toMap();
    EXPECT_EQ(payload.value(QStringLiteral("TransitionType")).toInt(), 5);
    EXPECT_EQ(payload.value(QStringLiteral("TransitionDuration")).toInt(), 2);
    // An unknown kind yields a null pointer, which a caller has to check for before it uses the
    // data.
    EXPECT_EQ(KLTransitionViewController::mimeDataForType(13), nullptr);

    mMovie->setMovieTime(2);
    mPanel.addTransition(9, KLTransitionViewController::kBeginning);
    ASSERT_EQ(instructions().size(), 1);
    // The selection is announced by hand, with the instruction just added as its object. Row 9
    // stands for type 9, so the browser's rows have to keep to the type numbers.
    platform::NotificationCenter::defaultCenter().post(
        kKLMovieTimeManagerDidUpdatSelectionNotification, nullptr,
        { { kSelectActionType, 0 }, { kSelectedObjs, QVariant::fromValue(KLTimelineObjectList { instructions().first() }) } });
    EXPECT_EQ(mPanel.browserView()->currentRow(), 9);
}

} // namespace
