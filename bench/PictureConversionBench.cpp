// The conversion of a 1080p RGB frame into the 4:2:0 picture an H.264
// encoder takes, as every recorded and rendered frame goes through it: ours
// beside swscale's for the same formats and matrix.

#include "platform/av/Rgb32ToYuv420.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QLinearGradient>
#include <QPainter>

extern "C" {
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}

namespace {

// Paints a diagonal gradient, so that neighbouring pixels differ, and then white bars 6 rows high
// at every 18th row, 60 in all, the last starting at row 1062. The bars span x from 100 to 1299
// and give the chroma reduction hard edges.
QImage frame1080p()
{
    QImage picture(1920, 1080, QImage::Format_RGB32);
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, 1920, 1080);
    gradient.setColorAt(0, Qt::darkCyan);
    gradient.setColorAt(1, Qt::darkRed);
    painter.fillRect(picture.rect(), gradient);
    for (int y = 0; y < 1080; y += 18)
        painter.fillRect(100, y, 1200, 6, Qt::white);
    return picture;
}

struct Picture
{
    Picture()
    {
        // The member initialiser of frame has already run here. Format and size must be set before
        // av_frame_get_buffer, which works out the planes from them; its alignment of 0 lets
        // FFmpeg choose, so a row may be longer than its width and callers must go by linesize.
        frame->format = AV_PIX_FMT_YUV420P;
        frame->width = 1920;
        frame->height = 1080;
        av_frame_get_buffer(frame, 0);
    }
    ~Picture() { av_frame_free(&frame); }
    AVFrame *frame = av_frame_alloc();
};

void BM_Rgb32ToYuv420Of1080pFrame(benchmark::State &state)
{
    const QImage source = frame1080p();
    Picture picture;
    const platform::Rgb32ToYuv420 converter(platform::Rgb32ToYuv420::Matrix::Bt709, false);
    AVFrame &target = *picture.frame;
    const platform::Rgb32ToYuv420::Planes planes { { target.data[0], target.data[1], target.data[2] },
                                                   { target.linesize[0], target.linesize[1], target.linesize[2] } };
    for (auto _ : state) {
        converter.convert(source.constBits(), source.bytesPerLine(), source.size(), planes);
        benchmark::DoNotOptimize(target.data[0]);
    }
}
BENCHMARK(BM_Rgb32ToYuv420Of1080pFrame)->Unit(benchmark::kMillisecond);

void BM_Rgb32ToYuv420Of1080pFrame_Swscale(benchmark::State &state)
{
    const QImage source = frame1080p();
    Picture picture;
    AVFrame &target = *picture.frame;
    // Equal sizes on both sides leave only the format change and the chroma reduction.
    // AV_PIX_FMT_RGB32 is a 32-bit word in native byte order, as QImage::Format_RGB32 is.
    SwsContext *scaler = sws_getContext(1920, 1080, AV_PIX_FMT_RGB32, 1920, 1080, AV_PIX_FMT_YUV420P, SWS_BICUBIC, nullptr, nullptr, nullptr);
    const int *coefficients = sws_getCoefficients(SWS_CS_ITU709);
    // Without this call swscale would use its default matrix, not BT.709. The source is full range
    // (1), the target limited range (0); brightness stays 0, and 1 << 16 is 1.0 in 16.16 fixed
    // point for contrast and saturation.
    sws_setColorspaceDetails(scaler, coefficients, 1, coefficients, 0, 0, 1 << 16, 1 << 16);
    const uint8_t *const planes[1] = { source.constBits() };
    const int strides[1] = { int(source.bytesPerLine()) };
    for (auto _ : state) {
        sws_scale(scaler, planes, strides, 0, 1080, target.data, target.linesize);
        benchmark::DoNotOptimize(target.data[0]);
    }
    sws_freeContext(scaler);
}
BENCHMARK(BM_Rgb32ToYuv420Of1080pFrame_Swscale)->Unit(benchmark::kMillisecond);

} // namespace
