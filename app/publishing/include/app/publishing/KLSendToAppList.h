#pragma once

#include "shared/appservices/KLService.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>
#include <optional>

namespace platform {
struct InstalledApplication;
}

inline const QString kApplicationName = QStringLiteral("ApplicationName");
inline const QString kDefaultExportFormat = QStringLiteral("DefaultExportFormat");

// A list of the installed applications that send-to-application offers, one
// entry per application ({"ApplicationName": the name the desktop shows, …}),
// stored in the user defaults under its own key; the applications the user
// took off are kept under a second key. The image, video and mixed lists
// differ in their keys and in the file types an application must open.
// Main thread only.
class KLSendToAppList : public KLService
{
public:
    // What an application opens: 0 images, 1 videos, 2 both (also this
    // program, and an application that declares neither).
    static int appType(const QString &name);

    QVariantList &appList() { return mAppList; }
    const QVariantList &appList() const { return mAppList; }
    qsizetype count() const { return mAppList.size(); }
    // The name at the index; empty past the end.
    QString applicationAtIndex(qsizetype index) const;
    bool isAppPresent(const QString &name) const;
    // Every entry may be taken off the list.
    bool canRemoveApplicationAtIndex(qsizetype) const { return true; }
    // The export format code of the application at the index.
    virtual qint64 fileFormatForApplicationAtIndex(qsizetype index) const;
    // Adds the installed application of that name (nothing for one that is not
    // installed or is this program) and takes it off the removed applications.
    void addApplication(const QString &name);
    // Takes the entry off and keeps it among the removed applications; an
    // index past the end does nothing.
    void removeApplicationAtIndex(qsizetype index);
    // Builds the list once a launch: the stored entries, then an entry for
    // each installed application whose MIME types take the list's media (an
    // entry of a name already listed keeps its stored values), without the
    // user's removals, sorted by name. The whole list replaces the old one at
    // once, so that a menu never sees half of it.
    virtual void generateList(const QList<platform::InstalledApplication> &installed);

protected:
    KLSendToAppList(QString activeKey, QString removedKey, QStringList supportedTypes);
    // The list registered under key, made from the stored lists on first use.
    template<class List>
    static std::shared_ptr<List> registeredList(const QString &key);
    void save() const;
    void publish(QVariantList list) { mAppList = std::move(list); }
    static void sortByName(QVariantList &list);

private:
    // The entry of an application that opens one of the list's types; none
    // for one that opens none, or this program.
    std::optional<QVariantMap> compatibleEntry(const platform::InstalledApplication &application) const;
    void load();
    static std::optional<platform::InstalledApplication> locate(const QString &name);

    QString mActiveKey;
    QString mRemovedKey;
    QStringList mSupportedTypes;
    QVariantList mAppList;
};

// The MIME types an image application opens and the export format each gives.
class KLImageSendToAppList : public KLSendToAppList
{
public:
    KLImageSendToAppList();
    static std::shared_ptr<KLImageSendToAppList> sendToAppList();
    static const QStringList &imagesupportedFileTypes();

    qint64 fileFormatForApplicationAtIndex(qsizetype index) const override;
    // Whether the user added the entry: an entry made from an installed
    // application says not; one stored without saying (an earlier layout's)
    // counts as added. False past the end.
    bool isUserAddedApplicationAtIndex(qsizetype index) const;
    // Stores the code as the format of the entry at the index; past the end only saves.
    void setFileFormat(qint64 format, qsizetype index);
};

class KLVideoSendToAppList : public KLSendToAppList
{
public:
    KLVideoSendToAppList();
    static std::shared_ptr<KLVideoSendToAppList> sendToAppList();
    static const QStringList &videosupportedFileTypes();
};

// The applications that open both images and videos.
class KLMixedSendToList : public KLSendToAppList
{
public:
    KLMixedSendToList();
    static std::shared_ptr<KLMixedSendToList> sendToAppList();
    // The video list's entries whose applications the image list holds too,
    // in the video list's order; built after those two.
    void generateList(const QList<platform::InstalledApplication> &installed) override;
};
