#pragma once

#include "shared/ui/KLPopUpButtonCell.h"

#include <QComboBox>

// A pop-up button drawn from three pictures (left cap, stretched middle, right
// cap) with its title in the 11-point system font; the menu and choosing are
// the platform's.
class KLPopUpButton : public QComboBox
{
    Q_OBJECT
public:
    explicit KLPopUpButton(QWidget *parent = nullptr);

    KLPopUpButtonCell &cell() { return mCell; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    KLPopUpButtonCell mCell;
};
