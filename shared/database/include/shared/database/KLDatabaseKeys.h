#pragma once

#include "shared/documents/KLDocumentSummaryKeys.h"

#include <QString>

// Keys of the dictionaries in which rows travel to and from the library
// database. A document info uses the summary keys (KLDocumentSummaryKeys.h) and
// kDocumentKey, and these:
inline const QString kDocumentStateKey = QStringLiteral("DocumentState");             // 1 in the trash, else 0
inline const QString kDocumentIsAnnotatedKey = QStringLiteral("DocumentIsAnnotated"); // 1 or 0
inline const QString kDocumentDurationStringKey = QStringLiteral("DocumentDurationString");

// A collection info.
inline const QString kCollectionKey = QStringLiteral("CollectionKey");
inline const QString kCollectionNameKey = QStringLiteral("CollectionName");
inline const QString kCollectionTypeKey = QStringLiteral("CollectionType");
// The rules of a smart collection: {kSmartFilterSelectionKey, kSmartFilterListKey}.
inline const QString kSmartRulesKey = QStringLiteral("SmartRules");
// How the rules combine: 0 any rule, 1 all rules, 2 none of the rules.
inline const QString kSmartFilterSelectionKey = QStringLiteral("Smart_FilterSelection");
inline const QString kSmartFilterListKey = QStringLiteral("Smart_FilterList");
// A rule: a filter code, an optional option code and an optional text value.
inline const QString kSmartFilterKey = QStringLiteral("Smart_Filter");
inline const QString kSmartOptionKey = QStringLiteral("Smart_Option");
inline const QString kSmartValueKey = QStringLiteral("Smart_Value");

// A search criteria dictionary: the rules keys and the collection searched in.
inline const QString kParentCollectionKey = QStringLiteral("ParentCollectionKey");
inline const QString kParentCollectionTypeKey = QStringLiteral("ParentCollectionType");

// A sort criteria dictionary. kSortOrderAscending sorts ascending, any other
// order descending.
inline const QString kSortFieldKey = QStringLiteral("SortField");
inline const QString kSortOrderKey = QStringLiteral("SortOrder");
inline constexpr qint64 kSortOrderAscending = 25;

// Collection types, as bits.
inline constexpr qint64 kLibraryCollectionType = 1;
inline constexpr qint64 kTrashCollectionType = 2;
inline constexpr qint64 kSmartCollectionType = 4;
inline constexpr qint64 kUserCollectionType = 8;
inline constexpr qint64 kSearchCollectionType = 16;
