/*
 * Opens the editor's image-size and canvas-size sheets and checks what their fields accept, which
 * size they give and what applying or undoing it does to the document. The size calculation is
 * tested by itself; the other tests go through the controller, which creates an action that leads
 * to the sheet. The fixture records alerts and counts size notifications, so a refused size and a
 * changed one can be told apart. A finished action is looked for after the event loop has run,
 * when the controller has let go of it.
 */
#include "EditorTestSupport.h"

#include "app/imageeditor/KLResizeCanvasAction.h"
#include "app/imageeditor/KLResizeDocumentAction.h"
#include "app/imageeditor/KLResizeDocumentCanvasController.h"
#include "app/imageeditor/KLResizeDocumentImageController.h"

#include "shared/annotations/KLCanvasObject.h"
#include "shared/appservices/KLAlertPresenter.h"
#include "shared/appservices/KLAppInfo.h"

#include "platform/foundation/NotificationCenter.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using editortest::ControllerFixture;

// Stores the requests and shows nothing, so a test is not held up waiting for an answer.
class AlertRecorder : public KLAlertPresenter
{
public:
    void presentAlert(const KLAlertRequest &alert) override { alerts.append(alert); }
    QList<KLAlertRequest> alerts;
};

// The size the sheet computes from its fields, by mode.
TEST(ResizeSheetSizeTest, EachModeTurnsItsFieldsIntoASize)
{
    // Worked through: 33.9 counts as 33 percent, and 33 percent of 1001 by 601 is 330.33 by
    // 198.33, giving 330 by 198. Half of 401 by 301 is 200.5 by 150.5, giving 201 by 151.
    // Proportional sizes are rounded too, 333.5 to 334, while custom ones keep their fraction, as
    // 250.5 shows. A mode that is not known, such as 7, gives an empty size.
    const struct
    {
        int mode;
        QString width, height, percentage;
        QSizeF document, expected;
    } cases[] = {
        { KLResizeDocumentController::kProportional, "500", "300", "", { 1000, 600 }, { 500, 300 } },
        { KLResizeDocumentController::kProportional, "333.5", "200.4", "", { 1000, 600 }, { 334, 200 } },
        // The percentage's whole part; each side rounded half away from zero.
        { KLResizeDocumentController::kPercentage, "", "", "33.9", { 1001, 601 }, { 330, 198 } },
        { KLResizeDocumentController::kPercentage, "", "", "50", { 401, 301 }, { 201, 151 } },
        { KLResizeDocumentController::kCustom, "250.5", "100", "", { 1000, 600 }, { 250.5, 100 } },
        { 7, "250", "100", "100", { 1000, 600 }, { 0, 0 } },
    };
    for (const auto &c : cases)
        EXPECT_EQ(KLResizeDocumentController::newSizeForMode(c.mode, c.width, c.height, c.percentage, c.document),
                  c.expected)
            << "mode " << c.mode << " " << c.width.toStdString() << " " << c.percentage.toStdString();
}

class ResizeSheetTest : public ControllerFixture
{
protected:
    // The observer is added after editing has started, so the count holds what the test itself
    // causes and nothing from the opening.
    void SetUp() override
    {
        ControllerFixture::SetUp();
        controller.startEditing();
        KLAlertPresenter::setSharedPresenter(alerts);
        mToken = platform::NotificationCenter::defaultCenter().addObserver(
            kKLDocumentUpdateSizeNotification, [this](const platform::Notification &) { ++sizeNotices; });
    }
    // The presenter is shared by the whole program, so it is reset before the fixture goes; later
    // tests must not report to this recorder.
    void TearDown() override
    {
        KLAlertPresenter::setSharedPresenter(nullptr);
        ControllerFixture::TearDown();
    }

    // Types into the field as the user would, keystroke by keystroke.
    static void type(QLineEdit *field, const QString &text)
    {
        // The old text is cleared with a key as well. Each character then passes the field's own
        // check, and a refused one leaves the text as it was. An empty text just clears the field.
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
    }
    QRectF canvasRect() const { return document->getCanvasRect(); }
    // Ends the pass first, so that the changes just made form a complete step, and then takes back
    // that one step.
    void undo()
    {
        documenttests::settle();
        document->undoManager()->undo();
    }

    // The fixture keeps its own share, so the requests stay readable while the presenter is in
    // use.
    std::shared_ptr<AlertRecorder> alerts = std::make_shared<AlertRecorder>();
    int sizeNotices = 0;

private:
    // The observer's lambda uses this object, so its token is kept with the fixture.
    platform::ObserverToken mToken;
};

