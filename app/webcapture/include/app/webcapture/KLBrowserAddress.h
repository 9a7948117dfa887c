#pragma once

#include <QString>

// What text submitted from the browser's address field loads: an address
// (KLURLValidator) completed with "http://" where it lacks a scheme or has
// a damaged "http:" prefix, or else a query of the active search engine.
class KLBrowserAddress
{
public:
    enum SearchEngine : qint32 { kGoogle = 0,
                                 kYahoo = 1,
                                 kBing = 2 };

    // A stored engine index; one outside 0 to 2 is taken as 0.
    static qint32 searchEngine(qint64 storedIndex);
    // "Google", "Yahoo!", "Bing".
    static QString searchEngineName(qint32 engine);
    // The engine's query address, "%@" standing for the search text.
    static QString activeQueryFormat(qint32 engine);

    // The completed address of text that is an address:
    //   without ":"                         "http://" + text
    //   a host and a port first             "http://" + text
    //   a scheme other than "http"          the text as it is
    //   "http:" + "//" + rest               the text as it is
    //   "http:" + "/" + rest                "http:/" + "/" + rest
    //   "http:" + rest                      "http://" + rest
    static QString getRedirectURLString(const QString &text);
    // The engine's query for the text, which goes into it as a form value
    // (percent-encoded, blanks as "+").
    static QString queryAddress(const QString &text, qint32 engine);
    // The completed address, or the query, of non-empty text; a host and a
    // port ("localhost:8060") is an address too.
    static QString addressForText(const QString &text, qint32 engine);
};
