#pragma once

// The public face of libPeerwick.

#include "Peerwick/PeerwickExport.h"
#include "Peerwick/QFCompatibility.h"
#include "Peerwick/QFConnection.h"
#include "Peerwick/QFContextLine.h"
#include "Peerwick/QFDevice.h"
#include "Peerwick/QFDeviceAdvertiser.h"
#include "Peerwick/QFDeviceBrowser.h"
#include "Peerwick/QFDeviceSession.h"
#include "Peerwick/QFDeviceStore.h"
#include "Peerwick/QFFrameParser.h"
#include "Peerwick/QFPacket.h"
#include "Peerwick/QFPacketReciever.h"
#include "Peerwick/QFPacketSender.h"
#include "Peerwick/QFPeerwickConstants.h"
#include "Peerwick/QFRemoteDevice.h"
#include "Peerwick/QFServiceName.h"
#include "Peerwick/QFSocket.h"

extern "C" {
// The library's version: 1.0, and its identification string (program, project and
// project version), null-terminated.
PEERWICK_EXPORT extern const double PeerwickVersionNumber;
PEERWICK_EXPORT extern const char PeerwickVersionString[];
}
