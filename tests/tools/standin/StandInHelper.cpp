// A stand-in for the helper program in the launcher's tests: it adds its
// process id as a line to "started-helpers" in its XDG_RUNTIME_DIR, then
// waits until it is ended.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

int main()
{
    const char *folder = std::getenv("XDG_RUNTIME_DIR");
    if (folder == nullptr)
        return 2;
    const std::string path = std::string(folder) + "/started-helpers";
    FILE *file = std::fopen(path.c_str(), "a");
    if (file == nullptr)
        return 3;
    std::fprintf(file, "%ld\n", static_cast<long>(getpid()));
    std::fclose(file);
    for (;;)
        pause();
}
