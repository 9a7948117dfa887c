#include "shared/ui/KLRecordDropDown.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>

KLRecordDropDown::KLRecordDropDown(QWidget *parent) : QComboBox(parent), mFade(new QGraphicsOpacityEffect(this))
{
    setGraphicsEffect(mFade);
    followEnabledState();
}

void KLRecordDropDown::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange)
        followEnabledState();
    QComboBox::changeEvent(event);
}

void KLRecordDropDown::followEnabledState()
{
    mFade->setOpacity(isEnabled() ? 1.0 : kDisabledOpacity);
}
