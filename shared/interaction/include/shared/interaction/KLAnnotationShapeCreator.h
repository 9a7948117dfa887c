#pragma once

#include "shared/interaction/KLShapeObjectCreator.h"
#include "shared/interaction/KLTextEditorDatasource.h"

class KLTextEditor;

// The shape creator of the shape-with-text tool: its shapes are shapes with
// text (the capsule is one already). A box shape is added only while a
// document is active, and its text is typed at once: the release hands it
// to the text editor. Free outlines and click polygons are added as the
// shape tool adds them.
class KLAnnotationShapeCreator : public KLShapeObjectCreator, public KLTextEditorDatasource
{
public:
    KLAnnotationShapeCreator();

    void setDatasource(const std::shared_ptr<KLEventHandlerDatasource> &datasource) override;
    void setDelegate(const std::shared_ptr<KLEventHandlerDelegate> &delegate) override;
    const std::shared_ptr<KLTextEditor> &textEditor() const { return mTextEditor; }
    KLAnnotationObject targetObject() const { return mTargetObject; }

    void mouseUp(const platform::Event &event) override;
    void addPendingObject();

    // --- As the text editor's datasource ---------------------------------------------------------
    void removeTargetObject() override;

protected:
    std::shared_ptr<KLShapeObject> blankShape() const override;
    bool canAddBoxShape() const override;

private:
    void configureTextEditor(const platform::Event &event);

    std::shared_ptr<KLTextEditor> mTextEditor;
    KLAnnotationObject mTargetObject;
};
