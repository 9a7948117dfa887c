#pragma once

#include "platform/foundation/Error.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <memory>
#include <mutex>

namespace platform {

inline const QString kBundleErrorDomain = QStringLiteral("pixmosa.platform.bundle");

// A program's or plug-in's bundle: a folder that holds its resources and an
// "Info.plist" of facts about it (identifier, name, version, build number...).
//
// On Linux a program's bundle folder is share/pixmosa/<program name>/ beside the
// bin/ folder of its executable, which holds in the build tree and in an install.
class Bundle
{
public:
    // Codes of propertyListResource()'s errors.
    enum ResourceError : qint64 { MissingResourceError = 1,
                                  UnreadableResourceError = 2 };

    // The bundle of the running program. Programs and tests may point it at
    // another folder with setMainBundlePath() before first use or in between.
    static Bundle &mainBundle();
    static void setMainBundlePath(const QString &path);

    // A bundle for a folder; nullptr when the folder does not exist.
    static std::shared_ptr<Bundle> bundleWithPath(const QString &path);

    explicit Bundle(QString path);

    QString bundlePath() const { return mPath; }
    QString resourcePath() const;

    // The facts of "Info.plist"; empty when the file is missing or unreadable.
    QVariantMap infoDictionary() const;
    QVariant objectForInfoDictionaryKey(const QString &key) const;
    QString bundleIdentifier() const;

    // The path of a resource, or an empty string when there is none.
    QString pathForResource(const QString &name, const QString &extension) const;
    // The contents of the property list "<name>.plist" among the resources;
    // MissingResourceError when there is none, UnreadableResourceError when
    // it cannot be read as a property list. The caller decides what either
    // means to it.
    Result<QVariant> propertyListResource(const QString &name) const;

    // The text for key in the given string table ("Localizable" when empty); the
    // value when given and the key is missing, else the key itself.
    QString localizedString(const QString &key, const QString &value = QString(),
                            const QString &table = QString()) const;

private:
    QVariantMap readInfoDictionary() const;

    QString mPath;
    mutable std::once_flag mInfoOnce; // "Info.plist" is read once, on first use
    mutable QVariantMap mInfo;
};

} // namespace platform
