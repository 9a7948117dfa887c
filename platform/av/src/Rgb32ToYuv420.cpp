/*
 * Converts 32-bit RGB pictures to 4:2:0 planes with whole-number sums: one luma value for a pixel,
 * one pair of chroma values for a block of 2 × 2. The constructor turns the matrix and the range
 * into fixed-point factors that all the rows share. convert() lets the SSE2 or AVX2 rows do the
 * whole groups of pixels and the plain rows the remainder at the right edge. Since factors,
 * offsets and shifts are the same in each variant, a change to one has to be made in the others
 * too, or a seam would show where they meet.
 */
#include "platform/av/Rgb32ToYuv420.h"

#include <algorithm>
#include <cmath>

#ifdef __SSE2__
#include <immintrin.h>
#endif

namespace platform {

namespace {

// The factors have to fit signed 16 bits for _mm_madd_epi16. With 15 bits of fraction the largest,
// 0.7152 for green, becomes 23436; a 16th bit would overflow it.
constexpr int kFractionBits = 15;
// Leaves blue in the low and red in the high 16 bits of a pixel: 0xff102030 becomes 0x00100030,
// two numbers that one multiply-add can weigh together.
constexpr uint32_t kBlueAndRed = 0x00ff00ff;

int fixed(double value)
{
    // For example 0.299 becomes 9798 (9797.6 rounded).
    return int(std::lround(value * (1 << kFractionBits)));
}

int blue(uint32_t pixel)
{
    return int(pixel & 0xff);
}

int green(uint32_t pixel)
{
    return int((pixel >> 8) & 0xff);
}

int red(uint32_t pixel)
{
    return int((pixel >> 16) & 0xff);
}

uint8_t clamped(int value)
{
    // Needed even for valid pixels: pure blue in full range comes to 256 in the U plane, which
    // would wrap to 0 without this.
    return uint8_t(std::clamp(value, 0, 255));
}

#ifdef __SSE2__
// Two 16-bit factors in each 32-bit lane, for _mm_madd_epi16: `low` for the
// lane's low half (blue, or green), `high` for its high half (red).
__m128i factors(int low, int high)
{
    // The low factor is masked because the chroma factors can be negative, and its sign bits would
    // otherwise spill into the high one: low -1 and high 2 give 0x0002ffff.
    return _mm_set1_epi32(int((uint32_t(high) << 16) | (uint32_t(low) & 0xffff)));
}
#endif

#ifdef __SSE2__
// The same sums as the SSE2 rows, sixteen pixels at a time, for processors
// with AVX2.
struct Avx2Factors
{
    __m256i blueRed;
    __m256i green;
};

__attribute__((target("avx2"))) Avx2Factors avx2Factors(const int (&rgb)[3])
{
    // The factors come in the order red, green, blue. Red goes into the high half and blue into
    // the low one, as the components lie in a masked pixel.
    return { _mm256_set1_epi32(int((uint32_t(rgb[0]) << 16) | (uint32_t(rgb[2]) & 0xffff))),
             _mm256_set1_epi32(int(uint32_t(rgb[1]) & 0xffff)) };
}

// Each lane's blue and red side by side in 16 bits, and its green.
__attribute__((target("avx2"))) void avx2Components(__m256i pixels, __m256i &blueRed, __m256i &green)
{
    blueRed = _mm256_and_si256(pixels, _mm256_set1_epi32(int(kBlueAndRed)));
    green = _mm256_and_si256(_mm256_srli_epi32(pixels, 8), _mm256_set1_epi32(0xff));
}

__attribute__((target("avx2"))) __m256i avx2Weighted(__m256i blueRed, __m256i green, const Avx2Factors &factors,
                                                     __m256i offset, int shift)
{
    // Each multiply-add yields blue and red weighted and summed in 32 bits; the green lanes have a
    // zero high half, so green is weighted alone. The shift keeps the sign, so that negative
    // results are still negative when packing cuts them to 0.
    const __m256i sum = _mm256_add_epi32(_mm256_madd_epi16(blueRed, factors.blueRed), _mm256_madd_epi16(green, factors.green));
    return _mm256_srai_epi32(_mm256_add_epi32(sum, offset), shift);
}

__attribute__((target("avx2"))) __m256i avx2LumaOfEight(const uint32_t *at, const Avx2Factors &factors, __m256i offset)
{
    __m256i blueRed, green;
    avx2Components(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(at)), blueRed, green);
    return avx2Weighted(blueRed, green, factors, offset, kFractionBits);
}

// The luma of the row's pixels up to the last whole sixteen.
__attribute__((target("avx2"))) void lumaRowAvx2(const uint32_t *pixels, int width, uint8_t *y, const int (&factors)[3],
                                                 int yOffset)
{
    const Avx2Factors weights = avx2Factors(factors);
    const __m256i offset = _mm256_set1_epi32(yOffset);
    // Stops before a group that would reach past the row: of 35 pixels it does 0 to 31, and
    // convert() has lumaRow() do 32 to 34.
    for (int x = 0; x + 16 <= width; x += 16) {
        // Packing works within each half: the quarters come out 0, 2, 1, 3.
        const __m256i words = _mm256_permute4x64_epi64(
            _mm256_packs_epi32(avx2LumaOfEight(pixels + x, weights, offset), avx2LumaOfEight(pixels + x + 8, weights, offset)),
            _MM_SHUFFLE(3, 1, 2, 0));
        // Packing with unsigned saturation cuts to 0 to 255, as clamped() does in the plain row.
        const __m128i bytes = _mm_packus_epi16(_mm256_castsi256_si128(words), _mm256_extracti128_si256(words, 1));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(y + x), bytes);
    }
}

