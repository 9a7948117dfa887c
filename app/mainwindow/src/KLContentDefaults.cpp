// What the content interfaces do where a part leaves a call to them.
#include "app/mainwindow/KLCaptureLayoutContent.h"
#include "app/mainwindow/KLMediaEditor.h"
#include "app/mainwindow/KLSourceList.h"
#include "app/mainwindow/KLThumbnailBrowser.h"

#include "KLContainerFill.h"

#include <QWidget>

void KLThumbnailBrowser::addToContainerView(QWidget *container)
{
    fillContainer(thumbnailView(), container);
}

// The view changes at once because the animation flag is ignored here; a null view is skipped.
void KLThumbnailBrowser::showBrowser(bool show, bool animated)
{
    static_cast<void>(animated);
    if (QWidget *view = thumbnailView())
        view->setVisible(show);
}

// Only the key is remembered; nothing is loaded or redrawn here.
void KLThumbnailBrowser::loadInputCollection(const QString &collectionKey, bool animated)
{
    static_cast<void>(animated);
    mCollectionKey = collectionKey;
}

bool KLThumbnailBrowser::isFirstResponder() const
{
    // The cast is needed to call thumbnailView from a const method. The window's own focus widget
    // is asked for, so the answer can be true while the window is inactive, and focus on a child
    // of the view counts too.
    const QWidget *view = const_cast<KLThumbnailBrowser *>(this)->thumbnailView();
    const QWidget *focus = view ? view->window()->focusWidget() : nullptr;
    return focus && (focus == view || view->isAncestorOf(focus));
}

void KLSourceList::addToContainerView(QWidget *container, bool animated, std::function<void()> completion,
                                      bool toolPositionLeft)
{
    static_cast<void>(animated);
    static_cast<void>(toolPositionLeft);
    fillContainer(contentView(), container);
    // Nothing slides here, so completion runs before this call returns.
    if (completion)
        completion();
}

void KLMediaEditor::addToContainerView(QWidget *container)
{
    fillContainer(editorContainerView(), container);
}

// This and the two responder methods below ignore the action and give the same answer, the
// editor's first responder.
platform::Responder *KLMediaEditor::responderForAction(quint64 action)
{
    static_cast<void>(action);
    return firstResponder();
}

platform::Responder *KLMediaEditor::responderForDocumentContentEditAction(quint64 action)
{
    static_cast<void>(action);
    return firstResponder();
}

platform::Responder *KLMediaEditor::responderForDocumentPropertyUpdateAction(quint64 action)
{
    static_cast<void>(action);
    return firstResponder();
}
