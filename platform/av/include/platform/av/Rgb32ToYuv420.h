#pragma once

#include <QSize>

#include <cstdint>

namespace platform {

// Pictures of 32-bit pixels (0xffRRGGBB, as QImage::Format_RGB32 stores
// them) into the three planes of 8-bit 4:2:0 video (Y, then Cb and Cr of
// each 2 × 2 block, the mean of its pixels), by the BT.709 or BT.601 matrix,
// in video range (Y 16 to 235) or full range (JPEG). In fixed point with 15
// fraction bits, sixteen pixels at a time where the processor has AVX2 and
// eight where it has SSE2: the same numbers every way, each within one step
// of the exact conversion. Two rows are converted at a time, luma then
// chroma, while they are in the cache. swscale's own conversion of these
// formats goes through its scaler and takes several times as long.
class Rgb32ToYuv420
{
public:
    enum class Matrix { Bt601,
                        Bt709 };

    Rgb32ToYuv420(Matrix matrix, bool fullRange);

    struct Planes
    {
        uint8_t *data[3];
        int stride[3];
    };
    void convert(const uint8_t *pixels, qsizetype stride, QSize size, const Planes &planes) const;
    // The same without SSE2, for comparison.
    void convertPlainly(const uint8_t *pixels, qsizetype stride, QSize size, const Planes &planes) const;

private:
    void lumaRow(const uint32_t *pixels, int from, int width, uint8_t *y) const;
    void chromaRow(const uint32_t *top, const uint32_t *bottom, int from, int width, uint8_t *u, uint8_t *v) const;
    void lumaRowSse2(const uint32_t *pixels, int width, uint8_t *y) const;
    void chromaRowSse2(const uint32_t *top, const uint32_t *bottom, int width, uint8_t *u, uint8_t *v) const;

    // Y = (yr R + yg G + yb B + yOffset) >> 15; Cb and Cr from the sums of
    // four pixels' components, >> 17.
    int mY[3];
    int mU[3];
    int mV[3];
    int mYOffset;
};

} // namespace platform
