#pragma once

#include <QListWidget>

#include <functional>

class KLImageItem;

// The image panel's asset browser: a list of pictures three to a row, each
// shown by a KLImageItem (its thumbnail made off the main thread). Pictures
// dragged out carry their files as text/uri-list; Delete or Backspace asks
// for the selected ones to go.
class KLImageAssetBrowser : public QListWidget
{
public:
    static constexpr int kColumns = 3;
    static constexpr int kRowHeight = 70;

    explicit KLImageAssetBrowser(QWidget *parent = nullptr);

    // The pictures: the asset files with their thumbnails.
    void setItems(const QStringList &assetPaths, const QStringList &thumbnailPaths);
    QString assetPath(int row) const;
    KLImageItem *imageItem(int row) const;

    std::function<void(const QList<int> &rows)> onDelete;

    // The files of the items, as a drag carries them.
    QMimeData *mimeData(const QList<QListWidgetItem *> &items) const override;
    QStringList mimeTypes() const override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layOutGrid();
};
