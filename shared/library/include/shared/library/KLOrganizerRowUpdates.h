#pragma once

#include "shared/capturedocuments/KLOrganizerDocuments.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

// The updates of single facts of a document's row in the library database
// (its name, title, tags, shares, upload addresses and the others), each
// answering the database's result code. A part of KLOrganizerHandler, which
// callers name.
class KLOrganizerRowUpdates : public KLOrganizerDocuments
{
public:
    void updateDocumentAnnotationState(bool annotated, const QString &documentKey) override;
    int updateDocumentMovieName(const QString &movieName, const QString &documentKey) override;
    void updateDocumentDurationString(const QString &duration, const QString &documentKey) override;
    int updateDocumentName(const QString &name, const QString &documentKey) override;
    int updateDocumentType(qint64 type, const QString &documentKey) override;
    int updateDocumentTags(const QStringList &tags, const QString &documentKey) override;
    int updateDocumentDescription(const QString &description, const QString &documentKey) override;
    int updateDocumentSize(const QString &size, const QString &documentKey) override;
    int updateDocumentTitle(const QString &title, const QString &documentKey) override;
    int updateDocumentCreationDate(const QDateTime &date, const QString &documentKey) override;
    int updateDocumentURL(const QString &url, const QString &documentKey) override;
    int updateDocumentDuration(qint64 seconds, const QString &documentKey) override;
    int updateDocumentMediaType(qint64 mediaType, const QString &documentKey) override;
    void updateDocumentPublishType(const QVariantList &sites, const QString &documentKey) override;
    void updateDocumentUploadURLInfo(const QVariantMap &urls, const QString &documentKey) override;

protected:
    KLOrganizerRowUpdates() = default;
};
