/*
 * Checks how a protocol turns a named operation with QVariant arguments into a member function
 * call on a plain C++ object, and the outcome into a Result. Two protocols, one for a base class
 * and one extending it for a derived class, are built once and shared, while the state lives in a
 * CaptureService that each test creates for itself. Calls go in through invoke with an explicit
 * instance, or through the object that serve binds to one instance. The tests then look at the
 * result and at the fields the service recorded.
 */
#include "platform/ipc/ServedProtocol.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// The base half of an inheritance pair: its protocol is written against this class alone, yet has
// to work on a CaptureService too.
class ProxyConnection
{
public:
    virtual ~ProxyConnection() = default;
    qint64 appStatus() const { return mStatus; }

protected:
    qint64 mStatus = 0x40;
};

// The member functions differ in their parameter and return types, so that together they take the
// protocol through its conversions; the public fields record what arrived.
class CaptureService : public ProxyConnection
{
public:
    void startCapture(int captureId, const QVariantMap &info)
    {
        lastCaptureId = captureId;
        lastInfo = info;
    }
    void setScale(float scale) { lastScale = scale; }
    void setHidden(bool hidden) { isHidden = hidden; }
    QString pasteboardName() const { return QStringLiteral("Shared"); }
    // A Result return can carry the service's own error, whose domain and code must reach the
    // caller unchanged.
    Result<QString> documentPath(const QString &key)
    {
        if (key.isEmpty())
            return Error::make(QStringLiteral("KLDocumentErrorDomain"), 4, QStringLiteral("No key."));
        return QString(QStringLiteral("/library/") + key);
    }
    // With a bare Error return, a null Error means success without a value: "/p" succeeds and "p"
    // fails.
    Error changePackageLocation(const QString &path)
    {
        return path.startsWith(QLatin1Char('/')) ? Error() : Error(QStringLiteral("KLPathErrorDomain"), 1);
    }
    qint64 countNames(const QStringList &names) { return names.size(); }
    // A QVariant parameter accepts a value of any type as it is, without a check.
    QVariant echo(const QVariant &value) { return value; }
    // Answers the status from before the call: the first update to 3 returns 0x40 and leaves 3
    // stored.
    qint64 updateAppStatus(qint64 status) { return std::exchange(mStatus, status); }

    // Zero means startCapture has not run, so a test case must pass an id other than zero for this
    // to tell anything.
    int lastCaptureId = 0;
    // Starts with an entry, so an empty map found later was written by a call and is not just the
    // initial state.
    QVariantMap lastInfo { { QStringLiteral("unset"), true } };
    float lastScale = 0;
    bool isHidden = false;
};

const ServedProtocol<ProxyConnection> &baseProtocol()
{
    // Built on first use, which spares the extending protocol any dependence on the order in which
    // globals are initialised.
    static const ServedProtocol<ProxyConnection> protocol = ServedProtocol<ProxyConnection>(QStringLiteral("KLProxyConnection"))
                                                                .add(QStringLiteral("appStatus"), &ProxyConnection::appStatus);
    return protocol;
}

const ServedProtocol<CaptureService> &captureProtocol()
{
    // Calling baseProtocol() in this initialiser completes the base first, so the base is also
    // destroyed later than the protocol that extends it.
    static const ServedProtocol<CaptureService> protocol = ServedProtocol<CaptureService>(QStringLiteral("KLCaptureAndRecordProtocol"))
                                                               .extend(baseProtocol())
                                                               .add(QStringLiteral("startCaptureWithId:captureInfo:"), &CaptureService::startCapture)
                                                               .add(QStringLiteral("setScale:"), &CaptureService::setScale)
                                                               .add(QStringLiteral("setHidden:"), &CaptureService::setHidden)
                                                               .add(QStringLiteral("pasteboard"), &CaptureService::pasteboardName)
                                                               .add(QStringLiteral("documentPathForKey:"), &CaptureService::documentPath)
                                                               .add(QStringLiteral("changePackageLocation:"), &CaptureService::changePackageLocation)
                                                               .add(QStringLiteral("countNames:"), &CaptureService::countNames)
                                                               .add(QStringLiteral("echo:"), &CaptureService::echo)
                                                               .add(QStringLiteral("updateAppStatus:"), &CaptureService::updateAppStatus);
    return protocol;
}

} // namespace

