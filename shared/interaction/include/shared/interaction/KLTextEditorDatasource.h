#pragma once

// What the handler that edits a text in place asks of the creator that
// pushed it.
class KLTextEditorDatasource
{
public:
    virtual ~KLTextEditorDatasource() = default;

    // The editing has ended: the creator takes its object back or drops it.
    virtual void removeTargetObject() = 0;
    // Whether a press outside the text, which ends the editing, goes on to
    // the handler below.
    virtual bool shouldRemoveTextBoxOnMouseDown() const { return true; }
};
