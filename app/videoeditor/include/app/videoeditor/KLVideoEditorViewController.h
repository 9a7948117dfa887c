#pragma once

#include "app/imageeditor/KLEditorViewController.h"

#include "app/mainwindow/KLMediaEditor.h"

#include <QPointer>
#include <QString>
#include <memory>

class KLBorderedContainerView;
class KLEditPlaceholderView;
class KLUndoManager;
struct KLMainWindowContentFactory;

// The editor the edit-mode container loads when the active document is a
// movie document. Its view ("KLVideoEditorView") is a bordered container,
// placed in the host's view inside the content margins, with the
// placeholder centred in it: the loading animation while the movie is not
// ready, "fileCorrupt" when the document cannot be edited. Starting to edit
// a document checks it first: one that did not load shows nothing; one
// without a size has its dimension measured again from its recording, and
// one that still has none is corrupt; the document's undo manager becomes
// the editor's until the session closes. The movie's player and timeline
// come with the movie player, which the video editor waits for meanwhile.
//
// It is the edit-mode container's content itself (a KLMediaEditor), the
// main window's video editor once registered (registerIn()), which makes the
// edit layout open movie documents; the program registers it when the movie
// player is there, and until then movie documents do not open for editing.
// Main thread only.
class KLVideoEditorViewController : public KLEditorViewController, public KLMediaEditor
{
public:
    inline static const QString kFileCorruptImage = QStringLiteral("fileCorrupt");

    KLVideoEditorViewController();
    ~KLVideoEditorViewController() override;

    // Makes this editor the factory's video editor.
    static void registerIn(KLMainWindowContentFactory &factory);

    QWidget *editorContainerView() override;
    QWidget *keyView() override { return editorContainerView(); }
    void setDocument(const std::shared_ptr<KLDocument> &document) override { KLEditorViewController::setDocument(document); }
    KLEditPlaceholderView *placeholderImageView() const { return mPlaceholderImageView; }
    std::shared_ptr<KLUndoManager> undoManager() const { return mUndoManager; }

    // Places the container in the view's bounds less the content margins, which it keeps.
    void addToContainerView(QWidget *view) override;
    void startEditing() override;
    void cancelEditWithError(const platform::Error &error) override;
    // Ends the editing session: the undo manager is emptied and let go.
    void saveEditing() override;

    // The placeholder is removed first; then, with a name or animating, it
    // shows the animation (which wins over a name) or the named picture.
    void showPlaceholderWithStatusImage(const QString &imageName, bool animating);
    bool isPlaceholderShown() const;

protected:
    void loadView() override;

private:
    bool canEditDocument() const;
    void closeEditSession();

    QPointer<KLBorderedContainerView> mContainerView;
    QPointer<KLEditPlaceholderView> mPlaceholderImageView;
    std::shared_ptr<KLUndoManager> mUndoManager;
};
