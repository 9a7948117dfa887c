#include "shared/ui/KLSheet.h"

#include "shared/appservices/KLActionItemValidator.h"

#include "platform/foundation/NotificationCenter.h"

#include <QDialog>

namespace {

const char *const kSheetWindowProperty = "KLSheetWindow";

} // namespace

void KLSheet::beginSheet(QDialog &sheet, QWidget *window, std::function<void(int)> completion)
{
    QPointer<QWidget> owner = window ? window->window() : nullptr;
    if (owner) {
        sheet.setParent(owner, sheet.windowFlags());
        sheet.setProperty(kSheetWindowProperty, QVariant::fromValue<QObject *>(owner.data()));
    }
    sheet.setWindowModality(owner ? Qt::WindowModal : Qt::ApplicationModal);
    QObject::connect(
        &sheet, &QDialog::finished, &sheet, [&sheet, owner, completion = std::move(completion)](int code) {
            sheet.setProperty(kSheetWindowProperty, QVariant());
            platform::NotificationCenter::defaultCenter().post(kWindowDidEndSheetNotification, owner.data());
            if (completion)
                completion(code);
        },
        Qt::SingleShotConnection);
    sheet.show();
}

QDialog *KLSheet::attachedSheet(const QWidget *window)
{
    if (!window)
        return nullptr;
    for (QDialog *dialog : window->window()->findChildren<QDialog *>(Qt::FindDirectChildrenOnly)) {
        if (dialog->isVisible() && dialog->property(kSheetWindowProperty).value<QObject *>() == window->window())
            return dialog;
    }
    return nullptr;
}

void KLSheet::endSheet(const QWidget *window, int returnCode)
{
    if (QDialog *sheet = attachedSheet(window))
        sheet->done(returnCode);
}
