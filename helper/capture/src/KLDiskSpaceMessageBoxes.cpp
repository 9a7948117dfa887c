/*
 * Shows one alert at a time as a non-blocking message box and hands the button chosen to the
 * caller's answer; a new alert first takes down the one tracked in mBox.
 */
#include "helper/capture/KLDiskSpaceMessageBoxes.h"

#include "shared/ui/NSAlertExtension.h"

#include <QMessageBox>

KLDiskSpaceMessageBoxes::~KLDiskSpaceMessageBoxes()
{
    // Only a box that has an answer to give is taken down; a plain notice stays open after this
    // object and deletes itself when closed.
    if (mBoxAsks)
        dismiss();
}

void KLDiskSpaceMessageBoxes::show(const KLAlertRequest &alert, Answer answer)
{
    dismiss();
    QStringList buttons { alert.defaultButton };
    for (const QString &title : { alert.alternateButton, alert.otherButton })
        if (!title.isEmpty())
            buttons.append(title);
    QMessageBox *box = NSAlertExtension::alertWithButtons(alert.messageText, alert.informativeText, buttons).release();
    // release() above gave up ownership, so closing is what frees the box.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::ApplicationModal);
    box->setWindowFlag(Qt::WindowStaysOnTopHint);
    mBoxAsks = bool(answer);
    QObject::connect(box, &QMessageBox::finished, box, [box, answer = std::move(answer)] {
        if (answer)
            answer(NSAlertExtension::response(*box));
    });
    mBox = box;
    box->open();
}

void KLDiskSpaceMessageBoxes::dismiss()
{
    if (!mBox)
        return;
    QMessageBox *box = mBox;
    mBox = nullptr;
    // Taken away: no answer of the user follows.
    QObject::disconnect(box, &QMessageBox::finished, box, nullptr);
    box->close();
}
