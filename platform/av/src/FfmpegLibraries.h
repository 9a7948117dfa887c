#pragma once

namespace platform::av {

// FFmpeg's libraries this facility calls.
enum class FfmpegLibrary {
    Util,
    Codec,
    Format,
    Scale,
    Resample,
};

// The address of one of their functions. The libraries are opened the first
// time a function of theirs is asked for, not when the program starts: most
// runs of the programs never touch a movie, and opening them (with the codec
// libraries they pull in) costs each program about 10 MiB of resident memory. Ends the program when a library
// or function is missing, as the system's loader did when they were linked.
void *ffmpegFunction(FfmpegLibrary library, const char *name);

} // namespace platform::av
