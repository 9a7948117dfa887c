#pragma once

#include "KLEDAMTypes.h"

#include "platform/foundation/Error.h"

#include <QByteArray>
#include <QList>

// The calls of the notes service's user store and note store that the
// plug-in makes, as Thrift messages in the binary protocol (what is posted),
// and their replies read back. A reply that holds one of the service's
// exceptions gives its error: kEDAMErrorDomain with the exception's error
// code and parameter or message, or kEDAMNotFoundDomain; a reply that cannot
// be read gives kInternalError.
class KLEDAMMessages
{
public:
    static inline const QString kEDAMErrorDomain = QStringLiteral("EDAMErrorDomain");
    static inline const QString kEDAMNotFoundDomain = QStringLiteral("EDAMNotFoundException");

    static QByteArray getUser(const QString &authenticationToken);
    static platform::Result<EDAMUser> getUserReply(const QByteArray &reply);

    static QByteArray listNotebooks(const QString &authenticationToken);
    static platform::Result<QList<EDAMNotebook>> listNotebooksReply(const QByteArray &reply);

    static QByteArray createNotebook(const QString &authenticationToken, const EDAMNotebook &notebook);
    static platform::Result<EDAMNotebook> createNotebookReply(const QByteArray &reply);

    static QByteArray createNote(const QString &authenticationToken, const EDAMNote &note);
    // The created note (its guid).
    static platform::Result<EDAMNote> createNoteReply(const QByteArray &reply);

    static QByteArray shareNote(const QString &authenticationToken, const QString &guid);
    // The note's share key.
    static platform::Result<QString> shareNoteReply(const QByteArray &reply);
};
