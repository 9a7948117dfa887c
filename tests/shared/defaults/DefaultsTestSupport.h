#pragma once

#include "shared/defaults/KLHelperHotKeyLink.h"
#include "shared/defaults/KLHotKeyTable.h"
#include "shared/defaults/KLServedUserDefaults.h"

#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLOtherProgram.h"
#include "shared/appservices/KLServiceKeys.h"

#include "platform/foundation/UserDefaults.h"
#include "platform/ipc/ConnectionName.h"
#include "platform/ipc/LinkPair.h"
#include "platform/system/SystemShortcuts.h"

#include "testsupport/AlertRecorder.h"

#include <QList>
#include <gtest/gtest.h>
#include <optional>

namespace defaultstest {

inline const QString kHelperProtocol = QStringLiteral("KLCaptureAndRecordProtocol");
inline const QString kMainAppProtocol = QStringLiteral("KLCaptureProcessOwner");
inline const QString kOtherDomain = QStringLiteral("com.quenfield.PixmosaHelper");

// The stored hot key table; an empty one when none is stored.
inline KLHotKeyTable storedTable()
{
    return KLHotKeyTable::stored().value_or(KLHotKeyTable());
}

inline platform::UserDefaults &thisStore()
{
    return platform::UserDefaults::standardUserDefaults();
}

// A root object that serves no operation and conforms to one protocol.
class ProtocolRoot : public platform::ServedObject
{
public:
    explicit ProtocolRoot(QString protocol)
        : mProtocol(std::move(protocol))
    {
    }
    bool respondsToOperation(const QString &) const override { return false; }
    platform::Result<QVariant> invokeOperation(const QString &, const QVariantList &) override { return QVariant(); }
    bool conformsToProtocol(const QString &protocolName) const override { return protocolName == mProtocol; }

private:
    QString mProtocol;
};

// The other program's proxy as the link handler registers it.
class LinkedOtherProgram : public KLOtherProgram
{
public:
    LinkedOtherProgram(platform::LinkProxy root, QString protocol)
        : mRoot(std::move(root)), mProtocol(std::move(protocol))
    {
    }
    bool hasModalWindow() const override { return false; }
    bool hasAttachedSheet() const override { return false; }
    bool tutorialMode() const override { return false; }
    platform::LinkProxy rootProxy() const override { return mRoot; }
    bool conformsToProtocol(const QString &protocolName) const override { return protocolName == mProtocol; }

private:
    platform::LinkProxy mRoot;
    QString mProtocol;
};

// The other program at the far end of a real link inside this process: its
// store (another domain) is vended as "userDefaults", and this program's
// registry holds its proxy under "KLProxyService", set up to serve protocol:
// "KLCaptureAndRecordProtocol" makes this program the main application and the
// other the helper, "KLCaptureProcessOwner" the reverse.
class LinkedProgram
{
public:
    explicit LinkedProgram(const QString &protocol = kHelperProtocol)
    {
        const auto name = [](const QString &role) {
            return platform::connectionName(
                QStringLiteral("TESTTEAM01"), QStringLiteral("org.pixmosa.tests"), role, QStringLiteral("1"));
        };
        auto pair = platform::LinkPair::create(name(QStringLiteral("ThisProgram")),
                                               std::make_shared<ProtocolRoot>(protocol == kHelperProtocol ? kMainAppProtocol : kHelperProtocol),
                                               name(QStringLiteral("OtherProgram")), std::make_shared<ProtocolRoot>(protocol));
        if (!pair) {
            ADD_FAILURE() << pair.error().localizedDescription().toStdString();
            return;
        }
        mPair = std::move(pair).value();
        mPair->secondServer().vendObject(
            KLServedUserDefaults::kObjectName, std::make_shared<KLServedUserDefaults>(store()));
        KLAppServices::appServices().registerServiceObject(
            std::make_shared<LinkedOtherProgram>(mPair->firstToSecond(), protocol), kProxyService);
    }
    ~LinkedProgram() { KLAppServices::appServices().unregisterService(kProxyService); }
    LinkedProgram(const LinkedProgram &) = delete;
    LinkedProgram &operator=(const LinkedProgram &) = delete;

    platform::UserDefaults &store() const { return platform::UserDefaults::forDomain(kOtherDomain); }

    // The other program is gone: its end closes every connection. Its proxy
    // stays registered, as the main application keeps the helper's.
    void dropLink() const { mPair->secondServer().invalidate(); }

private:
    std::optional<platform::LinkPair> mPair;
};

using testsupport::AlertRecorder;

// The main application's end of the helper link, registered under
// "CaptureProcessService".
class FakeHelperLink : public KLHelperHotKeyLink
{
public:
    void setHotkeyEditingMode(bool) override {}
    explicit FakeHelperLink(bool reachesHelper = true)
        : mReachesHelper(reachesHelper)
    {
    }
    static std::shared_ptr<FakeHelperLink> install(bool reachesHelper = true)
    {
        auto link = std::make_shared<FakeHelperLink>(reachesHelper);
        KLAppServices::appServices().registerServiceObject(link, kCaptureProcessService);
        return link;
    }
    bool showHotKeyAlert() override
    {
        ++alertRequests;
        return mReachesHelper;
    }
    void registerHotkeysInHelper() override { ++registrations; }

    int alertRequests = 0;
    int registrations = 0;

private:
    bool mReachesHelper;
};

// The desktop's shortcuts, in the stored form.
class StubShortcutSource : public platform::SystemShortcutSource
{
public:
    explicit StubShortcutSource(QList<QPair<int, quint32>> shortcuts, bool readable = true, bool isSetting = true)
        : mShortcuts(std::move(shortcuts)), mReadable(readable), mIsSetting(isSetting)
    {
    }
    QString name() const override { return QStringLiteral("stub desktop"); }
    bool isDesktopSetting() const override { return mIsSetting; }
    platform::Result<bool> usesCombination(int keyCode, quint32 modifierMask) const override
    {
        if (!mReadable)
            return platform::Error::make(platform::kSystemShortcutErrorDomain,
                                         platform::kSystemShortcutSourceUnreadable, QStringLiteral("unreadable"));
        return mShortcuts.contains({ keyCode, modifierMask });
    }

private:
    QList<QPair<int, quint32>> mShortcuts;
    bool mReadable;
    bool mIsSetting;
};

// The desktop's shortcuts while it lives, and none after.
class DesktopShortcuts
{
public:
    explicit DesktopShortcuts(QList<QPair<int, quint32>> shortcuts = {}, bool isSetting = true)
    {
        platform::SystemShortcuts::shared().setSources(
            { std::make_shared<StubShortcutSource>(std::move(shortcuts), true, isSetting) });
    }
    ~DesktopShortcuts() { platform::SystemShortcuts::shared().setSources({}); }
    DesktopShortcuts(const DesktopShortcuts &) = delete;
    DesktopShortcuts &operator=(const DesktopShortcuts &) = delete;
};

} // namespace defaultstest
