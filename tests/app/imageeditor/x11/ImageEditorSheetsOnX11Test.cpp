#include "ImageEditorOnX11.h"

#include "app/imageeditor/KLEditPlaceholderView.h"
#include "app/imageeditor/KLResizeCanvasAction.h"
#include "app/imageeditor/KLResizeDocumentCanvasController.h"

#include "platform/foundation/Error.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The canvas-size sheet opens over the editor's window, and the canvas it
// asks for shows around the picture.
TEST_F(ImageEditorOnX11, TheCanvasSheetOpensOverTheWindowAndGrowsTheCanvas)
{
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    controller.handleDocumentPropertyUpdareAction(KLImageEditorViewController::kResizeCanvas);
    ASSERT_TRUE(controller.resizeCanvasAction());
    KLResizeDocumentCanvasController &sheet = *controller.resizeCanvasAction()->resizeDocumentController();
    QDialog *dialog = sheet.resizeDocumentWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    EXPECT_EQ(dialog->parentWidget(), &window);
    EXPECT_TRUE(window.frameGeometry().intersects(dialog->frameGeometry()));
    sheet.selectImageDimensions(KLResizeDocumentController::kCustom);
    sheet.customWidthTextField()->selectAll();
    QTest::keyClicks(sheet.customWidthTextField(), QStringLiteral("2400"));
    const QImage withSheet = desktop.shownScreen(window.frameGeometry().united(dialog->frameGeometry()));
    withSheet.save(testsupport::buildPath(QStringLiteral("tests/app/imageeditor/x11/canvas-sheet.png")));

    sheet.resizeButton()->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(document->getCanvasRect(), QRectF(-400, 0, 2400, 1000));
    controller.zoomToFit();
    const QImage grown = photograph(QStringLiteral("canvas-grown"));
    expectColourAt(grown, QPointF(300, 500), kLeftColour);
    // Beside the picture lies the new canvas.
    const std::optional<QPoint> beside = onScreen(QPointF(-200, 500));
    ASSERT_TRUE(beside);
    const QColor besideColour = grown.pixelColor(*beside);
    EXPECT_FALSE(near(besideColour, kLeftColour)) << describe(besideColour);
}

// A document that cannot be read leaves the editor with our picture of a
// broken file in the middle of the content area.
TEST_F(ImageEditorOnX11, AnUnreadableDocumentShowsThePlaceholder)
{
    controller.cancelEditWithError(platform::Error());
    const QImage shot = photograph(QStringLiteral("file-corrupt"));
    KLEditPlaceholderView *placeholder = controller.placeholderView();
    ASSERT_TRUE(placeholder->isVisible());
    const QPoint centre = placeholder->mapTo(&window, placeholder->rect().center());
    const QPoint contentCentre = controller.editorView()->parentWidget()->parentWidget()->geometry().center();
    EXPECT_LE((centre - contentCentre).manhattanLength(), 4);
    // The picture's red badge shows, and nothing of the capture.
    const QRect area = inPhotograph(*placeholder);
    int badge = 0;
    int capture = 0;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            const QColor seen = shot.pixelColor(x, y);
            badge += area.contains(x, y) && near(seen, QColor(0xc0, 0x45, 0x3a));
            capture += near(seen, kLeftColour) || near(seen, kRightColour);
        }
    }
    EXPECT_GT(badge, 200);
    EXPECT_EQ(capture, 0);
}

} // namespace
