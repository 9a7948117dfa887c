#pragma once

#include <QComboBox>

// A plain pop-up button whose title is drawn in the control-text colour of
// the palette, centred between its top and bottom edges.
class KLColorTitlePopupButtonCell : public QComboBox
{
    Q_OBJECT
public:
    explicit KLColorTitlePopupButtonCell(QWidget *parent = nullptr);

    // Where the title goes for the platform's title area: centred in the
    // control's height, lifted 2 points and inset 3 at both sides.
    static QRectF titleFrame(const QRectF &frame, double controlHeight);

protected:
    void paintEvent(QPaintEvent *event) override;
};
