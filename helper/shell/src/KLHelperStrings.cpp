/*
 * Looks up and formats the helper's texts, and shows them either as a queued alert or as a message
 * box that does not block.
 */
#include "KLHelperStrings.h"

#include "shared/appservices/KLAlertPresenter.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/StringFormat.h"

#include <QMessageBox>

QString localizedHelperString(const QString &key)
{
    return platform::Bundle::mainBundle().localizedString(key, QString(), QStringLiteral("Helper"));
}

QString formattedHelperString(const QString &key, const QVariantList &arguments)
{
    return platform::formatString(localizedHelperString(key), arguments);
}

void showHelperAlert(const QString &title, const QString &message)
{
    KLAlertPresenter::post(KLAlertRequest { title, message, localizedHelperString(QStringLiteral("OK")), {}, {}, false });
}

void showHelperNotice(const QString &title, const QString &message)
{
    // Created without a parent; WA_DeleteOnClose frees it when the user closes it. show() returns
    // at once, whereas exec() would hold up the caller.
    auto *notice = new QMessageBox(QMessageBox::Information, QString(), title, QMessageBox::Ok);
    notice->setInformativeText(message);
    notice->setAttribute(Qt::WA_DeleteOnClose);
    notice->setWindowModality(Qt::NonModal);
    notice->show();
}
