/*
 * An application-modal dialog window that calls back its owner on closing, after the base class
 * has handled the close event.
 */
#include "shared/ui/KLModalOwnedWindow.h"

#include <QCloseEvent>

KLModalOwnedWindow::KLModalOwnedWindow(std::function<void()> willClose, QWidget *parent)
    : QWidget(parent, Qt::Dialog), mWillClose(std::move(willClose))
{
    setWindowModality(Qt::ApplicationModal);
}

void KLModalOwnedWindow::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    if (mWillClose)
        mWillClose();
}
