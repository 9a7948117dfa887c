#pragma once

#include "helper/capture/KLDiskSpaceAlerts.h"

#include <QPointer>

class QMessageBox;

// The disk-space guard's alerts as message boxes modal for the program,
// opened without a modal loop of their own so that the guard's checks go on
// while one is up. They stay above other windows: the helper has no window
// of its own to hold them, and the main window comes up as a recording ends.
// A question goes with the guard that asked it; an alert that only tells
// (the recording was stopped) stays until the user closes it, although the
// guard goes with the recording it stopped.
class KLDiskSpaceMessageBoxes : public KLDiskSpaceAlerts
{
public:
    ~KLDiskSpaceMessageBoxes() override;

    void show(const KLAlertRequest &alert, Answer answer) override;
    void dismiss() override;

private:
    QPointer<QMessageBox> mBox;
    bool mBoxAsks = false;
};
