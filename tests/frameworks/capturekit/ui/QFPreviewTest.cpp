#include "QFCaptureKitUI/QFPreview.h"
#include "QFCaptureKit/QFSampleBufferDisplayLayer.h"

#include "testsupport/EventLoopWait.h"
#include "testsupport/MovieClip.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <atomic>
#include <condition_variable>

namespace {

const QSize kSize(160, 120);

QFSampleBufferRef sampleOf(const testsupport::CodedPicture &picture, int index)
{
    auto sample = std::make_shared<QFSampleBuffer>();
    sample->format = { QFFormatDescription::MediaType::Video, kSize, true, 0, 0, QFFormatDescription::Codec::H264 };
    sample->presentationTime = platform::MediaTime(index, 30);
    sample->duration = platform::MediaTime(1, 30);
    sample->compressedData = picture.bytes;
    sample->attachments = { { { kQFSampleAttachmentDependsOnOthers, !picture.keyFrame } } };
    return sample;
}

// 30 pictures showing their numbers, a key frame every 10.
QList<testsupport::CodedPicture> numberedPictures(const QTemporaryDir &folder)
{
    testsupport::MovieClip clip;
    clip.size = kSize;
    clip.framesPerSecond = 30;
    clip.frameCount = 30;
    clip.keyFrameInterval = 10;
    clip.paint = testsupport::frameNumberBars();
    QString error;
    QList<testsupport::CodedPicture> pictures = testsupport::h264Pictures(folder.path(), clip, &error);
    EXPECT_EQ(error, QString());
    EXPECT_EQ(pictures.size(), 30);
    return pictures;
}

class CountingDelegate : public QFPreviewDelegate
{
public:
    void didStartPreview() override { ++started; }
    std::atomic<int> started = 0;
};

} // namespace

// A picture lost from the stream: the preview shows nothing damaged and
// stays dropping until the next key frame, from which it shows each picture.
TEST(QFPreview, APictureLostShowsNothingUntilTheNextKeyFrame)
{
    QTemporaryDir folder;
    const QList<testsupport::CodedPicture> pictures = numberedPictures(folder);
    ASSERT_EQ(pictures.size(), 30);
    ASSERT_TRUE(pictures[0].keyFrame && pictures[10].keyFrame && !pictures[5].keyFrame && !pictures[9].keyFrame);
    QFPreview preview;
    CountingDelegate delegate;
    preview.setDelegate(&delegate);
    EXPECT_FALSE(preview.isPreviewStarted());
    constexpr int kLost = 5;
    for (int index = 0; index < pictures.size(); ++index) {
        if (index == kLost)
            continue;
        preview.didGenerateSampleBuffer(sampleOf(pictures[index], index));
        preview.drain();
        SCOPED_TRACE(index);
        // The picture after the lost one fails to decode; the preview drops
        // from the one after that until the key frame at 10.
        const bool dropping = index > kLost + 1 && index < 10;
        EXPECT_EQ(preview.isFrameDropped(), dropping);
        const int shown = index > kLost && index < 10 ? kLost - 1 : index;
        EXPECT_EQ(testsupport::frameNumberOf(preview.latestImage()), shown);
    }
    EXPECT_TRUE(preview.isPreviewStarted());
    EXPECT_TRUE(preview.isPreviewRendered());
    EXPECT_EQ(delegate.started, 1);
}

// Before the first picture: nothing started; a key frame first starts and shows.
TEST(QFPreview, TheDelegateHearsOnceAtTheFirstPictureShown)
{
    QTemporaryDir folder;
    const QList<testsupport::CodedPicture> pictures = numberedPictures(folder);
    ASSERT_EQ(pictures.size(), 30);
    QFPreview preview;
    CountingDelegate delegate;
    preview.setDelegate(&delegate);
    preview.resize(320, 160);
    for (int index = 0; index < 3; ++index)
        preview.didGenerateSampleBuffer(sampleOf(pictures[index], index));
    preview.drain();
    EXPECT_EQ(delegate.started, 1);
    EXPECT_EQ(testsupport::frameNumberOf(preview.latestImage()), 2);
    // Drawn aspect-fit: black beside the picture, the picture in the middle.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !preview.grab().isNull(); }));
    const QImage drawn = preview.grab().toImage();
    EXPECT_EQ(drawn.pixelColor(10, 80), QColor(Qt::black));
    EXPECT_EQ(testsupport::frameNumberOf(drawn.copy(53, 0, 214, 160)), 2);
}

// The layer takes a bounded number of samples: while that many wait it is
// not ready and drops what it is given; once they are decoded it takes more.
TEST(QFSampleBufferDisplayLayer, IsNotReadyWhileItsQueueIsFull)
{
    QTemporaryDir folder;
    const QList<testsupport::CodedPicture> pictures = numberedPictures(folder);
    ASSERT_EQ(pictures.size(), 30);
    std::mutex gate;
    std::condition_variable opened;
    bool open = false;
    std::vector<int> shown;
    QFSampleBufferDisplayLayer layer(
        [&](const QImage &picture) {
            std::unique_lock lock(gate);
            opened.wait(lock, [&] { return open; });
            shown.push_back(testsupport::frameNumberOf(picture));
        },
        2);
    EXPECT_TRUE(layer.isReadyForMoreMediaData());
    layer.enqueueSampleBuffer(sampleOf(pictures[0], 0));
    layer.enqueueSampleBuffer(sampleOf(pictures[1], 1));
    EXPECT_FALSE(layer.isReadyForMoreMediaData());
    layer.enqueueSampleBuffer(sampleOf(pictures[2], 2));
    {
        std::lock_guard lock(gate);
        open = true;
    }
    opened.notify_all();
    layer.drain();
    EXPECT_TRUE(layer.isReadyForMoreMediaData());
    EXPECT_EQ(shown, (std::vector<int> { 0, 1 }));
    EXPECT_EQ(layer.status(), QFSampleBufferDisplayLayer::Status::Rendering);
    // Picture 3 without 2 decodes damaged: the layer fails until flushed.
    layer.enqueueSampleBuffer(sampleOf(pictures[3], 3));
    layer.drain();
    EXPECT_EQ(layer.status(), QFSampleBufferDisplayLayer::Status::Failed);
    EXPECT_FALSE(layer.isReadyForMoreMediaData());
    layer.flush();
    layer.enqueueSampleBuffer(sampleOf(pictures[10], 10));
    layer.drain();
    EXPECT_EQ(shown, (std::vector<int> { 0, 1, 10 }));
}
