/*
 * Moves one alert box between two places in a layout, opening room for it where it is shown and
 * closing the other place. putupRecordAlert and removeRecordAlert keep mPlace in step with the
 * widgets, and both work through giveRoom.
 */
#include "helper/recording/KLRecordFPSAlert.h"

#include <QLayout>
#include <QVBoxLayout>
#include <QWidget>

KLRecordFPSAlert::KLRecordFPSAlert(QWidget *box, QWidget *cameraRowPlace, QWidget *frameRatePlace)
    : mBox(box), mCameraRowPlace(cameraRowPlace), mFrameRatePlace(frameRatePlace)
{
    mBox->hide();
    giveRoom(mCameraRowPlace, false);
    giveRoom(mFrameRatePlace, false);
}

// giveRoom needs the layout made here, so both places should be built by this method. Its margins
// share out the kRoomMargin that room() adds.
QWidget *KLRecordFPSAlert::makePlace(QWidget *parent)
{
    auto *place = new QWidget(parent);
    auto *column = new QVBoxLayout(place);
    column->setContentsMargins(0, kRoomMargin / 2, 0, kRoomMargin / 2);
    return place;
}

int KLRecordFPSAlert::room() const
{
    return mBox->sizeHint().expandedTo(mBox->minimumSize()).height() + kRoomMargin;
}

int KLRecordFPSAlert::cameraPopupTopConstraint() const
{
    // setFixedHeight sets the maximum too, so this is the height granted, even before the layout
    // has run.
    return mCameraRowPlace->isHidden() ? 0 : mCameraRowPlace->maximumHeight();
}

int KLRecordFPSAlert::fpsBottomConstraint() const
{
    return mFrameRatePlace->isHidden() ? 0 : mFrameRatePlace->maximumHeight();
}

void KLRecordFPSAlert::giveRoom(QWidget *place, bool room)
{
    if (room) {
        // Adding the box to the layout also makes the place its parent.
        place->layout()->addWidget(mBox);
        place->setFixedHeight(this->room());
        place->show();
        mBox->show();
    } else {
        place->layout()->removeWidget(mBox);
        place->setFixedHeight(0);
        place->hide();
    }
}

void KLRecordFPSAlert::putupRecordAlert(Place place)
{
    if (place == Hidden) {
        removeRecordAlert();
        return;
    }
    if (place == mPlace)
        return;
    QWidget *there = place == CameraRow ? mCameraRowPlace : mFrameRatePlace;
    QWidget *other = place == CameraRow ? mFrameRatePlace : mCameraRowPlace;
    // The other place lets go of the box before the new one takes it, so it is never in two
    // layouts.
    giveRoom(other, false);
    giveRoom(there, true);
    mPlace = place;
}

void KLRecordFPSAlert::removeRecordAlert()
{
    if (mPlace == Hidden)
        return;
    mBox->hide();
    giveRoom(mCameraRowPlace, false);
    giveRoom(mFrameRatePlace, false);
    mPlace = Hidden;
}
