#pragma once

#include <QString>

// The site the test plug-in serves, and how a test chooses its answer: the
// request information's testSiteAnswerKeyForType() for the request's type,
// else its kTestSiteAnswerKey, else (for an upload item) the
// item's image name. An answer is one of
//   "success"      completes with the type's canned result
//   "empty"        completes with an empty result
//   "fail:<code>"  fails with the shared error of that code (KLSiteErrorCodes.h)
//   "slow"         reports progress in kTestSiteSlowSteps steps, then completes
//   "hang"         never ends by itself, only when cancelled
// and anything else counts as "success".
inline const QString kTestSiteId = QStringLiteral("test.site.publish");
inline const QString kTestSiteName = QStringLiteral("Test Site");
inline const QString kTestSiteAnswerKey = QStringLiteral("TestSiteAnswer");
inline QString testSiteAnswerKeyForType(qint64 requestType)
{
    return kTestSiteAnswerKey + QLatin1Char('.') + QString::number(requestType);
}
inline constexpr int kTestSiteSlowSteps = 4;
// The milliseconds between two steps of a slow answer.
inline constexpr int kTestSiteSlowStepInterval = 150;
// The address an uploaded item gets: this and the document's key.
inline const QString kTestSiteAddressBase = QStringLiteral("https://test-site.invalid/item/");
// The name the test plug-in gives its request class.
inline const QString kTestSiteRequestClass = QStringLiteral("KLTestSiteRequest");
