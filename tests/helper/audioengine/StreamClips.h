#pragma once

// MP3 clips made by ffmpeg from a lavfi filter, for the streaming tests.
#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>

#include <gtest/gtest.h>

// The clip at `path` (stereo, 128 kb/s), and its bytes.
inline QByteArray mp3Of(const QString &path, const QString &filter)
{
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), { "-v", "error", "-y", "-f", "lavfi", "-i", filter, "-ac", "2", "-c:a", "libmp3lame", "-b:a", "128k", path });
    EXPECT_TRUE(ffmpeg.waitForFinished(60'000) && ffmpeg.exitCode() == 0) << ffmpeg.readAllStandardError().toStdString();
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}
