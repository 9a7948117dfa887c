/*
 * Drives the YouTube publishing panel through its own widgets, then checks what lands in the
 * publish items and what the delegate is told. A test calls open() first, which builds an account
 * and a panel around a few videos, and then openDetails(), which clicks the details button and
 * waits for the panel to report the end of its preprocessing. Edits reach the items when the apply
 * button is clicked; until then they hold the share button back, and cancelling drops them. The
 * last tests cover the terms text: which links may open, and when its scrolling passes over to the
 * panel around it.
 */
#include "app/publishing/KLYouTubePublishUIController.h"

#include "app/publishing/KLCustomPublishDescriptionView.h"
#include "app/publishing/KLYouTubeShareControllerDelegate.h"
#include "app/publishing/KLYouTubeUITnCViewController.h"
#include "app/publishing/KLYoutubeCustomScrollView.h"
#include "platform/network/TestReachability.h"
#include "shared/accounts/KLPublishRequestProcessor.h"
#include "shared/accounts/KLPublishSites.h"
#include "shared/accounts/KLYoutubeAccount.h"
#include "shared/sitecontract/KLSiteConstants.h"
#include "shared/sitecontract/KLSiteInfoKeys.h"
#include "testsupport/EventLoopWait.h"

#include "KLTestSiteAnswers.h"
#include "RecordingWorkspace.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// What the panel told the publish sheet.
class SheetRecorder : public KLYouTubeShareControllerDelegate
{
public:
    void preprocessingStarted() override { ++started; }
    void preprocessingTerminated() override { ++terminated; }
    void displayErrorMessage(const QString &message, const QString &) override { errors.append(message); }
    void didClickShare() override { ++shared; }
    void didClose() override { ++closed; }

    int started = 0;
    int terminated = 0;
    int shared = 0;
    int closed = 0;
    QStringList errors;
};

// Keeps one panel together with the objects it depends on. open() may be called again within a
// test: it replaces the account and the panel, while the recorder stays the same object and keeps
// its counts.
class KLYouTubePublishUIControllerTest : public ::testing::Test
{
protected:
    // The reachability object is shared by the whole process, so it is installed before a panel
    // exists and taken out in the destructor. Otherwise a later test would inherit the network
    // state this one left.
    KLYouTubePublishUIControllerTest() { platform::NetworkReachability::setShared(std::make_unique<platform::TestReachability>()); }
    ~KLYouTubePublishUIControllerTest() override { platform::NetworkReachability::setShared(nullptr); }

    void open(const QVariantMap &accountInfo = {}, int videos = 3)
    {
        account = std::make_shared<KLYoutubeAccount>(&host);
        QVariantMap info { { kPublishSiteIdKey, kTestSiteId }, { kAccountIdKey, QStringLiteral("2") } };
        // Entries of accountInfo replace the defaults under the same key and add the rest, which
        // is how a test chooses the answer its site gives.
        info.insert(accountInfo);
        account->initializeAccountInfo(info);
        panel = std::make_unique<KLYouTubePublishUIController>();
        QVariantList items;
        // The videos start with privacy 1 and the tag "old", so a written privacy of 0 or a new
        // tag can be told from an untouched item. With three videos the titles run from "video 0"
        // to "video 2".
        for (int index = 0; index < videos; ++index)
            items.append(QVariantMap { { kPublishImageTitle, QStringLiteral("video %1").arg(index) }, { kAccountPrivacy, 1 }, { kPublishImageTag, QStringList { QStringLiteral("old") } } });
        panel->setPublishItems(items);
        panel->setDelegate(&sheet);
        QWidget *view = panel->getViewLoadedWithAccount(account);
        view->resize(432, 600);
        // The view has to be shown: isVisible(), on which many checks here rest, is false for a
        // child widget as long as its window is hidden.
        view->show();
        panel->updateCustomPublishUI();
    }
    // Waits for a nonzero count, not for an increase, so a test that opens the details again and
    // needs a fresh wait must reset the recorder first. A failing ASSERT returns from this helper
    // alone; the calling test goes on.
    void openDetails()
    {
        panel->addDetailsButton()->click();
        ASSERT_TRUE(testsupport::processEventsUntil([this] { return sheet.terminated > 0; }));
    }
    QVariant field(int index, const QString &key) const { return panel->getPublishImageList()[index].toMap().value(key); }
    // Gives one entry per apply-to-all box, in the order of applyToAllButtons(). A box counts as
    // shown only if its parents are visible too, so the form must be open for a true.
    QList<bool> boxesShown() const
    {
        QList<bool> shown;
        for (const QCheckBox *box : panel->applyToAllButtons())
            shown.append(box->isVisible());
        return shown;
    }

