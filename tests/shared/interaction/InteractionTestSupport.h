#pragma once

#include "shared/interaction/KLAnnotateSelectAction.h"
#include "shared/interaction/KLAnnotationRubberbandSelectionProtocol.h"
#include "shared/interaction/KLAnnotationTool.h"
#include "shared/interaction/KLAnnotationToolSessionManager.h"
#include "shared/interaction/KLAnnotationToolSessionManagerDatasource.h"
#include "shared/interaction/KLAnnotationToolSessionManagerDelegate.h"
#include "shared/interaction/KLCoordinatePanelInterface.h"
#include "shared/interaction/KLEventManager.h"
#include "shared/interaction/KLPropertiesHandler.h"
#include "shared/interaction/KLToolsSessionView.h"

#include "shared/annotations/KLAnnotationsContainer.h"
#include "shared/annotations/KLCanvasObject.h"
#include "shared/annotations/KLOffscreenLayer.h"
#include "shared/annotations/KLShapeObject.h"
#include "shared/geometry/BezierPathEditing.h"
#include "shared/undo/KLUndoManager.h"

#include "platform/input/Event.h"

#include <QCoreApplication>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// Texts in test messages.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace interactiontest {

using Event = platform::Event;
using EventType = platform::EventType;

inline constexpr quint64 kShift = platform::Event::kShiftKeyMask;
inline constexpr quint64 kOption = platform::Event::kAlternateKeyMask;
inline constexpr quint64 kCommand = platform::Event::kCommandKeyMask;

// The points of a path that lie on it, in order.
inline QList<QPointF> vertices(const platform::BezierPath &path)
{
    QList<QPointF> points;
    for (int index = 0; index < path.elementCount(); ++index)
        points.append(geometry::onPathPoint(path, index));
    return points;
}

// The axes are checked separately so that a failure names the one that is off while still printing
// the whole point.
inline void expectNear(const QPointF &actual, const QPointF &expected)
{
    EXPECT_NEAR(actual.x(), expected.x(), 1e-3) << "x of (" << actual.x() << ", " << actual.y() << ")";
    EXPECT_NEAR(actual.y(), expected.y(), 1e-3) << "y of (" << actual.x() << ", " << actual.y() << ")";
}

// An editing view that sits at (10, 20) in its window and shows the document
// at its zoom; it hands the mouse moves it is given to its session, as the
// editor's view does, and keeps the rubber band and the cursor rectangles it
// is asked for.
class TestView : public KLToolsSessionView, public KLAnnotationRubberbandSelectionProtocol
{
public:
    // Where the view's own zero point lies in window coordinates. It is not zero, so code that
    // mixes up view and window points gives visibly wrong results.
    QPointF origin { 10, 20 };
    QPointF windowOnScreen { 100, 50 };
    qreal zoom = 1.0;
    QRectF visible { 0, 0, 1000, 800 };
    // In window coordinates. SessionFixture::mouse sets it along with each event it makes, so
    // asking the view for the pointer agrees with the event.
    QPointF pointer;
    // A weak reference, so the view does not keep the session alive; once the session is gone,
    // mouse moves are dropped.
    std::weak_ptr<KLAnnotationToolSessionManager> session;
    int cursorRectInvalidations = 0;
    // Only the cursors are kept, not their rectangles. The list grows until a test clears it,
    // because an invalidation is merely counted.
    QList<QCursor> cursorRects;
    QRectF band;
    int bandUpdates = 0;
    int redraws = 0;

    // Takes a document point to the window in one step, the same as translatePointFromDocument
    // followed by convertPointToWindow. At zoom 2 the point (30, 40) becomes (70, 100).
    QPointF windowPoint(const QPointF &document) const { return document * zoom + origin; }