TEST(ServedProtocol, ConvertsArgumentsToParameterTypesWithChecks)
{
    const QString start = QStringLiteral("startCaptureWithId:captureInfo:");
    const QVariantMap info { { QStringLiteral("Mode"), 2 } };
    // Conversions are strict where a value could change its meaning. 1 << 40 does not fit 32 bits
    // and is refused, not truncated; 7.0 is refused although it is whole; a boolean is no integer,
    // and 1 is no boolean. An integer for a float parameter is accepted, and so is null for a
    // dictionary. The refusal texts are matched as substrings, so a case may quote only the part
    // that matters to it.
    const struct
    {
        QString operation;
        QVariantList arguments;
        const char *refusal; // empty when the call goes through
    } cases[] = {
        { start, { qint64(7), info }, "" },
        { start, { qint64(-1), QVariant() }, "" },
        { start, { qint64(7) }, "takes 2 arguments, not 1" },
        { start, { qint64(7), info, info }, "takes 2 arguments, not 3" },
        { start, { QStringLiteral("7"), info }, "argument 1 of \u201cstartCaptureWithId:captureInfo:\u201d must be an integer of 32 bits, not a string" },
        { start, { qint64(1) << 40, info }, "must be an integer of 32 bits, not an integer" },
        { start, { 7.0, info }, "not a real number" },
        { start, { true, info }, "not a boolean" },
        { start, { qint64(7), QVariantList() }, "argument 2 of \u201cstartCaptureWithId:captureInfo:\u201d must be a dictionary, not an array" },
        { QStringLiteral("setScale:"), { qint64(2) }, "" },
        { QStringLiteral("setScale:"), { QStringLiteral("2") }, "must be a number" },
        { QStringLiteral("setHidden:"), { true }, "" },
        { QStringLiteral("setHidden:"), { qint64(1) }, "must be a boolean, not an integer" },
        { QStringLiteral("countNames:"), { QVariant(QVariantList { QStringLiteral("a"), QStringLiteral("b") }) }, "" },
        { QStringLiteral("countNames:"), { QVariant(QVariantList { QStringLiteral("a"), qint64(1) }) }, "must be an array of strings" },
    };
    for (const auto &c : cases) {
        // A fresh service for each case keeps an id stored by an accepted call from showing up in
        // the check of a refused one.
        CaptureService service;
        const Result<QVariant> result = captureProtocol().invoke(service, c.operation, c.arguments);
        const QString refusal = QString::fromUtf8(c.refusal);
        if (refusal.isEmpty()) {
            EXPECT_TRUE(result.ok()) << c.operation.toStdString() << ": " << result.error().localizedDescription().toStdString();
        } else {
            EXPECT_TRUE(isLinkError(result.error(), LinkErrorCode::BadArguments)) << c.operation.toStdString();
            EXPECT_TRUE(result.error().localizedDescription().contains(refusal))
                << result.error().localizedDescription().toStdString();
            EXPECT_EQ(service.lastCaptureId, 0) << "a refused call must not reach the member function";
        }
    }
}

TEST(ServedProtocol, CallsTheMemberFunctionWithConvertedValues)
{
    CaptureService service;
    const QVariantMap info { { QStringLiteral("Mode"), 2 } };
    ASSERT_TRUE(captureProtocol().invoke(service, QStringLiteral("startCaptureWithId:captureInfo:"), { qint64(7), info }).ok());
    EXPECT_EQ(service.lastCaptureId, 7);
    EXPECT_EQ(service.lastInfo, info);
    // Null stands for an absent dictionary, as nil does.
    ASSERT_TRUE(captureProtocol().invoke(service, QStringLiteral("startCaptureWithId:captureInfo:"), { qint64(8), QVariant() }).ok());
    EXPECT_TRUE(service.lastInfo.isEmpty());
    // The integer 2 is converted to the float parameter; 2.0f is represented exactly, so comparing
    // with EXPECT_EQ is sound.
    ASSERT_TRUE(captureProtocol().invoke(service, QStringLiteral("setScale:"), { qint64(2) }).ok());
    EXPECT_EQ(service.lastScale, 2.0f);
}

