#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <memory>

class KLImageSendToAppList;
class KLMixedSendToList;
class KLVideoSendToAppList;
class QPushButton;
class QTableWidget;

// The send-to applications of the Export pane: a table of every image
// application (with its export format) and then every video-only
// application, filled from the three send-to lists; an application that opens
// both shows once, among the images. Applications are added from the
// desktop's installed applications that open an image or a video, and
// removed from every list that holds them.
class KLExportApplicationList : public QObject
{
    Q_OBJECT
public:
    explicit KLExportApplicationList(QObject *parent = nullptr);
    ~KLExportApplicationList() override;

    // The table and its buttons; the pane places it.
    QWidget *view() const { return mView; }
    QTableWidget *table() const { return mApplicationListTableView; }
    QPushButton *removeButton() const { return mRemoveApplicationBttn; }

    // The installed applications the add sheet offers, by shown name.
    static QStringList applicationsToOffer();
    // Opens the add sheet on the window.
    void addApplication(QWidget *window);
    // The end of that sheet: each name joins the lists of what it opens; one
    // already listed is named in an alert and selected.
    void addApplications(const QStringList &names);
    void removeApplication();
    // Stores the format code for the image application of the selected row.
    void imageFormatForSelectedApplication(qint64 format);
    void reloadTable();

private:
    void buildView();
    void prepareVideoList();
    qsizetype imageCount() const;
    qsizetype videoRowCount() const;
    void showDuplicateAlert(const QString &name, bool video);

    std::shared_ptr<KLImageSendToAppList> mActiveApplication;
    std::shared_ptr<KLVideoSendToAppList> mActiveVideoApplication;
    std::shared_ptr<KLMixedSendToList> mMixedApplication;
    QPointer<QWidget> mView; // deleted with the list unless the window around it went first
    QTableWidget *mApplicationListTableView = nullptr;
    QPushButton *mRemoveApplicationBttn = nullptr;
};
