/*
 * Paints a plus into the smart and user collection group rows and makes that area act as a button,
 * without a widget. Painting, mouse handling and tooltips all ask buttonGroupType() whether the
 * row has a button and buttonRect() where it is, so what is drawn and what reacts stay the same
 * area.
 */
#include "app/library/KLSourceListItemDelegate.h"

#include "KLSourceListModel.h"

#include "shared/database/KLDatabaseKeys.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace {

constexpr int kButtonSide = 16;
constexpr int kButtonMargin = 6;

} // namespace

KLSourceListItemDelegate::KLSourceListItemDelegate(QString smartButtonToolTip, QString collectionButtonToolTip,
                                                   QObject *parent)
    : QStyledItemDelegate(parent), mSmartButtonToolTip(std::move(smartButtonToolTip)), mCollectionButtonToolTip(std::move(collectionButtonToolTip))
{
}

// For a row at 0, 0 of size 200 x 24, the right edge is 199 and the centre y is 11, which puts the
// button at 177, 3.
QRect KLSourceListItemDelegate::buttonRect(const QRect &row)
{
    return { row.right() - kButtonMargin - kButtonSide, row.center().y() - kButtonSide / 2, kButtonSide, kButtonSide };
}

// The result serves both as the test for a button, where 0 means none, and as the type sent with
// createRequested().
qint32 KLSourceListItemDelegate::buttonGroupType(const QModelIndex &index)
{
    if (!index.data(KLSourceListModel::IsGroupRole).toBool())
        return 0;
    const qint32 type = index.data(KLSourceListModel::CollectionTypeRole).toInt();
    return type == kSmartCollectionType || type == kUserCollectionType ? type : 0;
}

void KLSourceListItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // The base class paints first, so that its background and text don't cover the plus.
    QStyledItemDelegate::paint(painter, option, index);
    if (!buttonGroupType(index))
        return;
    const QRectF button = buttonRect(option.rect);
    // The view uses the same painter for other rows, so the pen and render hint must be put back
    // afterwards.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(option.palette.color(QPalette::Text), 1.6, Qt::SolidLine, Qt::RoundCap));
    const QPointF centre = button.center();
    const qreal arm = button.width() / 2 - 4;
    painter->drawLine(centre - QPointF(arm, 0), centre + QPointF(arm, 0));
    painter->drawLine(centre - QPointF(0, arm), centre + QPointF(0, arm));
    painter->restore();
}

bool KLSourceListItemDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                           const QModelIndex &index)
{
    const qint32 type = buttonGroupType(index);
    // The order of the tests matters: the cast to a mouse event is valid only once the event type
    // is known.
    const bool onButton = type && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)
        && buttonRect(option.rect).contains(static_cast<QMouseEvent *>(event)->position().toPoint());
    if (!onButton)
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    // The press is consumed without any action, and the request goes out on release of the left
    // button. Other mouse buttons are consumed on the plus as well.
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        Q_EMIT createRequested(type);
    return true;
}

bool KLSourceListItemDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                                         const QModelIndex &index)
{
    const qint32 type = buttonGroupType(index);
    // Away from the button the base class shows its normal tooltip, taken from the model's tooltip
    // role.
    if (event->type() != QEvent::ToolTip || !type || !buttonRect(option.rect).contains(event->pos()))
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    QToolTip::showText(event->globalPos(), type == kSmartCollectionType ? mSmartButtonToolTip : mCollectionButtonToolTip, view);
    return true;
}
