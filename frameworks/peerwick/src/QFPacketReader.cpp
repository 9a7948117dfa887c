/*
 * Turns the connection's bytes into packets, files and delegate calls. process() is the loop: it
 * feeds mPending to the parser, and handle() sends each event to beginMessage(), payload() or
 * endMessage(); once mPending is empty, file data goes straight from the stream into the
 * download's block. A file's header halts the loop through mWaitingForPlace until beginDownload()
 * starts it again. The work runs on the connection's thread and the delegate is called on the main
 * one; mSettings, which the client also writes, is used under its mutex.
 */
#include "QFPacketReader.h"

#include "PeerwickLogging.h"
#include "QFDownloadWriter.h"

#include "Peerwick/QFConnection.h"
#include "Peerwick/QFPeerwickConstants.h"

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/FileUtilities.h"
#include "platform/network/TcpStream.h"

#include <QDir>
#include <QFileInfo>
#include <QIODevice>

namespace {

constexpr qsizetype kLongestFileName = 255;

// The name a name packet gives, when it names a file and nothing more.
QString safeFileName(const QByteArray &name)
{
    const QString text = QString::fromUtf8(name);
    // The length limit is in UTF-8 bytes, not characters. Bytes that are not valid UTF-8 decode to
    // the replacement character and so are refused.
    if (text.isEmpty() || text == u"." || text == u".." || name.size() > kLongestFileName || text.contains(QChar::ReplacementCharacter))
        return {};
    for (const QChar c : text) {
        // Separators are refused because takeFileName() joins the name to a folder.
        if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control)
            return {};
    }
    return text;
}

