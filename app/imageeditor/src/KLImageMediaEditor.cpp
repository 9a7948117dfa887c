#include "app/imageeditor/KLImageMediaEditor.h"

#include "app/imageeditor/KLEditorView.h"

KLImageMediaEditor::KLImageMediaEditor()
{
    mController.setDelegate(this);
}

QWidget *KLImageMediaEditor::keyView()
{
    return mController.editorView();
}

void KLImageMediaEditor::didPerformUndo()
{
    if (mDelegate)
        mDelegate->didPerformUndo();
}

void KLImageMediaEditor::didPerformRedo()
{
    if (mDelegate)
        mDelegate->didPerformRedo();
}
