// Pairing follows the General pane's switch: off by default, the computer is
// published once it is switched on and withdrawn, with its phone, once it is
// switched off again.

#include "PairingTestSupport.h"

#include "app/defaults/KLAudioDeviceRemoval.h"
#include "app/defaults/KLGeneralPreferences.h"
#include "app/pairing/KLPhonePairingService.h"

#include "shared/defaults/KLPhonePairingSetting.h"
#include "shared/defaults/KLUserDefaults.h"

#include "testsupport/PhonePeer.h"

#include <QCheckBox>

using namespace pairingtest;

TEST_F(PairingFixture, TheGeneralPanesSwitchPublishesTheComputerAndWithdrawsIt)
{
    // The pane needs a removal object, but this test does not use it, so the alert callback
    // answers false and the other does nothing.
    KLAudioDeviceRemoval removal([](const KLAlertRequest &) { return false; }, [] {});
    KLGeneralPreferences pane(removal);
    pane.initializeGeneralPreferenceSettings();
    KLPhonePairingService pairing(discovery);
    EXPECT_FALSE(pane.phonePairingCheckBox()->isChecked());
    EXPECT_FALSE(pairing.pairHandler()) << "published before the user switched pairing on";

    auto phone = testsupport::PhonePeer::make();
    // Browsing starts while the switch is still off, so the phone has to notice a computer that
    // appears later.
    phone->browse(discovery);
    pane.phonePairingCheckBox()->click();
    EXPECT_TRUE(KLUserDefaults::boolForKey(kPhonePairingEnabled));
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !phone->foundComputer().isEmpty(); }));
    // Kept now because the events awaited after the switch goes off carry this name.
    const QString computer = phone->foundComputer();
    ASSERT_TRUE(phone->invite());
    answerInviteSheet(QStringLiteral("Accept"));
    ASSERT_TRUE(phone->waitFor(QStringLiteral("accepted ") + computer));

    pane.phonePairingCheckBox()->click();
    EXPECT_FALSE(KLUserDefaults::boolForKey(kPhonePairingEnabled));
    // Switching off has two effects, each awaited: the published computer disappears for browsers,
    // and the phone already paired loses its connection.
    EXPECT_TRUE(phone->waitFor(QStringLiteral("lost ") + computer)) << qPrintable(phone->events().join(u','));
    EXPECT_TRUE(phone->waitFor(QStringLiteral("disconnected ") + computer));
    // The service is back where it began, with no handler while the switch is off.
    EXPECT_FALSE(pairing.pairHandler());
}
