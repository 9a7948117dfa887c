/*
 * Feeds a scripted answer into HttpTransfer through queued calls, so that a caller can connect to
 * the transfer before anything arrives. playPiece queues the next step itself until the answer is
 * complete, failed or stopped.
 */
#include "FakeHttpTransfer.h"

namespace platform {

FakeHttpTransfer::FakeHttpTransfer(HttpClientRequest request, Clock &clock, FakeHttpClient::Answer answer, QObject *owner)
    : HttpTransfer(std::move(request), clock, owner), mAnswer(std::move(answer))
{
    // Guards the divisions in playPiece.
    mAnswer.pieces = std::max(mAnswer.pieces, 1);
}

void FakeHttpTransfer::play()
{
    playNext();
}

void FakeHttpTransfer::playNext()
{
    QMetaObject::invokeMethod(
        this, [this] { playPiece(); }, Qt::QueuedConnection);
}

void FakeHttpTransfer::playPiece()
{
    if (mStopped || hasEnded())
        return;
    // -1 means the head is still due.
    if (mPiece < 0) {
        mPiece = 0;
        if (mAnswer.error) {
            fail(mAnswer.error);
            return;
        }
        const qint64 sent = bodyFile() ? bodyFile()->size() : request().body.size();
        if (sent > 0)
            reportSent(sent, sent);
        HttpHeaders headers = mAnswer.headers;
        headers.set("Content-Length", QByteArray::number(mAnswer.body.size()));
        receiveHead(mAnswer.status, headers, request().url);
        playNext();
        return;
    }
    const qsizetype total = mAnswer.body.size();
    // 10 bytes in 3 pieces are cut at 0, 3, 6 and 10, so none is lost or sent twice.
    const qsizetype from = total * mPiece / mAnswer.pieces;
    const qsizetype to = total * (mPiece + 1) / mAnswer.pieces;
    receiveData(QByteArrayView(mAnswer.body).sliced(from, to - from));
    if (++mPiece < mAnswer.pieces)
        playNext();
    else
        complete();
}

} // namespace platform
