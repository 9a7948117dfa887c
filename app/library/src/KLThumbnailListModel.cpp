/*
 * Presents the documents of one collection as a flat list of rows, with an optional create-new
 * cell after the last one. The organizer supplies the keys and the documents, and mDocumentKeys
 * holds their order; names, media types and paths are read on first use into mItems, and rows are
 * found by key through an index built late. Pictures come from the shared thumbnail cache: data()
 * asks the loader for them, and the loader's signal comes back as a change of that row.
 */
#include "app/library/KLThumbnailListModel.h"

#include "app/library/KLThumbnailLoader.h"

#include "shared/capturedocuments/KLDocument.h"
#include "shared/library/KLOrganizerHandler.h"
#include "shared/library/KLThumbnailManager.h"

#include <QMimeData>
#include <QSet>
#include <QTextDocument>

#include <algorithm>

KLThumbnailListModel::KLThumbnailListModel(KLOrganizerHandler &organizer, KLThumbnailLoader &loader, QObject *parent)
    : QAbstractListModel(parent), mOrganizer(organizer), mLoader(loader), mThumbnailPixelSize(KLThumbnailLoader::kMaxPixelSize)
{
    connect(&mLoader, &KLThumbnailLoader::thumbnailReady, this, &KLThumbnailListModel::thumbnailReady);
}

namespace {

// More separate row changes than this and the rows are read anew at once.
constexpr qsizetype kMaxRowRuns = 256;

// Row lookups after a change of the rows before they are indexed.
constexpr int kLookupsBeforeRowIndex = 8;

struct RowRun
{
    int first;
    int last;
};

// The runs of consecutive positions whose keys are not in the set.
QList<RowRun> runsMissingFrom(const QStringList &keys, const QSet<QString> &set)
{
    QList<RowRun> runs;
    for (int row = 0; row < keys.size(); ++row) {
        if (set.contains(keys.at(row)))
            continue;
        // Keys A B C D with only B in the set give the runs { 0, 0 } and { 2, 3 }; both ends
        // belong to the run.
        if (!runs.isEmpty() && runs.last().last == row - 1)
            runs.last().last = row;
        else
            runs.append({ row, row });
    }
    return runs;
}

} // namespace

// A reload of the shown collection is applied as row changes, so that the selection and the scroll
// position can outlast it. Another collection, or too many scattered changes, resets the model,
// and the cached items go with the old rows.
void KLThumbnailListModel::loadCollection(const QString &collectionKey)
{
    const QStringList keys = mOrganizer.documentKeysOfCollection(collectionKey);
    if (collectionKey == mCollectionKey && updateRows(keys))
        return;
    beginResetModel();
    mCollectionKey = collectionKey;
    mDocumentKeys = keys;
    mRowsStale = true;
    mItems.clear();
    endResetModel();
}

// Works in three steps: remove, reorder, insert. From A B C D to D A X C, B is removed, A C D is
// reordered to D A C, and X goes in at row 2. A false result comes before the first change, so the
// caller can still reset.
bool KLThumbnailListModel::updateRows(const QStringList &keys)
{
    const QSet<QString> wanted(keys.cbegin(), keys.cend());
    const QSet<QString> shown(mDocumentKeys.cbegin(), mDocumentKeys.cend());
    const QList<RowRun> removed = runsMissingFrom(mDocumentKeys, wanted);
    const QList<RowRun> inserted = runsMissingFrom(keys, shown);
    if (removed.size() + inserted.size() > kMaxRowRuns)
        return false;
    // From the last run to the first, because removing rows would shift the positions of the runs
    // after them.
    for (auto run = removed.crbegin(); run != removed.crend(); ++run) {
        beginRemoveRows({}, run->first, run->last);
        for (int row = run->first; row <= run->last; ++row)
            mItems.remove(mDocumentKeys.at(row));
        mDocumentKeys.remove(run->first, run->last - run->first + 1);
        // Marked stale before the end signal, since a receiver may look up a row while it is being
        // delivered.
        mRowsStale = true;
        endRemoveRows();
    }
    QStringList kept;
    for (const QString &key : keys) {
        if (shown.contains(key))
            kept.append(key);
    }
    if (kept != mDocumentKeys)
        reorderRows(kept);
    // In rising order the final positions can be used as they are: what belongs before a run is
    // already in place.
    for (const RowRun &run : inserted) {
        beginInsertRows({}, run.first, run.last);
        for (int row = run.first; row <= run.last; ++row)
            mDocumentKeys.insert(row, keys.at(row));
        mRowsStale = true;
        endInsertRows();
    }
    return true;
}