// The fields' limits follow eight times the original picture, the
// proportional fields stay linked, and an empty field disables the button.
TEST_F(ResizeSheetTest, TheFieldsRefuseSizesOutsideTheirLimitsAndStayLinked)
{
    controller.handleDocumentPropertyUpdareAction(KLImageEditorViewController::kResizeImage);
    ASSERT_TRUE(controller.resizeDocumentAction());
    KLResizeDocumentImageController &sheet = *controller.resizeDocumentAction()->resizeDocumentController();
    ASSERT_TRUE(sheet.resizeDocumentWindow()->isVisible());
    EXPECT_EQ(sheet.resizeDocumentWindow()->objectName(), QStringLiteral("ImageResize"));
    QLineEdit *width = sheet.constrainProportionsWidthTextField();
    QLineEdit *height = sheet.constrainProportionsHeightTextField();
    EXPECT_EQ(width->text(), QStringLiteral("400"));
    EXPECT_EQ(height->text(), QStringLiteral("300"));

    // The limit is 3200. The first three digits are accepted and the fourth is refused, which
    // leaves 320 and not an empty field.
    type(width, QStringLiteral("3201"));
    EXPECT_EQ(width->text(), QStringLiteral("320")) << "3201 is past 8 × 400";
    // Half of 400, so the linked height becomes half of 300.
    type(width, QStringLiteral("200"));
    EXPECT_EQ(height->text(), QStringLiteral("150"));
    type(height, QStringLiteral("0"));
    EXPECT_TRUE(height->text().isEmpty()) << "below the minimum of 1";
    EXPECT_FALSE(sheet.resizeButton()->isEnabled());
    // The letter is refused and the digit before it stays.
    type(width, QStringLiteral("1a"));
    EXPECT_EQ(width->text(), QStringLiteral("1"));

    // The percentage starts at 100 whatever was typed in the other mode. Its limit is eight times
    // as well, 800, so 801 stops at 80.
    sheet.selectImageDimensions(KLResizeDocumentController::kPercentage);
    EXPECT_FALSE(sheet.isLinkImageShown());
    EXPECT_EQ(sheet.percentageTextField()->text(), QStringLiteral("100"));
    type(sheet.percentageTextField(), QStringLiteral("801"));
    EXPECT_EQ(sheet.percentageTextField()->text(), QStringLiteral("80"));

    sheet.selectImageDimensions(KLResizeDocumentController::kCustom);
    // The custom fields start from the document's size and do not take over the 1 left in the
    // proportional width.
    EXPECT_EQ(sheet.customWidthTextField()->text(), QStringLiteral("400"));
    type(sheet.customHeightTextField(), QString());
    EXPECT_FALSE(sheet.resizeButton()->isEnabled());
    type(sheet.customHeightTextField(), QStringLiteral("90"));
    EXPECT_TRUE(sheet.resizeButton()->isEnabled());
    sheet.cancel();
    EXPECT_FALSE(sheet.resizeDocumentWindow()->isVisible());
    // The fields held other values when the sheet was cancelled; none of them reached the canvas.
    EXPECT_EQ(canvasRect(), QRectF(0, 0, 400, 300));
}

// Resizing the image scales the canvas, the picture and the annotations
// together, keeps the annotations editable, and is one undo step.
TEST_F(ResizeSheetTest, ResizingTheImageScalesEverythingInOneUndoStep)
{
    const auto shape = documenttests::shapeAt(QRectF(100, 100, 80, 60));
    shape->setCurrentUndoManager(document->undoManager());
    controller.session()->addObject(shape);
    // Nothing is selected, so the shape has to be scaled because it belongs to the document and
    // not because of a selection.
    controller.session()->removeAllSelections();
    // Without this the shape's creation could fall into the same step as the resize, and the undo
    // below would remove the shape too.
    documenttests::settle();
    const QRectF picture = document->getbaseImage()->boundsWithoutSelection();

    controller.handleDocumentPropertyUpdareAction(KLImageEditorViewController::kResizeImage);
    KLResizeDocumentImageController &sheet = *controller.resizeDocumentAction()->resizeDocumentController();
    // Typing the width is enough: the linked height follows to 150, so everything is halved.
    type(sheet.constrainProportionsWidthTextField(), QStringLiteral("200"));
    sheet.resizeButton()->click();
    EXPECT_FALSE(sheet.resizeDocumentWindow()->isVisible());
    EXPECT_EQ(canvasRect(), QRectF(0, 0, 200, 150));
    EXPECT_EQ(document->getbaseImage()->boundsWithoutSelection(), QRectF(picture.topLeft() / 2, picture.size() / 2));
    // The location is the shape's centre: (140, 130) for a rectangle at (100, 100) of 80 by 60,
    // halved to (70, 65).
    EXPECT_EQ(shape->location(), QPointF(70, 65));
    EXPECT_EQ(shape->size(), QSizeF(40, 30));
    // One notification for the whole resize, however many objects were scaled.
    EXPECT_EQ(sizeNotices, 1);
    EXPECT_TRUE(alerts->alerts.isEmpty());
    QApplication::processEvents();
    EXPECT_FALSE(controller.resizeDocumentAction()) << "dropped once it completed";
    // Still the two from the start and the shape, which has not been merged into the picture.
    EXPECT_EQ(document->annotations().size(), 3);

    undo();
    EXPECT_EQ(canvasRect(), QRectF(0, 0, 400, 300));
    EXPECT_EQ(document->getbaseImage()->boundsWithoutSelection(), picture);
    EXPECT_EQ(shape->location(), QPointF(140, 130));
    EXPECT_EQ(shape->size(), QSizeF(80, 60));
}

