#pragma once

#include <QSet>
#include <QString>

// Names for the picture files of one document that collide with none of the
// names its pictures already use. Names are registered as the files are
// named ("Capture1.png"); a prefix is a document name or a file name without
// its final extension. Used by the document's thread.
class KLImageNameGenerator
{
public:
    void setImageName(const QString &name) { mImageNames.insert(name); }
    void removeNameFromList(const QString &name) { mImageNames.remove(name); }
    bool containsName(const QString &name) const { return mImageNames.contains(name); }
    // The prefix itself while no name is registered; otherwise the first of
    // "<base>1[.<extension>]", "<base>2…" (base and extension split at the
    // prefix's last dot) that equals no registered name without its last
    // extension. Registers nothing.
    QString generateNameForPrefix(const QString &prefix) const;

private:
    QSet<QString> mImageNames;
};
