/*
 * Drives the common publish form with mouse clicks and direct edits of its fields, then checks
 * what reaches the list of items. Each test of the form starts from four numbered items in a shown
 * window, with the first one selected. The fields show the current selection, and their text goes
 * back to the items when a plain click chooses another one. Reading the stored list and asking the
 * form for its list are kept apart, since only the latter includes text still in the fields. A
 * last test covers the arithmetic that fits an image into a table cell.
 */
#include "app/publishing/KLCommonPublishUIController.h"

#include "app/publishing/KLCustomCellInPublish.h"
#include "app/publishing/KLCustomPublishDescriptionView.h"
#include "app/publishing/KLShareTableView.h"
#include "shared/sitecontract/KLSiteConstants.h"
#include "shared/sitecontract/KLSiteInfoKeys.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A site's panel with nothing of its own beside the common part.
class PlainPanel : public KLCommonPublishUIController
{
public:
    QWidget *getViewLoadedWithAccount(const std::shared_ptr<KLAccount> &account) override
    {
        // The fixture passes a null account, so the form has to work without one here.
        setActiveAccount(account);
        return makeItemsView(nullptr);
    }
};

QVariantMap item(int number)
{
    QImage thumbnail(120, 80, QImage::Format_RGB32);
    // Items 1 to 4 get the hues 60, 120, 180 and 240, which differ and stay below the limit of
    // 360.
    thumbnail.fill(QColor::fromHsv(number * 60, 200, 220));
    return { { kPublishDocumentKey, QStringLiteral("doc-%1").arg(number) },
             { kPublishImageTitle, QStringLiteral("Capture %1").arg(number) },
             { kPublishImageDescription, QStringLiteral("About %1").arg(number) },
             { kPublishImageTag, QStringList { QStringLiteral("tag%1").arg(number) } },
             { kPublishThumbnailImage, thumbnail } };
}

class KLCommonPublishUIControllerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        panel.setPublishItems({ item(1), item(2), item(3), item(4) });
        view.reset(panel.getViewLoadedWithAccount(nullptr));
        view->resize(600, 460);
        view->show();
        // Clicks are aimed at row rectangles, so the table must be laid out on screen first. A
        // failure here skips the test's body.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        panel.updateCustomPublishUI();
    }

    void click(int row, Qt::KeyboardModifiers modifiers = {})
    {
        KLShareTableView *table = panel.itemTable();
        // The rectangle is in viewport coordinates, which is why the click goes to the viewport
        // and not to the table itself.
        const QRect cell = table->visualRect(table->model()->index(row, 0));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, modifiers, cell.center());
    }
    void clickBelowTheItems()
    {
        KLShareTableView *table = panel.itemTable();
        // Three pixels above the lower edge is empty space only while the rows do not fill the
        // viewport.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, QPoint(20, table->viewport()->height() - 3));
    }
    // Reads the stored list, not the text fields; a missing row or key gives an empty string.
    QString field(int row, const QString &key) const { return panel.publishItems().value(row).toMap().value(key).toString(); }
    QStringList tags(int row) const { return panel.publishItems().value(row).toMap().value(kPublishImageTag).toStringList(); }

    // The view is declared after the controller and is therefore destroyed before it.
    PlainPanel panel;
    std::unique_ptr<QWidget> view;
};

TEST_F(KLCommonPublishUIControllerTest, TheFirstItemIsShownAndTheSelectionIsNeverLost)
{
    EXPECT_EQ(panel.itemTable()->selectedRowList(), QList<int> { 0 });
    EXPECT_EQ(panel.titleField()->text(), QStringLiteral("Capture 1"));
    EXPECT_EQ(panel.tagField()->text(), QStringLiteral("tag1"));
    // Four rows of 96 leave room below them in a 460 high view.
    clickBelowTheItems();
    EXPECT_EQ(panel.itemTable()->selectedRowList(), QList<int> { 0 });
}

