#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

// The window that shows a download running, with the button that cancels
// it. Closing the window cancels too.
class KLUpdateProgressWindow : public QDialog
{
    Q_OBJECT
public:
    explicit KLUpdateProgressWindow(const QString &title, QWidget *parent = nullptr);

    // Shown with the bar at 0, centred and in front.
    void showForDownload();
    // The fraction received, 0 to 1; negative while the size is not known.
    void setProgress(double fraction);

    QProgressBar *progressBar() const { return mBar; }
    QPushButton *cancelButton() const { return mCancel; }

Q_SIGNALS:
    void cancelChosen();

protected:
    void reject() override;

private:
    QLabel *mStatus = nullptr;
    QProgressBar *mBar = nullptr;
    QPushButton *mCancel = nullptr;
};