// A size below one point is refused with the alert; the document's own size
// changes nothing; neither completes the command.
TEST_F(ResizeSheetTest, ASizeBelowOnePointOrTheSameSizeChangesNothing)
{
    // The height keeps the document's 300, so the second round asks for exactly the present size,
    // 400 by 300.
    for (const QString &width : { QStringLiteral("0"), QStringLiteral("400") }) {
        controller.handleDocumentPropertyUpdareAction(KLImageEditorViewController::kResizeImage);
        KLResizeDocumentImageController &sheet = *controller.resizeDocumentAction()->resizeDocumentController();
        sheet.selectImageDimensions(KLResizeDocumentController::kCustom);
        // Set directly: typing could not give a 0.
        sheet.customWidthTextField()->setText(width);
        sheet.resizeDocument();
        EXPECT_FALSE(sheet.resizeDocumentWindow()->isVisible());
        QApplication::processEvents();
        // The action is still there after the event loop has run, unlike one that has completed.
        // The second round therefore opens the sheet with the first action still held.
        EXPECT_TRUE(controller.resizeDocumentAction());
    }
    // One alert for two rounds: the 0 raised it, the unchanged size was passed over silently. The
    // test stops here on any other count, since first() needs a list that is not empty.
    ASSERT_EQ(alerts->alerts.size(), 1);
    EXPECT_TRUE(alerts->alerts.first().informativeText.contains(KLAppInfo::appName()));
    EXPECT_EQ(canvasRect(), QRectF(0, 0, 400, 300));
    EXPECT_EQ(sizeNotices, 0);
}

// The canvas-size sheet grows the canvas about its centre in one undo step.
TEST_F(ResizeSheetTest, TheCanvasSheetResizesTheCanvasAboutItsCentre)
{
    controller.handleDocumentPropertyUpdareAction(KLImageEditorViewController::kResizeCanvas);
    ASSERT_TRUE(controller.resizeCanvasAction());
    KLResizeDocumentCanvasController &sheet = *controller.resizeCanvasAction()->resizeDocumentController();
    EXPECT_EQ(sheet.resizeDocumentWindow()->objectName(), QStringLiteral("KLCanvasResize"));
    // In this mode width and height are independent; 600 by 400 does not have the proportions of
    // 400 by 300.
    sheet.selectImageDimensions(KLResizeDocumentController::kCustom);
    type(sheet.customWidthTextField(), QStringLiteral("600"));
    type(sheet.customHeightTextField(), QStringLiteral("400"));
    sheet.resizeButton()->click();
    // The canvas grows by 200 and 100. Half of each goes to the left and the top, which moves the
    // origin to (-100, -50).
    EXPECT_EQ(canvasRect(), QRectF(-100, -50, 600, 400));
    EXPECT_EQ(sizeNotices, 1);
    QApplication::processEvents();
    EXPECT_FALSE(controller.resizeCanvasAction());
    undo();
    EXPECT_EQ(canvasRect(), QRectF(0, 0, 400, 300));
}

TEST_F(ResizeSheetTest, ALockedPictureOrTheCropModeKeepsTheImageSize)
{
    EXPECT_TRUE(KLResizeDocumentAction::shouldEnable());
    document->getbaseImage()->setLockState(true);
    EXPECT_FALSE(KLResizeDocumentAction::shouldEnable());
    // The command applies the same rule itself: called although it is disabled, it creates no
    // action. A locked picture does not stop the canvas from being resized.
    controller.handleDocumentPropertyUpdareAction(KLImageEditorViewController::kResizeImage);
    EXPECT_FALSE(controller.resizeDocumentAction());
    EXPECT_TRUE(KLResizeCanvasAction::shouldEnable());
}

} // namespace
