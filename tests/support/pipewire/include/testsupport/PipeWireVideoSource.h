#pragma once

#include <QPoint>
#include <QRgb>
#include <QSize>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>

// A video node on a PipeWire server, as a compositor publishes a monitor for
// a screen cast: a "Video/Source" sending BGRx pictures of a size 30 times a
// second, each in four quarters of known colours (colourAt()). It drives
// itself on a thread of PipeWire's own, over the connection given (which it
// takes).
class PipeWireVideoSource
{
public:
    PipeWireVideoSource(int fd, QSize size);
    ~PipeWireVideoSource();
    PipeWireVideoSource(const PipeWireVideoSource &) = delete;
    PipeWireVideoSource &operator=(const PipeWireVideoSource &) = delete;

    // The node's number once the server has taken it; none when it did not
    // in the time given.
    std::optional<quint32> waitForNode(std::chrono::milliseconds timeout = std::chrono::seconds(10));

    // The colour of a pixel of the pictures: red at the top left, green at the
    // top right, blue at the bottom left, white at the bottom right.
    static QRgb colourAt(QPoint pixel, QSize size);

private:
    struct Graph; // PipeWire's side
    friend struct Graph;

    void fill(uchar *bits, int stride) const;

    QSize mSize;
    std::unique_ptr<Graph> mGraph;
    std::mutex mMutex;
    std::condition_variable mChanged;
    quint32 mNode = 0; // under mMutex, 0 until known
};
