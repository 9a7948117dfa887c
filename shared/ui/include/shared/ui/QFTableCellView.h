#pragma once

#include "platform/ui/View.h"

#include <QLabel>

namespace platform {
class ImageView;
}

// A row of a QFMenu: a small picture at the left and a title after it.
class QFTableCellView : public platform::View
{
    Q_OBJECT
public:
    explicit QFTableCellView(QWidget *parent = nullptr);

    // Where the picture sits in every row.
    static QRectF imageAccessoryViewFrame() { return QRectF(8, 8, 16, 16); }
    // Between the picture and the title.
    static double imageTitleSpacing() { return 8.0; }

    QLabel *textField() const { return mTextField; }
    platform::ImageView *imageView() const { return mImageView; }

private:
    QLabel *mTextField;
    platform::ImageView *mImageView;
};