TEST_F(KLCommonPublishUIControllerTest, EditsOfOneItemAreKeptWhenAnotherIsChosen)
{
    panel.titleField()->setText(QStringLiteral("Harbour"));
    panel.descriptionField()->setPlainText(QString());
    // Commas separate the tags; blanks around them are trimmed and the empty piece after the last
    // comma is dropped, leaving two tags.
    panel.tagField()->setText(QStringLiteral("sea, boats ,"));
    click(1);
    EXPECT_EQ(field(0, kPublishImageTitle), QStringLiteral("Harbour"));
    // An emptied field is an edit like any other: the old description must not survive it.
    EXPECT_EQ(field(0, kPublishImageDescription), QString());
    EXPECT_EQ(tags(0), (QStringList { QStringLiteral("sea"), QStringLiteral("boats") }));
    EXPECT_EQ(panel.titleField()->text(), QStringLiteral("Capture 2"));
    // The write goes to the row being left. Were it done after the selection changed, this item
    // would take the title Harbour.
    EXPECT_EQ(field(1, kPublishImageTitle), QStringLiteral("Capture 2"));
}

TEST_F(KLCommonPublishUIControllerTest, SeveralItemsTakeOnlyTheFieldsWhoseBoxIsOn)
{
    // Shift extends the selection from row 0 to rows 0 and 1.
    click(1, Qt::ShiftModifier);
    ASSERT_TRUE(panel.isMultipleSelection());
    EXPECT_TRUE(panel.tagCheckBox()->isVisible());
    EXPECT_EQ(panel.titleField()->text(), QStringLiteral("Multiple Selection"));
    // Extending the selection writes nothing.
    panel.tagField()->setText(QStringLiteral("trip"));
    panel.tagCheckBox()->setChecked(true);
    click(2, Qt::ShiftModifier);
    EXPECT_EQ(tags(0), QStringList { QStringLiteral("tag1") });
    EXPECT_TRUE(panel.tagCheckBox()->isChecked());

    // The title still shows the multiple-selection text: no item takes it.
    panel.titleCheckBox()->setChecked(true);
    panel.descriptionField()->setPlainText(QStringLiteral("Summer"));
    // A plain click ends the multiple selection, and only now do the fields reach rows 0 to 2.
    click(3);
    for (int row : { 0, 1, 2 }) {
        // Tags are replaced, not added to. The title stays although its box is on, and the
        // description stays because its box is off.
        EXPECT_EQ(tags(row), QStringList { QStringLiteral("trip") }) << row;
        EXPECT_EQ(field(row, kPublishImageTitle), QStringLiteral("Capture %1").arg(row + 1)) << row;
        EXPECT_EQ(field(row, kPublishImageDescription), QStringLiteral("About %1").arg(row + 1)) << row;
    }
    // The row just chosen was not in the selection that was written.
    EXPECT_EQ(tags(3), QStringList { QStringLiteral("tag4") });
    EXPECT_FALSE(panel.isMultipleSelection());
    EXPECT_FALSE(panel.tagCheckBox()->isVisible());
}

TEST_F(KLCommonPublishUIControllerTest, TheListHandedOutHoldsTheEditsStillInTheFields)
{
    panel.titleField()->setText(QStringLiteral("Not yet written"));
    EXPECT_EQ(panel.getPublishImageList().value(0).toMap().value(kPublishImageTitle).toString(), QStringLiteral("Not yet written"));
    // The pending title is in the list handed out, while the stored item keeps its old one until
    // the selection changes.
    EXPECT_EQ(field(0, kPublishImageTitle), QStringLiteral("Capture 1"));
}

TEST(KLCustomCellInPublishTest, TheImageIsFittedInsideTheCellsMargins)
{
    // Margins of 10 at the sides and 6 above and below leave 130 by 84, exactly half of 260 by
    // 168.
    EXPECT_EQ(KLCustomCellInPublish::imageRect(QRect(0, 100, 150, 96), QSize(260, 168)), QRect(10, 106, 130, 84));
    // Here the height decides: 168 is halved to 84, the width becomes 42, and centring puts it at
    // (150 - 42) / 2 = 54.
    EXPECT_EQ(KLCustomCellInPublish::imageRect(QRect(0, 0, 150, 96), QSize(84, 168)), QRect(54, 6, 42, 84));
    // A size without width and height has no proportions to keep, so the result is an empty
    // rectangle.
    EXPECT_TRUE(KLCustomCellInPublish::imageRect(QRect(0, 0, 150, 96), QSize()).isEmpty());
}

} // namespace
