#pragma once

#include <QObject>

class KLTextEditorView;

// Takes plain text dropped onto a text box, as a copy, and inserts it at
// the box's selection (not at the drop point). Installed as an event filter
// on the box, which owns it; other drops are refused.
class KLTextDropTarget : public QObject
{
public:
    explicit KLTextDropTarget(KLTextEditorView &box);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    KLTextEditorView &mBox;
};
