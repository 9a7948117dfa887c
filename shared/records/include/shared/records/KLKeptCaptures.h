#pragma once

#include "platform/foundation/Error.h"

#include <QString>
#include <QStringList>

// Which library bundle each captured image went into. The program that makes
// a captured image a document of the library records the bundle's path under
// the image's identifier before the bundle is written; when the helper hands
// the image over again (one of the programs ended before the hand-over was
// confirmed), the library is asked whether it holds that bundle, and the image
// never becomes a second document. One file per image, named by its
// identifier, in a folder both programs share, readable by the user alone.
class KLKeptCaptures
{
public:
    // $XDG_DATA_HOME/pixmosa/KeptCaptures
    static QString defaultFolder();
    // A UUID without braces, as newIdentifier() makes them: the only names of the folder's files.
    static bool isIdentifier(const QString &text);
    static QString newIdentifier();

    explicit KLKeptCaptures(QString folder = defaultFolder());

    [[nodiscard]] platform::Error record(const QString &identifier, const QString &bundlePath) const;
    // The bundle recorded for the image; empty when none was.
    QString bundlePath(const QString &identifier) const;
    void forget(const QStringList &identifiers) const;

private:
    QString filePath(const QString &identifier) const;

    QString mFolder;
};