    // Members are destroyed in reverse order, so the panel goes before the recorder it has as its
    // delegate, and the account before the host it was given a pointer to. Keep this order when
    // adding members.
    KLPublishRequestProcessor host { KLPublishRequestProcessor::builtInPlugInsPath() };
    std::shared_ptr<KLYoutubeAccount> account;
    SheetRecorder sheet;
    std::unique_ptr<KLYouTubePublishUIController> panel;
};

} // namespace

TEST_F(KLYouTubePublishUIControllerTest, TheFormOpensOnTheFirstVideoAndFollowsTheSelection)
{
    open();
    openDetails();
    EXPECT_TRUE(panel->itemInfoView()->isVisible());
    EXPECT_EQ(panel->videoCollectionView()->selectionIndexes(), QList<int> { 0 });
    EXPECT_EQ(panel->titleField()->text(), QStringLiteral("video 0"));
    EXPECT_EQ(boxesShown(), QList<bool>(5, true)) << "one of three videos selected";
    EXPECT_EQ(panel->selectedItemsMessageLabel()->text(), QStringLiteral("These details are applied to the selected video"));

    // Two of the three videos: the apply-to-all boxes go away, and "Multiple Selection" appears as
    // placeholder text, so text() itself stays empty.
    panel->videoCollectionView()->setSelectionIndexes({ 0, 2 });
    EXPECT_EQ(boxesShown(), QList<bool>(5, false));
    EXPECT_TRUE(panel->titleField()->text().isEmpty());
    EXPECT_EQ(panel->titleField()->placeholderText(), QStringLiteral("Multiple Selection"));
    EXPECT_EQ(panel->selectedItemsMessageLabel()->text(), QStringLiteral("These details are applied to 2 selected videos"));

    panel->videoCollectionView()->setSelectionIndexes({});
    EXPECT_FALSE(panel->itemInfoView()->isVisible());
    EXPECT_FALSE(panel->addDetailsButton()->isChecked());

    // Selecting a video opens the form again.
    panel->videoCollectionView()->setSelectionIndexes({ 1 });
    EXPECT_TRUE(panel->itemInfoView()->isVisible());
    EXPECT_TRUE(panel->addDetailsButton()->isChecked());
    EXPECT_EQ(panel->titleField()->text(), QStringLiteral("video 1"));
}

