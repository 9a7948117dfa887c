#pragma once

#include <QLineEdit>

// A field whose text, shown and edited, keeps 3 points clear at the sides and
// 1 at the top.
class KLTextFieldCellBoundOffset : public QLineEdit
{
    Q_OBJECT
public:
    explicit KLTextFieldCellBoundOffset(QWidget *parent = nullptr);
};
