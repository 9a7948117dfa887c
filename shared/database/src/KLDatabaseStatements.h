#pragma once

#include "KLPreparedStatement.h"

#include <array>

struct sqlite3;

// The statements the database interface keeps prepared for the life of its
// connection, one per row operation.
enum class KLStatement {
    InsertCollection,
    InsertDocument,
    DeleteDocument,
    DeleteCollection,
    UpdateCollectionName,
    SelectDocument,
    UpdateDocumentState,
    InsertSmartRule,
    InsertCollectionDocument,
    UpdateSmartCollection,
    DeleteSmartRules,
    DeleteCollectionDocuments,
    DeleteCollectionDocument,
    InsertTag,
    DeleteTags,
    InsertExport,
    DeleteExports,
    InsertUploadURL,
    DeleteUploadURLs,
    SelectSmartRules,
    SelectTags,
    SelectExports,
    SelectUploadURLs,
    SelectCollectionDocuments,
    UpdateDocumentIsTagged,
    UpdateDocumentIsAnnotated,
    UpdateDocumentDescription,
    UpdateDocumentURL,
    UpdateDocumentDurationString,
    UpdateDocumentName,
    UpdateDocumentType,
    UpdateDocumentTitle,
    UpdateDocumentSize,
    UpdateDocumentMediaType,
    UpdateDocumentDuration,
    UpdateDocumentCreationDate,
    UpdateMovieName,
    Count
};

class KLDatabaseStatements
{
public:
    // Prepares every statement on the connection; the result of the last
    // failure, or SQLITE_OK. Statements that fail stay unprepared.
    int prepare(sqlite3 *database);
    void finalize();

    KLPreparedStatement &operator[](KLStatement statement) { return mStatements[static_cast<size_t>(statement)]; }

private:
    std::array<KLPreparedStatement, static_cast<size_t>(KLStatement::Count)> mStatements;
};
