/*
 * A button that turns its border off when it is built.
 */
#include "shared/ui/QFNavigationControl.h"

QFNavigationControl::QFNavigationControl(QWidget *parent) : Button(parent)
{
    setBordered(false);
}