    // Divides by the zoom, so a test must not set that to zero. View coordinates differ from
    // document ones by the zoom alone; the origin comes in only towards the window.
    QPointF translatePointToDocument(const QPointF &viewPoint) const override { return viewPoint / zoom; }
    QPointF translatePointFromDocument(const QPointF &documentPoint) const override { return documentPoint * zoom; }
    QPointF convertPointFromWindow(const QPointF &windowPoint) const override { return windowPoint - origin; }
    QPointF convertPointToWindow(const QPointF &viewPoint) const override { return viewPoint + origin; }
    // The window's bottom-left corner lies at windowOnScreen.
    QPointF convertPointToScreen(const QPointF &windowPoint) const override { return windowPoint + windowOnScreen; }
    QRectF visibleRect() const override { return visible; }
    QObject *eventWindow() const override { return nullptr; }
    QPointF mouseLocationInWindow() const override { return pointer; }
    void mouseMoved(const platform::Event &event) override
    {
        if (const auto target = session.lock())
            target->mouseMoved(event);
    }
    void addCursorRect(const QRectF &, const QCursor &cursor) override { cursorRects.append(cursor); }
    void invalidateCursorRects() override { ++cursorRectInvalidations; }
    // Both kinds of redraw request go into one count, so a test can tell that something was
    // redrawn but not which area.
    void setNeedsDisplayInRect(const QRectF &) override { ++redraws; }
    void setNeedsDisplay(bool) override { ++redraws; }

    void setRubberbandSelectionRect(const QRectF &rect) override { band = rect; }
    QRectF rubberbandRect() const override { return band; }
    void updateViewDuringRubberbandSelection(const platform::Event &) override { ++bandUpdates; }
};

// The document side of a session: its view, its two drawing surfaces and its
// scale, and whether it lets events through.
class TestDocument : public KLAnnotationToolSessionManagerDatasource
{
public:
    std::shared_ptr<TestView> view = std::make_shared<TestView>();
    // Both surfaces cover the same area as the view's initial visible rectangle. They are real
    // layers, so drawing on them can be examined.
    std::shared_ptr<KLOffscreenLayer> annotationLayer = KLOffscreenLayer::create({ 0, 0, 1000, 800 });
    std::shared_ptr<KLOffscreenLayer> selectionLayer = KLOffscreenLayer::create({ 0, 0, 1000, 800 });
    // Set by a test to make validateEvent say no; refusesCreation does the same for the separate
    // question of creating an annotation.
    bool refusesEvents = false;
    bool refusesCreation = false;

    std::shared_ptr<KLDrawingViewLayer> layerForKey(const QString &key) const override
    {
        if (key == kAnnotationLayer)
            return annotationLayer;
        // A key other than the two known ones gets a null layer.
        return key == kSelectionLayer ? selectionLayer : nullptr;
    }
    // Read from the view, so the scale the session sees and the view's point conversions cannot
    // drift apart when a test changes the zoom.
    double zoomFactor() const override { return view->zoom; }
    // The session gets a plain pointer; it stays valid only while the document holds this view, so
    // the view should not be replaced in mid-session.
    KLToolsSessionView *getAnnotationBaseView() const override { return view.get(); }
    bool validateAnnotationCreationOnEvent(const platform::Event &) const override { return !refusesCreation; }
    bool validateEvent(const platform::Event &) const override { return !refusesEvents; }
};

// A tool's property panel: a dictionary of properties, and what it was told.
class TestPanel : public KLPropertiesHandler
{
public:
    explicit TestPanel(QVariantMap values = {}) : properties(std::move(values)) {}

    QVariantMap properties;
    // Unset means that the panel has no shadow properties, which is different from having an empty
    // dictionary.
    std::optional<QVariantMap> shadow;
    QString actionId;
    int views = 0;
    int saves = 0;
    bool controlsEnabled = true;

    QVariantMap propertiesDict() const override { return properties; }
    std::optional<QVariantMap> shadowPropDictionary() const override { return shadow; }
    void updateView() override { ++views; }
    void validatePropertyControls(bool enabled) override { controlsEnabled = enabled; }
    void setActionId(const QString &identifier) override { actionId = identifier; }
    void saveProperties() override { ++saves; }
    // Goes into the same dictionary that propertiesDict returns, so the next reading of the
    // properties sees the new type.
    void setShapeType(qint64 type) override { properties.insert(QStringLiteral("kShapeTypeKey"), type); }
};

