/*
 * Draws its own placeholder on top of what QLineEdit paints, so that the placeholder can have a
 * font and colour separate from the text. The base class knows nothing of mPlaceholder.
 */
#include "KLPreferenceNameField.h"

#include "KLPreferenceControls.h"
#include "shared/values/KLValue.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOptionFrame>

namespace {

// Where QLineEdit puts its text inside the contents and margins.
constexpr int kLineEditHorizontalMargin = 2;

} // namespace

KLPreferenceNameField::KLPreferenceNameField(const QString &identifier, QWidget *parent) : QLineEdit(parent)
{
    applyPreferenceFieldLook(*this, identifier);
}

void KLPreferenceNameField::setPlaceholder(const QString &placeholder)
{
    mPlaceholder = placeholder;
    // QLineEdit does not see this change, so the repaint has to be asked for.
    update();
}

void KLPreferenceNameField::paintEvent(QPaintEvent *event)
{
    QLineEdit::paintEvent(event);
    if (!text().isEmpty() || mPlaceholder.isEmpty())
        return;
    QStyleOptionFrame frame;
    initStyleOption(&frame);
    // The same area the base class uses for text. With contents 100 wide, a left text margin of 3
    // and none at the right, 100 - 3 - 2 - 2 leaves 93.
    const QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &frame, this).marginsRemoved(textMargins()).adjusted(kLineEditHorizontalMargin, 0, -kLineEditHorizontalMargin, 0);
    QFont font = QApplication::font();
    font.setPointSize(11);
    QPainter painter(this);
    painter.setFont(font);
    painter.setPen(KLValue::preferencePlaceHolderTextColor());
    const QString shown = QFontMetrics(font).elidedText(mPlaceholder, Qt::ElideRight, area.width());
    painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter, shown);
}
