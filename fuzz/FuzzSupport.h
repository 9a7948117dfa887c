#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

// What every fuzz target shares. A target defines LLVMFuzzerTestOneInput; the
// application the code under test needs (an offscreen QGuiApplication) is
// made once by LLVMFuzzerInitialize, here.
namespace fuzz {

inline QByteArray bytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// Ends the run: the input broke a promise of the code under test. libFuzzer
// keeps the input as a crash; the replay test fails.
[[noreturn]] void fail(const char *promise);

inline void expect(bool condition, const char *promise)
{
    if (!condition)
        fail(promise);
}

// Writes the input to the file `path`, for code that reads files.
void writeInput(const QString &path, const QByteArray &input);

// Logged messages are dropped (they would slow fuzzing down), except those
// holding this text, which end the run as a failure.
void failOnMessagesContaining(const QString &text);

} // namespace fuzz
