#pragma once

#include "Peerwick/PeerwickExport.h"

#include <QtGlobal>

class QFSocket;

// Hears of the connections a listening socket accepts, on the main thread.
class PEERWICK_EXPORT QFSocketDelegate
{
public:
    virtual ~QFSocketDelegate() = default;

    // A new connection's native handle, which the delegate now owns.
    virtual void socket(QFSocket *socket, qintptr newSocket) = 0;
};
