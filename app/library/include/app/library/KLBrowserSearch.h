#pragma once

#include <QString>
#include <QVariantMap>

class KLOrganizerHandler;

// The search of the browser: the typed text becomes the rules of a temporary
// smart collection (type 16) inside the collection shown, made once and then
// only edited, whose documents the organizer finds with bound values. The
// filters come from "KLSearchMenuOptions.plist", one per option tag "1"–"5";
// tag 0 searches with all of them at once.
class KLBrowserSearch
{
public:
    static inline const QString kSearchOptionsResource = QStringLiteral("KLSearchMenuOptions");

    // The filters of the program's bundle.
    explicit KLBrowserSearch(KLOrganizerHandler &organizer);
    KLBrowserSearch(KLOrganizerHandler &organizer, QVariantMap filters);

    qint32 searchMenuOptionTag() const { return mSearchMenuOptionTag; }
    void setSearchMenuOptionTag(qint32 tag) { mSearchMenuOptionTag = tag; }
    const QVariantMap &searchQuery() const { return mSearchQuery; }

    // The search collection's key after the rules for the text were set; the
    // parent is the collection shown when the search began.
    QString searchDocumentFromCollection(const QString &text, const QString &parentCollectionKey);
    bool isSearching() const { return !mSearchCollectionKey.isEmpty(); }
    const QString &searchCollectionKey() const { return mSearchCollectionKey; }
    const QString &parentCollectionKey() const { return mParentCollectionKey; }
    // Leaves the search; the key of the collection to show again.
    QString cancelSearch();

private:
    void fillFilters(const QString &text);

    KLOrganizerHandler &mOrganizer;
    QVariantMap mFilters;
    QVariantMap mSearchQuery;
    qint32 mSearchMenuOptionTag = 0;
    QString mSearchCollectionKey;
    QString mParentCollectionKey;
    // One search collection serves every search of the browser.
    QString mReusableCollectionKey;
};
