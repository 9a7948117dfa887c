#include "app/videoeditor/KLVideoEditorViewController.h"

#include "app/imageeditor/KLEditPlaceholderView.h"
#include "app/mainwindow/KLMainWindowContentFactory.h"

#include "shared/capturedocuments/KLDocumentSerializeService.h"
#include "shared/capturedocuments/KLMovieDocument.h"
#include "shared/ui/KLBorderedContainerView.h"
#include "shared/undo/KLUndoManager.h"
#include "shared/values/KLValue.h"

#include <QGridLayout>

namespace {

// The interface "KLVideoEditorView": the container with the placeholder, hidden, centred in it.
KLBorderedContainerView *buildVideoEditorView(QPointer<KLEditPlaceholderView> &placeholder)
{
    auto *container = new KLBorderedContainerView;
    container->setObjectName(QStringLiteral("KLVideoEditorView"));
    auto *layout = new QGridLayout(container);
    layout->setContentsMargins(0, 0, 0, 0);
    placeholder = new KLEditPlaceholderView(container);
    placeholder->hide();
    layout->addWidget(placeholder, 0, 0, Qt::AlignCenter);
    return container;
}

} // namespace

KLVideoEditorViewController::KLVideoEditorViewController() = default;

KLVideoEditorViewController::~KLVideoEditorViewController()
{
    closeEditSession();
}

void KLVideoEditorViewController::registerIn(KLMainWindowContentFactory &factory)
{
    factory.makeVideoEditor = [] { return std::make_unique<KLVideoEditorViewController>(); };
}

void KLVideoEditorViewController::loadView()
{
    mContainerView = buildVideoEditorView(mPlaceholderImageView);
    setView(mContainerView);
}

QWidget *KLVideoEditorViewController::editorContainerView()
{
    return view();
}

void KLVideoEditorViewController::addToContainerView(QWidget *view)
{
    editorContainerView();
    QLayout *host = view->layout();
    if (!host) {
        host = new QGridLayout(view);
        host->setSpacing(0);
    }
    host->setContentsMargins(int(KLValue::contentLeftMargin()), int(KLValue::contentTopMargin()),
                             int(KLValue::contentRightMargin()), int(KLValue::contentBottomMargin()));
    host->addWidget(mContainerView);
    mContainerView->setSetBottomCornerRadius(true);
    mContainerView->setBackgroundColor(KLValue::contentBackgroundColor());
    mContainerView->show();
}

void KLVideoEditorViewController::showPlaceholderWithStatusImage(const QString &imageName, bool animating)
{
    editorContainerView();
    mPlaceholderImageView->removePlaceholder();
    mPlaceholderImageView->hide();
    if (imageName.isEmpty() && !animating)
        return;
    if (animating)
        mPlaceholderImageView->showAnimatingView();
    else
        mPlaceholderImageView->showPlaceholderImage(imageName);
    mPlaceholderImageView->show();
    mPlaceholderImageView->raise();
}

bool KLVideoEditorViewController::isPlaceholderShown() const
{
    return mPlaceholderImageView && !mPlaceholderImageView->isHidden();
}

bool KLVideoEditorViewController::canEditDocument() const
{
    const std::shared_ptr<KLDocument> current = document();
    return current
        && KLDocumentSerializeService::sharedService()->documentLoadState(current) == KLDocumentSerializeService::kDocumentLoaded;
}

void KLVideoEditorViewController::startEditing()
{
    if (!canEditDocument()) {
        showPlaceholderWithStatusImage({}, false);
        return;
    }
    const std::shared_ptr<KLMovieDocument> movie = std::dynamic_pointer_cast<KLMovieDocument>(document());
    if (!movie || movie->documentSize().isEmpty()) {
        if (movie)
            movie->setDocumentDimension();
        if (!movie || movie->documentSize().isEmpty()) {
            showPlaceholderWithStatusImage(kFileCorruptImage, false);
            return;
        }
    }
    mUndoManager = movie->undoManager();
    // The movie is not ready until its player is.
    showPlaceholderWithStatusImage({}, true);
}

void KLVideoEditorViewController::cancelEditWithError(const platform::Error &)
{
    showPlaceholderWithStatusImage(kFileCorruptImage, false);
}

void KLVideoEditorViewController::saveEditing()
{
    closeEditSession();
}

void KLVideoEditorViewController::closeEditSession()
{
    if (!mUndoManager)
        return;
    mUndoManager->removeAllActions();
    mUndoManager.reset();
}
