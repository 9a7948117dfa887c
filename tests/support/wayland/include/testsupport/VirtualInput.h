#pragma once

#include "testsupport/ProgramTestSupport.h"

#include <QPoint>
#include <QSize>
#include <QString>
#include <memory>

class WaylandUserSession;

// The pointer and the keyboard of a wlroots compositor's seat, as a user
// works them: a client of the test's own (pixmosa_test_wayland_input) makes
// a virtual pointer and a virtual keyboard once and keeps them, and takes
// one step at a time. Points are in the layout's logical pixels. Each call
// returns once the compositor has handled the step; false when it did not.
class VirtualInput
{
public:
    // On the session's compositor (its WAYLAND_DISPLAY set), whose layout has that logical size.
    VirtualInput(WaylandUserSession &session, QSize layout);
    ~VirtualInput();
    VirtualInput(const VirtualInput &) = delete;
    VirtualInput &operator=(const VirtualInput &) = delete;

    bool isReady() const { return mReady; }
    // What the client said, for a failure's message.
    QString output() const { return mClient ? mClient->output() : QString(); }

    // After the layout changed size (an output's scale or mode).
    bool setLayout(QSize layout);
    bool move(QPoint point);
    bool press(Qt::MouseButton button = Qt::LeftButton);
    bool release(Qt::MouseButton button = Qt::LeftButton);
    bool click(QPoint point, Qt::MouseButton button = Qt::LeftButton);
    // A drag of the first button through the points between, as a hand moves it.
    bool drag(QPoint from, QPoint to);
    // A key with its modifiers, pressed and let go: "ctrl+shift+4", "Return",
    // "Escape" (keysym names; ctrl, shift, alt and super for the modifiers).
    bool key(const QString &combination);
    // The text typed on a US keyboard, a key (with Shift where needed) for each character.
    bool type(const QString &text);

private:
    bool send(const QString &line);

    std::unique_ptr<programtest::Program> mClient;
    qsizetype mAnswers = 0;
    bool mReady = false;
};
