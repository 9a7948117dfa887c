#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

// Library result codes are the SQLite result of the last statement step: 0 and
// 101 (statement done) mean success, anything else is a failure to show.
inline constexpr int kLibraryResultSuccess = 0;
inline constexpr int kLibraryResultDone = 101;
// What an update answers when no organizer is installed (SQLite's generic error).
inline constexpr int kLibraryResultError = 1;

inline bool isLibraryResultSuccess(int code)
{
    return code == kLibraryResultSuccess || code == kLibraryResultDone;
}

// The organizer's operations through which a document's summary record stores
// its changes in the library database. The organizer of the library implements
// them and installs itself with setSharedOrganizer() for as long as it lives.
// Each answers the database result code.
class KLOrganizerUpdates
{
public:
    virtual ~KLOrganizerUpdates() = default;

    // The installed organizer; nullptr when none is.
    static KLOrganizerUpdates *sharedOrganizer();
    // Installs the organizer; nullptr removes it. The caller keeps ownership.
    static void setSharedOrganizer(KLOrganizerUpdates *organizer);

    virtual int updateDocumentName(const QString &name, const QString &documentKey) = 0;
    virtual int updateDocumentType(qint64 type, const QString &documentKey) = 0;
    virtual int updateDocumentTags(const QStringList &tags, const QString &documentKey) = 0;
    virtual int updateDocumentDescription(const QString &description, const QString &documentKey) = 0;
    // size is the size string, as in "{1440, 900}".
    virtual int updateDocumentSize(const QString &size, const QString &documentKey) = 0;
    virtual int updateDocumentTitle(const QString &title, const QString &documentKey) = 0;
    virtual int updateDocumentCreationDate(const QDateTime &date, const QString &documentKey) = 0;
    virtual int updateDocumentURL(const QString &url, const QString &documentKey) = 0;
    // seconds: the duration in whole seconds.
    virtual int updateDocumentDuration(qint64 seconds, const QString &documentKey) = 0;
    virtual int updateDocumentMediaType(qint64 mediaType, const QString &documentKey) = 0;
    // sites: the share-target numbers the document was shared to.
    virtual void updateDocumentPublishType(const QVariantList &sites, const QString &documentKey) = 0;
    // urls: site identifier -> upload address.
    virtual void updateDocumentUploadURLInfo(const QVariantMap &urls, const QString &documentKey) = 0;

protected:
    KLOrganizerUpdates() = default;
    KLOrganizerUpdates(const KLOrganizerUpdates &) = default;
    KLOrganizerUpdates &operator=(const KLOrganizerUpdates &) = default;
};
