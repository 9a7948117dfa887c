#pragma once

#include "QFSessionLoginInfo.h"

#include <mutex>

// The blog site's signed-in session as its principal object keeps it for its
// requests, which read it on any thread.
class KLTumblrSignIn
{
public:
    QFSessionLoginInfo session() const
    {
        const std::lock_guard lock(mMutex);
        return mSession;
    }
    void setSession(const QFSessionLoginInfo &session)
    {
        const std::lock_guard lock(mMutex);
        mSession = session;
    }

private:
    mutable std::mutex mMutex;
    QFSessionLoginInfo mSession;
};
