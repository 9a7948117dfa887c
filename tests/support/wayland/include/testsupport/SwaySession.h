#pragma once

#include "testsupport/VirtualInput.h"
#include "testsupport/WaylandUserSession.h"

#include <QImage>
#include <QJsonObject>
#include <QJsonValue>
#include <QRect>
#include <QSize>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <optional>

// A wlroots desktop in a test: sway, headless (no GPU: the pixman renderer),
// with one output of the size and scale given and a configuration of the
// test's own, on a WaylandUserSession; the desktop portal with its wlroots
// back-end (xdg-desktop-portal-wlr, no chooser, the headless output named),
// started by the session's bus; a pointer and a keyboard of the test's own
// (VirtualInput). Readiness is waited for by what shows it: the sockets
// appearing, swaymsg answering, the portal answering on the bus.
class SwaySession
{
public:
    inline static const QString kOutput = QStringLiteral("HEADLESS-1");

    // The output's size in pixels, and its scale (1.5: a logical layout of
    // two thirds of that); lines of the test's own added to the
    // configuration ("bindsym ... exec ...", as a user's configuration has).
    explicit SwaySession(QSize outputSize = { 1920, 1080 }, qreal scale = 1.0, const QStringList &configuration = {});
    ~SwaySession();
    SwaySession(const SwaySession &) = delete;
    SwaySession &operator=(const SwaySession &) = delete;

    // Whether sway, the portal and the input serve; what did not, when not.
    bool isReady() const { return mFailure.isEmpty(); }
    QString failure() const { return mFailure; }

    WaylandUserSession &user() { return mUser; }
    VirtualInput &input() { return *mInput; }
    // Sway's own output (its log), for a failure's message.
    QString compositorOutput() const { return mSway ? mSway->output() : QString(); }

    // The environment of a program on this desktop: the session's, with Qt
    // and GTK on Wayland.
    QProcessEnvironment environment() const;
    // A program started on this desktop as the session's account, the
    // variables given on top of environment().
    std::unique_ptr<programtest::Program> start(const QString &program, const QStringList &arguments = {},
                                                const QProcessEnvironment &more = {});

    // A sway command ("floating enable", "for_window [app_id=x] ..."), run through
    // swaymsg; whether sway carried out all of it.
    bool command(const QString &command);
    // What swaymsg -t <type> answers ("get_tree", "get_outputs"): sway's JSON.
    std::optional<QJsonValue> message(const QString &type);

    QSize outputSize() const { return mOutputSize; }
    qreal scale() const { return mScale; }
    // The layout in logical pixels: the output's size over its scale.
    QSize layoutSize() const;
    // Sets the output's size and scale, and the input's layout with them;
    // true once sway reports them.
    bool setOutput(QSize outputSize, qreal scale);

    // The picture of the layout, or of a part of it (logical pixels), in the
    // output's pixels, through grim; null when grim failed.
    QImage screenshot(const QRect &logical = {});

    // The windows of the tree (sway's nodes with a pid, tiled or floating).
    QList<QJsonObject> windows();
    // The inside of the first window the test chooses (its "rect" with its
    // "window_rect"), in logical pixels; none while none shows.
    std::optional<QRect> windowRect(const std::function<bool(const QJsonObject &)> &choose);
    std::optional<QRect> windowTitled(const QString &title);
    std::optional<QRect> windowOfApp(const QString &appId);
    // Waits until a window of that title shows; its inside.
    std::optional<QRect> waitForWindowTitled(const QString &title);
    // The title of the window that has the keyboard; empty when none has.
    QString focusedWindowTitle();

private:
    bool startSway();
    bool waitForOutput();
    // Empty once the portal answers; else what the bus last answered instead.
    QString portalRefusal();
    void writeConfigurations(const QStringList &configuration) const;
    QString configPath() const;

    WaylandUserSession mUser;
    QSize mOutputSize;
    qreal mScale;
    QString mFailure;
    QString mSwaySocket;
    std::unique_ptr<programtest::Program> mSway;
    std::unique_ptr<VirtualInput> mInput;
};