TEST_F(KLYouTubePublishUIControllerTest, ApplyWritesTheFieldsIntoTheSelectedVideosOrIntoAllOfThem)
{
    // titles and tagLists hold the values expected in videos 0 to 2 after applying. In the second
    // row video 1 is selected and box 2, the one for tags, is on: "a, b" is split into two tags
    // for all three videos, while "Tour" goes to video 1 alone. An empty title or tag field leaves
    // the old value, as the first and last rows show.
    const struct
    {
        const char *name;
        QList<int> selected;
        QString title;
        QString tags;
        int applyToAll; // index of the box turned on, or -1
        QStringList titles;
        QList<QStringList> tagLists;
    } cases[] = {
        { "an empty title changes none", { 1 }, QString(), QStringLiteral("new"), -1, { "video 0", "video 1", "video 2" }, { { "old" }, { "new" }, { "old" } } },
        { "tags to all, the title to the selected", { 1 }, QStringLiteral("Tour"), QStringLiteral("a, b"), 2, { "video 0", "Tour", "video 2" }, { { "a", "b" }, { "a", "b" }, { "a", "b" } } },
        { "the multiple-selection text is no title", { 0, 2 }, QStringLiteral("Multiple Selection"), QString(), -1, { "video 0", "video 1", "video 2" }, { { "old" }, { "old" }, { "old" } } },
        { "two selected take the title", { 0, 2 }, QStringLiteral("Both"), QString(), -1, { "Both", "video 1", "Both" }, { { "old" }, { "old" }, { "old" } } },
    };
    for (const auto &test : cases) {
        // Every row gets a new panel and new items, so nothing applied by the row before can
        // satisfy the checks.
        open();
        openDetails();
        panel->videoCollectionView()->setSelectionIndexes(test.selected);
        panel->titleField()->setText(test.title);
        panel->tagField()->setText(test.tags);
        if (test.applyToAll >= 0)
            panel->applyToAllButtons()[test.applyToAll]->click();
        // Picks privacy 0, which differs from the initial 1 and so shows which videos were
        // written. It is also an edit made by a click: setText() above does not emit textEdited,
        // as typing would.
        panel->visibleTo()->button(0)->click();
        EXPECT_FALSE(panel->shareButton()->isEnabled()) << test.name;
        panel->applyDetailsButton()->click();
        EXPECT_TRUE(panel->shareButton()->isEnabled()) << test.name;
        EXPECT_TRUE(panel->detailsAppliedMsgLabel()->isVisible()) << test.name;
        for (int index = 0; index < 3; ++index) {
            EXPECT_EQ(field(index, kPublishImageTitle).toString(), test.titles[index]) << test.name << " " << index;
            EXPECT_EQ(field(index, kPublishImageTag).toStringList(), test.tagLists[index]) << test.name << " " << index;
            // The privacy is written every time, into the targeted videos.
            EXPECT_EQ(field(index, kAccountPrivacy).toInt(), test.selected.contains(index) ? 0 : 1) << test.name << " " << index;
        }
    }
}

TEST_F(KLYouTubePublishUIControllerTest, CancellingTheFormDropsTheEditsAndLetsShareGo)
{
    open();
    openDetails();
    panel->titleField()->setText(QStringLiteral("never"));
    // QLineEdit emits textEdited for the user's typing but not for setText(), so the signal is
    // sent by hand to make this count as an edit that holds sharing back.
    Q_EMIT panel->titleField()->textEdited(panel->titleField()->text());
    EXPECT_FALSE(panel->shareButton()->isEnabled());
    panel->cancelApplyDetailsButton()->click();
    EXPECT_TRUE(panel->shareButton()->isEnabled());
    EXPECT_FALSE(panel->itemInfoView()->isVisible());
    EXPECT_FALSE(panel->addDetailsButton()->isChecked());
    EXPECT_EQ(field(0, kPublishImageTitle), QStringLiteral("video 0"));
}

TEST_F(KLYouTubePublishUIControllerTest, TheCategoryMenuWaitsForTheListAndStaysOffWithoutIt)
{
    open();
    openDetails();
    EXPECT_EQ(sheet.started, 1);
    EXPECT_TRUE(panel->categoryListPopUp()->isEnabled());
    EXPECT_EQ(panel->categoryListPopUp()->currentText(), QStringLiteral("People"));
    // The menu displays a name, but applying stores the category's identifier as a string:
    // "People" on screen becomes "22" in the item.
    panel->applyDetailsButton()->click();
    EXPECT_EQ(field(0, kCategoryName), QStringLiteral("22"));

    // A failed fetch, and one the busy account could not start: no alert,
    // the menu off and the sheet no longer waiting.
    for (const bool busy : { false, true }) {
        // Zeroes the counts, so that openDetails() waits for this pass's fetch and the counts of 1
        // below belong to it alone. The assignment keeps the object's address, which the panel has
        // as its delegate.
        sheet = SheetRecorder();
        open({ { kTestSiteAnswerKey, busy ? QStringLiteral("hang") : QStringLiteral("fail:-8") } });
        // With the "hang" answer this request stays unfinished and keeps the account busy. It must
        // come before openDetails(), whose category fetch then finds the account taken.
        if (busy)
            account->readSecureData();
        openDetails();
        EXPECT_EQ(sheet.started, 1) << busy;
        EXPECT_EQ(sheet.terminated, 1) << busy;
        EXPECT_FALSE(panel->categoryListPopUp()->isEnabled()) << busy;
        EXPECT_FALSE(panel->categoryFetchingProgressIndicator()->isVisible()) << busy;
        EXPECT_TRUE(sheet.errors.isEmpty()) << busy;
    }
}

