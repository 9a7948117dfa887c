#pragma once

#include <QString>
#include <QStringList>

// The files the media tab takes, by extension, compared as written ("JPG"
// and "jpg" are pictures, "MOV" is none of these).
namespace KLMediaFileTypes {

const QStringList &videoSupportedTypes();
const QStringList &audioSupportedTypes();
const QStringList &imageSupportedTypes();
// The movies, then the pictures, then the sounds.
const QStringList &supportedTypes();
bool isVideo(const QString &path);
bool isAudio(const QString &path);
bool isImage(const QString &path);

} // namespace KLMediaFileTypes