TEST(ServedProtocol, ResultsBecomePropertyListValuesOrErrors)
{
    CaptureService service;
    const auto invoke = [&](const char *operation, const QVariantList &arguments = {}) {
        return captureProtocol().invoke(service, QString::fromLatin1(operation), arguments);
    };
    // A void function gives a successful result that holds an invalid QVariant, so success has to
    // be read from ok() and not from the value.
    const Result<QVariant> unit = invoke("setHidden:", { true });
    EXPECT_FALSE(unit->isValid());
    EXPECT_EQ(*invoke("pasteboard"), QVariant(QStringLiteral("Shared")));
    const Result<QVariant> status = invoke("updateAppStatus:", { qint64(3) });
    // The type is checked apart from the value because toLongLong() would also convert a narrower
    // integer.
    EXPECT_EQ(status->metaType().id(), QMetaType::LongLong);
    EXPECT_EQ(status->toLongLong(), 0x40);
    EXPECT_EQ(*invoke("documentPathForKey:", { QStringLiteral("k1") }), QVariant(QStringLiteral("/library/k1")));
    // An empty string is still a string and passes the argument check, so the error comes from
    // documentPath itself and not from the protocol.
    const Result<QVariant> failed = invoke("documentPathForKey:", { QString() });
    EXPECT_EQ(failed.error().domain(), QStringLiteral("KLDocumentErrorDomain"));
    EXPECT_EQ(failed.error().code(), 4);
    EXPECT_TRUE(invoke("changePackageLocation:", { QStringLiteral("/p") }).ok());
    EXPECT_EQ(invoke("changePackageLocation:", { QStringLiteral("p") }).error().domain(), QStringLiteral("KLPathErrorDomain"));
    const QVariantMap any { { QStringLiteral("k"), QVariantList { 1, 2 } } };
    EXPECT_EQ(*invoke("echo:", { any }), QVariant(any));
    // An operation missing from the protocol has an error code of its own, apart from that for bad
    // arguments.
    EXPECT_TRUE(isLinkError(invoke("stopRecording").error(), LinkErrorCode::UnknownOperation));
}

TEST(ServedProtocol, ExtendedProtocolServesTheBaseOperationsAndConformsToBoth)
{
    CaptureService service;
    // The operation was added for ProxyConnection but runs here on a CaptureService, through the
    // extended protocol.
    EXPECT_EQ(captureProtocol().invoke(service, QStringLiteral("appStatus"), {})->toLongLong(), 0x40);
    EXPECT_EQ(captureProtocol().name(), QStringLiteral("KLCaptureAndRecordProtocol"));
    EXPECT_TRUE(captureProtocol().conformsTo(QStringLiteral("KLProxyConnection")));
    EXPECT_TRUE(captureProtocol().conformsTo(QStringLiteral("KLCaptureAndRecordProtocol")));
    // Extending works in one direction: the base neither conforms to the derived protocol nor
    // gains its operations.
    EXPECT_FALSE(baseProtocol().conformsTo(QStringLiteral("KLCaptureAndRecordProtocol")));
    EXPECT_FALSE(baseProtocol().contains(QStringLiteral("pasteboard")));

    // The served object acts on this instance, as the isHidden check at the end shows, so the
    // service has to outlive it.
    const std::shared_ptr<ServedObject> served = captureProtocol().serve(service);
    EXPECT_TRUE(served->respondsToOperation(QStringLiteral("appStatus")));
    EXPECT_FALSE(served->respondsToOperation(QStringLiteral("stopRecording")));
    EXPECT_TRUE(served->conformsToProtocol(QStringLiteral("KLProxyConnection")));
    EXPECT_FALSE(served->conformsToProtocol(QStringLiteral("KLCaptureProcessOwner")));
    ASSERT_TRUE(served->invokeOperation(QStringLiteral("setHidden:"), { true }).ok());
    EXPECT_TRUE(service.isHidden);
}