// The sums of the eight 2 × 2 blocks of sixteen pixels of two rows, in the
// order 0, 1, 4, 5, 2, 3, 6, 7 (adding neighbours works within each half).
__attribute__((target("avx2"))) void avx2BlockSums(const uint32_t *top, const uint32_t *bottom, __m256i &blueRed,
                                                   __m256i &green)
{
    __m256i br[2], g[2];
    for (int half = 0; half < 2; ++half) {
        __m256i topBr, topG, bottomBr, bottomG;
        avx2Components(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(top + 8 * half)), topBr, topG);
        avx2Components(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(bottom + 8 * half)), bottomBr, bottomG);
        // Blue and red stay apart in their 16-bit halves: four pixels add up to at most 4 × 255 =
        // 1020, so blue never carries into red.
        br[half] = _mm256_add_epi32(topBr, bottomBr);
        g[half] = _mm256_add_epi32(topG, bottomG);
    }
    blueRed = _mm256_hadd_epi32(br[0], br[1]);
    green = _mm256_hadd_epi32(g[0], g[1]);
}

// Sixteen chroma values in order from the values of blocks 0, 1, 4, 5, 2,
// 3, 6, 7 and of 8, 9, 12, 13, 10, 11, 14, 15.
__attribute__((target("avx2"))) __m128i avx2InOrder(__m256i first, __m256i second)
{
    const __m256i words = _mm256_packs_epi32(first, second); // 0 1 4 5 8 9 12 13 | 2 3 6 7 10 11 14 15
    const __m128i low = _mm256_castsi256_si128(words);
    const __m128i high = _mm256_extracti128_si256(words, 1);
    // Pairs of bytes are taken from the two halves in turn: 0 1 from the low one, 2 3 from the
    // high one, then 4 5, 6 7 and so on, which restores the order of the blocks.
    return _mm_unpacklo_epi16(_mm_packus_epi16(low, low), _mm_packus_epi16(high, high));
}

// The chroma of the blocks of two rows up to the last whole thirty-two
// pixels.
__attribute__((target("avx2"))) void chromaRowAvx2(const uint32_t *top, const uint32_t *bottom, int width, uint8_t *u,
                                                   uint8_t *v, const int (&uFactors)[3], const int (&vFactors)[3])
{
    // The components are sums of four pixels, so two more bits of shift take their mean without a
    // division that would round twice.
    constexpr int kShift = kFractionBits + 2;
    // The chroma's middle of 128 and one half for rounding, both scaled like the sums.
    const __m256i offset = _mm256_set1_epi32((128 << kShift) + (1 << (kShift - 1)));
    const Avx2Factors uWeights = avx2Factors(uFactors);
    const Avx2Factors vWeights = avx2Factors(vFactors);
    // Thirty-two pixels of each row make sixteen blocks, which fill one 16-byte store in each
    // chroma plane.
    for (int x = 0; x + 32 <= width; x += 32) {
        __m256i br[2], g[2];
        avx2BlockSums(top + x, bottom + x, br[0], g[0]);
        avx2BlockSums(top + x + 16, bottom + x + 16, br[1], g[1]);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(u + x / 2),
                         avx2InOrder(avx2Weighted(br[0], g[0], uWeights, offset, kShift),
                                     avx2Weighted(br[1], g[1], uWeights, offset, kShift)));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(v + x / 2),
                         avx2InOrder(avx2Weighted(br[0], g[0], vWeights, offset, kShift),
                                     avx2Weighted(br[1], g[1], vWeights, offset, kShift)));
    }
}
#endif

} // namespace

