// The text tool in a real window on an X server of the test's own: a click
// through XTest opens the box, real key presses (a dead key among them) and
// an input method's composed character type into it, a second click ends the editing, and the
// document saved and opened again draws the same pixels.
#include "DocumentTestSupport.h"
#include "InteractionTestSupport.h"

#include "shared/textediting/KLTextEditingHost.h"
#include "shared/textediting/KLTextEditorView.h"

#include "shared/interaction/KLTextCreator.h"

#include "shared/annotations/KLTextKeys.h"
#include "shared/annotations/KLTextObject.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/capturedocuments/KLImageDocument.h"

#include "platform/graphics/GraphicsContext.h"
#include "testsupport/BeforeApplication.h"
#include "testsupport/OwnXServer.h"
#include "testsupport/TestDesktop.h"
#include "testsupport/TestPaths.h"
#include "testsupport/XKeysyms.h"

#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

using namespace interactiontest;

namespace {

// Dead keys compose through Qt's compose input context, as on a desktop
// without an input method server.
const bool gComposes = testsupport::beforeApplication([] {
    qputenv("QT_IM_MODULE", "compose");
    qputenv("LC_CTYPE", "en_US.UTF-8");
});

// The keyboard of the test's X server with dead keys (US international).
bool useDeadKeyLayout()
{
    QProcess layout;
    layout.start(QStringLiteral("setxkbmap"), { QStringLiteral("-display"), QString::fromLatin1(ownDisplayName()), QStringLiteral("-layout"), QStringLiteral("us"), QStringLiteral("-variant"), QStringLiteral("intl") });
    return layout.waitForFinished(10000) && layout.exitStatus() == QProcess::NormalExit && layout.exitCode() == 0;
}
const QSize kCanvasSize(400, 300);

// The editing view: the document's drawing under the in-place box; its
// mouse events go to its session. Document coordinates are its own.
class Canvas : public platform::View, public KLToolsSessionView
{
public:
    Canvas() : host(*this) {}

    KLTextEditingHost host;
    std::weak_ptr<KLAnnotationToolSessionManager> session;
    QImage shown;

    bool acceptsFirstResponder() const override { return true; }
    void drawRect(const QRectF &) override
    {
        platform::GraphicsContext *context = platform::GraphicsContext::current();
        context->setFillColor(Qt::white);
        context->fillRect(bounds());
        if (!shown.isNull())
            context->drawImage(shown, bounds());
    }
    void mouseDown(const platform::Event &event) override { forward(&KLAnnotationToolSessionManager::mouseDown, event); }
    void mouseDragged(const platform::Event &event) override
    {
        forward(&KLAnnotationToolSessionManager::mouseDragged, event);
    }
    void mouseUp(const platform::Event &event) override { forward(&KLAnnotationToolSessionManager::mouseUp, event); }

    QPointF translatePointToDocument(const QPointF &point) const override { return point; }
    QPointF translatePointFromDocument(const QPointF &point) const override { return point; }
    QPointF convertPointFromWindow(const QPointF &point) const override { return convertPointFromView(point, nullptr); }
    QPointF convertPointToWindow(const QPointF &point) const override { return convertPointToView(point, nullptr); }
    QPointF convertPointToScreen(const QPointF &point) const override { return point; }
    QRectF visibleRect() const override { return platform::View::visibleRect(); }
    QObject *eventWindow() const override { return nullptr; }
    QPointF mouseLocationInWindow() const override { return {}; }
    void mouseMoved(const platform::Event &event) override
    {
        forward(&KLAnnotationToolSessionManager::mouseMoved, event);
    }
    void addCursorRect(const QRectF &, const QCursor &) override {}
    void invalidateCursorRects() override {}
    void setNeedsDisplayInRect(const QRectF &rect) override { platform::View::setNeedsDisplayInRect(rect); }
    void setNeedsDisplay(bool flag) override { platform::View::setNeedsDisplay(flag); }
    KLTextbox *getTextBoxWithRect(const QRectF &rect) override { return host.getTextBoxWithRect(rect); }
    void finishEditing() override { host.finishEditing(); }

private:
    void forward(void (KLAnnotationToolSessionManager::*handle)(const platform::Event &), const platform::Event &event)
    {
        if (const auto target = session.lock())
            (target.get()->*handle)(event);
    }
};

class CanvasDocument : public KLAnnotationToolSessionManagerDatasource
{
public:
    explicit CanvasDocument(Canvas &canvas) : mCanvas(canvas) {}

    std::shared_ptr<KLOffscreenLayer> annotationLayer = KLOffscreenLayer::create({ 0, 0, 400, 300 });
    std::shared_ptr<KLOffscreenLayer> selectionLayer = KLOffscreenLayer::create({ 0, 0, 400, 300 });

