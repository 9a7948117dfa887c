#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QTextBrowser;

// The window that offers a new version: the sentence that names it, its
// release notes as plain text, and the three choices. It only tells which
// one the user took; closing it another way counts as remind me later.
class KLUpdateAvailableWindow : public QDialog
{
    Q_OBJECT
public:
    explicit KLUpdateAvailableWindow(QWidget *parent = nullptr);

    // The sentence for the version and the notes, scrolled to the top; empty
    // notes keep what the view showed.
    void prepare(const QString &message, const QString &releaseNotes);

    QLabel *messageField() const { return mMessage; }
    QTextBrowser *releaseNotesView() const { return mReleaseNotes; }
    QPushButton *downloadButton() const { return mDownload; }
    QPushButton *remindLaterButton() const { return mRemindLater; }
    QPushButton *skipButton() const { return mSkip; }

Q_SIGNALS:
    void downloadChosen();
    void remindLaterChosen();
    void skipChosen();

protected:
    void reject() override;

private:
    QLabel *mMessage = nullptr;
    QTextBrowser *mReleaseNotes = nullptr;
    QPushButton *mDownload = nullptr;
    QPushButton *mRemindLater = nullptr;
    QPushButton *mSkip = nullptr;
};