Rgb32ToYuv420::Rgb32ToYuv420(Matrix matrix, bool fullRange)
{
    const double kr = matrix == Matrix::Bt709 ? 0.2126 : 0.299;
    const double kb = matrix == Matrix::Bt709 ? 0.0722 : 0.114;
    const double kg = 1 - kr - kb;
    // Outside full range luma takes 219 steps from 16 and chroma 224 around 128: white, 255,
    // becomes 16 + 219 = 235.
    const double lumaScale = fullRange ? 1.0 : 219.0 / 255.0;
    const double chromaScale = fullRange ? 1.0 : 224.0 / 255.0;
    mY[0] = fixed(kr * lumaScale);
    mY[1] = fixed(kg * lumaScale);
    mY[2] = fixed(kb * lumaScale);
    // Cb = (B − Y) / (2 (1 − kb)), Cr = (R − Y) / (2 (1 − kr)).
    const double cb = chromaScale / (2 * (1 - kb));
    const double cr = chromaScale / (2 * (1 - kr));
    // The three factors of U add up to about zero, and so do those of V, so a grey pixel comes out
    // at 128 in both.
    mU[0] = fixed(-kr * cb);
    mU[1] = fixed(-kg * cb);
    mU[2] = fixed((1 - kb) * cb);
    mV[0] = fixed((1 - kr) * cr);
    mV[1] = fixed(-kg * cr);
    mV[2] = fixed(-kb * cr);
    // The half added here makes the later shift round to the nearest value instead of down.
    mYOffset = ((fullRange ? 0 : 16) << kFractionBits) + (1 << (kFractionBits - 1));
}

void Rgb32ToYuv420::lumaRow(const uint32_t *pixels, int from, int width, uint8_t *y) const
{
    for (int x = from; x < width; ++x) {
        const uint32_t pixel = pixels[x];
        y[x] = clamped((mY[0] * red(pixel) + mY[1] * green(pixel) + mY[2] * blue(pixel) + mYOffset) >> kFractionBits);
    }
}

// The chroma of blocks `from` on; a last column or row of its own counts twice.
void Rgb32ToYuv420::chromaRow(const uint32_t *top, const uint32_t *bottom, int from, int width, uint8_t *u, uint8_t *v) const
{
    constexpr int kShift = kFractionBits + 2;
    constexpr int kOffset = (128 << kShift) + (1 << (kShift - 1));
    // An odd width gets a block for its last column: 5 pixels make 3 blocks, and in the last one
    // left and right are both pixel 4, which keeps the divisor at four.
    for (int x = from; x < (width + 1) / 2; ++x) {
        const int left = 2 * x;
        const int right = std::min(left + 1, width - 1);
        const uint32_t block[4] = { top[left], top[right], bottom[left], bottom[right] };
        int r = 0, g = 0, b = 0;
        for (const uint32_t pixel : block) {
            r += red(pixel);
            g += green(pixel);
            b += blue(pixel);
        }
        u[x] = clamped((mU[0] * r + mU[1] * g + mU[2] * b + kOffset) >> kShift);
        v[x] = clamped((mV[0] * r + mV[1] * g + mV[2] * b + kOffset) >> kShift);
    }
}

