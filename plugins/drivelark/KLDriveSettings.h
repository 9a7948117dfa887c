#pragma once

#include <QString>
#include <QUrl>

#include <chrono>

// Where the cloud drive is reached and how uploads go, as the build set it
// and the user's defaults replace it. Each address can be replaced through a
// key of the standard user defaults: "DrivelarkAuthorizationURL",
// "DrivelarkTokenURL", "DrivelarkAPIURL", "DrivelarkUploadURL". A replacement
// is taken only when it is https, or http to a loopback address; any other is
// logged and the build's address stays. "DrivelarkChunkBytes" sets the size of
// an upload's pieces (rounded down to a multiple of 256 KiB, the service's
// unit), "DrivelarkRetryDelayMilliseconds" the first wait before a retry and
// "DrivelarkSignInTimeoutSeconds" how long a sign-in waits for the browser.
struct KLDriveSettings
{
    QString clientId;
    QString clientSecret;
    QUrl authorizationUrl;
    QUrl tokenUrl;
    QUrl apiUrl;
    QUrl uploadUrl;
    qint64 chunkBytes = 8 * 1024 * 1024;
    std::chrono::milliseconds firstRetryDelay { 1000 };
    std::chrono::milliseconds signInTimeout { std::chrono::minutes(5) };
    // Retries of one call answered 429 or 5xx, or cut off, before it fails.
    int maximumRetries = 5;

    static KLDriveSettings current();
    // Whether an address may carry the drive's tokens.
    static bool isAcceptableAddress(const QUrl &url);
};
