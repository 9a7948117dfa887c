#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QStringList>

#include <functional>
#include <memory>

class KLDocument;
class KLOrganizerHandler;
class KLThumbnailLoader;

// The documents of one collection as rows, in the organizer's sort order,
// with the create-new cell as an extra last row when asked for. A row's name,
// kind and bundle are read from the organizer the first time the row
// is shown; the thumbnail itself comes from the process's cache or, decoded
// off the main thread, once it is ready. Renaming goes through the organizer,
// which refuses names that are no plain file names. Main thread.
class KLThumbnailListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role {
        DocumentKeyRole = Qt::UserRole + 1,
        MediaTypeRole,     // 0 image, 1 movie
        IsEmptyCellRole,   // the create-new cell
        ThumbnailReadyRole // false while the picture is on its way
    };

    KLThumbnailListModel(KLOrganizerHandler &organizer, KLThumbnailLoader &loader, QObject *parent = nullptr);

    // Fetches the collection's documents. The same collection again keeps
    // its rows: documents that left or came are removed or inserted and a new
    // order moves the rows, so that selections and an open editor stay on
    // their documents; only a change of many scattered rows reads them anew.
    void loadCollection(const QString &collectionKey);
    void reload() { loadCollection(mCollectionKey); }
    const QString &collectionKey() const { return mCollectionKey; }
    const QStringList &documentKeys() const { return mDocumentKeys; }
    qsizetype documentCount() const { return mDocumentKeys.size(); }
    // -1 when the document is not shown.
    int rowOfDocument(const QString &documentKey) const;
    QString documentKeyAt(int row) const { return mDocumentKeys.value(row); }
    // The document of a row, read through the collection's list so that the
    // organizer registers it: the editor, the information panel and every
    // later lookup then hold this one object. A key not shown is looked up
    // without registering it.
    std::shared_ptr<KLDocument> document(const QString &documentKey) const;
    // The document's name or kind changed: its cell is read again.
    void documentDidChange(const QString &documentKey);
    // The document's bundle was saved: its thumbnail is read again from it
    // (a new capture's cell may have been drawn before its first save).
    void thumbnailDidChange(const QString &documentKey);
    // Documents that are not editable (those of the trash) refuse renames.
    void setEditable(bool editable) { mEditable = editable; }
    bool isEditable() const { return mEditable; }
    // The edge the cells' thumbnails are decoded at (KLThumbnailLoader's
    // pixelSizeFor the cells); the largest until told.
    void setThumbnailPixelSize(int pixelSize) { mThumbnailPixelSize = pixelSize; }
    void setShowsEmptyCell(bool shows);
    bool showsEmptyCell() const { return mShowsEmptyCell; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    // Qt::EditRole renames the document; false (and renameRefused) when the
    // organizer refuses the name.
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // Drags of documents carry what the provider makes of their keys.
    using MimeDataProvider = std::function<QMimeData *(const QStringList &documentKeys)>;
    void setMimeDataProvider(MimeDataProvider provider) { mMimeDataProvider = std::move(provider); }
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    // Other programs get copies: a move would let them delete the originals.
    Qt::DropActions supportedDragActions() const override { return Qt::CopyAction; }

Q_SIGNALS:
    // KLOrganizerHandler::RenameResult
    void renameRefused(const QString &documentKey, int result);

private:
    struct Item
    {
        QString name;
        qint32 mediaType = 0;
        QString bundlePath;
    };
    bool updateRows(const QStringList &keys);
    void reorderRows(const QStringList &order);
    const Item &item(const QString &documentKey) const;
    void thumbnailReady(const QString &documentKey);

    KLOrganizerHandler &mOrganizer;
    KLThumbnailLoader &mLoader;
    QString mCollectionKey;
    QStringList mDocumentKeys;
    mutable QHash<QString, int> mRows;
    mutable bool mRowsStale = false;
    mutable int mLookupsWhileStale = 0;
    mutable QHash<QString, Item> mItems;
    int mThumbnailPixelSize;
    bool mShowsEmptyCell = false;
    bool mEditable = true;
    MimeDataProvider mMimeDataProvider;
};
