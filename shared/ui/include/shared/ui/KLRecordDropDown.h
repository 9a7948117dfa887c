#pragma once

#include <QComboBox>

class QGraphicsOpacityEffect;

// The pop-up of the recording choices (the camera of a recording): drawn
// whole while it can be used and faded to a fifth when disabled, whether it
// or a window around it was disabled.
class KLRecordDropDown : public QComboBox
{
public:
    static constexpr qreal kDisabledOpacity = 0.2;

    explicit KLRecordDropDown(QWidget *parent = nullptr);

protected:
    void changeEvent(QEvent *event) override;

private:
    void followEnabledState();

    QGraphicsOpacityEffect *mFade;
};
