/*
 * Runs a text search by way of a collection whose smart rules hold the text. The text is put into
 * the stored filters, the resulting query is written to one search collection, and the caller gets
 * its key to show. That collection is created by the first search and its rules are rewritten by
 * later ones, while the collection searched is remembered until cancelSearch() hands it back.
 */
#include "app/library/KLBrowserSearch.h"

#include "app/library/KLLibraryOrganizerAdapter.h"

#include "shared/database/KLDatabaseKeys.h"
#include "shared/library/KLOrganizerHandler.h"

#include "platform/foundation/Bundle.h"

#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcSearch, "pixmosa.app.library")

// Without its list the search offers no filters.
QVariantMap bundleFilters()
{
    const platform::Result<QVariant> filters
        = platform::Bundle::mainBundle().propertyListResource(KLBrowserSearch::kSearchOptionsResource);
    if (!filters)
        qCWarning(lcSearch).noquote() << "no search filters:" << filters.error().localizedDescription();
    return filters.valueOr(QVariant()).toMap();
}

const QString kSearchCollectionName = QStringLiteral("Untitled");

} // namespace

KLBrowserSearch::KLBrowserSearch(KLOrganizerHandler &organizer) : KLBrowserSearch(organizer, bundleFilters()) {}

KLBrowserSearch::KLBrowserSearch(KLOrganizerHandler &organizer, QVariantMap filters)
    : mOrganizer(organizer), mFilters(std::move(filters)), mSearchQuery { { kSmartFilterSelectionKey, qint64(0) }, { kSmartFilterListKey, QVariantList() } }
{
}

void KLBrowserSearch::fillFilters(const QString &text)
{
    QVariantList list;
    const auto append = [&](const QVariant &stored) {
        // The filter is changed in a copy, so the stored ones stay without a text for the next
        // search.
        QVariantMap filter = stored.toMap();
        filter.insert(kSmartValueKey, text);
        list.append(filter);
    };
    // Tag 0 takes every filter, another tag the one stored under its decimal text: 3 looks up "3".
    // A tag without a filter leaves the list empty.
    if (mSearchMenuOptionTag == 0) {
        for (const QVariant &stored : std::as_const(mFilters))
            append(stored);
    } else if (mFilters.contains(QString::number(mSearchMenuOptionTag))) {
        append(mFilters.value(QString::number(mSearchMenuOptionTag)));
    }
    mSearchQuery.insert(kSmartFilterListKey, list);
}

QString KLBrowserSearch::searchDocumentFromCollection(const QString &text, const QString &parentCollectionKey)
{
    fillFilters(text);
    // A further text continues the running search, so the parent from its start stays.
    if (!isSearching())
        mParentCollectionKey = parentCollectionKey;
    mSearchQuery.insert(kParentCollectionKey, mParentCollectionKey);
    KLLibraryOrganizerAdapter adapter(mOrganizer);
    if (!mReusableCollectionKey.isEmpty() && adapter.editSmartCollectionRules(mReusableCollectionKey, mSearchQuery)) {
        mSearchCollectionKey = mReusableCollectionKey;
        return mSearchCollectionKey;
    }
    QVariantMap info { { kCollectionTypeKey, kSearchCollectionType },
                       { kCollectionNameKey, kSearchCollectionName },
                       { kSmartRulesKey, mSearchQuery } };
    mOrganizer.collectionsManager().createCollectionWithInfo(info);
    // The manager has written the key of the new collection into the map it was given.
    mReusableCollectionKey = info.value(kCollectionKey).toString();
    // The new collection fetches at its first count.
    adapter.editSmartCollectionRules(mReusableCollectionKey, mSearchQuery);
    mSearchCollectionKey = mReusableCollectionKey;
    return mSearchCollectionKey;
}

QString KLBrowserSearch::cancelSearch()
{
    if (!isSearching())
        return {};
    mSearchCollectionKey.clear();
    // The reusable key is kept, so the next search takes up the same collection. The parent is
    // emptied as it is returned.
    return std::exchange(mParentCollectionKey, {});
}
