/*
 * Forwards each getter and setter to one KLDocumentInfo held by value, so no second copy of a
 * field can drift from the record. Size and duration are virtual reads, which lets a derived
 * document answer from its live content instead of the stored value.
 */
#pragma once

#include "shared/documents/KLDocumentInfo.h"

#include <QDateTime>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <optional>

// A document as the library lists it: the fields of its summary record
// ("Summary.plist"), read and written through the record.
class KLDocumentSummaryFields
{
public:
    virtual ~KLDocumentSummaryFields();

    // Hands out the record itself: a change made through this reference shows in the getters at
    // once, and the reference must not outlive this object.
    KLDocumentInfo &documentInfo() { return mDocumentInfo; }
    const KLDocumentInfo &documentInfo() const { return mDocumentInfo; }
    QString documentName() const { return mDocumentInfo.documentName(); }
    // Changes the name in the record with no check here; KLDocumentRenameRequest is what moves the
    // bundle along with it.
    void setDocumentName(const QString &name) { mDocumentInfo.setDocumentName(name); }
    QDateTime creationDate() const { return mDocumentInfo.documentCreationDate(); }
    void setCreationDate(const QDateTime &date) { mDocumentInfo.setDocumentCreationDate(date); }
    QString documentFormat() const { return mDocumentInfo.documentFormat(); }
    void setDocumentFormat(const QString &format) { mDocumentInfo.setDocumentFormat(format); }
    QString documentURL() const { return mDocumentInfo.documentURL(); }
    void setDocumentURL(const QString &url) { mDocumentInfo.setDocumentURL(url); }
    QString documentDescription() const { return mDocumentInfo.documentDescription(); }
    void setDocumentDescription(const QString &text) { mDocumentInfo.setDocumentDescription(text); }
    qint32 documentMediaType() const { return mDocumentInfo.documentMediaType(); }
    void setDocumentMediaType(qint32 type) { mDocumentInfo.setDocumentMediaType(type); }
    // An override may differ from the record: a loaded KLImageDocument with an 800 x 600 canvas
    // answers that, even while documentInfo() still holds 640 x 480.
    virtual QSizeF documentSize() const { return mDocumentInfo.documentSize(); }
    // Not virtual, so it sets the recorded size only and leaves an overriding documentSize() free
    // to answer otherwise.
    void setDocumentSize(QSizeF size) { mDocumentInfo.setDocumentSize(size); }
    qint32 documentType() const { return mDocumentInfo.documentType(); }
    void setDocumentType(qint32 type) { mDocumentInfo.setDocumentType(type); }
    // No value and an empty list are distinct results, so test the optional before reading the
    // list.
    std::optional<QStringList> documentTags() const { return mDocumentInfo.documentTags(); }
    void setDocumentTags(const std::optional<QStringList> &tags) { mDocumentInfo.setDocumentTags(tags); }
    QString documentTitle() const { return mDocumentInfo.documentTitle(); }
    void setDocumentTitle(const QString &title) { mDocumentInfo.setDocumentTitle(title); }
    QString documentCreator() const { return mDocumentInfo.documentCreator(); }
    void setDocumentCreator(const QString &creator) { mDocumentInfo.setDocumentCreator(creator); }
    // Seconds; 0 for images.
    virtual double documentDuration() const { return mDocumentInfo.documentDuration(); }

private:
    KLDocumentInfo mDocumentInfo;
};
