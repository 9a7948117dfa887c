#pragma once

#include "DocumentTestSupport.h"

#include "app/imageeditor/KLEditorView.h"
#include "app/imageeditor/KLImageEditActionsManager.h"
#include "app/imageeditor/KLImageEditorViewController.h"

#include "shared/annotations/KLDrawableObject.h"
#include "shared/annotations/KLShapeObject.h"
#include "shared/capturedocuments/KLDocumentAnnotationsContainer.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/capturedocuments/KLImageDocument.h"
#include "shared/interaction/KLEventManager.h"
#include "shared/undo/KLUndoManager.h"

#include "platform/input/Event.h"

#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace editortest {

// A mouse event at a document point, handed to the session as its view would.
inline void send(KLEditorView &view, KLImageEditActionsManager &session, platform::EventType type,
                 const QPointF &documentPoint)
{
    const QPointF window = view.convertPointToWindow(view.translatePointFromDocument(documentPoint));
    const platform::Event event = platform::Event::mouseEvent(type, window, 0, 0.0, nullptr);
    if (type == platform::EventType::LeftMouseDown)
        session.mouseDown(event);
    else if (type == platform::EventType::LeftMouseDragged)
        session.mouseDragged(event);
    else
        session.mouseUp(event);
}

// A press at one point and drags on the way to the other, without the release.
inline void press(KLEditorView &view, KLImageEditActionsManager &session, const QPointF &from, const QPointF &to)
{
    send(view, session, platform::EventType::LeftMouseDown, from);
    for (int step = 1; step <= 4; ++step)
        send(view, session, platform::EventType::LeftMouseDragged, from + (to - from) * step / 4);
}

// The same with the release at the end; the open undo step closes.
inline void drag(KLEditorView &view, KLImageEditActionsManager &session, const QPointF &from, const QPointF &to)
{
    press(view, session, from, to);
    send(view, session, platform::EventType::LeftMouseUp, to);
    documenttests::settle();
}

inline void click(KLEditorView &view, KLImageEditActionsManager &session, const QPointF &point)
{
    send(view, session, platform::EventType::LeftMouseDown, point);
    send(view, session, platform::EventType::LeftMouseUp, point);
    documenttests::settle();
}

inline void pressKey(KLImageEditActionsManager &session, int keyCode)
{
    session.keyDown(platform::Event::keyEvent(platform::EventType::KeyDown, {}, 0, 0, nullptr, QString(), QString(),
                                              false, keyCode));
    session.keyUp(
        platform::Event::keyEvent(platform::EventType::KeyUp, {}, 0, 0, nullptr, QString(), QString(), false, keyCode));
}

// A capture saved into a library in a temporary folder and opened again
// from its bundle, made the engine's active document, and an edit session
// on it in an editor view of 900 × 700 points.
class EditorFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const auto saved = documenttests::savedCapture(organizer, documenttests::testPicture(QSize(400, 300)));
        document = documenttests::openBundle(saved->documentPath());
        ASSERT_TRUE(document && document->getbaseImage());
        KLEngine::sharedEngine().setActiveDocument(document);
        view.resize(900, 700);
        view.setImageDocument(document);
        session = std::make_shared<KLImageEditActionsManager>();
        session->setDocument(document);
        session->setEditorView(&view);
        session->setSessionUndoManager(document->undoManager());
        view.setEventHandler(session);
        session->beginSession();
    }

    void TearDown() override
    {
        session->endSession();
        KLEngine::sharedEngine().setActiveDocument(nullptr);
    }

    // An annotation added through the session (one undo step), deselected.
    void place(const KLAnnotationObject &annotation)
    {
        annotation->setCurrentUndoManager(document->undoManager());
        session->addObject(annotation);
        session->removeAllSelections();
        closeUndoGroup();
    }

    std::shared_ptr<KLShapeObject> addShape(const QRectF &rect, const QString &toolId = QStringLiteral("1001"))
    {
        std::shared_ptr<KLShapeObject> shape = documenttests::shapeAt(rect, toolId);
        place(shape);
        return shape;
    }

    void select(const KLAnnotationObjects &annotations)
    {
        session->removeAllSelections();
        for (const KLAnnotationObject &annotation : annotations)
            session->addToSelection(annotation);
    }

    // What one pass of the event loop would do: the open undo step closes.
    void closeUndoGroup() { documenttests::settle(); }

    void send(platform::EventType type, const QPointF &documentPoint) { editortest::send(view, *session, type, documentPoint); }
    void drag(const QPointF &from, const QPointF &to) { editortest::drag(view, *session, from, to); }
    void click(const QPointF &point) { editortest::click(view, *session, point); }
    void pressKey(int keyCode) { editortest::pressKey(*session, keyCode); }

    KLAnnotationObjects annotations() const { return document->annotations(); }

    // The handlers of the shared stack, bottom first.
    static std::vector<std::shared_ptr<KLBaseEventHandler>> stack()
    {
        std::vector<std::shared_ptr<KLBaseEventHandler>> handlers;
        const std::shared_ptr<KLEventManager> &manager = KLEventManager::sharedEventManager();
        for (auto handler = manager->currentEventHandler(); handler; handler = manager->nextEventHandler(handler.get()))
            handlers.insert(handlers.begin(), handler);
        return handlers;
    }

    documenttests::TestOrganizer organizer;
    std::shared_ptr<KLImageDocument> document;
    KLEditorView view;
    std::shared_ptr<KLImageEditActionsManager> session;
};

// A capture opened as above in the editor's view controller, hosted in a
// shown window of 900 × 700 points, prepared for editing (the test starts it).
class ControllerFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const auto saved = documenttests::savedCapture(organizer, documenttests::testPicture(QSize(400, 300)));
        document = documenttests::openBundle(saved->documentPath());
        KLEngine::sharedEngine().setActiveDocument(document);
        window.resize(900, 700);
        new QVBoxLayout(&window);
        controller.addToContainerView(&window);
        window.show();
        controller.editorView()->setBackingScaleFactorOverride(1);
        controller.setDocument(document);
        controller.prepareForEditing();
    }
    void TearDown() override
    {
        controller.saveEditing();
        KLEngine::sharedEngine().setActiveDocument(nullptr);
    }

    documenttests::TestOrganizer organizer;
    std::shared_ptr<KLImageDocument> document;
    QWidget window;
    KLImageEditorViewController controller;
};

} // namespace editortest
