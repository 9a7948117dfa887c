#pragma once

class QVBoxLayout;
class QWidget;

// The recording assistant's warning that on a 4K display a recording with
// the camera runs at 30 frames a second, not 60: a tinted box shown at the
// camera row (above the camera pop-up) or at the frame-rate row (below the
// frame-rate pop-up), where the page makes room for it: the box's height
// plus 16. Showing it where it is takes no more room; moving it moves the
// room; removing it gives the room back. Main thread only.
class KLRecordFPSAlert
{
public:
    enum Place { Hidden,
                 CameraRow,
                 FrameRateRow };
    static constexpr int kRoomMargin = 16;

    // The box and the two places in the page's layout it is put in.
    KLRecordFPSAlert(QWidget *box, QWidget *cameraRowPlace, QWidget *frameRatePlace);

    void putupRecordAlert(Place place);
    void removeRecordAlert();
    Place place() const { return mPlace; }
    // The room each place takes in the page now: the box's height + 16, or 0.
    int cameraPopupTopConstraint() const;
    int fpsBottomConstraint() const;
    int room() const;

    // A place for the box in a page: empty and without room until the box is put there.
    static QWidget *makePlace(QWidget *parent);

private:
    void giveRoom(QWidget *place, bool room);

    QWidget *mBox;
    QWidget *mCameraRowPlace;
    QWidget *mFrameRatePlace;
    Place mPlace = Hidden;
};
