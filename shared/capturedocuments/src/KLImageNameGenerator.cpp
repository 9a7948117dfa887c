/*
 * Builds an image name from a prefix: while mImageNames is empty the prefix comes back unchanged,
 * otherwise a number counted up from 1 goes in front of its extension.
 */
#include "shared/capturedocuments/KLImageNameGenerator.h"

namespace {

QString withoutLastExtension(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot >= 0 ? name.left(dot) : name;
}

} // namespace

QString KLImageNameGenerator::generateNameForPrefix(const QString &prefix) const
{
    if (mImageNames.isEmpty())
        return prefix;
    const qsizetype dot = prefix.lastIndexOf(u'.');
    const QString base = dot >= 0 ? prefix.left(dot) : prefix;
    // mid(dot) keeps the dot, so "a.b.png" splits into "a.b" and ".png".
    const QString extension = dot >= 0 ? prefix.mid(dot) : QString();
    QSet<QString> taken;
    for (const QString &name : mImageNames)
        taken.insert(withoutLastExtension(name));
    for (qint64 n = 1;; ++n) {
        const QString candidate = base + QString::number(n) + extension;
        if (!taken.contains(candidate))
            return candidate;
    }
}
