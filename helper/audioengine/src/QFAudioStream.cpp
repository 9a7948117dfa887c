#include "helper/audioengine/QFAudioStream.h"

#include "AudioEngineLog.h"
#include "platform/audio/AudioComponentDescription.h"

#include <QFileInfo>
#include <QMetaObject>
#include <QRegularExpression>

#include <algorithm>
#include <array>

using platform::fourCharCode;

namespace {

const QString kAudioStreamDomain = QStringLiteral("QFAudioStream");
constexpr qint64 kRawHeaderTooLarge = 2;

// The field's value under its capitalised name, else under its lower-case one.
QString fieldOf(const QHash<QString, QString> &fields, const QString &name)
{
    const auto found = fields.constFind(name);
    return found != fields.constEnd() ? found.value() : fields.value(name.toLower());
}

} // namespace

quint32 QFAudioStream::audioFileTypeHintFromFileExtension(const QString &extension)
{
    static const QHash<QString, quint32> table = {
        { QStringLiteral("mp3"), fourCharCode("MPG3") },
        { QStringLiteral("wav"), fourCharCode("WAVE") },
        { QStringLiteral("aifc"), fourCharCode("AIFC") },
        { QStringLiteral("aiff"), fourCharCode("AIFF") },
        { QStringLiteral("m4a"), fourCharCode("m4af") },
        { QStringLiteral("mp4"), fourCharCode("mp4f") },
        { QStringLiteral("caf"), fourCharCode("caff") },
        { QStringLiteral("aac"), fourCharCode("adts") },
        { QStringLiteral("ac3"), fourCharCode("ac-3") },
        { QStringLiteral("3gp"), fourCharCode("3gpp") },
    };
    return table.value(extension, fourCharCode("MPG3"));
}

quint32 QFAudioStream::audioFileTypeHintFromMimeType(const QString &mimeType)
{
    static const QHash<QString, quint32> table = [] {
        struct Row
        {
            const char *code;
            std::array<const char *, 4> types; // null after the last
        };
        static constexpr Row rows[] = {
            { "MPG3", { "audio/mp3", "audio/mpg", "audio/mpeg" } },
            { "WAVE", { "audio/wav", "audio/x-wav", "audio/vnd.wav" } },
            { "AIFC", { "audio/aifc" } },
            { "AIFF", { "audio/aiff" } },
            { "m4af", { "audio/x-m4a", "audio/m4a" } },
            { "mp4f", { "audio/x-mp4", "audio/mp4", "video/mp4" } },
            { "caff", { "audio/caf", "audio/x-caf" } },
            { "adts", { "audio/aacp", "audio/aac" } },
            { "ac-3", { "audio/ac3" } },
            { "3gpp", { "audio/3gp", "video/3gp", "audio/3gpp", "video/3gpp" } },
            { "3gp2", { "audio/3gp2", "video/3gp2" } },
        };
        QHash<QString, quint32> built;
        for (const Row &row : rows)
            for (const char *type : row.types)
                if (type)
                    built.insert(QLatin1String(type), fourCharCode(row.code));
        return built;
    }();
    return table.value(mimeType, 0);
}

QHash<QString, QString> QFAudioStream::parseIceHeader(const QByteArray &data, quint32 &status)
{
    QHash<QString, QString> fields;
    const QString text = QString::fromUtf8(data);
    for (const QString &line : text.split(QRegularExpression(QStringLiteral("[\r\n]")), Qt::SkipEmptyParts)) {
        if (line.startsWith(QStringLiteral("ICY ")) || line.startsWith(QStringLiteral("HTTP"))) {
            const QStringList parts = line.split(QLatin1Char(' '));
            if (parts.size() >= 2)
                status = parts[1].toUInt();
        } else if (const qsizetype colon = line.indexOf(QLatin1Char(':')); colon >= 0) {
            fields.insert(line.left(colon), line.mid(colon + 1));
        }
    }
    return fields;
}

QFAudioStream::QFAudioStream(const QUrl &url, QFAudioStreamDelegate *delegate) : mStreamURL(url), mDelegate(delegate)
{
    mFileIdHint = audioFileTypeHintFromFileExtension(QFileInfo(url.path()).suffix());
}

QFAudioStream::~QFAudioStream()
{
    mClient.reset();
}

void QFAudioStream::onMainThread(std::function<void()> work)
{
    QMetaObject::invokeMethod(mContext.get(), std::move(work), Qt::QueuedConnection);
}

void QFAudioStream::startStreaming()
{
    if (!mClient) {
        platform::HttpStreamClient::Request request { mStreamURL, qint64(mSeekOffset), { { "Accept", "*/*" }, { "Ice-MetaData", "0" } }, mCaCertificates };
        mMetaInterval = 0;
        mMetaLeft = -1;
        mClient = std::make_unique<platform::HttpStreamClient>(std::move(request), static_cast<platform::HttpStreamClient::Delegate *>(this));
        mClient->start();
    }
    mClient->setPaused(false);
    mPaused = false;
    mCancelled = false;
}

void QFAudioStream::pauseStreaming()
{
    mPaused = true;
    if (mClient)
        mClient->setPaused(true);
}

void QFAudioStream::cancelStreaming()
{
    if (!mCancelled) {
        mCancelled = true;
        mClient.reset();
    }
}

void QFAudioStream::seekToOffset(quint64 offset)
{
    pauseStreaming();
    mClient.reset();
    mSeekOffset = offset;
    // The new connection reads on to the end again, and tells it.
    mReadingCompleted = false;
    onMainThread([this] {
        startStreaming();
        mDelegate->seekStarted();
    });
}