TEST_F(KLYouTubePublishUIControllerTest, ShareNeedsTheNetworkAndCancelClosesTheSheet)
{
    open();
    // The cast holds because the fixture's constructor installed a TestReachability as the shared
    // object.
    auto &network = static_cast<platform::TestReachability &>(platform::NetworkReachability::shared());
    network.setReachable(false);
    panel->shareButton()->click();
    EXPECT_EQ(sheet.shared, 0);
    // Offline, the click ends in one message and no share. The assertion also shows that the click
    // is handled before click() returns, as no events are processed in between.
    ASSERT_EQ(sheet.errors.size(), 1);
    network.setReachable(true);
    panel->shareButton()->click();
    EXPECT_EQ(sheet.shared, 1);
    panel->cancelShareButton()->click();
    EXPECT_EQ(sheet.closed, 1);
    EXPECT_EQ(sheet.shared, 1);
}

TEST_F(KLYouTubePublishUIControllerTest, TermsLinksOpenOnlyAsWebAddresses)
{
    RecordingWorkspace::Scope browser;
    // The scheme alone does not decide: the last address is https but names no host, and is
    // refused. Two rows open, which is the number of addresses the recording workspace must have
    // received.
    const struct
    {
        const char *address;
        bool opens;
    } cases[] = {
        { "https://www.youtube.com/t/terms", true },
        { "http://127.0.0.1:8/help", true },
        { "javascript:alert(1)", false },
        { "file:///etc/passwd", false },
        { "smb://host/share", false },
        { "https://", false },
    };
    for (const auto &test : cases)
        EXPECT_EQ(KLYouTubeUITnCViewController::openLink(QUrl(QString::fromUtf8(test.address))), test.opens) << test.address;
    EXPECT_EQ(browser.opened.urls.size(), 2);

    open();
    const QString text = panel->termsView()->textView()->text();
    EXPECT_TRUE(text.contains(QStringLiteral("href=\"https://www.youtube.com/t/terms\""))) << text.toStdString();
}

TEST_F(KLYouTubePublishUIControllerTest, AWheelAtTheEdgeOfTheTermsScrollsThePanel)
{
    open({}, 3);
    openDetails();
    KLYoutubeCustomScrollView *terms = panel->termsView()->scrollView();
    // Eighty lines make the text taller than its view; without an overflow the terms would have no
    // range to scroll.
    panel->termsView()->textView()->setText(QString(QStringLiteral("line<br>")).repeated(80));
    // Scroll ranges are updated by layout, which runs while events are processed, so both maximums
    // are awaited before any position is set.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return terms->verticalScrollBar()->maximum() > 0 && panel->shareScrollView()->verticalScrollBar()->maximum() > 0; }));
    QScrollBar *outer = panel->shareScrollView()->verticalScrollBar();
    // The panel starts at its bottom and the terms at their top. An upward wheel then has nowhere
    // to go in the terms but has room in the panel.
    outer->setValue(outer->maximum());
    const int before = outer->value();
    terms->verticalScrollBar()->setValue(0);
    // Up at its top: the panel moves, the terms stay.
    const QPoint inside = terms->viewport()->rect().center();
    // An angle delta of 120 is one notch of a common wheel; positive turns up, negative down.
    // sendEvent() delivers it at once, so the positions can be read straight after.
    QWheelEvent up(inside, terms->viewport()->mapToGlobal(inside), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(terms->viewport(), &up);
    EXPECT_LT(outer->value(), before);
    EXPECT_EQ(terms->verticalScrollBar()->value(), 0);
    // Down from its top: the terms scroll.
    const int outerNow = outer->value();
    QWheelEvent down(inside, terms->viewport()->mapToGlobal(inside), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(terms->viewport(), &down);
    EXPECT_GT(terms->verticalScrollBar()->value(), 0);
    // The terms used up this wheel step, so it must not move the panel as well.
    EXPECT_EQ(outer->value(), outerNow);
}