// The order must hold the same keys as mDocumentKeys. Selections and editors hang on persistent
// indexes, so each is moved to the new row of its document; without that they would stay on the
// row number and point at another document.
void KLThumbnailListModel::reorderRows(const QStringList &order)
{
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    QHash<QString, int> newRows;
    newRows.reserve(order.size());
    for (int row = 0; row < order.size(); ++row)
        newRows.insert(order.at(row), row);
    // Collected while mDocumentKeys still has the old order, which is needed to tell which
    // document an index stands for.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex &index : before) {
        // The create-new cell stays the last row.
        const bool document = index.row() < mDocumentKeys.size();
        after.append(document ? this->index(newRows.value(mDocumentKeys.at(index.row()))) : index);
    }
    mDocumentKeys = order;
    mRowsStale = true;
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

int KLThumbnailListModel::rowOfDocument(const QString &documentKey) const
{
    // The first lookups after a change search the list: a new collection's
    // first screen asks for a row or two, fewer than building the index costs.
    if (mRowsStale && ++mLookupsWhileStale <= kLookupsBeforeRowIndex)
        return int(mDocumentKeys.lastIndexOf(documentKey));
    // The ninth lookup builds the index, and the count starts again from there. A key that occurs
    // twice gives its last row on both ways: lastIndexOf finds it, and the later insert replaces
    // the earlier one.
    if (mRowsStale) {
        mLookupsWhileStale = 0;
        mRows.clear();
        mRows.reserve(mDocumentKeys.size());
        for (int row = 0; row < mDocumentKeys.size(); ++row)
            mRows.insert(mDocumentKeys.at(row), row);
        mRowsStale = false;
    }
    return mRows.value(documentKey, -1);
}

void KLThumbnailListModel::documentDidChange(const QString &documentKey)
{
    mItems.remove(documentKey);
    const int row = rowOfDocument(documentKey);
    if (row >= 0)
        Q_EMIT dataChanged(index(row), index(row), { Qt::DisplayRole, Qt::EditRole, Qt::ToolTipRole });
}

// The pending decode is cancelled first, so that it can't put the old picture back. With the
// cached picture gone the loader no longer counts the document as held, and the next read of the
// row starts a new decode.
void KLThumbnailListModel::thumbnailDidChange(const QString &documentKey)
{
    mLoader.cancel(documentKey);
    KLThumbnailManager::thumbnailManager().deleteThumbnailImageForDocumentWithKey(documentKey);
    const int row = rowOfDocument(documentKey);
    if (row >= 0)
        Q_EMIT dataChanged(index(row), index(row), { Qt::DecorationRole, ThumbnailReadyRole });
}

void KLThumbnailListModel::setShowsEmptyCell(bool shows)
{
    if (shows == mShowsEmptyCell)
        return;
    // The cell's row is the one after the last document. The flag changes between the begin and
    // end calls because rowCount() reads it.
    const int row = static_cast<int>(mDocumentKeys.size());
    if (shows) {
        beginInsertRows({}, row, row);
        mShowsEmptyCell = true;
        endInsertRows();
    } else {
        beginRemoveRows({}, row, row);
        mShowsEmptyCell = false;
        endRemoveRows();
    }
}

int KLThumbnailListModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return static_cast<int>(mDocumentKeys.size()) + (mShowsEmptyCell ? 1 : 0);
}

std::shared_ptr<KLDocument> KLThumbnailListModel::document(const QString &documentKey) const
{
    const int row = rowOfDocument(documentKey);
    if (row >= 0) {
        // The organizer's rows may have moved on since the keys were loaded, so the document found
        // by position counts only if its key matches; otherwise it is looked up by key.
        const KLOrganizerHandler::Document listed = mOrganizer.documentAtIndex(row, mCollectionKey);
        if (listed && listed->documentKey() == documentKey)
            return listed;
    }
    return mOrganizer.documentForKey(documentKey);
}

