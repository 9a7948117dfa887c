/*
 * Shows media pictures as rows of thumbnails and reports a click on one to the delegate as the
 * matching asset. createMediaThumbnails() sets the size first, because drawThumbnails() breaks its
 * rows by the current width.
 */
#include "app/videoeditor/KLMediaListView.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

namespace {

constexpr int kFirstColumn = 1;
constexpr int kColumnStep = 65;
constexpr int kRowStep = 53;
// A row ends when the next thumbnail would start this near the right edge.
constexpr int kRowRoom = 100;
constexpr int kFirstRowFromTop = 5;
constexpr int kThumbnailsOfNine = 9;
constexpr char kTagProperty[] = "mediaIndex";

} // namespace

KLMediaListView::KLMediaListView(QWidget *parent) : QWidget(parent)
{
}

void KLMediaListView::createMediaThumbnails()
{
    updateSizeOfView();
    drawThumbnails();
    update();
}

void KLMediaListView::updateSizeOfView()
{
    const qsizetype count = mMedia.size();
    // Up to nine thumbnails share one fixed height, and beyond that it grows in proportion: 18
    // take twice as much.
    const double height = count <= kThumbnailsOfNine ? kHeightOfNine : double(count) / kThumbnailsOfNine * kHeightOfNine;
    resize(kWidth, int(height));
}

// One image view a thumbnail, row after row from the top.
void KLMediaListView::drawThumbnails()
{
    // The old labels go first, or each call would add another set on top.
    qDeleteAll(findChildren<QLabel *>(Qt::FindDirectChildrenOnly));
    int x = kFirstColumn;
    int top = kFirstRowFromTop;
    for (qsizetype index = 0; index < mMedia.size(); ++index) {
        auto *thumbnail = new QLabel(this);
        thumbnail->setGeometry(QRect(QPoint(x, top), kThumbnailSize));
        thumbnail->setPixmap(QPixmap::fromImage(mMedia.at(index).scaled(kThumbnailSize, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        thumbnail->setAlignment(Qt::AlignCenter);
        // The index ties the label to its entry in mAssets for mousePressEvent().
        thumbnail->setProperty(kTagProperty, qlonglong(index));
        // The labels let clicks through, so the press reaches this widget.
        thumbnail->setAttribute(Qt::WA_TransparentForMouseEvents);
        thumbnail->show();
        // At a width of 200 the thumbnails stand at 1, 66 and 131; 131 + 100 passes 200, so the
        // fourth starts a new row.
        if (x + kRowRoom > width()) {
            x = kFirstColumn;
            top += kRowStep;
        } else {
            x += kColumnStep;
        }
    }
}

void KLMediaListView::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), palette().color(QPalette::Mid));
}

void KLMediaListView::mousePressEvent(QMouseEvent *event)
{
    for (const QLabel *thumbnail : findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) {
        if (!thumbnail->geometry().contains(event->position().toPoint()) || !mDelegate)
            continue;
        const qsizetype index = thumbnail->property(kTagProperty).toLongLong();
        // There may be fewer assets than pictures, and a picture without an asset does nothing
        // when clicked.
        if (index < mAssets.size())
            mDelegate->setNewMovieTo(mAssets.at(index));
    }
}
