// The export dialog with its format pop-up and size fields, and the print
// dialog with its page of options, as windows of an X server, in the
// program's dark look; each is photographed into the build folder.
#include "DarkLookOnX11.h"
#include "DocumentTestSupport.h"
#include "ExportTestSupport.h"
#include "ShownLayout.h"

#include "app/export/KLDocumentExportAction.h"
#include "app/export/KLDocumentPrintAction.h"
#include "app/export/KLPrintInfo.h"
#include "app/export/KLPrintPanelAcessoryController.h"
#include "app/imageeditor/KLResizeDocumentImageController.h"

#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLServiceKeys.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/capturedocuments/KLImageDocument.h"

#include "testsupport/EventLoopWait.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace documenttests;

namespace {

// Each test starts with an annotated capture selected and an exposed window to own the dialogs.
// The layout service and the selection live in process-wide singletons, so TearDown() takes both
// back; otherwise the next test would start with them.
class ExportDialogsOnX11 : public ::testing::Test
{
protected:
    // Declared first, so the dark look is in place before mWindow is built and is put back only
    // after mWindow is gone.
    DarkLookOnX11 mLook;

    void SetUp() override
    {
        KLAppServices::appServices().registerServiceObject(mLayout, kMainLayoutService);
        mDocument = exporttests::annotatedCapture(mOrganizer, QStringLiteral("Screenshot"), QSize(480, 300));
        KLEngine::sharedEngine().setSelectedDocuments({ mDocument->documentKey() });
        mWindow.resize(1000, 700);
        mWindow.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&mWindow));
    }
    void TearDown() override
    {
        KLEngine::sharedEngine().setSelectedDocuments({});
        KLAppServices::appServices().unregisterService(kMainLayoutService);
    }

    // Whether the widget shows on the screen, inside its dialog.
    static bool showsIn(const QWidget *widget, const QWidget &dialog)
    {
        // mapTo() needs the dialog to be an ancestor of the widget. The whole rectangle must fit:
        // a field 40 wide at x = 380 is refused in a dialog 400 wide.
        return widget && widget->isVisible() && dialog.rect().contains(QRect(widget->mapTo(&dialog, QPoint(0, 0)), widget->size()));
    }

    TestOrganizer mOrganizer;
    std::shared_ptr<ShownLayout> mLayout = std::make_shared<ShownLayout>();
    std::shared_ptr<KLImageDocument> mDocument;
    QWidget mWindow;
};

} // namespace

TEST_F(ExportDialogsOnX11, TheExportDialogShowsItsFormatsAndTheSizeFieldsButForTheBundle)
{
    auto action = std::make_shared<KLDocumentExportAction>(&mWindow);
    action->setExportMode(KLDocumentExportAction::kExportMode);
    action->handleExportWithSender(KLDocumentExportAction::kMenuSender, {});
    QFileDialog *dialog = action->savePanel();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Export"));
    // The photograph also waits until the dialog is exposed, so it comes before the checks of what
    // is visible.
    mLook.photograph(*dialog, QStringLiteral("export-dialog"));
    QComboBox *formats = action->fileFormatsForSavePanel();
    EXPECT_TRUE(showsIn(formats, *dialog));
    EXPECT_EQ(formats->count(), 7);
    EXPECT_EQ(formats->itemText(KLDocumentExportAction::kDocumentFormatIndex), QStringLiteral("PIXMOSA"));
    EXPECT_TRUE(showsIn(action->resizeImageController()->constrainProportionsWidthTextField(), *dialog));
    formats->setCurrentIndex(KLDocumentExportAction::kDocumentFormatIndex);
    // Read without running the event loop in between: the fields must hide during the change of
    // index itself.
    EXPECT_FALSE(action->resizeImageController()->constrainProportionsWidthTextField()->isVisible());
    mLook.photograph(*dialog, QStringLiteral("export-dialog-bundle"));
    dialog->reject();
}

TEST_F(ExportDialogsOnX11, ThePrintDialogCarriesTheCanvasScalingPage)
{
    KLPrintInfo printInfo;
    auto action = std::make_shared<KLDocumentPrintAction>(printInfo, &mWindow);
    action->executeWithCompletionHandler({});
    // Unlike the save panel above, which is there when the call returns, the print panel is waited
    // for with the event loop running.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return action->printPanel() != nullptr; }));
    QPrintDialog *dialog = action->printPanel();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    // The options are behind the dialog's "Options" button; our page is one of its tabs.
    for (QPushButton *button : dialog->findChildren<QPushButton *>()) {
        // Matched by part of its text, so extra characters around the word do no harm. Only the
        // first visible match is clicked; if there is none, the wait for the page below fails.
        if (button->text().contains(QStringLiteral("Options")) && button->isVisible()) {
            button->click();
            break;
        }
    }
    KLPrintPanelAcessoryController *page = action->accessory();
    ASSERT_NE(page, nullptr);
    // QTabWidget keeps its pages in an inner stacked widget, so the tab widget is the page's
    // grandparent. A page without a parent gives null, which the next check catches.
    auto *tabs = qobject_cast<QTabWidget *>(page->parentWidget() ? page->parentWidget()->parentWidget() : nullptr);
    ASSERT_NE(tabs, nullptr);
    tabs->setCurrentWidget(page);
    // Opening the options changes the dialog's layout, which may take several events to settle, so
    // the page's place is polled.
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return showsIn(page, *dialog); }));
    EXPECT_EQ(tabs->tabText(tabs->indexOf(page)), QStringLiteral("Scaling"));
    mLook.photograph(*dialog, QStringLiteral("print-dialog"));
    dialog->reject();
}