// A document that isn't found is cached with empty fields too, and stays so until
// documentDidChange, its removal or a reset drops the entry.
const KLThumbnailListModel::Item &KLThumbnailListModel::item(const QString &documentKey) const
{
    auto found = mItems.find(documentKey);
    if (found != mItems.end())
        return *found;
    Item fresh;
    if (const KLOrganizerHandler::Document document = this->document(documentKey)) {
        fresh.name = document->documentName();
        fresh.mediaType = document->documentMediaType();
        fresh.bundlePath = document->documentPath();
    }
    return *mItems.insert(documentKey, fresh);
}

QVariant KLThumbnailListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const bool emptyCell = index.row() >= mDocumentKeys.size();
    if (role == IsEmptyCellRole)
        return emptyCell;
    if (emptyCell)
        return {};
    const QString &key = mDocumentKeys.at(index.row());
    switch (role) {
    case DocumentKeyRole:
        return key;
    case Qt::DisplayRole:
    case Qt::EditRole:
        return item(key).name;
    case Qt::ToolTipRole:
        // A tool tip draws a text that looks like markup as rich text.
        return Qt::convertFromPlainText(item(key).name, Qt::WhiteSpaceNoWrap);
    case MediaTypeRole:
        return item(key).mediaType;
    case Qt::DecorationRole:
    case ThumbnailReadyRole: {
        // A picture decoded for smaller cells shows until the larger one comes.
        mLoader.requestThumbnail(key, item(key).bundlePath, mThumbnailPixelSize);
        // Read after the request, because a document without a path gets the not-available picture
        // put into the cache during that call.
        const QImage cached = KLThumbnailManager::thumbnailManager().thumbnailForDocumentWithKey(key);
        if (role == ThumbnailReadyRole)
            return !cached.isNull();
        return cached.isNull() ? QVariant() : QVariant(cached);
    }
    default:
        return {};
    }
}

bool KLThumbnailListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // The create-new cell can't be renamed. A refused name leaves the stored one and is reported
    // through renameRefused with the organizer's result; an unchanged name returns false without a
    // report.
    if (role != Qt::EditRole || !mEditable || !index.isValid() || index.row() >= mDocumentKeys.size())
        return false;
    const QString key = mDocumentKeys.at(index.row());
    const KLOrganizerHandler::Document document = this->document(key);
    const QString name = value.toString();
    if (!document || name == document->documentName())
        return false;
    const int result = mOrganizer.renameDocument(document, name);
    if (result != KLOrganizerHandler::Renamed) {
        Q_EMIT renameRefused(key, result);
        return false;
    }
    documentDidChange(key);
    return true;
}

Qt::ItemFlags KLThumbnailListModel::flags(const QModelIndex &index) const
{
    // The invalid index stands for the list as a whole, which takes drops; single cells don't. The
    // create-new cell can be clicked but neither selected nor dragged.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    if (index.row() >= mDocumentKeys.size())
        return Qt::ItemIsEnabled;
    const Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
    return mEditable ? flags | Qt::ItemIsEditable : flags;
}

QStringList KLThumbnailListModel::mimeTypes() const
{
    if (!mMimeDataProvider)
        return {};
    // The formats are learnt from a sample made for no documents, so the provider has to cope with
    // an empty key list.
    std::unique_ptr<QMimeData> sample(mMimeDataProvider({}));
    return sample ? sample->formats() : QStringList();
}

QMimeData *KLThumbnailListModel::mimeData(const QModelIndexList &indexes) const
{
    if (!mMimeDataProvider)
        return nullptr;
    QList<int> rows;
    for (const QModelIndex &index : indexes) {
        if (index.isValid() && index.row() < mDocumentKeys.size())
            rows.append(index.row());
    }
    // The indexes come in the order of selection; the keys are handed over in the order of the
    // grid.
    std::sort(rows.begin(), rows.end());
    QStringList keys;
    for (const int row : rows)
        keys.append(mDocumentKeys.at(row));
    return keys.isEmpty() ? nullptr : mMimeDataProvider(keys);
}

void KLThumbnailListModel::thumbnailReady(const QString &documentKey)
{
    const int row = rowOfDocument(documentKey);
    if (row < 0)
        return;
    const QModelIndex changed = index(row);
    Q_EMIT dataChanged(changed, changed, { Qt::DecorationRole, ThumbnailReadyRole });
}