// A coordinate panel as its behaviour sees it, on one display of 1920 × 1080.
class RecordingPanel : public KLCoordinatePanelInterface
{
public:
    // Holds a value only while the panel is displayed; closing empties it. The last size stays in
    // the other field after a close.
    std::optional<QPointF> shownAt;
    QSizeF shown;
    int closes = 0;

    void displayCoordinatePanelAtPoint(const QPointF &origin, const QSizeF &coordinate) override
    {
        shownAt = origin;
        shown = coordinate;
    }
    void closeCoordinatePanel() override
    {
        // Counts each request, also when nothing is displayed, so repeated closes can be noticed.
        ++closes;
        shownAt.reset();
    }
    QRectF frame() const override { return { 0, 0, 120, 24 }; }
    QRectF displayRectForScreenPoint(const QPointF &) const override { return { 0, 0, 1920, 1080 }; }
};

// Writes down the session's reports in the order they come.
class Recorder : public KLAnnotationToolSessionManagerDelegate
{
public:
    QStringList calls;
    // The answer to whether the delegate wants key presses. When it is true a press can be handed
    // to handleKeyDownEvent, which does get recorded.
    bool takesKeyDowns = false;

    void didStartEditing() override { calls.append(QStringLiteral("didStartEditing")); }
    // The question itself is not written down, so the list holds reports only.
    bool handlesKeyDownEvent(const platform::Event &) override { return takesKeyDowns; }
    void handleKeyDownEvent(const platform::Event &) override { calls.append(QStringLiteral("handleKeyDown")); }
    void willStartCreation() override { calls.append(QStringLiteral("willStartCreation")); }
    void willStartCreationOfAnnotation(const KLAnnotationObject &) override
    {
        calls.append(QStringLiteral("willStartCreationOfAnnotation"));
    }
    void didCreateDummyObject() override { calls.append(QStringLiteral("didCreateDummyObject")); }
    void didAddObject(const KLAnnotationObject &) override { calls.append(QStringLiteral("didAddObject")); }
    void didRemoveObject(const KLAnnotationObject &) override { calls.append(QStringLiteral("didRemoveObject")); }
    void willSelectObject(const KLAnnotationObject &) override { calls.append(QStringLiteral("willSelectObject")); }
    void didSelectObject(const KLAnnotationObject &) override { calls.append(QStringLiteral("didSelectObject")); }
    void willDeselectObject(const KLAnnotationObject &) override { calls.append(QStringLiteral("willDeselectObject")); }
    void didDeselectObject(const KLAnnotationObject &) override { calls.append(QStringLiteral("didDeselectObject")); }
    void willStartAnnotationActionDragOnEvent(const platform::Event &) override { calls.append(QStringLiteral("willStartDrag")); }
    void didStartAnnotationActionDragOnEvent(const platform::Event &) override { calls.append(QStringLiteral("didStartDrag")); }
    void didEndAnnotationActionDragOnEvent(const platform::Event &) override { calls.append(QStringLiteral("didEndDrag")); }
    void didTermianteAnnotationActionDragStartOnEvent(const platform::Event &) override
    {
        // The recorded text is spelled differently from the method's name; tests have to compare
        // with this text.
        calls.append(QStringLiteral("didTerminateDrag"));
    }
    void willStartAnnotationActionResize(const KLAnnotationObject &, const platform::Event &) override
    {
        calls.append(QStringLiteral("willStartResize"));
    }
    void didEndAnnotationActionResize(const KLAnnotationObject &, const platform::Event &) override
    {
        calls.append(QStringLiteral("didEndResize"));
    }

    // Matches the whole text of a call, so counting didStartDrag does not include willStartDrag.
    int count(const QString &call) const { return int(calls.count(call)); }
};

