#pragma once

#include <gtest/gtest.h>

// Skips the test, with the reason, when a server of the test's own could not start.
#define SKIP_UNLESS_SERVING(server)                           \
    do {                                                      \
        if (!(server).isServing())                            \
            GTEST_SKIP() << (server).failure().toStdString(); \
    } while (false)
