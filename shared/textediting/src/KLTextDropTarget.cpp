/*
 * Filters the drag and drop events of a text box so that plain text can be dropped into it. Drag
 * events announce a copy, and the drop hands its text to the box's insertText, so it meets the
 * same delegate check as typed text. Other events go on to the box.
 */
#include "KLTextDropTarget.h"

#include "shared/textediting/KLTextEditorView.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>

KLTextDropTarget::KLTextDropTarget(KLTextEditorView &box) : QObject(&box), mBox(box) {}

bool KLTextDropTarget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != &mBox)
        return false;
    switch (event->type()) {
    case QEvent::DragEnter: {
        auto *enter = static_cast<QDragEnterEvent *>(event);
        if ((enter->possibleActions() & Qt::CopyAction) && enter->mimeData()->hasText()) {
            enter->setDropAction(Qt::CopyAction);
            enter->accept();
        } else {
            enter->ignore();
        }
        return true;
    }
    case QEvent::DragMove: {
        auto *move = static_cast<QDragMoveEvent *>(event);
        if (move->mimeData()->hasText()) {
            move->setDropAction(Qt::CopyAction);
            move->accept();
        }
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        if (drop->mimeData()->hasText()) {
            // The selection is the range to replace: with characters 2 to 4 selected, the dropped
            // text takes their place.
            mBox.insertText(drop->mimeData()->text(), mBox.selectedRange());
            drop->setDropAction(Qt::CopyAction);
            drop->accept();
        }
        return true;
    }
    default:
        return false;
    }
}
