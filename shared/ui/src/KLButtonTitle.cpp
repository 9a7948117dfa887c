#include "shared/ui/KLButtonTitle.h"

#include <QAbstractButton>
#include <QPalette>

void KLButtonTitle::setButtonTitleFor(QAbstractButton &button, const QString &string, const QColor &color)
{
    setButtonTitleFor(button, string, QFont(), color);
}

void KLButtonTitle::setButtonTitleFor(
    QAbstractButton &button, const QString &string, const QFont &font, const QColor &color)
{
    button.setText(string);
    button.setFont(font);
    QPalette palette = button.palette();
    palette.setColor(QPalette::ButtonText, color);
    button.setPalette(palette);
}
