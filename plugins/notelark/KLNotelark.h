#pragma once

#include "KLEvernoteStoreRequest.h"

#include <QString>

// Uploads one exported file (5) as a new note with the file attached, in the
// notebook kNotebookGUID (the user's default one without it), titled
// kPublishImageTitle ("untitled" without one), with the description
// (kPublishImageDescription) as its text. When kShareURLAfterUpload is not 0
// the note is shared and the answer is {the document: the share address,
// kPublishDocumentKey: the document}; otherwise, or when only the share
// fails, there is no information. No file fails before anything is sent.
class KLNotelark : public KLEvernoteStoreRequest
{
public:
    using KLEvernoteStoreRequest::KLEvernoteStoreRequest;

    void performRequest() override;

    // The note's ENML: the description as text (escaped, so that no markup
    // of it reaches the note), then the file as the media of its type and
    // MD5 digest.
    static QString noteContentForData(const QString &description, const QString &mime, const QByteArray &md5);
    // The media type of the file, by its contents and name.
    QString mime(const QString &path) const;

protected:
    // The type given to a file whose contents and name tell none.
    virtual QString fallbackMime() const { return QStringLiteral("image/png"); }

private:
    void share(const QString &noteGuid, const QVariantMap &info);
};
