#pragma once

#include <QString>
#include <QStringList>

// The temporary recording folder ("<library>/Temp"), where a recording's
// document folder lives until the library takes it. Nothing outside it is
// ever deleted for a recording: a path is inside when its canonical form
// (links and ".." resolved) lies below the folder's canonical form.
class KLRecordingTempFolder
{
public:
    explicit KLRecordingTempFolder(QString folder);

    const QString &path() const { return mFolder; }
    // Strictly below the folder (the folder itself is not inside).
    bool contains(const QString &path) const;
    // Deletes the document folder when it lies inside; false (and logged) when it does not.
    bool removeDocument(const QString &documentPath) const;
    // Whether the document folder's folder is this one.
    bool holdsDirectly(const QString &documentPath) const;
    // The document folders in it, oldest first.
    QStringList documentFolders() const;
    // What recordings killed with their program left, but for the folders
    // given (their results wait already): the folders whose movie plays,
    // kept to be handed over; the others are removed.
    QStringList takeLeftOvers(const QStringList &waiting) const;

    // The movie files of a document folder ("Original/*.mov"), the screen movie first.
    static QStringList movieFiles(const QString &documentPath);
    // Whether one of them holds a picture a player can show.
    static bool holdsPlayableMovie(const QString &documentPath);

private:
    QString mFolder;
};
