#pragma once

#include "helper/capture/KLDiskSpaceAlerts.h"

#include <QPointer>

class QMessageBox;

// The disk-space guard's alerts as message boxes modal for the program,
// opened without a modal loop of their own so that the guard's checks go on
// while one is up.
class KLDiskSpaceMessageBoxes : public KLDiskSpaceAlerts
{
public:
    ~KLDiskSpaceMessageBoxes() override;

    void show(const KLAlertRequest &alert, Answer answer) override;
    void dismiss() override;

private:
    QPointer<QMessageBox> mBox;
};
