/*
 * Sends one request through an HttpClient and records what its transfer signals, for tests that
 * check both the result and the way to it. Building a TransferRun starts the request; result()
 * then turns the event loop until finished has come.
 */
#pragma once

#include "platform/network/HttpClient.h"

#include "testsupport/EventLoopWait.h"

#include <QCoreApplication>
#include <QObject>
#include <gtest/gtest.h>

#include <memory>

namespace networktest {

// A request sent and what its transfer reported.
struct TransferRun
{
    // Parent given to send and context of the connections, so destroying the run ends both
    // together.
    std::unique_ptr<QObject> owner = std::make_unique<QObject>();
    platform::HttpTransfer *transfer = nullptr;
    int finishedCount = 0;
    QList<std::pair<qint64, qint64>> uploads;
    QList<std::pair<qint64, qint64>> downloads;

    TransferRun(platform::HttpClient &client, platform::HttpClientRequest request)
    {
        transfer = client.send(std::move(request), owner.get());
        // The lambdas hold this, so a run must stay where it was built. They are connected after
        // send returns, and a signal emitted within send would be missed.
        QObject::connect(transfer, &platform::HttpTransfer::finished, owner.get(), [this] { ++finishedCount; });
        QObject::connect(transfer, &platform::HttpTransfer::uploadProgress, owner.get(),
                         [this](qint64 sent, qint64 total) { uploads.append({ sent, total }); });
        QObject::connect(transfer, &platform::HttpTransfer::downloadProgress, owner.get(),
                         [this](qint64 received, qint64 total) { downloads.append({ received, total }); });
    }

    bool waitUntilFinished() const
    {
        return testsupport::processEventsUntil([this] { return finishedCount > 0; });
    }

    // Waits for the end and answers the result.
    platform::Result<platform::HttpClientResponse> result() const
    {
        EXPECT_TRUE(waitUntilFinished());
        return transfer->result();
    }
};

inline QString reasonOf(const platform::Error &error)
{
    return error.userInfo().value(platform::kLocalizedFailureReasonKey).toString();
}

} // namespace networktest
