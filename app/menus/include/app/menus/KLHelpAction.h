#pragma once

#include "platform/foundation/Error.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <optional>
#include <utility>

// What a vendor's own help could do in place of the support page; this
// program's help never takes a request over.
class KLHelpActionVendor
{
public:
    virtual ~KLHelpActionVendor() = default;
    virtual bool supportsCustomHelpAction() const = 0;
    virtual void executeCustomHelpAction() = 0;
};

// Opens the support page in the browser with a short report in its address:
// a fixed header, the subject and the caller's details, an error's domain and
// code, and the program's and the machine's facts, as UTF-8 in Base64 after
// the page's address (whose end names the query key the site reads). The
// report's '+', '/' and '=' are percent-encoded, so that a site that reads
// the query as a form gets the Base64 back unchanged. Only an https page is
// opened: the report is in the address, which the site's logs keep. Main
// thread only.
class KLHelpAction : public KLHelpActionVendor
{
public:
    using Details = QList<std::pair<QString, QString>>;

    // The 115 characters every report begins with.
    static QString reportHeader();
    static QString errorDomain() { return QStringLiteral("ErrorDomain"); }
    static QString errorCode() { return QStringLiteral("ErrorCode"); }

    // The support page of the settings (FAQUrl), with the facts.
    KLHelpAction();

    bool shouldAppendDefaultParamaeter() const { return mShouldAppendDefaultParameter; }
    void setShouldAppendDefaultParamaeter(bool append) { mShouldAppendDefaultParameter = append; }
    const std::optional<QString> &url() const { return mUrl; }
    void setUrl(std::optional<QString> url) { mUrl = std::move(url); }

    // The header, the facts and the caller's text.
    void executeActionWithParameters(const QString &text);
    // The header, the subject (the default support subject when none), the
    // details in their order and the facts.
    void openHelpURLWithSubject(const std::optional<QString> &subject, const Details &parameters);
    // As above, with the error's lines after the details.
    void openHelpURLWithSubject(const std::optional<QString> &subject, const platform::Error &error,
                                const Details &parameters);

    // The address a report opens: the stored address followed by the
    // report's Base64; none without a stored https address.
    std::optional<QUrl> addressForReport(const QString &report) const;

    bool supportsCustomHelpAction() const override { return false; }
    void executeCustomHelpAction() override {}

private:
    QString subjectLines(const std::optional<QString> &subject, const Details &parameters) const;
    QString facts() const;
    void open(const QString &report) const;

    bool mShouldAppendDefaultParameter = true;
    std::optional<QString> mUrl;
};
