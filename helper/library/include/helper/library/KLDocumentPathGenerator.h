#pragma once

#include "shared/library/KLOrganizerNames.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

// Names and places of the documents the helper saves into the library
// ("PackageLoaction "), named as the main application's organizer names them
// (KLOrganizerNames): a name is free when it is not in the names list (every
// name the library holds, as the main application last told, and every name
// handed out since), no bundle of that name is in the library's "Images" or
// "Videos" folder and no row of the library carries it; a taken name gets
// 2, 3 … appended. Every document path handed out adds its name to the list,
// which is stored under "SavedDocumentsNameList" at once.
class KLDocumentPathGenerator
{
public:
    enum MediaType : qint32 { Image = 0,
                              Video = 1 };

    void setDocumentNamesList(const QStringList &names);
    const QStringList &documentNamesList() const { return mDocumentNamesList; }

    // "PrefixFormat", followed by the date (now when null) as
    // "yyyy-MM-dd_hh-mm-ss_AM", written the same in every locale, when
    // "DocumentNameType" is 1, made unique.
    QString documentNameForDocumentWithCreationDate(const QDateTime &date) const;
    // The bundle path of a new document in the library's folder for the
    // media type, its folder made (claimed, so that no other program uses
    // the name); the library's folder is made when missing.
    QString documentPathForMediaType(MediaType mediaType, const QDateTime &creationDate);
    // The name without its extension, or the first of name2, name3 … that is free.
    QString generateUniqueNameForDocumentGivenName(const QString &name) const;

    // The library package of the helper's settings.
    static QString packagePath();

private:
    QStringList mDocumentNamesList;
    KLOrganizerNames mNames;
};
