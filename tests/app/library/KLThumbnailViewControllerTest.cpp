#include "app/library/KLThumbnailViewController.h"

#include "app/library/KLBrowserContextMenuChoice.h"
#include "app/library/KLQuickPreviewPopover.h"
#include "app/library/KLThumbnailCollectionView.h"
#include "app/library/KLThumbnailListModel.h"
#include "app/library/KLThumbnailLoader.h"

#include "shared/capturedocuments/KLImageDocument.h"
#include "shared/database/KLDatabaseKeys.h"
#include "shared/library/KLOrganizerHandler.h"
#include "shared/values/KLValue.h"

#include "LibraryTestSupport.h"

#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class KLThumbnailViewControllerTest : public testing::Test
{
protected:
    KLThumbnailViewControllerTest()
    {
        for (int i = 0; i < 6; ++i)
            keys.append(library.addCapture(QStringLiteral("Shot %1").arg(i))->documentKey());
        library.organizer().collectionsManager().updateFieldInfoForTag(1);
        library.organizer().collectionsManager().updateOrderInfoForTag(kSortOrderAscending);
        browser.view()->resize(900, 600);
        browser.view()->show();
        browser.loadInputCollection(library.organizer().collectionsManager().defaultCollectionKey());
        QCoreApplication::processEvents();
    }

    // Waits until the thumbnails in view are decoded.
    void waitForThumbnails()
    {
        for (int i = 0; i < 200; ++i) {
            QCoreApplication::processEvents();
            browser.collectionView()->viewport()->repaint();
            if (browser.thumbnailLoader().pendingCount() == 0
                && browser.model().index(0).data(KLThumbnailListModel::ThumbnailReadyRole).toBool())
                return;
            QTest::qWait(10);
        }
    }

    QString makeUserCollection()
    {
        QVariantMap info { { kCollectionTypeKey, kUserCollectionType } };
        library.organizer().collectionsManager().createCollectionWithInfo(info);
        return info.value(kCollectionKey).toString();
    }

    librarytests::TestLibrary library;
    QStringList keys;
    KLThumbnailViewController browser { library.organizer() };
};

TEST_F(KLThumbnailViewControllerTest, GridDrawsTheDecodedThumbnails)
{
    waitForThumbnails();
    const QImage shot = browser.view()->grab().toImage();
    shot.save(QStringLiteral("/tmp/klthumbnailbrowser-offscreen.png"));
    const QRect first = browser.collectionView()->visualRect(browser.model().index(0));
    const QPoint centre = browser.collectionView()->viewport()->mapTo(browser.view(), first.center() - QPoint(0, 8));
    // The test picture is a strong hue, the browser's background a grey.
    EXPECT_NE(shot.pixelColor(centre), KLValue::layoutSidebarBackgroundColor());
    EXPECT_GT(shot.pixelColor(centre).hsvSaturation(), 100);
}

TEST_F(KLThumbnailViewControllerTest, ZoomSetsTheItemSize)
{
    browser.setZoomFactor(0);
    EXPECT_EQ(browser.collectionView()->itemSize(), QSize(50, 70));
    browser.setZoomFactor(1);
    EXPECT_GT(browser.collectionView()->itemSize().width(), 300);
    browser.setPlacement(KLBrowserLayout::Edit);
    EXPECT_EQ(browser.zoomValue(), 1.0);
    EXPECT_EQ(browser.collectionView()->itemSize(), QSize(77, 97));
}

TEST_F(KLThumbnailViewControllerTest, EditStripOfAUserCollectionEndsWithTheCreateNewCell)
{
    browser.setPlacement(KLBrowserLayout::Edit);
    browser.setEmptyDocumentCreationEnabled(true);
    EXPECT_EQ(browser.model().rowCount(), 7); // all images
    const QString mine = makeUserCollection();
    browser.loadInputCollection(mine);
    EXPECT_EQ(browser.model().rowCount(), 1);
    EXPECT_TRUE(browser.model().index(0).data(KLThumbnailListModel::IsEmptyCellRole).toBool());
    browser.loadInputCollection(library.organizer().collectionsManager().defaultVideoCollectionKey());
    EXPECT_EQ(browser.model().rowCount(), 0);
    browser.setPlacement(KLBrowserLayout::Organizer);
    browser.loadInputCollection(mine);
    EXPECT_EQ(browser.model().rowCount(), 0);
}

TEST_F(KLThumbnailViewControllerTest, ContextMenusFollowTheClick)
{
    QMenu *onItem = browser.contextMenuForRow(0);
    ASSERT_TRUE(onItem);
    EXPECT_EQ(onItem->property("menuKind").toInt(), static_cast<int>(KLBrowserContextMenu::SingleImage));
    QMenu *background = browser.contextMenuForRow(-1);
    ASSERT_TRUE(background);
    EXPECT_EQ(background->property("menuKind").toInt(), static_cast<int>(KLBrowserContextMenu::Background));
}

TEST_F(KLThumbnailViewControllerTest, SpaceOpensAndClosesTheQuickPreview)
{
    browser.collectionView()->setFocus();
    QTest::keyClick(browser.collectionView(), Qt::Key_Space);
    EXPECT_TRUE(browser.quickPreview()->isVisible());
    EXPECT_EQ(browser.quickPreview()->documentKey(), keys[0]);
    QTest::keyClick(browser.collectionView(), Qt::Key_Space);
    EXPECT_FALSE(browser.quickPreview()->isVisible());
    QTest::keyClick(browser.collectionView(), Qt::Key_Space);
    EXPECT_TRUE(browser.quickPreview()->isVisible());
    QTest::keyClick(browser.collectionView(), Qt::Key_Escape);
    EXPECT_FALSE(browser.quickPreview()->isVisible());
}

TEST_F(KLThumbnailViewControllerTest, TypingIntoTheSearchFieldSearches)
{
    QTest::keyClicks(browser.searchField(), QStringLiteral("Shot 4"));
    EXPECT_TRUE(browser.isSearching());
    EXPECT_EQ(browser.model().documentKeys(), QStringList { keys[4] });
    browser.searchField()->clear();
    EXPECT_FALSE(browser.isSearching());
    EXPECT_EQ(browser.model().documentCount(), 6);
}

} // namespace
