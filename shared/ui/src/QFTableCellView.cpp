/*
 * Builds a table cell from a label and an image view that both let mouse events through to the
 * cell.
 */
#include "shared/ui/QFTableCellView.h"

#include "platform/ui/ImageView.h"

QFTableCellView::QFTableCellView(QWidget *parent)
    : View(parent), mTextField(new QLabel(this)), mImageView(new platform::ImageView(this))
{
    mImageView->setFrame(imageAccessoryViewFrame());
    mTextField->setAttribute(Qt::WA_TransparentForMouseEvents);
    mImageView->setAttribute(Qt::WA_TransparentForMouseEvents);
}
