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

#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace editortest {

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

    // A shape added through the session (one undo step), deselected.
    std::shared_ptr<KLShapeObject> addShape(const QRectF &rect, const QString &toolId = QStringLiteral("1001"))
    {
        std::shared_ptr<KLShapeObject> shape = documenttests::shapeAt(rect, toolId);
        shape->setCurrentUndoManager(document->undoManager());
        session->addObject(shape);
        session->removeAllSelections();
        closeUndoGroup();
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