#ifdef __SSE2__
void Rgb32ToYuv420::lumaRowSse2(const uint32_t *pixels, int width, uint8_t *y) const
{
    const __m128i blueAndRed = _mm_set1_epi32(int(kBlueAndRed));
    const __m128i low = _mm_set1_epi32(0xff);
    const __m128i blueRed = factors(mY[2], mY[0]);
    const __m128i greenOnly = factors(mY[1], 0);
    const __m128i offset = _mm_set1_epi32(mYOffset);
    // The weighted luma of four pixels, still in 32-bit lanes; two such groups are packed to eight
    // bytes below.
    const auto four = [&](const uint32_t *at) {
        const __m128i pixel = _mm_loadu_si128(reinterpret_cast<const __m128i *>(at));
        const __m128i br = _mm_madd_epi16(_mm_and_si128(pixel, blueAndRed), blueRed);
        const __m128i g = _mm_madd_epi16(_mm_and_si128(_mm_srli_epi32(pixel, 8), low), greenOnly);
        return _mm_srai_epi32(_mm_add_epi32(_mm_add_epi32(br, g), offset), kFractionBits);
    };
    // Only whole eights are done, so neither the load nor the 8-byte store goes past the row;
    // convert() passes the rest to lumaRow().
    for (int x = 0; x + 8 <= width; x += 8) {
        const __m128i words = _mm_packs_epi32(four(pixels + x), four(pixels + x + 4));
        _mm_storel_epi64(reinterpret_cast<__m128i *>(y + x), _mm_packus_epi16(words, words));
    }
}

// Blocks of 2 × 2 pixels, 16 pixels of each row at a time: the rows' pixels
// summed lane by lane (blue and red side by side in 16 bits each), then
// neighbours.
void Rgb32ToYuv420::chromaRowSse2(const uint32_t *top, const uint32_t *bottom, int width, uint8_t *u, uint8_t *v) const
{
    constexpr int kShift = kFractionBits + 2;
    const __m128i blueAndRed = _mm_set1_epi32(int(kBlueAndRed));
    const __m128i low = _mm_set1_epi32(0xff);
    const __m128i offset = _mm_set1_epi32((128 << kShift) + (1 << (kShift - 1)));
    const __m128i uBlueRed = factors(mU[2], mU[0]);
    const __m128i uGreen = factors(mU[1], 0);
    const __m128i vBlueRed = factors(mV[2], mV[0]);
    const __m128i vGreen = factors(mV[1], 0);
    // The sums of two blocks in lanes 0 and 2, from four pixels of each row.
    const auto twoBlocks = [&](const uint32_t *a, const uint32_t *b, __m128i &br, __m128i &g) {
        const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i *>(a));
        const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i *>(b));
        br = _mm_add_epi32(_mm_and_si128(first, blueAndRed), _mm_and_si128(second, blueAndRed));
        g = _mm_add_epi32(_mm_and_si128(_mm_srli_epi32(first, 8), low), _mm_and_si128(_mm_srli_epi32(second, 8), low));
        // The shift brings each odd pixel's sum down onto its left neighbour. Lanes 1 and 3 keep
        // unfinished sums, which fourValues() leaves out.
        br = _mm_add_epi32(br, _mm_srli_epi64(br, 32));
        g = _mm_add_epi32(g, _mm_srli_epi64(g, 32));
    };
    const auto fourValues = [&](const __m128i(&br)[2], const __m128i(&g)[2], __m128i blueRed, __m128i green) {
        __m128i halves[2];
        for (int half = 0; half < 2; ++half) {
            const __m128i sum = _mm_add_epi32(_mm_add_epi32(_mm_madd_epi16(br[half], blueRed), _mm_madd_epi16(g[half], green)), offset);
            // Moves the finished lanes 0 and 2 together into the low half, where the unpacking
            // below joins them with the next two blocks' values.
            halves[half] = _mm_shuffle_epi32(_mm_srai_epi32(sum, kShift), _MM_SHUFFLE(3, 1, 2, 0));
        }
        return _mm_unpacklo_epi64(halves[0], halves[1]);
    };
    for (int x = 0; x + 16 <= width; x += 16) {
        __m128i br[2][2], g[2][2];
        // Each quarter is four pixels of both rows, thus two blocks; four quarters make the eight
        // chroma values of one store.
        for (int quarter = 0; quarter < 4; ++quarter)
            twoBlocks(top + x + 4 * quarter, bottom + x + 4 * quarter, br[quarter / 2][quarter % 2], g[quarter / 2][quarter % 2]);
        const __m128i us = _mm_packs_epi32(fourValues(br[0], g[0], uBlueRed, uGreen), fourValues(br[1], g[1], uBlueRed, uGreen));
        const __m128i vs = _mm_packs_epi32(fourValues(br[0], g[0], vBlueRed, vGreen), fourValues(br[1], g[1], vBlueRed, vGreen));
        _mm_storel_epi64(reinterpret_cast<__m128i *>(u + x / 2), _mm_packus_epi16(us, us));
        _mm_storel_epi64(reinterpret_cast<__m128i *>(v + x / 2), _mm_packus_epi16(vs, vs));
    }
}
#endif

