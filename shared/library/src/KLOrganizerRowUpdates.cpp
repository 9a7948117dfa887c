/*
 * Forwards changes of single document fields to the shared library database, one call per field,
 * with the document's key naming the row. Nothing is cached or combined here, so a caller that
 * changes several fields makes several separate updates. The int results are the database's own,
 * passed on unchanged; the void methods give the caller no result to check.
 */
#include "shared/library/KLOrganizerRowUpdates.h"

#include "SharedDatabase.h"

void KLOrganizerRowUpdates::updateDocumentAnnotationState(bool annotated, const QString &documentKey)
{
    // An empty key names no document, so the call ends here without reaching the database. The
    // other methods pass their key on as it is.
    if (!documentKey.isEmpty())
        database().updateDocumentAnnotationState(annotated, documentKey);
}

int KLOrganizerRowUpdates::updateDocumentMovieName(const QString &movieName, const QString &documentKey)
{
    return database().updateDocumentMovieName(movieName, documentKey);
}

void KLOrganizerRowUpdates::updateDocumentDurationString(const QString &duration, const QString &documentKey)
{
    database().updateDocumentDurationString(duration, documentKey);
}

int KLOrganizerRowUpdates::updateDocumentName(const QString &name, const QString &documentKey)
{
    // Whether the name is free is not asked here; the caller settles that beforehand, or two
    // documents could be given the same one.
    return database().updateDocumentName(name, documentKey);
}

int KLOrganizerRowUpdates::updateDocumentType(qint64 type, const QString &documentKey)
{
    return database().updateDocumentType(type, documentKey);
}

int KLOrganizerRowUpdates::updateDocumentTags(const QStringList &tags, const QString &documentKey)
{
    return database().updateDocumentTags(tags, documentKey);
}

int KLOrganizerRowUpdates::updateDocumentDescription(const QString &description, const QString &documentKey)
{
    return database().updateDocumentDescription(description, documentKey);
}

int KLOrganizerRowUpdates::updateDocumentSize(const QString &size, const QString &documentKey)
{
    return database().updateDocumentSize(size, documentKey);
}

int KLOrganizerRowUpdates::updateDocumentTitle(const QString &title, const QString &documentKey)
{
    return database().updateDocumentTitle(title, documentKey);
}

int KLOrganizerRowUpdates::updateDocumentCreationDate(const QDateTime &date, const QString &documentKey)
{
    return database().updateDocumentCreationDate(date, documentKey);
}

int KLOrganizerRowUpdates::updateDocumentURL(const QString &url, const QString &documentKey)
{
    return database().updateDocumentURL(url, documentKey);
}

int KLOrganizerRowUpdates::updateDocumentDuration(qint64 seconds, const QString &documentKey)
{
    // The duration in seconds and the duration string go through separate calls, and neither is
    // derived from the other here. A caller that changes the length passes both to keep them in
    // step.
    return database().updateDocumentDuration(seconds, documentKey);
}

int KLOrganizerRowUpdates::updateDocumentMediaType(qint64 mediaType, const QString &documentKey)
{
    return database().updateDocumentMediaType(mediaType, documentKey);
}

void KLOrganizerRowUpdates::updateDocumentPublishType(const QVariantList &sites, const QString &documentKey)
{
    database().updateDocumentPublishType(sites, documentKey);
}

void KLOrganizerRowUpdates::updateDocumentUploadURLInfo(const QVariantMap &urls, const QString &documentKey)
{
    // These URLs arrive as a map and go to the upload call, apart from the single string that
    // updateDocumentURL() hands on.
    database().updateDocumentUploadURL(urls, documentKey);
}
