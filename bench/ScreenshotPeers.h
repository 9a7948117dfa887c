#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

#include <chrono>
#include <memory>
#include <optional>

namespace bench {

// A screenshot program of the desktop, run beside ours on the same screen:
// one whole-screen capture into a PNG file, timed from the command to the
// file whole on disk. Each tool says why it cannot be run where it cannot.
class ScreenshotPeer
{
public:
    virtual ~ScreenshotPeer() = default;

    virtual QString name() const = 0;
    // Empty when the tool serves, else why not (not installed, did not start).
    virtual QString unavailableReason() const = 0;
    // The time of one capture of the whole screen; none when it failed.
    virtual std::optional<std::chrono::nanoseconds> captureScreen() = 0;
    // The resident memory of the tool's program between captures, in bytes;
    // none for a tool that keeps no program running.
    virtual std::optional<qint64> residentBytesAtRest() const { return std::nullopt; }
};

// Flameshot with its daemon running, as its users run it: "flameshot full -p".
std::unique_ptr<ScreenshotPeer> makeFlameshotPeer(const QProcessEnvironment &desktop);
// ImageMagick's "import -window root".
std::unique_ptr<ScreenshotPeer> makeImportPeer(const QProcessEnvironment &desktop);

} // namespace bench
