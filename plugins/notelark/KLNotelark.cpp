/*
 * Builds a note around one file and sends it in a single create call. The file is read whole into
 * memory, and its MD5 digest goes both into the resource and into the note's text, which refers to
 * the file by that digest. A second call shares the note when asked for, using the GUID the first
 * one returned.
 */
#include "KLNotelark.h"

#include "KLEDAMMessages.h"
#include "KLEvernoteSession.h"

#include "shared/sitecontract/KLSiteConstants.h"
#include "shared/sitecontract/KLSiteErrorCodes.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>

namespace {

const QString kUntitled = QStringLiteral("untitled");

// Text as XML character data: markup characters escaped, characters XML
// does not allow left out.
QString xmlText(const QString &text)
{
    // Filtering comes before escaping, and tab, line feed and carriage return are the control
    // characters kept below 0x20: "a", 0x01, "<b" becomes "a&lt;b".
    QString allowed;
    allowed.reserve(text.size());
    for (const QChar c : text) {
        if (c.unicode() >= 0x20 || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            allowed.append(c);
    }
    return allowed.toHtmlEscaped();
}

} // namespace

QString KLNotelark::noteContentForData(const QString &description, const QString &mime, const QByteArray &md5)
{
    // The hash has to be the digest of the attached resource, or the en-media element points at
    // nothing. All three values go in through one arg call, so a "%2" typed in the description
    // stays as text.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                          "<!DOCTYPE en-note SYSTEM \"http://xml.evernote.com/pub/enml2.dtd\">"
                          "<en-note><span>%1</span><br /><br /><en-media type =\"%2\" hash=\"%3\"/><br /><br /><br /></en-note>")
        .arg(xmlText(description), xmlText(mime), QString::fromLatin1(md5.toHex()));
}

QString KLNotelark::mime(const QString &path) const
{
    // The default type is Qt's answer for a file it cannot recognise; the subclass's fallback then
    // decides.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path);
    return type.isDefault() ? fallbackMime() : type.name();
}

void KLNotelark::performRequest()
{
    KLSiteRequestBase::performRequest();
    const QVariantMap info = requestInfo();
    const QString path = info.value(kPublishImageUrl).toString();
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        requestFailedWithError(platform::Error::make(kDataMissingDomain, kSourceFileNotFoundErrorCode, QStringLiteral("No file at %1").arg(path)));
        return;
    }
    const QByteArray body = file.readAll();
    const QByteArray md5 = QCryptographicHash::hash(body, QCryptographicHash::Md5);
    const QString title = info.value(kPublishImageTitle).toString().isEmpty() ? kUntitled : info.value(kPublishImageTitle).toString();
    const QString type = mime(path);

    // The attachment is named after the note with the file's own extension: title "Beach" and file
    // "x.jpg" give "Beach.jpg".
    EDAMResource resource { { md5, qint32(body.size()), body }, type, { title + QLatin1Char('.') + QFileInfo(path).suffix(), true } };
    EDAMNote note;
    note.title = title;
    note.content = noteContentForData(info.value(kPublishImageDescription).toString(), type, md5);
    note.contentLength = qint32(note.content.size());
    note.notebookGuid = info.value(kNotebookGUID).toString();
    note.resources = { resource };

    const auto reply = callNoteStore(KLEDAMMessages::createNote(session().authenticationToken(), note));
    const auto created = reply.ok() ? KLEDAMMessages::createNoteReply(*reply) : platform::Result<EDAMNote>(reply.error());
    if (!created.ok()) {
        endWithError(created.error());
        return;
    }
    // A missing key also reads as 0, so the note is not shared unless asked for.
    if (info.value(kShareURLAfterUpload).toInt() == 0) {
        requestCompletedWithInfo({});
        return;
    }
    share(created->guid, info);
}

void KLNotelark::share(const QString &noteGuid, const QVariantMap &info)
{
    const auto reply = callNoteStore(KLEDAMMessages::shareNote(session().authenticationToken(), noteGuid));
    const auto key = reply.ok() ? KLEDAMMessages::shareNoteReply(*reply) : platform::Result<QString>(reply.error());
    // This must come before the test of key, which would report a cancelled share as a completed
    // upload.
    if (!reply.ok() && KLSiteExchange::isCancellation(reply.error())) {
        endWithError(reply.error());
        return;
    }
    // The note is there; only its share address is missing.
    if (!key.ok()) {
        requestCompletedWithInfo({});
        return;
    }
    // Shared user id "s1", note G and key K give the path "/shard/s1/sh/G/K" on the session's
    // host.
    const QString address = QStringLiteral("http://%1/shard/%2/sh/%3/%4")
                                .arg(session().host(), info.value(kEvernoteSharedUserId).toString(), noteGuid, *key);
    const QString document = info.value(kPublishDocumentKey).toString();
    requestCompletedWithInfo({ { document, address }, { kPublishDocumentKey, document } });
}
