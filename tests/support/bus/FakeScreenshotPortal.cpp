#include "testsupport/FakeScreenshotPortal.h"

#include "testsupport/PortalAnswer.h"

#include <QUrl>

QDBusObjectPath FakeScreenshotPortal::Screenshot(const QString &, const QVariantMap &options)
{
    QVariantMap results;
    if (mCode == 0)
        results.insert(QStringLiteral("uri"), QUrl::fromLocalFile(mFile).toString());
    return answerPortalRequest(message(), connection(), options, mCode, results, this);
}
