/*
 * Drives the palette and the arrow panel with real mouse and key events on an X11 display. A click
 * in the palette sends a notification, an observer activates the arrow tool, and a drag through
 * the session draws the arrow into an image document. The slider and the colour dialog are then
 * worked like a user would, and the arrow itself is read to see whether the change arrived. Input
 * comes back through the display server, so each step waits for its effect before the next one
 * relies on it. At the end a picture of the window is saved.
 */
#include "app/inspectors/KLArrowPropertiesHandler.h"
#include "app/inspectors/KLCommonPropertiesHandler.h"
#include "app/inspectors/KLCustomColorWellController.h"
#include "app/inspectors/KLPalletteUIController.h"
#include "app/inspectors/KLPalletteUIControllerDelegate.h"
#include "app/inspectors/KLPanelControls.h"

#include "InspectorsTestSupport.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLCanvasObject.h"
#include "shared/annotations/KLImageObject.h"
#include "shared/annotations/KLSmoothArrow.h"
#include "shared/capturedocuments/KLDocumentAnnotationsContainer.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/capturedocuments/KLImageDocument.h"

#include "testsupport/TestDesktop.h"
#include "testsupport/TestPaths.h"
#include "testsupport/XKeysyms.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QColorDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using namespace interactiontest;
using namespace inspectorstest;

// The document as it prints, standing in for the editor's canvas.
class DocumentView : public QWidget
{
public:
    // The view shares ownership of the document, so it can paint for as long as it exists. Its
    // fixed size is that of the test picture, which makes one picture pixel one widget pixel.
    explicit DocumentView(std::shared_ptr<KLImageDocument> document)
        : mDocument(std::move(document))
    {
        setFixedSize(480, 360);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0x3a, 0x3a, 0x3a));
        // The document is rendered anew at each paint and nothing is cached, so a repaint is
        // enough to show a change.
        painter.drawImage(QPoint(0, 0), mDocument->documentImageOfType(KLImageDocument::kOutputDrawing));
    }

private:
    std::shared_ptr<KLImageDocument> mDocument;
};

// The image editor's session as far as drawing goes: the canvas and the
// pictures are not selected, so that a drag over them draws.
class ImageSession : public KLAnnotationToolSessionManager
{
public:
    bool shouldSelectAnnotation(const KLAnnotationObject &annotation) const override
    {
        return !std::dynamic_pointer_cast<KLImageObject>(annotation) && !std::dynamic_pointer_cast<KLCanvasObject>(annotation);
    }
};

// The image editor as the palette sees it: the session's selection and the
// panel of its tool; the engine's tool action activates the tool.
class Editor : public KLPalletteUIControllerDelegate
{
public:
    std::shared_ptr<KLAnnotationToolSessionManager> session;
    std::shared_ptr<KLAnnotationTool> arrowTool;

    std::shared_ptr<KLAnnotationSelectionContainerInterface> annotationSelectionContainer() const override
    {
        return session;
    }
    // Answers for the arrow tool and gives null for other ids. The tool must be set before the
    // palette asks for 1008, because it is used without a check.
    std::shared_ptr<KLPropertiesHandler> propertyHandlerForTool(qint64 toolId) const override
    {
        return toolId == 1008 ? arrowTool->getPropertiesController() : nullptr;
    }
};

QImage picture()
{
    QImage image(480, 360, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(0xf4, 0xf1, 0xe8));
    QPainter painter(&image);
    painter.fillRect(QRect(40, 40, 180, 110), QColor(0x6d, 0x9e, 0xc9));
    painter.fillRect(QRect(260, 190, 170, 120), QColor(0xc9, 0xa2, 0x6d));
    return image;
}

// The test client clicks in screen coordinates, so a widget's own centre has to be mapped first.
QPoint centreOnScreen(const QWidget &widget)
{
    return widget.mapToGlobal(widget.rect().center());
}