// Two rows at a time, their luma and then their chroma, while the rows are
// still in the cache.
void Rgb32ToYuv420::convert(const uint8_t *pixels, qsizetype stride, QSize size, const Planes &planes) const
{
#ifdef __SSE2__
    // The processor is asked once, at the first call. The AVX2 functions are compiled for that
    // instruction set whatever the rest is built for, so they may be called only when this is
    // true.
    static const bool withAvx2 = __builtin_cpu_supports("avx2");
    const int width = size.width();
    // The stride is in bytes, so it is applied before the cast to pixels.
    const auto line = [&](int row) { return reinterpret_cast<const uint32_t *>(pixels + row * stride); };
    for (int pair = 0; pair < (size.height() + 1) / 2; ++pair) {
        // With an odd height the last pair is a single row: for 5 rows, pair 2 has row 4 as both
        // top and bottom. Its luma is written once and its chroma counts the row twice. The chroma
        // planes therefore need room for half the height, rounded up.
        const int last = std::min(2 * pair + 1, size.height() - 1);
        for (int row = 2 * pair; row <= last; ++row) {
            uint8_t *y = planes.data[0] + qsizetype(row) * planes.stride[0];
            if (withAvx2) {
                lumaRowAvx2(line(row), width, y, mY, mYOffset);
                // Goes on at the pixel where the vector row stopped, so this mask has to match
                // that loop's step of 16.
                lumaRow(line(row), width & ~15, width, y);
            } else {
                lumaRowSse2(line(row), width, y);
                lumaRow(line(row), width & ~7, width, y);
            }
        }
        uint8_t *u = planes.data[1] + qsizetype(pair) * planes.stride[1];
        uint8_t *v = planes.data[2] + qsizetype(pair) * planes.stride[2];
        if (withAvx2) {
            chromaRowAvx2(line(2 * pair), line(last), width, u, v, mU, mV);
            // chromaRow() starts at a block, not a pixel, hence the half: of 70 pixels the vector
            // row does 64, which is 32 blocks, and blocks 32 to 34 are left.
            chromaRow(line(2 * pair), line(last), (width & ~31) / 2, width, u, v);
        } else {
            chromaRowSse2(line(2 * pair), line(last), width, u, v);
            chromaRow(line(2 * pair), line(last), (width & ~15) / 2, width, u, v);
        }
    }
#else
    convertPlainly(pixels, stride, size, planes);
#endif
}

void Rgb32ToYuv420::convertPlainly(const uint8_t *pixels, qsizetype stride, QSize size, const Planes &planes) const
{
    // The same values as the paired rows give, from the plain rows alone: first the luma of the
    // whole picture, then its chroma.
    for (int row = 0; row < size.height(); ++row)
        lumaRow(reinterpret_cast<const uint32_t *>(pixels + row * stride), 0, size.width(),
                planes.data[0] + qsizetype(row) * planes.stride[0]);
    for (int row = 0; row < (size.height() + 1) / 2; ++row) {
        const auto *top = reinterpret_cast<const uint32_t *>(pixels + 2 * row * stride);
        // A last row without a partner stands in for the missing one below it.
        const auto *bottom = 2 * row + 1 < size.height() ? reinterpret_cast<const uint32_t *>(pixels + (2 * row + 1) * stride) : top;
        chromaRow(top, bottom, 0, size.width(), planes.data[1] + qsizetype(row) * planes.stride[1],
                  planes.data[2] + qsizetype(row) * planes.stride[2]);
    }
}

} // namespace platform
