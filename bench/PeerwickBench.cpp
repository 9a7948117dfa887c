// A 256 MiB file from the pairing framework's sender to its receiver over a
// loopback connection, each end on its connection's own thread, the file read
// from a file and written to one; beside it the same bytes through a plain
// loopback TCP socket pair, 64 KiB writes straight from memory to memory,
// which is as fast as the kernel carries them.

#include "BenchApplication.h"

#include "Peerwick/QFConnection.h"
#include "Peerwick/QFPacketReciever.h"
#include "Peerwick/QFPacketSender.h"

#include "platform/network/TcpListener.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr qint64 kFileSize = qint64(256) * 1024 * 1024;
constexpr qint64 kPlainWrite = 64 * 1024;

// In memory where the system offers it, so that the figure is the
// transfer's and not the disk's writeback, which other work on the machine
// may hold up.
QTemporaryDir &transferFolder()
{
    static QTemporaryDir folder(QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/pixmosa-bench-XXXXXX")
                                                                          : QDir::tempPath() + QStringLiteral("/pixmosa-bench-XXXXXX"));
    return folder;
}

// The file sent, written once.
QString sentFile()
{
    static const QString path = [] {
        const QString file = QDir(transferFolder().path()).filePath(QStringLiteral("sent.mov"));
        QFile out(file);
        out.open(QIODevice::WriteOnly);
        QByteArray block(1024 * 1024, Qt::Uninitialized);
        for (qsizetype i = 0; i < block.size(); ++i)
            block[i] = char(i * 31 + 7);
        for (qint64 written = 0; written < kFileSize; written += block.size())
            out.write(block);
        return file;
    }();
    return path;
}

class Received : public QFPacketRecieverDelegate
{
public:
    QFPacketReciever *reciever = nullptr;
    QString path;
    bool done = false;

    void willInitiateDownloadingFile(std::function<void()> ready) override
    {
        reciever->setFileDownloadPath(path);
        ready();
    }
    void didFinishedDownloadingFileAtPath(const QString &) override { done = true; }
};

void BM_PeerwickFileOverLoopback(benchmark::State &state)
{
    bench::ensureGuiApplication();
    const QString file = sentFile();
    for (auto _ : state) {
        state.PauseTiming();
        qintptr descriptor = -1;
        platform::TcpListener listener([&descriptor](qintptr accepted) { descriptor = accepted; });
        if (listener.listen(0)) {
            state.SkipWithError("no listening socket");
            return;
        }
        const std::shared_ptr<QFConnection> sending = QFConnection::connectTo(QStringLiteral("127.0.0.1"), listener.port());
        while (descriptor < 0)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const std::shared_ptr<QFConnection> receiving = QFConnection::adopt(descriptor);
        auto received = std::make_shared<Received>();
        received->path = QDir(transferFolder().path()).filePath(QStringLiteral("received.mov"));
        QFile::remove(received->path);
        QFPacketReciever reciever(receiving, QStringLiteral("Phone"));
        received->reciever = &reciever;
        reciever.setDelegate(received);
        reciever.startRecievingData();
        QFPacketSender sender(sending, QStringLiteral("Studio"));
        state.ResumeTiming();

        sender.sendFileAtPath(file);
        while (!received->done)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    state.SetBytesProcessed(state.iterations() * kFileSize);
}
BENCHMARK(BM_PeerwickFileOverLoopback)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The same bytes through a plain loopback TCP pair, a writer thread, 64 KiB
// a write: from memory to memory (range 0), and from the file sent to a file
// received (range 1), the work of the framework's transfer without it.
void BM_PlainLoopbackTcp(benchmark::State &state)
{
    const bool files = state.range(0) != 0;
    const QString received = QDir(transferFolder().path()).filePath(QStringLiteral("plain.mov"));
    const QString sent = files ? sentFile() : QString();
    for (auto _ : state) {
        state.PauseTiming();
        const int listening = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(listening, reinterpret_cast<sockaddr *>(&address), sizeof address);
        ::listen(listening, 1);
        ::getsockname(listening, reinterpret_cast<sockaddr *>(&address), &length);
        const int writing = ::socket(AF_INET, SOCK_STREAM, 0);
        ::connect(writing, reinterpret_cast<sockaddr *>(&address), sizeof address);
        const int reading = ::accept(listening, nullptr, nullptr);
        QFile::remove(received);
        QFile in(sent);
        QFile out(received);
        if (files && (!in.open(QIODevice::ReadOnly | QIODevice::Unbuffered) || !out.open(QIODevice::WriteOnly | QIODevice::Unbuffered))) {
            state.SkipWithError("the files cannot be opened");
            return;
        }
        state.ResumeTiming();

        std::thread writer([writing, files, &in] {
            QByteArray block(kPlainWrite, 'p');
            for (qint64 sentBytes = 0; sentBytes < kFileSize;) {
                const qint64 size = std::min(kPlainWrite, kFileSize - sentBytes);
                if (files && in.read(block.data(), size) != size)
                    return;
                const ssize_t n = ::write(writing, block.constData(), size_t(size));
                if (n <= 0)
                    return;
                sentBytes += n;
            }
        });
        QByteArray buffer(kPlainWrite, Qt::Uninitialized);
        for (qint64 got = 0; got < kFileSize;) {
            const ssize_t n = ::read(reading, buffer.data(), size_t(buffer.size()));
            if (n <= 0 || (files && out.write(buffer.constData(), n) != n))
                break;
            got += n;
        }
        writer.join();

        state.PauseTiming();
        ::close(writing);
        ::close(reading);
        ::close(listening);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * kFileSize);
}
BENCHMARK(BM_PlainLoopbackTcp)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace
