/*
 * Sets up a real pairing handler on a temporary library and a loopback directory, and plays the
 * user who answers its question. A test calls publish() itself, after which phones can connect to
 * the port or find the computer by browsing. The sheet helpers then wait for the invitation and
 * press a button by its label. Everything runs on one event loop, so the waits process events.
 */
#pragma once

#include "LibraryTestSupport.h"

#include "app/pairing/KLAppPairHandler.h"

#include "platform/network/LoopbackServiceDirectory.h"

#include "testsupport/EventLoopWait.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace pairingtest {

// The invitation's sheet while it shows; null otherwise.
inline QMessageBox *inviteSheet()
{
    // The sheet is recognised by its text alone, which must match the application's letter for
    // letter.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *box = qobject_cast<QMessageBox *>(widget);
        if (box && box->isVisible() && box->text() == QStringLiteral("Recieved Invite !"))
            return box;
    }
    return nullptr;
}

// Still returns null after a failed wait, so callers check the pointer before using it.
inline QMessageBox *waitForInviteSheet()
{
    EXPECT_TRUE(testsupport::processEventsUntil([] { return inviteSheet() != nullptr; })) << "no invitation was asked";
    return inviteSheet();
}

// Returns void because ASSERT_TRUE and FAIL leave the function with a plain return. A failure here
// does not stop the calling test.
inline void answerInviteSheet(const QString &button)
{
    QMessageBox *sheet = waitForInviteSheet();
    ASSERT_TRUE(sheet);
    for (QAbstractButton *candidate : sheet->buttons()) {
        if (candidate->text() == button) {
            candidate->click();
            return;
        }
    }
    FAIL() << "the sheet has no button " << qPrintable(button);
}

// A library, a main window, the loopback directory, and the handler published.
class PairingFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.resize(640, 480);
        window.show();
    }

    void TearDown() override
    {
        // The handler is null in a test that never published. Publishing is stopped explicitly
        // because dropping this pointer ends the handler only if nobody else shares it.
        if (handler)
            handler->stopPublish();
        handler.reset();
    }

    void publish(platform::Clock &clock = platform::Clock::steady())
    {
        handler = KLAppPairHandler::make(
            discovery, [this] { return &window; }, clock);
        handler->publishService();
        // The port is 0 until the handler listens, and raw phones connect to that number directly.
        ASSERT_TRUE(testsupport::processEventsUntil([this] { return handler->port() != 0; }));
    }

    librarytests::TestLibrary library;
    // Declared before the directory object, which is built from this path.
    QTemporaryDir services;
    // What the handler and the phones publish and browse through.
    std::shared_ptr<platform::ServiceDiscovery> discovery = std::make_shared<platform::LoopbackServiceDirectory>(services.path());
    QWidget window;
    // Declared last and so destroyed first, before the window and the directory it was given.
    std::shared_ptr<KLAppPairHandler> handler;
};

} // namespace pairingtest
