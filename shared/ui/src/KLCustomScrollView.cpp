/*
 * A scroll area that draws no frame and fills no background.
 */
#include "shared/ui/KLCustomScrollView.h"

KLCustomScrollView::KLCustomScrollView(QWidget *parent) : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
}
