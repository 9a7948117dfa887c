#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class KLExportApplicationList;
class QComboBox;
class QLabel;
class QPushButton;
class QWidget;

// The Export pane: the file format of each export target (dragging out, the
// clipboard, mail, saving to the chosen folder), the mail program (only
// installed ones can be chosen) and the folder of the save-to-location
// target, and the applications send-to-application offers. Every choice is
// stored the moment it is made.
class KLPreferenceExportController : public QObject
{
    Q_OBJECT
public:
    explicit KLPreferenceExportController(QObject *parent = nullptr);
    ~KLPreferenceExportController() override;

    QWidget *exportView() const { return mExportView; }
    void setPreferenceWindow(QWidget *window) { mPreferenceWindow = window; }

    void initializeExportSettings();
    // Each time the pane is shown: the installed mail programs are looked up again.
    void updateExportUI();
    void verifyExistenceOfMailClients();
    // Asks for the save-to-location folder in a sheet.
    void chooseOtherLocation();
    // A chosen folder the user may read and write becomes the save location;
    // any other is refused with an alert. True when it was stored.
    bool setSaveLocation(const QString &path);
    // Shows the stored save location (also when its folder is gone).
    void addPathItemsToPathControl();

    // The format menu of the key; null for a key the pane does not show.
    QComboBox *formatMenu(const QString &key) const;
    QComboBox *mailClientMenu() const { return mDefaultMailingClient; }
    QLabel *pathControl() const { return mPathControl; }
    KLExportApplicationList &applicationList() const { return *mApplicationList; }

private:
    void buildView();

    // The pane's view, which the pane owns; the window may have deleted it first.
    QPointer<QWidget> mExportView;
    QWidget *mPreferenceWindow = nullptr;
    QComboBox *mDefaultMailingClient = nullptr;
    QLabel *mPathControl = nullptr;
    KLExportApplicationList *mApplicationList = nullptr;
};
