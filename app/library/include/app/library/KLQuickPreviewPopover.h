#pragma once

#include <QFrame>
#include <QImage>

class QLabel;

// The quick preview of one document, floating beside its thumbnail without
// taking the keyboard from the grid: the picture as large as the screen
// allows, and its name. A movie shows its thumbnail and says that playback
// is not there yet.
class KLQuickPreviewPopover : public QFrame
{
    Q_OBJECT

public:
    explicit KLQuickPreviewPopover(QWidget *parent = nullptr);

    void setDocument(const QString &documentKey, const QString &name, const QImage &picture, bool isMovie);
    const QString &documentKey() const { return mDocumentKey; }
    void reset();
    // Beside the item's rectangle (global coordinates): under it when there
    // is room, else above.
    void showBeside(const QRect &itemRect);

private:
    QString mDocumentKey;
    QLabel *mPicture = nullptr;
    QLabel *mName = nullptr;
    QLabel *mNote = nullptr;
};
