#include "platform/av/MediaEngine.h"
#include "platform/av/MovieError.h"
#include "platform/av/MovieWriter.h"
#include "platform/av/PictureEncoder.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace platform;

namespace {

const QSize kCodedSize(64, 48);

VideoFrame grey(FramePool &pool, int index)
{
    VideoFrame frame = pool.frame(PixelFormat::Rgb32, kCodedSize);
    frame.image().fill(qRgb(index * 8 % 256, 128, 64));
    frame.setTimes(MediaTime(index, 30), MediaTime(1, 30));
    return frame;
}

} // namespace

// Live pictures come out coded one for one, a key frame first and then at
// least every 30, each key frame with its parameter sets.
TEST(PictureEncoder, CodesEachPictureAsItComesWithAKeyFrameEveryThirty)
{
    auto encoder = PictureEncoder::open(kCodedSize, 30);
    ASSERT_TRUE(encoder) << encoder.error().localizedDescription().toStdString();
    FramePool pool(2);
    QList<int> keys;
    for (int index = 0; index < 61; ++index) {
        const Result<QList<CodedPicture>> coded = encoder.value()->encode(grey(pool, index));
        ASSERT_TRUE(coded);
        ASSERT_EQ(coded->size(), 1) << index;
        EXPECT_EQ(coded->first().start, MediaTime(index, 30));
        if (coded->first().keyFrame) {
            keys << index;
            // Annex B: a sequence parameter set first.
            EXPECT_TRUE(coded->first().bytes.startsWith(QByteArray("\0\0\0\x01\x67", 5))) << index;
        }
    }
    EXPECT_EQ(keys, (QList<int> { 0, 30, 60 }));
}

// A track of coded pictures writes them as they are and refuses what it
// could not: a first picture that is no key frame, one not after the one
// before, an empty one, a picture to code, anything once finished.
TEST(MovieWriter, ATrackOfCodedPicturesRefusesWhatItCannotWriteAsItIs)
{
    QTemporaryDir folder;
    auto encoder = PictureEncoder::open(kCodedSize, 30);
    ASSERT_TRUE(encoder);
    FramePool pool(2);
    QList<CodedPicture> coded;
    for (int index = 0; index < 3; ++index)
        coded << encoder.value()->encode(grey(pool, index)).value();
    MovieSettings settings;
    settings.fragmented = true;
    settings.video.size = kCodedSize;
    settings.video.passesThrough = true;
    auto writer = MediaEngine::shared().createMovie(folder.filePath(QStringLiteral("coded.mov")), settings);
    ASSERT_TRUE(writer) << writer.error().localizedDescription().toStdString();
    MovieWriter &movie = *writer.value();
    const auto add = [&](const QByteArray &bytes, int index, bool keyFrame) {
        return movie.addCodedVideoFrame({ reinterpret_cast<const uchar *>(bytes.constData()), size_t(bytes.size()) },
                                        MediaTime(index, 30), MediaTime(1, 30), keyFrame);
    };
    const struct
    {
        const char *what;
        QByteArray bytes;
        int index;
        bool keyFrame;
        bool written;
    } cases[] = {
        { "no key frame first", coded[1].bytes, 1, false, false },
        { "the key frame", coded[0].bytes, 0, true, true },
        { "again at its time", coded[1].bytes, 0, false, false },
        { "empty", QByteArray(), 1, false, false },
        { "the next", coded[1].bytes, 1, false, true },
    };
    for (const auto &step : cases)
        EXPECT_EQ(add(step.bytes, step.index, step.keyFrame).isNull(), step.written) << step.what;
    EXPECT_TRUE(movie.addVideoFrame(grey(pool, 2)));
    EXPECT_FALSE(add(coded[2].bytes, 2, false));
    EXPECT_FALSE(movie.finish());
    EXPECT_TRUE(add(coded[2].bytes, 3, false));
    auto reader = MediaEngine::shared().openMovie(movie.path());
    ASSERT_TRUE(reader);
    auto frames = reader.value()->framesFrom(MediaTime());
    ASSERT_TRUE(frames);
    int played = 0;
    for (auto frame = frames.value()->next(); frame && !frame->isNull(); frame = frames.value()->next())
        ++played;
    EXPECT_EQ(played, 3);
}