    std::shared_ptr<KLDrawingViewLayer> layerForKey(const QString &key) const override
    {
        return key == kAnnotationLayer ? annotationLayer : key == kSelectionLayer ? selectionLayer
                                                                                  : nullptr;
    }
    double zoomFactor() const override { return 1.0; }
    KLToolsSessionView *getAnnotationBaseView() const override { return &mCanvas; }
    bool validateAnnotationCreationOnEvent(const platform::Event &) const override { return true; }
    bool validateEvent(const platform::Event &) const override { return true; }

private:
    Canvas &mCanvas;
};

// A point of the canvas (y up) on the screen.
QPoint onScreen(const Canvas &canvas, const QPointF &point)
{
    return canvas.mapToGlobal(canvas.pointToQt(point).toPoint());
}

// Pixels darker than light grey.
int inkIn(const QImage &picture)
{
    int ink = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            ink += qGray(picture.pixel(x, y)) < 160;
    return ink;
}

void saveScreen(TestDesktop &desktop, const Canvas &canvas, const QString &name)
{
    const QImage screen = desktop.shownScreen(QRect(canvas.mapToGlobal(QPoint(0, 0)), canvas.size()));
    screen.save(testsupport::buildPath(QStringLiteral("tests/shared/textediting/x11/") + name));
}

} // namespace

TEST(TypingUnderXvfb, ClickTypeAndComposeThenReopenDrawsTheSamePixels)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    documenttests::TestOrganizer organizer;
    QImage picture(kCanvasSize, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::white);
    const std::shared_ptr<KLImageDocument> document = documenttests::savedCapture(organizer, picture);
    KLEngine::sharedEngine().setActiveDocument(document);

    Canvas canvas;
    canvas.setWindowFlag(Qt::FramelessWindowHint);
    canvas.setGeometry(100, 100, kCanvasSize.width(), kCanvasSize.height());
    auto datasource = std::make_shared<CanvasDocument>(canvas);
    auto session = std::make_shared<KLAnnotationToolSessionManager>();
    auto container = std::make_shared<KLAnnotationsContainer>();
    auto recorder = std::make_shared<Recorder>();
    canvas.session = session;
    session->setDatasource(datasource);
    session->setDelegate(recorder);
    session->setSessionUndoManager(std::make_shared<KLUndoManager>());
    session->beginSession();
    session->setSessionAnnotationContainer(container);
    const QVariantMap panel { { kFontSizeKey, 36.0 }, { kToolActionId, QStringLiteral("3001") } };
    session->activateTool(std::make_shared<KLAnnotationTool>(QStringLiteral("3001"), std::make_shared<KLTextCreator>(),
                                                             std::make_shared<TestPanel>(panel)));

    canvas.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&canvas));
    canvas.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&canvas));

    // The server tells the application of the new layout ahead of any key
    // pressed after it, and the application takes its events in order.
    ASSERT_TRUE(useDeadKeyLayout());
    TestDesktop desktop(ownDisplayName());
    ASSERT_TRUE(desktop.isConnected());
    desktop.click(onScreen(canvas, { 60, 200 }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return canvas.host.isEditing(); }, 5000));
    KLTextEditorView *box = canvas.host.textBox();
    ASSERT_TRUE(QTest::qWaitFor([&] { return box->hasFocus(); }, 5000));

    desktop.pressKey(kXkUpperH, { kXkShiftL });
    desktop.pressKey(kXkI);
    desktop.pressKey(kXkSpace);
    ASSERT_TRUE(QTest::qWaitFor([&] { return box->string() == QStringLiteral("Hi "); }, 5000)) << qPrintable(box->string());
    // A dead acute, then e: one composed letter.
    desktop.pressKey(kXkDeadAcute);
    desktop.pressKey(kXkE);
    ASSERT_TRUE(QTest::qWaitFor([&] { return box->string() == QStringLiteral("Hi é"); }, 5000)) << qPrintable(box->string());
    // An input method composes another: first shown as marked text, then
    // committed.
    QInputMethodEvent compose(QStringLiteral("o"), {});
    QCoreApplication::sendEvent(box, &compose);
    EXPECT_TRUE(box->hasMarkedText());
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("ö"));
    QCoreApplication::sendEvent(box, &commit);
    EXPECT_EQ(box->string(), QStringLiteral("Hi éö"));
    // The box grew with the text and shows it.
    EXPECT_GT(box->width(), 60);
    saveScreen(desktop, canvas, QStringLiteral("typing.png"));
    const QImage typed = desktop.shownScreen(QRect(box->mapToGlobal(QPoint(0, 0)), box->size()));
    EXPECT_GT(inkIn(typed), 100);

    // A click elsewhere ends the editing: the text joins the document.
    desktop.click(onScreen(canvas, { 350, 40 }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !container->annotations().isEmpty(); }, 5000));
    EXPECT_FALSE(canvas.host.isEditing());
    const auto text = std::dynamic_pointer_cast<KLTextObject>(container->annotations().last());
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), QStringLiteral("Hi éö"));

    document->addAnnotation(text);
    const QImage drawn = document->documentImageOfType(KLImageDocument::kOutputDrawing);
    EXPECT_GT(inkIn(drawn), 100);
    canvas.shown = drawn;
    canvas.update();
    saveScreen(desktop, canvas, QStringLiteral("committed.png"));

    document->documentDidBecomeDirty();
    ASSERT_TRUE(document->saveDocument());
    documenttests::settle();
    const std::shared_ptr<KLImageDocument> reopened = documenttests::openBundle(document->documentPath());
    EXPECT_EQ(reopened->documentImageOfType(KLImageDocument::kOutputDrawing), drawn);
    KLEngine::sharedEngine().setActiveDocument(nullptr);
}
