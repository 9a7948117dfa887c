#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

class QMimeData;

namespace platform {

// The general pasteboard: what was last copied, in one or more types.
//
// Types are MIME types ("text/plain", "image/png", "text/uri-list"), which
// travel through the system clipboard to and from every program, or the
// program's own type names ("KelvanoCopiedAnnotationDrawObjectType"), whose
// data stays in this process. A copy takes the system clipboard with it, so
// when another program copies something afterwards the pasteboard holds only
// what that program offers and the own types are gone.
//
// Writing follows the usual order: clearContents() starts a new content,
// then each set…() adds one type. Main thread only.
class Pasteboard
{
public:
    static Pasteboard &generalPasteboard();

    // The program's own types are names without a '/'.
    static bool isOwnType(const QString &type);
    // The MIME type under which a type travels in drags: MIME types as they
    // are, own types as "application/x-pixmosa-<name>".
    static QString mimeTypeForType(const QString &type);

    // Starts a new content and answers the new change count.
    qint64 clearContents();
    void setData(const QByteArray &data, const QString &type);
    void setString(const QString &string, const QString &type);

    QStringList types() const;
    // The first of the types that the pasteboard holds.
    std::optional<QString> availableTypeFromArray(const QStringList &types) const;
    // Empty when the pasteboard does not hold the type.
    QByteArray dataForType(const QString &type) const;
    QString stringForType(const QString &type) const;

    // Grows with every new content, this program's or another's.
    qint64 changeCount() const { return mChangeCount; }

private:
    Pasteboard();
    void publish();
    bool ownsClipboard() const;
    void clipboardChanged();

    QHash<QString, QByteArray> mOwnData;
    QHash<QString, QByteArray> mSystemData;
    QByteArray mToken;
    qint64 mChangeCount = 0;
};

} // namespace platform
