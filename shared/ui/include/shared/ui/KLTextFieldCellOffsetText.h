#pragma once

#include <QLineEdit>

// A field whose text sits a point higher and a little right of where the
// platform would put it (half a point, rounded to a whole pixel).
class KLTextFieldCellOffsetText : public QLineEdit
{
    Q_OBJECT
public:
    explicit KLTextFieldCellOffsetText(QWidget *parent = nullptr);
};
