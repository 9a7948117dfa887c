#include "platform/foundation/ThreadMark.h"

#include <gtest/gtest.h>

#include <thread>

using platform::ThreadMark;

// A mark is current on its own thread alone, and once that thread has ended
// on none, not on the threads that come after it; a mark of no thread is
// current nowhere.
TEST(ThreadMark, IsCurrentOnItsOwnLivingThreadAlone)
{
    const ThreadMark here = ThreadMark::current();
    EXPECT_TRUE(here.isCurrent());
    EXPECT_FALSE(ThreadMark().isCurrent());

    ThreadMark ended;
    bool hereElsewhere = true;
    bool endedThere = false;
    std::thread([&] {
        ended = ThreadMark::current();
        endedThere = ended.isCurrent();
        hereElsewhere = here.isCurrent();
    }).join();
    EXPECT_TRUE(endedThere);
    EXPECT_FALSE(hereElsewhere);
    EXPECT_FALSE(ended.isCurrent());

    for (int i = 0; i < 4; ++i) {
        bool endedLater = true;
        std::thread([&] { endedLater = ended.isCurrent(); }).join();
        EXPECT_FALSE(endedLater) << i;
    }
}
