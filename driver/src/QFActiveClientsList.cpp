/*
 * Gathers the clients seen playing during a time window and publishes the last closed window,
 * while update() reports whether its set of clients differs from the window before.
 */
#include "SonvexAudio/QFActiveClientsList.h"

namespace sonvexaudio {

bool QFActiveClientsList::update(const QList<quint32> &playing, double now)
{
    bool changed = false;
    if (now - mWindowStart > kWindowSeconds) {
        changed = DidEndIO();
        mWindowStart = now;
    }
    for (const quint32 client : playing)
        DidStartIOForClient(client);
    return changed;
}

void QFActiveClientsList::DidStartIOForClient(quint32 clientID)
{
    if (!mCurrentWindow.contains(clientID))
        mCurrentWindow.append(clientID);
}

bool QFActiveClientsList::DidEndIO()
{
    // Neither window holds duplicates, so equal sizes plus containment mean equal sets: {5, 7}
    // after {7, 5} is no change.
    bool differs = mCurrentWindow.size() != mLastWindow.size();
    for (const quint32 client : mLastWindow)
        differs = differs || !mCurrentWindow.contains(client);
    mLastWindow = mCurrentWindow;
    mCurrentWindow.clear();
    return differs;
}

QVariantList QFActiveClientsList::GetActiveClientList() const
{
    QVariantList list;
    for (const quint32 client : mLastWindow)
        list.append(client);
    return list;
}

} // namespace sonvexaudio
