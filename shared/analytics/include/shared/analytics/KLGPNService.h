#pragma once

#include <QUrl>

#include <memory>

class QFCommunicationManager;

// Tells the maker's notification service this install's notification opt
// state: one request with the communicator's default parameters to the opt
// endpoint (a build setting, empty by default, when nothing is sent). The
// answer is not needed and is let go.
class KLGPNService
{
public:
    // The build's endpoint.
    static QUrl defaultEndpoint();

    explicit KLGPNService(QUrl endpoint = defaultEndpoint());
    ~KLGPNService();

    // Whether an endpoint is set, so that optState() sends anything.
    bool hasEndpoint() const { return !mEndpoint.isEmpty(); }
    void optState(bool state);

private:
    QUrl mEndpoint;
    std::unique_ptr<QFCommunicationManager> mManager;
};
