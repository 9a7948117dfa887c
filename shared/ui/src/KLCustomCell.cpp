#include "shared/ui/KLCustomCell.h"

#include "shared/ui/KLStringDrawing.h"

#include <QLineEdit>

QRectF KLCustomCell::textRect(const QRectF &frame)
{
    const QRectF inset = frame.adjusted(1, 0, -1, 0);
    const double height = KLStringDrawing::sizeOfString(QStringLiteral("Xg"), KLStringDrawing::systemFontOfSize(13))
                              .height();
    return QRectF(kTextX, inset.y() + (inset.height() - height) / 2.0, inset.width() - 10.0, height);
}

QRectF KLCustomCell::editingRect(const QRectF &textArea, double cellHeight)
{
    return QRectF(textArea.x() + 3, textArea.y() + 6, textArea.width() - 7, cellHeight);
}

void KLCustomCell::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem text = option;
    text.rect = textRect(QRectF(option.rect)).toAlignedRect();
    text.state &= ~QStyle::State_HasFocus;
    QStyledItemDelegate::paint(painter, text, index);
}

void KLCustomCell::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const
{
    QStyledItemDelegate::updateEditorGeometry(editor, option, index);
    editor->setGeometry(editingRect(QRectF(editor->geometry()), editor->sizeHint().height()).toAlignedRect());
}
