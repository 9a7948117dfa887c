#pragma once

#include "shared/ui/KLAbstractAlert.h"

#include <QMessageBox>

#include <atomic>
#include <memory>

// An alert shown through the program's alert panel (NSAlertExtension): the
// title as message, the message as informative text and one button per
// button title. Shown as a sheet on its base window, or modal when it has
// none; the completion handler is told the 0-based index of the button that
// ended it. While shown it keeps itself alive, so an alert made with
// std::make_shared that nobody else holds still ends normally.
class KLDefaultAlert : public KLAbstractAlert, public std::enable_shared_from_this<KLDefaultAlert>
{
public:
    using KLAbstractAlert::KLAbstractAlert;

    void showAlert() override;
    bool isComplete() const override { return mComplete; }

    // The panel of the showing under way or last ended; null before the first
    // and after a sheet has ended.
    QMessageBox *alert() const { return mAlert; }
    // The index of the button that ended the alert; -1 before it ended.
    qint64 activatedButtonIndex() const { return mActivatedButtonIndex; }

private:
    void end(qint64 response);

    QPointer<QMessageBox> mAlert;
    std::unique_ptr<QMessageBox> mModalAlert;
    std::shared_ptr<KLDefaultAlert> mSelfReference;
    std::atomic<bool> mComplete { false };
    std::atomic<qint64> mActivatedButtonIndex { -1 };
};
