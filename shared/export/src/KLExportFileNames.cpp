/*
 * Makes file names out of document names: safeFileName cleans a name and limits its bytes, and
 * uniqueFileName numbers it until neither the folder nor the claimed set holds it. Nothing is
 * reserved on disk, so a caller that wants several names must add each to the claimed set.
 */
#include "shared/export/KLExportFileNames.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Cuts the text to at most `bytes` bytes of UTF-8, between characters.
QString truncatedToBytes(const QString &text, int bytes)
{
    QString kept;
    int used = 0;
    for (qsizetype i = 0; i < text.size();) {
        // A surrogate pair is taken as one character, since half of it has no UTF-8 form.
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, length);
        const int size = int(character.toUtf8().size());
        if (used + size > bytes)
            break;
        kept += character;
        used += size;
        i += length;
    }
    return kept;
}

} // namespace

QString KLExportFileNames::safeFileName(const QString &name)
{
    QString safe;
    safe.reserve(name.size());
    for (const QChar character : name) {
        // The null character is tested here, before the control characters are dropped, so it
        // leaves a dash: “a/b” becomes “a-b”.
        if (character == u'/' || character.isNull())
            safe += u'-';
        else if (character.category() != QChar::Other_Control)
            safe += character;
    }
    // Leading dots would hide the file: “..notes” becomes “notes”.
    qsizetype start = 0;
    while (start < safe.size() && (safe.at(start) == u'.' || safe.at(start).isSpace()))
        ++start;
    // Trimmed after the cut, which may itself end in a space.
    safe = truncatedToBytes(safe.mid(start), kMaximumNameBytes).trimmed();
    return safe.isEmpty() ? QStringLiteral("Untitled") : safe;
}

QString KLExportFileNames::uniqueFileName(const QString &folder, const QString &baseName, const QString &extension,
                                          const QSet<QString> &claimed)
{
    const QString base = safeFileName(baseName);
    const QString dotted = extension.isEmpty() ? QString() : u'.' + extension;
    const QDir directory(folder);
    QString candidate = base + dotted;
    for (int suffix = 1;; ++suffix) {
        const QFileInfo existing(directory.filePath(candidate));
        // exists() follows links and is false for a dangling one, whose name is taken all the
        // same.
        if (!claimed.contains(candidate) && !existing.exists() && !existing.isSymLink())
            return candidate;
        candidate = QStringLiteral("%1 %2%3").arg(base).arg(suffix).arg(dotted);
    }
}
