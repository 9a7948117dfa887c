/*
 * Follows modal windows as they show, hide and are destroyed, and checks what the tracker makes of
 * them. Overlapping modal windows form one session, which disables the application once at its
 * start and enables it once at its end. Window-modal ones are also announced as sheets through the
 * notification center, with the owning window as sender.
 */
#include "shared/ui/KLModalSessionTracker.h"

#include "shared/appservices/KLAppInstance.h"
#include "shared/appservices/KLModalSessionBracket.h"

#include "platform/foundation/NotificationCenter.h"

#include <QDialog>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

class CountingApplication : public KLAppInstance
{
public:
    // Counts calls instead of keeping the last state, so that a repeated disable or enable shows
    // up.
    void setEnabled(bool enabled) override { (enabled ? enables : disables) += 1; }
    void setEnabledToolbar(bool) override {}
    void activateIgnoringOtherApps() override {}

    int enables = 0;
    int disables = 0;
};

} // namespace

TEST(KLModalSessionTracker, OneSessionLastsFromTheFirstModalWindowUntilTheLastHasGone)
{
    CountingApplication application;
    KLModalSessionBracket bracket(application);
    KLModalSessionTracker tracker(bracket, &application);
    int ends = 0;
    const platform::ObserverToken observer = platform::NotificationCenter::defaultCenter().addObserver(
        kModalStatusEndNotification, &application, [&](const platform::Notification &) { ++ends; });

    // A window that is not modal must not start a session.
    QWidget plain;
    plain.show();
    EXPECT_FALSE(tracker.isInModalSession());

    QWidget main;
    main.show();
    QDialog sheet(&main);
    sheet.setWindowModality(Qt::WindowModal);
    // On the heap, so that it can be deleted while it is still visible.
    auto *alert = new QDialog;
    alert->setModal(true);
    sheet.show();
    alert->show();
    EXPECT_TRUE(tracker.isInModalSession());
    // Two modal windows are open, but the second joined the running session: one disable, not two.
    EXPECT_EQ(application.disables, 1);

    // The alert is still up, so hiding the window that began the session does not end it.
    sheet.hide();
    EXPECT_TRUE(tracker.isInModalSession());
    EXPECT_EQ(ends, 0);
    // A modal window destroyed while shown ends the session too.
    delete alert;
    EXPECT_FALSE(tracker.isInModalSession());
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(application.enables, 1);
    EXPECT_EQ(application.disables, 1);
}

// A window-modal window is a sheet of its owner's window: its showing and
// its going are told to that window alone; an application-modal alert is no sheet.
TEST(KLModalSessionTracker, ASheetIsAnnouncedToItsOwnersWindow)
{
    CountingApplication application;
    KLModalSessionBracket bracket(application);
    KLModalSessionTracker tracker(bracket, &application);
    QWidget main;
    QList<QPair<QString, const void *>> told;
    std::vector<platform::ObserverToken> observers;
    // No sender is given, so an announcement to a wrong window would be recorded as well.
    for (const QString &name : { kWindowWillBeginSheetNotification, kWindowDidCloseSheetNotification })
        observers.push_back(platform::NotificationCenter::defaultCenter().addObserver(
            name, [&](const platform::Notification &n) { told.append({ n.name, n.sender }); }));

    main.show();
    // The sheet's parent is a child widget, yet the expected sender is main: the top-level window
    // around the parent is told.
    auto *child = new QWidget(&main);
    auto *sheet = new QDialog(child);
    sheet->setWindowModality(Qt::WindowModal);
    sheet->show();
    QDialog alert;
    alert.setModal(true);
    alert.show();
    alert.hide();
    // Still one entry: showing and hiding the application-modal alert added nothing.
    EXPECT_EQ(told, (QList<QPair<QString, const void *>> { { kWindowWillBeginSheetNotification, &main } }));
    // Deleting the visible sheet must announce its closing, just as hiding would.
    delete sheet;
    EXPECT_EQ(told.size(), 2);
    EXPECT_EQ(told.last(), (QPair<QString, const void *> { kWindowDidCloseSheetNotification, &main }));
    EXPECT_FALSE(tracker.isInModalSession());
}
