#include "shared/ui/QFTableCellView.h"

#include "shared/ui/KLImageView.h"

QFTableCellView::QFTableCellView(QWidget *parent)
    : View(parent), mTextField(new QLabel(this)), mImageView(new KLImageView(this))
{
    mImageView->setFrame(imageAccessoryViewFrame());
    mTextField->setAttribute(Qt::WA_TransparentForMouseEvents);
    mImageView->setAttribute(Qt::WA_TransparentForMouseEvents);
}
