#include "PeerwickLogging.h"

Q_LOGGING_CATEGORY(lcPeerwick, "pixmosa.frameworks.peerwick")
