#pragma once

#include "QFCommunicator/QFCommunicatorExport.h"

#include "platform/foundation/Error.h"

#include <QByteArray>
#include <QUrl>
#include <QVariantMap>

// The default parameters of a request: facts of the device and the program.
inline const QString kQFCommunicator_MacSerialNumber = QStringLiteral("MacSerialNumber");
inline const QString kQFCommunicator_DeviceModel = QStringLiteral("DeviceModel");
inline const QString kQFCommunicator_TimeZone = QStringLiteral("TimeZone");
inline const QString kQFCommunicator_OSName = QStringLiteral("OSName");
inline const QString kQFCommunicator_OSVersion = QStringLiteral("OSVersion");
inline const QString kQFCommunicator_CountryCode = QStringLiteral("CountryCode");
inline const QString kQFCommunicator_CountryName = QStringLiteral("CountryName");
inline const QString kQFCommunicator_LanguageCode = QStringLiteral("LanguageCode");
inline const QString kQFCommunicator_ApplicationID = QStringLiteral("ApplicationId");
inline const QString kQFCommunicator_ApplicationVersion = QStringLiteral("ApplicationVersion");

// The body formats of a request.
enum QFCommunicationDataFormat : quint64 {
    kQFEncipheredJSONFormat = 0, // pretty JSON enciphered by QFEncrypter, "application/octet-stream"
    kQFFormFormat = 1,           // the caller's parameters as a form, "application/x-www-form-urlencoded"
    kQFJSONFormat = 2,           // pretty JSON, "application/json"
};

// A value as one word of a form or a query: its text (numbers as digits, lists
// and maps as compact JSON) in UTF-8, every byte but letters, digits and
// "-._~" percent-escaped, so that "&", "=", "+" and "/" arrive as typed.
QFCOMMUNICATOR_EXPORT QString urlEncode(const QVariant &value);

// What a request to one of the services holds: where it goes, its parameters
// (strings, numbers, lists and maps that JSON can hold), the body format and
// whether the device's default parameters go with it.
class QFCOMMUNICATOR_EXPORT QFCommunicationRequest
{
public:
    // Format 0, no default parameters, no parameters.
    explicit QFCommunicationRequest(QUrl url);

    const QUrl &requestURL() const { return mURL; }
    const QVariantMap &requestParameters() const { return mParameters; }
    void setRequestParameters(QVariantMap parameters) { mParameters = std::move(parameters); }
    quint64 requestDataFormat() const { return mFormat; }
    void setRequestDataFormat(quint64 format) { mFormat = format; }
    bool shouldAppendDefaultParameters() const { return mAppendDefaults; }
    void setShouldAppendDefaultParameters(bool append) { mAppendDefaults = append; }

    // The body of the current format, or why there is none: a format that does
    // not exist, parameters JSON cannot hold, a build without the payload key.
    platform::Result<QByteArray> getRequestData() const;
    // The form body: the caller's parameters alone, in the order of their keys.
    QString requestString() const;
    // The Content-Type of the current format.
    QByteArray contentType() const;

    // Adds the default parameters. The machine is named by this install's own
    // identifier, never by the firmware's serial number; a caller's
    // "ApplicationId" and "ApplicationVersion" are kept.
    static void qf_appendDefaultParametersToDictionary(QVariantMap &parameters);
    static platform::Result<QByteArray> qf_jsonDataFromParameters(const QVariantMap &parameters);

private:
    QUrl mURL;
    QVariantMap mParameters;
    quint64 mFormat = kQFEncipheredJSONFormat;
    bool mAppendDefaults = false;
};