// The file at path, made new; a free name beside it when something is there.
std::unique_ptr<QFile> newFile(const QString &path)
{
    const QFileInfo info(path);
    const QString base = info.completeBaseName();
    const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    // For notes.tar.gz the second try is "notes.tar 2.gz"; after 999 tries it gives up and returns
    // null.
    for (int attempt = 1; attempt < 1000; ++attempt) {
        const QString candidate = attempt == 1 ? path : info.dir().filePath(QStringLiteral("%1 %2%3").arg(base).arg(attempt).arg(suffix));
        auto file = std::make_unique<QFile>(candidate);
        // NewOnly makes the open fail when something is there, so a file that appears in between
        // is not overwritten.
        if (file->open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
            return file;
        // A link whose target is missing fails exists() but still takes up the name.
        if (QFileInfo(candidate).exists() || QFileInfo(candidate).isSymLink())
            continue;
        qCWarning(lcPeerwick).noquote() << "the file" << candidate << "cannot be made:" << file->errorString();
        return nullptr;
    }
    return nullptr;
}

// The folder, for its user alone.
bool makePrivateFolder(const QString &folder)
{
    // The permissions are set each time, also on a folder that was there already.
    return QDir().mkpath(folder) && QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace

// The connection's context becomes the QObject parent and so deletes the reader.
QFPacketReader::QFPacketReader(QFConnection &connection, QFPacketReciever *reciever,
                               std::shared_ptr<QFPacketReciever::Settings> settings, QFPacketReciever::Limits limits)
    : QObject(connection.threadContext()), mConnection(connection), mReciever(reciever), mSettings(std::move(settings)), mLimits(limits), mPreparationTimeout(connection.clock())
{
}

QFPacketReader::~QFPacketReader()
{
    discardDownload();
}

void QFPacketReader::start()
{
    platform::TcpStream *stream = mConnection.stream();
    if (!stream || stream->isClosed()) {
        end(QStringLiteral("the connection is closed"));
        return;
    }
    connect(&stream->device(), &QIODevice::readyRead, this, &QFPacketReader::process);
    connect(stream, &platform::TcpStream::closed, this, &QFPacketReader::connectionClosed);
    // What came with the context line is read now.
    process();
}

void QFPacketReader::stopStreaming()
{
    // Set before the rest, as the loop in process() and a late beginDownload() both stop on it.
    mStopped = true;
    mPreparationTimeout.stop();
    discardDownload();
    if (platform::TcpStream *stream = mConnection.stream()) {
        stream->disconnect(this);
        stream->device().disconnect(this);
    }
}

void QFPacketReader::process()
{
    platform::TcpStream *stream = mConnection.stream();
    while (!mStopped && !mWaitingForPlace && stream) {
        QByteArrayView input = QByteArrayView(mPending).sliced(mPendingOffset, mPendingSize - mPendingOffset);
        // Payload left in mPending is older than what the stream holds, so it goes through the
        // parser first.
        if (input.isEmpty() && mDownload && mParser.payloadRemaining() > 0) {
            if (!receiveIntoDownload(*stream))
                break;
            continue;
        }
        const qsizetype before = input.size();
        const QFFrameParser::Event event = mParser.next(input);
        mPendingOffset += before - input.size();
        // An event's bytes lie in mPending and are handled before it is refilled. Without an event
        // the input is used up, so the refill loses nothing.
        if (event.kind != QFFrameParser::Event::Kind::None) {
            handle(event);
            continue;
        }
        // The next piece of the connection, when there is one.
        mPendingSize = qsizetype(stream->receive(mPending.data(), mPending.size()));
        mPendingOffset = 0;
        if (mPendingSize == 0)
            break;
    }
    // While a place is awaited the end is put off; beginDownload() calls process() again, which
    // reads the rest first.
    if (mConnectionClosed && !mWaitingForPlace)
        end(QStringLiteral("the connection ended"));
}

void QFPacketReader::handle(const QFFrameParser::Event &event)
{
    switch (event.kind) {
    case QFFrameParser::Event::Kind::Header:
        beginMessage(event.type, event.length);
        break;
    case QFFrameParser::Event::Kind::Payload:
        payload(event.bytes);
        break;
    case QFFrameParser::Event::Kind::End:
        endMessage(event.type);
        break;
    case QFFrameParser::Event::Kind::None:
        break;
    }
}

void QFPacketReader::beginMessage(quint32 type, quint64 length)
{
    mType = type;
    mLength = length;
    mMessageData.clear();
    if (type == QFPacketTypeFileData) {
        prepareDownload(length);
        return;
    }
    // Packets are gathered in memory, hence the limit; file data has returned above, as it is
    // written out while it comes.
    if (length > mLimits.maximumPacketLength)
        end(QStringLiteral("the peer sent a packet of %1 bytes").arg(length));
}

void QFPacketReader::payload(QByteArrayView bytes)
{
    if (mType != QFPacketTypeFileData) {
        mMessageData.append(bytes);
        return;
    }
    if (mDownload && !mDownload->append(bytes)) {
        // problem() returns its text by value, so it outlives the download that end() deletes.
        end(mDownload->problem());
        return;
    }
    // Data dropped for want of a place is counted too.
    downloaded(bytes.size());
}

// File data from the connection straight into the download's block; false
// when nothing came, or the download failed.
bool QFPacketReader::receiveIntoDownload(platform::TcpStream &stream)
{
    // Asking for no more than the message's remainder keeps the read from taking bytes of the next
    // header.
    const std::span<char> room = mDownload->room(qsizetype(std::min<quint64>(mParser.payloadRemaining(), QFDownloadWriter::kBlockSize)));
    const qint64 read = room.empty() ? 0 : stream.receive(room.data(), qint64(room.size()));
    if (read > 0 && mDownload->commit(qsizetype(read))) {
        mParser.consumePayload(quint64(read));
        downloaded(qsizetype(read));
        return true;
    }
    if (!mDownload->problem().isEmpty())
        end(mDownload->problem());
    return false;
}

void QFPacketReader::downloaded(qsizetype bytes)
{
    mDownloaded += quint64(bytes);
    if (mProgress)
        mProgress(quint64(bytes), mDownloaded, mLength);
}

void QFPacketReader::endMessage(quint32 type)
{
    switch (type) {
    case QFPacketTypeFileData:
        finishDownload();
        break;
    case QFPacketTypeAcceptInfo:
        // Worked out now, since the delegate is called later, when mMessageData has been cleared.
        tell([accepted = QString::fromUtf8(mMessageData) != kConnectionRejected](QFPacketRecieverDelegate &delegate) {
            delegate.didRecievedAcceptInfo(accepted);
        });
        break;
    case QFPacketTypeDisconnectInfo:
        tell([](QFPacketRecieverDelegate &delegate) { delegate.didRecievedDisconnectInfo(); });
        break;
    case QFPacketTypeFileName:
        takeFileName(mMessageData);
        break;
    default:
        tell([packet = QFPacket(type, mMessageData), reciever = mReciever](QFPacketRecieverDelegate &delegate) {
            delegate.didRecievePacket(packet, reciever);
        });
        break;
    }
    mMessageData.clear();
}

// Nothing more is read until the client has given the file's place, or the
// time for it is up.
void QFPacketReader::prepareDownload(quint64 length)
{
    mDownloading = true;
    mDownloaded = 0;
    mLength = length;
    mWaitingForPlace = true;
    // The client may call ready late or twice; with the count at 2, a call made for file 1 is
    // ignored by beginDownload().
    const quint64 generation = ++mPreparation;
    QFConnection *connection = &mConnection;
    auto ready = [connection, reader = this, generation] {
        connection->post([reader, generation] { reader->beginDownload(generation); });
    };
    mPreparationTimeout.start(std::chrono::milliseconds(mLimits.downloadPreparationTimeoutMs),
                              [this] { end(QStringLiteral("the place of a file was not given in time")); });
    // Without a delegate nobody would call ready, so the reader does.
    if (mDelegate.expired()) {
        ready();
        return;
    }
    // Should the delegate be gone before its turn comes, the timeout ends the receiving.
    tell([ready](QFPacketRecieverDelegate &delegate) { delegate.willInitiateDownloadingFile(ready); });
}

void QFPacketReader::beginDownload(quint64 generation)
{
    if (mStopped || !mWaitingForPlace || generation != mPreparation)
        return;
    mWaitingForPlace = false;
    mPreparationTimeout.stop();
    QString path;
    {
        const std::lock_guard lock(mSettings->mutex);
        // Taking the path empties it, so that it serves one file; the progress block stays for
        // later ones.
        path = std::exchange(mSettings->downloadPath, {});
        mProgress = mSettings->progress;
    }
    std::unique_ptr<QFile> file = path.isEmpty() ? nullptr : newFile(path);
    if (!file) {
        qCWarning(lcPeerwick).noquote() << "a file of" << mLength << "bytes has no place: its data is read and dropped";
    } else {
        // Covers the first 8 MiB at most; the writer checks again as it goes.
        const QString room = QFDownloadWriter::roomProblem(
            file->fileName(), std::min<quint64>(QFDownloadWriter::kSpaceCheckInterval, mLength), mLimits.minimumFreeSpace);
        // Made even when there is no room: end() then discards the download, which removes the new
        // file.
        mDownload = std::make_unique<QFDownloadWriter>(std::move(file), mLength, mLimits.minimumFreeSpace);
        if (!room.isEmpty()) {
            end(room);
            return;
        }
    }
    process();
}

void QFPacketReader::finishDownload()
{
    QString path;
    if (mDownload && !mDownload->finish()) {
        // mDownloading is still true here, so end() also deletes the part written.
        end(QStringLiteral("the download cannot be written: %1").arg(mDownload->problem()));
        return;
    }
    if (mDownload)
        path = mDownload->path();
    mDownload.reset();
    mDownloading = false;
    // The path is empty when the data was dropped.
    tell([path](QFPacketRecieverDelegate &delegate) { delegate.didFinishedDownloadingFileAtPath(path); });
}

void QFPacketReader::takeFileName(const QByteArray &name)
{
    const QString fileName = safeFileName(name);
    const std::lock_guard lock(mSettings->mutex);
    if (fileName.isEmpty()) {
        qCWarning(lcPeerwick) << "a file name is refused:" << name.left(kLongestFileName);
        // A path left from earlier would otherwise receive the data of the file whose name was
        // refused.
        mSettings->downloadPath.clear();
        return;
    }
    const QString folder = QFPacketReciever::defaultDownloadFolder();
    if (!makePrivateFolder(folder)) {
        qCWarning(lcPeerwick).noquote() << "the download folder" << folder << "cannot be made";
        mSettings->downloadPath.clear();
        return;
    }
    mSettings->downloadPath = QDir(folder).filePath(fileName);
}

void QFPacketReader::connectionClosed()
{
    mConnectionClosed = true;
    // What the connection still holds is read first.
    process();
}

void QFPacketReader::end(const QString &why)
{
    // Runs once, and not at all after the client's own stopStreaming(), which therefore brings no
    // streamEndOccured().
    if (mStopped)
        return;
    qCInfo(lcPeerwick).noquote() << "the receiver ends:" << why;
    // The signals are disconnected before close(), so closing does not lead back here.
    stopStreaming();
    if (platform::TcpStream *stream = mConnection.stream())
        stream->close();
    tell([](QFPacketRecieverDelegate &delegate) { delegate.streamEndOccured(); });
}

void QFPacketReader::discardDownload()
{
    // Once finishDownload() has cleared this, a later stop leaves the finished file alone.
    if (!mDownloading)
        return;
    mDownloading = false;
    if (mDownload)
        mDownload->discard();
    mDownload.reset();
}

void QFPacketReader::tell(std::function<void(QFPacketRecieverDelegate &)> work)
{
    platform::dispatchMain([delegate = mDelegate, work = std::move(work)] {
        if (const std::shared_ptr<QFPacketRecieverDelegate> alive = delegate.lock())
            work(*alive);
    });
}
