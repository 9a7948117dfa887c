#pragma once

#include "platform/foundation/Error.h"

#include <QDateTime>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <optional>

// The summary record of one capture document: what its bundle's "Summary.plist"
// holds and what its row in the library database mirrors.
//
// The update operations store a change in the library first (through the
// installed KLOrganizerUpdates) and change the record only when the library
// accepted it (result 0 or 101); they answer the library's result code, or
// kLibraryResultError when no organizer is installed. Accepted changes mark the
// record updated (isInfoUpdated) until updateInfoForDocumentKey() has pushed it.
//
// A record belongs to its document and is used on the document's thread.
class KLDocumentInfo
{
public:
    KLDocumentInfo();

    QString documentName() const { return mDocumentName; }
    void setDocumentName(const QString &name) { mDocumentName = name; }
    QDateTime documentCreationDate() const { return mDocumentCreationDate; }
    void setDocumentCreationDate(const QDateTime &date) { mDocumentCreationDate = date; }
    qint32 documentType() const { return mDocumentType; }
    void setDocumentType(qint32 type) { mDocumentType = type; }
    // None until tags were set or read.
    std::optional<QStringList> documentTags() const { return mDocumentTags; }
    void setDocumentTags(const std::optional<QStringList> &tags) { mDocumentTags = tags; }
    // The share-target numbers (qint64) the document was shared to, each once.
    QVariantList documentSharedBy() const { return mDocumentSharedBy; }
    void setDocumentSharedBy(const QVariantList &sites) { mDocumentSharedBy = sites; }
    // Site identifier -> upload address.
    QVariantMap documentUploadURLs() const { return mDocumentUploadURLs; }
    void setDocumentUploadURLs(const QVariantMap &urls) { mDocumentUploadURLs = urls; }
    QString documentDescription() const { return mDocumentDescription; }
    void setDocumentDescription(const QString &description) { mDocumentDescription = description; }
    QString documentTitle() const { return mDocumentTitle; }
    void setDocumentTitle(const QString &title) { mDocumentTitle = title; }
    QString documentURL() const { return mDocumentURL; }
    void setDocumentURL(const QString &url) { mDocumentURL = url; }
    // Pixels.
    QSizeF documentSize() const { return mDocumentSize; }
    void setDocumentSize(QSizeF size) { mDocumentSize = size; }
    // Seconds; the summary and the library keep whole seconds.
    double documentDuration() const { return mDocumentDuration; }
    void setDocumentDuration(double seconds) { mDocumentDuration = seconds; }
    qint32 documentMediaType() const { return mDocumentMediaType; }
    void setDocumentMediaType(qint32 mediaType) { mDocumentMediaType = mediaType; }
    QString documentCreator() const { return mDocumentCreator; }
    void setDocumentCreator(const QString &creator) { mDocumentCreator = creator; }
    // The document's extension; kept for the document, never written by the record.
    QString documentFormat() const { return mDocumentFormat; }
    void setDocumentFormat(const QString &format) { mDocumentFormat = format; }
    bool isInfoUpdated() const { return mIsInfoUpdated; }

    int updateName(const QString &name, const QString &documentKey);
    int updateType(qint32 type, const QString &documentKey);
    int updateTags(const QStringList &tags, const QString &documentKey);
    int updateDescription(const QString &description, const QString &documentKey);
    // Answers 0 and changes nothing when the size is the one held.
    int updateDocumentSize(QSizeF size, const QString &documentKey);
    int updateDocumentTitle(const QString &title, const QString &documentKey);
    int updateDocumentCreationDate(const QDateTime &date, const QString &documentKey);
    int updateDocumentURL(const QString &url, const QString &documentKey);
    int updateDocumentDuration(qint64 seconds, const QString &documentKey);
    int updateDocumentMediaType(qint32 mediaType, const QString &documentKey);

    // The sharing operations change the record whatever the library answers.
    // Adds the site unless it is listed, stores the list, marks the record
    // updated and posts kDocumentSharedByIsUpdatedNotification (also when the
    // site was listed already).
    void addToDocumentSharedBy(qint64 site, const QString &documentKey);
    void removeSharedByType(qint64 site, const QString &documentKey);
    void updateDocumentSharedBy(const QVariantList &sites, const QString &documentKey);
    // Sets the site's address and stores all addresses, without marking the
    // record updated: the summary takes the address when it is next written.
    void addUploadURL(const QString &address, const QString &siteId, const QString &documentKey);

    // Writes the record into a summary dictionary: name and creation date,
    // tags, shared-by list, upload addresses, description, creator, address and
    // title when set; type, size (as size string), media type and duration (whole
    // seconds) always.
    void fillInfo(QVariantMap &info) const;
    // Takes the record's facts from a summary dictionary; name and creation date
    // are not read (the document takes them from its folder). A missing key sets
    // its field to zero or none. Leaves isInfoUpdated() as it is.
    void setInfo(const QVariantMap &info);
    // Stores every field in the library for the key (type, creation date, size,
    // media type, tags, shared-by list, description, title, address, duration),
    // then clears the updated mark.
    void updateInfoForDocumentKey(const QString &documentKey);

    // The summary dictionary of the bundle at bundlePath; an error when it is
    // missing, unreadable or not a dictionary.
    static platform::Result<QVariantMap> readSummaryAtPath(const QString &bundlePath);
    // The size the bundle's summary stores, as setInfo() reads it: the zero
    // size when the summary is missing, unreadable or holds no size.
    static QSizeF summarySizeAtPath(const QString &bundlePath);
    // Writes the record as the bundle's summary, atomically. The bundle folder
    // must exist.
    platform::Error writeSummaryAtPath(const QString &bundlePath) const;

private:
    template<typename Store, typename Apply>
    int storeChange(Store store, Apply apply);
    void storeSharedBy(const QString &documentKey);

    QString mDocumentName;
    QDateTime mDocumentCreationDate;
    qint32 mDocumentType = 0;
    std::optional<QStringList> mDocumentTags;
    QVariantList mDocumentSharedBy;
    QVariantMap mDocumentUploadURLs;
    QString mDocumentDescription;
    QString mDocumentTitle;
    QString mDocumentURL;
    QSizeF mDocumentSize { 0.0, 0.0 };
    double mDocumentDuration = 0.0;
    QString mDocumentCreator;
    qint32 mDocumentMediaType = 0;
    bool mIsInfoUpdated = false;
    QString mDocumentFormat;
};