// On the reading thread. An answer without any head is searched for a header block of its own.
void QFAudioStream::streamDidReceiveHead(int status, const QHash<QString, QString> &fields)
{
    if (status == 0 && fields.isEmpty()) {
        mRawHeaderSearch = true;
        return;
    }
    mStatusCode = quint32(status);
    mDeliverBody = evaluateHeader(fields);
}

// Whether the body may be handed on.
bool QFAudioStream::evaluateHeader(const QHash<QString, QString> &fields)
{
    if (!fieldOf(fields, QStringLiteral("Accept-Ranges")).isEmpty())
        mSupportsSeek = true;
    mMetaInterval = fieldOf(fields, QStringLiteral("Icy-Metaint")).trimmed().toLongLong();
    mAudioLeft = mMetaInterval;
    switch (mStatusCode.load()) {
    case 416:
        if (mFileLength >= 0)
            mSeekOffset = quint64(mFileLength.load());
        onMainThread([this] {
            mReadingCompleted = true;
            mDelegate->didCompletedReading();
        });
        return false;
    case 206: {
        const QStringList parts = fieldOf(fields, QStringLiteral("Content-Range")).split(QLatin1Char('/'));
        if (parts.size() == 2)
            mFileLength = parts[1].toLongLong();
        return true;
    }
    case 200:
        if (mHeaderDataUpdated)
            return true;
        if (mSeekOffset == 0)
            mFileLength = fieldOf(fields, QStringLiteral("Content-Length")).toLongLong();
        if (const quint32 hint = audioFileTypeHintFromMimeType(fieldOf(fields, QStringLiteral("Content-Type"))))
            mFileIdHint = hint;
        mHeaderDataUpdated = true;
        return true;
    default:
        return mStatusCode.load() <= 299;
    }
}

void QFAudioStream::streamDidReceiveData(const char *bytes, qsizetype length)
{
    if (mRawHeaderSearch && !mRawSearchDone)
        searchRawHeader(bytes, length);
    else if (mDeliverBody)
        deliver(bytes, length);
}

// The block ends at an empty line; an answer that starts as neither kind
// has none, and its bytes are all sound.
void QFAudioStream::searchRawHeader(const char *bytes, qsizetype length)
{
    for (qsizetype i = 0; i < length; ++i) {
        mRawHeader.append(bytes[i]);
        if (mRawHeader.endsWith("\n\n") || mRawHeader.endsWith("\r\n\r\n")) {
            mRawSearchDone = true;
            quint32 status = 0;
            const QHash<QString, QString> fields = parseIceHeader(mRawHeader, status);
            mStatusCode = status;
            mDeliverBody = evaluateHeader(fields);
            mRawHeader.clear();
            if (mDeliverBody)
                deliver(bytes + i + 1, length - i - 1);
            return;
        }
        if (mRawHeader.size() >= 4 && !mRawHeader.startsWith("ICY ") && !mRawHeader.startsWith("HTTP")) {
            mRawSearchDone = true;
            const QByteArray seen = std::exchange(mRawHeader, {});
            deliver(seen.constData(), seen.size());
            deliver(bytes + i + 1, length - i - 1);
            return;
        }
        if (mRawHeader.size() > kMaximumRawHeaderBytes) {
            mRawSearchDone = true;
            mDeliverBody = false;
            mRawHeader.clear();
            failOnMainThread(platform::Error::make(kAudioStreamDomain, kRawHeaderTooLarge,
                                                   QStringLiteral("The stream's header block runs over %1 bytes.").arg(kMaximumRawHeaderBytes)));
            return;
        }
    }
}

// The sound, without the metadata blocks an ICY server puts between every interval of it.
void QFAudioStream::deliver(const char *bytes, qsizetype length)
{
    while (length > 0) {
        if (mMetaInterval <= 0) {
            deliverAudio(bytes, length);
            return;
        }
        if (mAudioLeft > 0) {
            const qsizetype audio = qsizetype(std::min<qint64>(mAudioLeft, length));
            deliverAudio(bytes, audio);
            mAudioLeft -= audio;
            bytes += audio;
            length -= audio;
        } else if (mMetaLeft < 0) {
            mMetaLeft = qint64(static_cast<unsigned char>(*bytes)) * 16;
            ++bytes;
            --length;
        } else {
            const qsizetype skipped = qsizetype(std::min<qint64>(mMetaLeft, length));
            mMetaLeft -= skipped;
            bytes += skipped;
            length -= skipped;
        }
        if (mMetaLeft == 0) {
            mMetaLeft = -1;
            mAudioLeft = mMetaInterval;
        }
    }
}

void QFAudioStream::deliverAudio(const char *bytes, qsizetype length)
{
    if (length <= 0)
        return;
    mReconnections = 0;
    mDelegate->didReceiveDataBytes(bytes, quint64(length));
}

void QFAudioStream::failOnMainThread(const platform::Error &error)
{
    onMainThread([this, error] {
        mClient.reset();
        mDelegate->didEncounteredAnError(error);
    });
}

// On the reading thread.
void QFAudioStream::streamDidEnd(const platform::Error &error)
{
    if (!error) {
        if (!mReadingCompleted.exchange(true))
            mDelegate->didCompletedReading();
        mDelegate->didEndReading();
        return;
    }
    if (error.code() != platform::kHttpStreamFailed) {
        failOnMainThread(error);
        return;
    }
    if (++mReconnections > kMaximumReconnections)
        failOnMainThread(error);
    else
        mDelegate->connectionDidLost();
}
