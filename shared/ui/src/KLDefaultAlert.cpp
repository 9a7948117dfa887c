/*
 * Shows an alert as a sheet on its base window or, without a window, as a modal box; both ways
 * finish in end(). mComplete stays false until the completion handler has run.
 */
#include "shared/ui/KLDefaultAlert.h"

#include "shared/ui/NSAlertExtension.h"

void KLDefaultAlert::showAlert()
{
    mComplete = false;
    if (!validateAlertComponents()) {
        // Nothing to show; the queue moves on.
        mComplete = true;
        return;
    }
    std::unique_ptr<QMessageBox> panel = NSAlertExtension::alertWithButtons(title(), message(), *buttonTitles());
    mAlert = panel.get();
    // Keeps the alert alive until end(), even if its owner lets go meanwhile.
    mSelfReference = weak_from_this().lock();
    if (QWidget *window = baseWindow()) {
        NSAlertExtension::klBeginSheetModalForWindow(std::move(panel), window,
                                                     [this, keep = mSelfReference](qint64 response) { end(response); });
        return;
    }
    mModalAlert = std::move(panel);
    end(NSAlertExtension::runModal(*mModalAlert));
}

void KLDefaultAlert::end(qint64 response)
{
    // Buttons are counted from zero, so the first one gives 0.
    mActivatedButtonIndex = response - NSAlertExtension::kAlertFirstButtonReturn;
    if (const CompletionHandler &handler = completionHandler())
        handler(mActivatedButtonIndex);
    mComplete = true;
    // Comes last, because dropping this reference may destroy the alert.
    mSelfReference.reset();
}