// A begun editing session on an in-memory document: a real annotations
// container, undo manager and surfaces. Events are given at document points
// and arrive in window coordinates, as from the view.
class SessionFixture
{
public:
    // Takes a ready session, for instance of a derived class, or makes a plain one when given
    // null. The other members are complete before this body runs, since member initialisers are
    // applied first.
    explicit SessionFixture(std::shared_ptr<KLAnnotationToolSessionManager> made = nullptr)
        : session(made ? std::move(made) : std::make_shared<KLAnnotationToolSessionManager>())
    {
        // The view gets the session first, so mouse moves can reach it. Datasource, delegate and
        // undo manager are in place before beginSession, and the container is handed over once the
        // session has begun.
        document->view->session = session;
        session->setDatasource(document);
        session->setDelegate(recorder);
        session->setSessionUndoManager(undo);
        session->beginSession();
        session->setSessionAnnotationContainer(container);
    }

    std::shared_ptr<KLUndoManager> undo = std::make_shared<KLUndoManager>();
    std::shared_ptr<KLAnnotationsContainer> container = std::make_shared<KLAnnotationsContainer>();
    std::shared_ptr<TestDocument> document = std::make_shared<TestDocument>();
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
    // Declared last and so destroyed first: the fixture lets go of the session while it still
    // holds the document, recorder, container and undo manager.
    std::shared_ptr<KLAnnotationToolSessionManager> session;

    // Gives a changeable view even from a const fixture, because only the pointer to it is const
    // here.
    TestView &view() const { return *document->view; }
    KLEventManager &stack() const { return *session->eventManager(); }
    std::shared_ptr<KLBaseEventHandler> current() const { return stack().currentEventHandler(); }

    // --- Annotations --------------------------------------------------------------------------
    // A filled rectangle on the document's surfaces, recording on its undo
    // manager.
    std::shared_ptr<KLShapeObject> addRectangle(const QRectF &rect) const
    {
        // Shapes start as a unit rectangle at the origin and are then moved and sized. The
        // location is the centre: for a rectangle at (10, 20) of 100 × 50 it is (60, 45), not the
        // corner.
        auto shape = KLShapeObject::withRect(KLDrawableObject::unitRectAtOrigin());
        shape->moveToLocation(rect.center());
        shape->setSize(rect.size());
        shape->setStyle(1);
        shape->setFillColor(platform::Color::fromQColor(Qt::red));
        place(shape);
        return shape;
    }
    // A rounded rectangle, whose corner-radius knob is a control point.
    std::shared_ptr<KLShapeObject> addRoundedRectangle(const QRectF &rect) const
    {
        auto shape = KLShapeObject::withRoundCorneredRect(KLDrawableObject::unitRectAtOrigin());
        shape->moveToLocation(rect.center());
        shape->setSize(rect.size());
        shape->setShapeType(1);
        place(shape);
        return shape;
    }
    std::shared_ptr<KLCanvasObject> addCanvas(const QRectF &rect) const
    {
        auto canvas = KLCanvasObject::withRect(KLDrawableObject::unitRectAtOrigin());
        // A canvas takes its rectangle directly, unlike the shapes above, which get a centre and a
        // size.
        canvas->setCanvasRect(rect);
        place(canvas);
        return canvas;
    }
    void place(const KLAnnotationObject &annotation) const
    {
        // The layers and the undo manager are attached before the container receives the
        // annotation, so it is ready for use by then. The callers have already set position, size
        // and colours, and that setup comes before the annotation knows this undo manager.
        annotation->setLayer(document->annotationLayer, document->selectionLayer);
        annotation->setCurrentUndoManager(undo);
        container->addObject(annotation);
    }
    void select(const KLAnnotationObjects &annotations) const
    {
        // Selects through the action class without any mouse event, so the fixture's pointer stays
        // where it was.
        KLAnnotateSelectAction(session, session).executeSelection(annotations);
    }

