#pragma once

#include "platform/ui/Responder.h"

#include <QHash>
#include <QListView>

#include <functional>

class KLThumbnailItemDelegate;

// The grid (or the edit strip) of thumbnails over a KLThumbnailListModel.
// Qt's list view gives the band, Shift ranges and Ctrl toggling; this view
// adds the library's keys (Return renames the one selected document, Space
// opens and closes the quick preview, Delete deletes, Escape closes the
// preview), Meta-click as a right click, the create-new cell, and tells
// which documents are in view so that thumbnails scrolled away stop loading.
// Files dropped on it go to the file drop handler, as copies. While it has
// the focus it performs the menus' document commands it was given.
class KLThumbnailCollectionView : public QListView, public platform::Responder
{
    Q_OBJECT

public:
    explicit KLThumbnailCollectionView(QWidget *parent = nullptr);

    void setItemSize(QSize size);
    QSize itemSize() const { return mItemSize; }
    // A cell's item, centred in its square of the grid (along the strip too).
    QRect visualRect(const QModelIndex &index) const override;
    // Room at the trailing end where no cell is drawn, for a button that
    // stands there; 0 gives the cells the whole width again.
    void setTrailingSpace(int width);
    // The documents whose cells are in view.
    QSet<QString> visibleDocumentKeys() const;
    void resetSpaceKeyCount() { mSpaceKeyCount = 0; }
    // Asked whether a drag of files is taken (perform false) and, on the
    // drop, to take it (perform true); true when it is or was.
    using FileDropHandler = std::function<bool(const QDropEvent &event, bool perform)>;
    void setFileDropHandler(FileDropHandler handler);
    // A menu action ("copy:", "delete:" …) the grid performs, and whether it is enabled now.
    void declareCommand(const QString &action, std::function<void()> run, std::function<bool()> enabled);
    bool validateMenuItem(QAction &item) override;

Q_SIGNALS:
    void documentDoubleClicked(int row);
    void emptyCellClicked();
    // row -1 for the background (and the create-new cell).
    void contextMenuRequested(int row, const QPoint &globalPosition);
    void deleteRequested(bool optionKey);
    void quickPreviewRequested();
    void quickPreviewCloseRequested();
    void visibleDocumentsChanged();

protected:
    void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    bool isEmptyCell(const QModelIndex &index) const;
    int documentRowAt(const QPoint &position) const;
    // Accepts the drag or drop as a copy when the handler takes it.
    void offerFileDrop(QDropEvent *event, bool perform);

    KLThumbnailItemDelegate *mDelegate = nullptr;
    QSize mItemSize { 50, 70 };
    int mSpaceKeyCount = 0;
    FileDropHandler mFileDropHandler;
    QHash<QString, std::function<bool()>> mCommandEnabling;
};