TEST(PalletteOnX11, TheArrowPanelChangesTheDrawnArrowsWidthAndColour)
{
    // Another platform plugin would not put its windows on the display that the client connects
    // to.
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    TestDesktop client { qgetenv("DISPLAY") };
    ASSERT_TRUE(client.isConnected());
    const StoreInstalled store;

    // A real image document, edited in a real session.
    const std::shared_ptr<KLImageDocument> document = KLEngine::sharedEngine().createDocumentWithCanvasRect(
        QRectF(), picture(), 1, QStringLiteral("Palette"));
    ASSERT_TRUE(document);
    KLEngine::sharedEngine().setActiveDocument(document);
    SessionFixture fixture(std::make_shared<ImageSession>());
    // This shared pointer points at the container but shares ownership of the document, so the
    // session keeps the whole document alive and never deletes the container by itself.
    fixture.session->setSessionAnnotationContainer(
        std::shared_ptr<KLAnnotationsContainerInterface>(document, document->annotationContainer()));
    fixture.session->setSessionUndoManager(document->undoManager());

    Editor editor;
    editor.session = fixture.session;
    const auto panel = makePanel<KLArrowPropertiesHandler>(QStringLiteral("KLArrowPropertiesHandler"));
    platform::Result<std::unique_ptr<KLBaseEventHandler>> creator
        = platform::ClassRegistry<KLBaseEventHandler>::shared().create(QStringLiteral("KLArrowCreator"));
    ASSERT_TRUE(panel && creator.ok());
    // The registry hands out sole ownership; it is turned into shared ownership here because the
    // tool takes a shared creator.
    std::shared_ptr<KLBaseEventHandler> arrowCreator(std::move(creator).value());
    editor.arrowTool = std::make_shared<KLAnnotationTool>(QStringLiteral("1008"), arrowCreator, panel);
    // Plays the editor's part: the palette announces the chosen tool, and this turns the
    // announcement into an active tool. The lambda refers to the fixture and the editor, which are
    // declared earlier and so outlive the token.
    const platform::ObserverToken activation = platform::NotificationCenter::defaultCenter().addObserver(
        kKLToolDidExecuteNotification, [&](const platform::Notification &notification) {
            if (notification.userInfo.value(kKLToolActionIdKey).toString() == u"1008")
                fixture.session->activateTool(editor.arrowTool);
        });

    QWidget window;
    window.setWindowTitle(QStringLiteral("Palette"));
    auto *layout = new QHBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *canvas = new DocumentView(document);
    layout->addWidget(canvas, 0, Qt::AlignTop);
    auto *side = new QWidget;
    side->setFixedSize(240, 640);
    layout->addWidget(side);
    // Declared after the window and the editor, so it is destroyed before both of them.
    KLPalletteUIController pallette(document, &editor, std::make_shared<KLCommonPropertiesHandler>());
    pallette.addToContainerView(side, 0, false, {}, true);
    window.show();
    // Clicks sent before the window is on the screen would miss it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_FALSE(client.shownScreen(QRect(window.mapToGlobal(QPoint(0, 0)), window.size())).isNull());

    // Choose the arrow tool in the palette and draw an arrow.
    QAbstractButton *arrowCell = pallette.toolSet()->button(1008);
    ASSERT_TRUE(arrowCell->isEnabled());
    client.click(centreOnScreen(*arrowCell));
    ASSERT_TRUE(QTest::qWaitFor([&] { return pallette.activePalletteToolType() == 1008; }, 5000));
    ASSERT_EQ(fixture.session->activeTool(), editor.arrowTool);
    // The style is set before the drag, because it decides what is drawn: the search below looks
    // for a smooth arrow.
    panel->setValue(kArrowKey, 11);
    fixture.drag({ 90, 250 }, { 330, 110 });
    SessionFixture::endPass();
    std::shared_ptr<KLSmoothArrow> arrow;
    for (const KLAnnotationObject &annotation : document->annotationContainer()->annotations()) {
        if (auto drawn = std::dynamic_pointer_cast<KLSmoothArrow>(annotation))
            arrow = drawn;
    }
    ASSERT_TRUE(arrow) << document->annotationContainer()->annotations().size() << " annotations, "
                       << fixture.recorder->calls.join(u' ').toStdString();
    ASSERT_EQ(fixture.session->selectedAnnotations(), (KLAnnotationObjects { arrow }));
    // The palette must show the very widget of this panel, otherwise the clicks below would land
    // elsewhere.
    ASSERT_EQ(pallette.displayedPropertiesView(), panel->propertiesView());
    const qint64 widthBefore = qint64(arrow->strokeWidth());

    // The width: the slider takes the keyboard.
    QSlider *width = panel->strokeControls()->widthSlider();
    // Aims near the handle's present place, to take the focus without a large jump. With a slider
    // 200 wide, a maximum of 49 and a width of 4, this gives 200 * 5 / 50 = 20. The multiplication
    // comes first, since integer division of 5 by 50 would give 0.
    client.click(width->mapToGlobal(QPoint(width->width() * (int(widthBefore) + 1) / (width->maximum() + 1), width->height() / 2)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return width->hasFocus(); }, 5000));
    // The click may itself move the slider, so the value is read again after it and the page step
    // is counted from there.
    const int clicked = width->value();
    client.pressKey(kXkPageUp);
    ASSERT_TRUE(QTest::qWaitFor([&] { return width->value() == clicked + width->pageStep(); }, 5000));
    EXPECT_EQ(arrow->strokeWidth(), clicked + width->pageStep());
    EXPECT_NE(qint64(arrow->strokeWidth()), widthBefore);

    // The colour: the well opens the colour panel, which takes a typed colour.
    QToolButton *well = panel->colorController().buttonForType(0);
    client.click(centreOnScreen(*well));
    QColorDialog &colours = KLCustomColorWellController::sharedColorPanel();
    ASSERT_TRUE(QTest::qWaitFor([&] { return colours.isVisible(); }, 5000));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&colours));
    // The colour panel is shared, and its client is the one that gets the colour; it must be this
    // panel's controller before anything is typed.
    ASSERT_EQ(KLCustomColorWellController::colorPanelClient(), &panel->colorController());
    // No window manager runs to give the new window the keyboard.
    colours.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&colours));
    QLineEdit *html = nullptr;
    // The dialog's fields are told apart by their text: the one that starts with "#" takes the
    // colour as hexadecimal digits.
    for (QLineEdit *field : colours.findChildren<QLineEdit *>()) {
        if (field->text().startsWith(u'#'))
            html = field;
    }
    ASSERT_TRUE(html);
    client.click(centreOnScreen(*html));
    ASSERT_TRUE(QTest::qWaitFor([&] { return html->hasFocus(); }, 5000));
    // The field keeps its "#": the six digits after it are typed anew.
    client.pressKey(kXkEnd);
    for (int digit = 0; digit < 6; ++digit)
        client.pressKey(kXkBackSpace);
    // For these characters the X key symbol equals the character code, for example 0x65 for the
    // letter e, so a cast is all that is needed.
    for (const char key : QByteArray("e01b24"))
        client.pressKey(quint32(key));
    client.pressKey(kXkReturn);
    // The stroke colour can be absent, so it is tested before it is read. The name is compared in
    // lower case, as Qt writes it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return arrow->strokeColor() && arrow->strokeColor()->toQColor().name() == u"#e01b24"; }, 5000))
        << html->text().toStdString() << " " << colours.currentColor().name().toStdString() << " "
        << (arrow->strokeColor() ? arrow->strokeColor()->toQColor().name().toStdString() : "none");
    // The dialog is closed so that it does not cover the window in the picture. The canvas is
    // repainted by hand, as the view is not told when the document changes.
    colours.hide();
    canvas->update();

    const QImage shot = client.shownScreen(QRect(window.mapToGlobal(QPoint(0, 0)), window.size()));
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(testsupport::buildPath(QStringLiteral("tests/app/inspectors/x11/arrow-panel.png"))));
    // The engine outlives the test, so it has to let go of the document here.
    KLEngine::sharedEngine().setActiveDocument(nullptr);
}

} // namespace