    // --- Tools ------------------------------------------------------------------------------------
    // Activates a tool of the creator with a panel of those properties.
    std::shared_ptr<TestPanel> activate(const std::shared_ptr<KLBaseEventHandler> &creator, QVariantMap properties,
                                        const QString &actionId = QStringLiteral("1001"))
    {
        // Works on the function's own copy of the properties and replaces an action id the caller
        // may have put in, so the panel and the tool agree on it.
        properties.insert(QStringLiteral("kToolActionId"), actionId);
        auto panel = std::make_shared<TestPanel>(properties);
        // The tool shares the returned panel, so a test can change its properties after activation
        // or look at what the panel was told.
        session->activateTool(std::make_shared<KLAnnotationTool>(actionId, creator, panel));
        return panel;
    }
    // Enters selection mode without a tool, as the select tool does.
    void selectTool() const { session->activateSelectMode(); }

    // --- Events -----------------------------------------------------------------------------------
    Event mouse(EventType type, const QPointF &document, quint64 flags = 0, int clicks = 1)
    {
        // The pointer is updated before the event is made and the event takes its position from
        // it, so both use the view's current zoom and origin. A test that changes the zoom must do
        // so before this call.
        view().pointer = view().windowPoint(document);
        return Event::mouseEvent(type, view().pointer, flags, 0.0, nullptr, clicks, 1.0);
    }
    void press(const QPointF &point, quint64 flags = 0, int clicks = 1)
    {
        session->mouseDown(mouse(EventType::LeftMouseDown, point, flags, clicks));
    }
    void dragTo(const QPointF &point, quint64 flags = 0)
    {
        session->mouseDragged(mouse(EventType::LeftMouseDragged, point, flags));
    }
    void release(const QPointF &point, quint64 flags = 0, int clicks = 1)
    {
        session->mouseUp(mouse(EventType::LeftMouseUp, point, flags, clicks));
    }
    void moveTo(const QPointF &point, quint64 flags = 0)
    {
        // A plain move carries a click count of zero, unlike presses and releases.
        session->mouseMoved(mouse(EventType::MouseMoved, point, flags, 0));
    }
    void click(const QPointF &point, quint64 flags = 0, int clicks = 1)
    {
        // Sends one press and one release whatever the count is. With clicks at 2 it is the second
        // half of a double click; a test that needs the first half has to send it with a separate
        // call.
        press(point, flags, clicks);
        release(point, flags, clicks);
    }
    // A press, drags in steps to the end point, and a release there.
    void drag(const QPointF &from, const QPointF &to, quint64 flags = 0, int steps = 4)
    {
        press(from, flags);
        // Begins at 1, so no drag repeats the pressed point. From (0, 0) to (100, 40) in four
        // steps the drags go to (25, 10), (50, 20), (75, 30) and (100, 40), and the release comes
        // at the last of them. With no steps the press is followed directly by the release. The
        // loop runs without endPass, so the caller decides when the gesture's undo step is closed.
        for (int step = 1; step <= steps; ++step)
            dragTo(from + (to - from) * step / steps, flags);
        release(to, flags);
    }
    static Event keyEvent(EventType type, int keyCode, quint64 flags = 0)
    {
        // Apart from the type, the modifiers and the key code the arguments are empty or zero, so
        // only code that goes by the key code can tell such events apart.
        return Event::keyEvent(type, {}, flags, 0.0, nullptr, {}, {}, false, keyCode);
    }
    void keyDown(int keyCode, quint64 flags = 0) const { session->keyDown(keyEvent(EventType::KeyDown, keyCode, flags)); }
    void keyUp(int keyCode, quint64 flags = 0) const { session->keyUp(keyEvent(EventType::KeyUp, keyCode, flags)); }
    void key(int keyCode, quint64 flags = 0) const
    {
        keyDown(keyCode, flags);
        keyUp(keyCode, flags);
    }
    // The argument is the full set of modifiers held from now on, not the one that changed, so
    // passing 0 lets go of them. The key code of -1 names no key.
    void flags(quint64 modifiers) const { session->flagsChanged(keyEvent(EventType::FlagsChanged, -1, modifiers)); }

    // Ends the pass of the event loop: what one gesture registered becomes
    // one undo step, and the events the session posted arrive.
    static void endPass() { QCoreApplication::processEvents(); }
};

} // namespace interactiontest
