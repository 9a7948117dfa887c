#include "shared/ui/KLPlainTextAlerts.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QMessageBox>

KLPlainTextAlerts::KLPlainTextAlerts()
{
    QCoreApplication::instance()->installEventFilter(this);
}

KLPlainTextAlerts::~KLPlainTextAlerts()
{
    if (QCoreApplication *application = QCoreApplication::instance())
        application->removeEventFilter(this);
}

void KLPlainTextAlerts::apply(QMessageBox &box)
{
    // The message box's own format covers its text only: its informative
    // text is another label, made when first set.
    box.setTextFormat(Qt::PlainText);
    for (QLabel *label : box.findChildren<QLabel *>())
        label->setTextFormat(Qt::PlainText);
}

bool KLPlainTextAlerts::eventFilter(QObject *watched, QEvent *event)
{
    // A label added to a box is polished before it first shows, and so is
    // each of a box's labels as the box shows.
    if (event->type() == QEvent::ChildPolished || event->type() == QEvent::Show) {
        if (auto *box = qobject_cast<QMessageBox *>(watched))
            apply(*box);
    }
    return QObject::eventFilter(watched, event);
}
