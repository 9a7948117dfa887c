/*
 * Turns a request's parameters into its body. getRequestData() chooses the path by format: a form
 * goes through requestString() and urlEncode(), while both JSON formats share the optional default
 * parameters and the JSON writer. Only the enciphered format then passes that JSON on to
 * QFEncrypter. An error on the way is returned in place of the body.
 */
#include "QFCommunicator/QFCommunicationRequest.h"

#include "QFCommunicator/QFCommunicatorErrors.h"
#include "QFCommunicator/QFEncrypter.h"
#include "QFCommunicatorSettings.h"

#include "QFBundle/BundleServices.h"
#include "QFDeviceKit/QFDeviceInfo.h"
#include "platform/foundation/Bundle.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QStringList>

namespace {

// Gives the text before escaping: the number 42 becomes "42", true becomes "1" and the list 1, 2
// becomes "[1,2]". Lists and maps need a case of their own because toString() does not write them
// as JSON.
QString textOf(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QVariantList:
    case QMetaType::QStringList:
    case QMetaType::QVariantMap:
        return QString::fromUtf8(QJsonDocument::fromVariant(value).toJson(QJsonDocument::Compact));
    // The default case would write "true" or "false" here.
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    default:
        return value.toString();
    }
}

// An absent fact travels as the empty string.
QString orEmpty(const QString &text) { return text.isNull() ? QStringLiteral("") : text; }

// A name set in the build takes precedence over the one the device reports.
QString serverOsName()
{
    const QString configured = QStringLiteral(PIXMOSA_SERVER_OS_NAME);
    return configured.isEmpty() ? orEmpty(QFDeviceInfo::osName()) : configured;
}

} // namespace

// Percent-encoding leaves only ASCII, so reading it as Latin-1 loses nothing: "a b&c" becomes
// "a%20b%26c".
QString urlEncode(const QVariant &value) { return QString::fromLatin1(QUrl::toPercentEncoding(textOf(value))); }

QFCommunicationRequest::QFCommunicationRequest(QUrl url) : mURL(std::move(url)) {}

// insert() replaces a value already stored under the same key, so these facts win over the
// caller's, except for the two application keys, which are looked up first.
void QFCommunicationRequest::qf_appendDefaultParametersToDictionary(QVariantMap &parameters)
{
    parameters.insert(kQFCommunicator_MacSerialNumber, orEmpty(QFDeviceInfo::deviceIdentifier()));
    parameters.insert(kQFCommunicator_DeviceModel, orEmpty(QFDeviceInfo::deviceModel()));
    parameters.insert(kQFCommunicator_TimeZone, QFDeviceInfo::timeZone());
    parameters.insert(kQFCommunicator_OSName, serverOsName());
    parameters.insert(kQFCommunicator_OSVersion, orEmpty(QFDeviceInfo::osVersion()));
    parameters.insert(kQFCommunicator_CountryCode, orEmpty(QFDeviceInfo::countryCode()));
    parameters.insert(kQFCommunicator_CountryName, orEmpty(QFDeviceInfo::countryName()));
    parameters.insert(kQFCommunicator_LanguageCode, orEmpty(QFDeviceInfo::languageCode()));
    const platform::Bundle &bundle = platform::Bundle::mainBundle();
    if (!parameters.contains(kQFCommunicator_ApplicationID))
        parameters.insert(kQFCommunicator_ApplicationID, orEmpty(BundleServices::applicationIdentifier(bundle)));
    if (!parameters.contains(kQFCommunicator_ApplicationVersion))
        parameters.insert(kQFCommunicator_ApplicationVersion, orEmpty(BundleServices::applicationVersion(bundle)));
}

platform::Result<QByteArray> QFCommunicationRequest::qf_jsonDataFromParameters(const QVariantMap &parameters)
{
    const QJsonValue json = QJsonValue::fromVariant(parameters);
    if (!json.isObject())
        return platform::Error::make(kQFCommunicatorErrorDomain, kQFCommunicator_unwritableParametersError,
                                     QStringLiteral("The request's parameters cannot be written as JSON."));
    return QJsonDocument(json.toObject()).toJson(QJsonDocument::Indented);
}

QString QFCommunicationRequest::requestString() const
{
    // The keys are escaped like the values: b = 2 and a = "x y" give "a=x%20y&b=2". Without
    // parameters the result is empty.
    QStringList pairs;
    for (auto it = mParameters.cbegin(); it != mParameters.cend(); ++it)
        pairs.append(urlEncode(it.key()) + u'=' + urlEncode(it.value()));
    return pairs.join(u'&');
}

QByteArray QFCommunicationRequest::contentType() const
{
    switch (mFormat) {
    case kQFFormFormat:
        return QByteArrayLiteral("application/x-www-form-urlencoded");
    case kQFJSONFormat:
        return QByteArrayLiteral("application/json");
    // An unknown format lands here too, but getRequestData() refuses it, so no body goes with this
    // type.
    default:
        return QByteArrayLiteral("application/octet-stream");
    }
}

platform::Result<QByteArray> QFCommunicationRequest::getRequestData() const
{
    // The form returns before the default parameters are considered, so
    // shouldAppendDefaultParameters() has no effect on it.
    if (mFormat == kQFFormFormat)
        return requestString().toUtf8();
    if (mFormat != kQFJSONFormat && mFormat != kQFEncipheredJSONFormat)
        return platform::Error::make(kQFCommunicatorErrorDomain, kQFCommunicator_unwritableParametersError,
                                     QStringLiteral("The request names no body format the services read."));
    // The defaults go into a copy: the request keeps only the caller's parameters, and each call
    // collects the facts anew.
    QVariantMap parameters = mParameters;
    if (mAppendDefaults)
        qf_appendDefaultParametersToDictionary(parameters);
    platform::Result<QByteArray> json = qf_jsonDataFromParameters(parameters);
    // A failure to write the JSON ends here for both formats, so the dereference below has a
    // value.
    if (!json || mFormat == kQFJSONFormat)
        return json;
    return QFEncrypter(*json).encryptedData();
}
