// A second process for the tests of file locks: takes the lock on <path>,
// says "held" on its standard output and keeps the lock until its standard
// input ends (or it is killed).
// Usage: FileLockHolder <path>

#include "platform/foundation/FileLock.h"

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <path>\n", argv[0]);
        return 2;
    }
    const auto lock = platform::FileLock::acquire(QString::fromLocal8Bit(argv[1]), std::chrono::seconds(10));
    if (!lock) {
        std::fprintf(stderr, "%s\n", qPrintable(lock.error().localizedDescription()));
        return 1;
    }
    std::puts("held");
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    return 0;
}
