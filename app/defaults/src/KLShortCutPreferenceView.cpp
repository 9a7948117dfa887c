/*
 * Accepts each mouse press that reaches the pane's bare background and reports it as clicked.
 */
#include "app/defaults/KLShortCutPreferenceView.h"

#include <QMouseEvent>

KLShortCutPreferenceView::KLShortCutPreferenceView(QWidget *parent)
    : QWidget(parent)
{
}

void KLShortCutPreferenceView::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    Q_EMIT clicked();
}
