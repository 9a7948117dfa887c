#include "shared/library/KLQueryExeutor.h"

#include <QCollator>
#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>

#include <algorithm>

namespace {

// The text without its diacritics, in lower case.
QString folded(const QString &text)
{
    QString plain;
    for (const QChar c : text.normalized(QString::NormalizationForm_D)) {
        if (c.category() != QChar::Mark_NonSpacing)
            plain.append(c);
    }
    return plain.toCaseFolded();
}

} // namespace

KLQueryExeutor::KLQueryExeutor(QString fileExtension, QStringList scopes)
    : mFileExtension(std::move(fileExtension)), mScopes(std::move(scopes))
{
}

QStringList KLQueryExeutor::defaultScopes()
{
    // The desktop mounts the user's disks under /media and /run/media; /mnt is the administrator's.
    return { QDir::homePath(), QStringLiteral("/media"), QStringLiteral("/run/media") };
}

QStringList KLQueryExeutor::main()
{
    const QRegularExpression expression(QRegularExpression::wildcardToRegularExpression(folded(mFileExtension)));
    QStringList found;
    QStringList pending;
    for (const QString &scope : std::as_const(mScopes)) {
        if (QFileInfo(scope).isDir() && !pending.contains(QFileInfo(scope).canonicalFilePath()))
            pending.append(QFileInfo(scope).canonicalFilePath());
    }
    // Folder by folder, so that a match is not entered and a stop is seen soon.
    while (!pending.isEmpty() && !mStopped) {
        QDirIterator entries(pending.takeLast(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
        while (entries.hasNext() && !mStopped) {
            const QFileInfo entry(entries.next());
            if (entry.isSymLink())
                continue;
            if (expression.match(folded(entry.fileName())).hasMatch())
                found.append(entry.filePath());
            else if (entry.isDir())
                pending.append(entry.filePath());
        }
    }
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(found.begin(), found.end(), [&collator](const QString &a, const QString &b) {
        return collator.compare(QFileInfo(a).fileName(), QFileInfo(b).fileName()) < 0;
    });
    return found;
}
