#pragma once

#include <QString>
#include <QVariantList>
#include <QVariantMap>

// The facts of each publishing site the screens ask for, by site identifier
// (or, for the desktop's sharing services, by service number), and the copy
// of finished uploads' addresses to the clipboard. Answers "none" (an empty
// text, false, 0) for what is not in its tables.
class KLPublishUtility
{
public:
    enum MediaType : int { kImagesOnly = 0,
                           kVideosOnly = 1,
                           kImagesAndVideos = 2 };

    static int mediaTypeSupprotedForSite(const QString &siteId);
    // The localized name of what the site takes ("images", "videos", "imagesorvideos").
    static QString documentTypeSupprotedForSite(const QString &siteId);
    static QString siteNameForSite(const QString &siteId);
    static QString defaultAccountNameForSite(const QString &siteId);
    static bool isTOSRequiredForSite(const QString &siteId);
    static bool isCustomPublishSupportedForSite(const QString &siteId);
    static bool shouldRedirectToPreferencesOnZeroLocationForSite(const QString &siteId);
    static bool shouldFetchSubMenusForSite(const QString &siteId);
    static bool shouldDeleteOnNoValidationForSite(const QString &siteId);
    static QString siteNameForSSOSite(int service);
    static QString documentTypeSupprotedForSSOSite(int service);

    // The addresses of the items in result (document key → address), those
    // kURLCanbeCopied names when it is there, one a line in item order; the
    // clipboard is left alone when there is none.
    static void addURLsToClipboard(const QVariantMap &result, const QVariantList &selectedItems);
    // The text addURLsToClipboard() puts there; empty when none.
    static QString clipboardTextForURLs(const QVariantMap &result, const QVariantList &selectedItems);
};
