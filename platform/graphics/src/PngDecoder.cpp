/*
 * Turns PNG bytes held in memory into a QImage, with libpng reading the chunks and a faster route
 * tried first for the pixels. A decode has a fixed order: the chunks ahead of the image data are
 * read, the layout is checked, the pixels are read, then the metadata is copied onto the image.
 * When the fast route gives a null image, the same reader carries on through libpng, which still
 * stands at the start of the image data. A libpng error stores its message and jumps back to the
 * reader method that was running, which then returns false.
 */
#include "PngDecoder.h"

#include "PngImageData.h"

#include <QColorSpace>

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <vector>

namespace platform {

namespace {

constexpr int kSignatureBytes = 8;

// A cursor over borrowed bytes: the caller's array must stay alive and unchanged as long as the
// reader.
struct Source
{
    const uchar *data = nullptr;
    size_t size = 0;
    size_t position = 0;
};

void readSource(png_structp png, png_bytep out, size_t count)
{
    auto *source = static_cast<Source *>(png_get_io_ptr(png));
    // Comparing with what is left avoids an overflowing sum, since position never passes size.
    // With size 100 and position 90, a count of 10 is served and 12 raises the error, from which
    // png_error does not return.
    if (source->size - source->position < count)
        png_error(png, "the data ends early");
    std::memcpy(out, source->data + source->position, count);
    source->position += count;
}

void keepWarning(png_structp, png_const_charp)
{
}

// libpng requires that its error handler never returns, hence the jump. The temporary string is
// destroyed before it, so no destructor is skipped here.
void raiseError(png_structp png, png_const_charp message)
{
    auto *failure = static_cast<QString *>(png_get_error_ptr(png));
    if (failure)
        *failure = QString::fromLatin1(message);
    png_longjmp(png, 1);
}

// libpng's state for one read of `data`; nothing here outlives a longjmp
// but plain values.
class PngReader
{
public:
    PngReader(const QByteArray &data, QString *failure)
        : mSource { reinterpret_cast<const uchar *>(data.constData()), size_t(data.size()), 0 }
    {
        mPng = png_create_read_struct(PNG_LIBPNG_VER_STRING, failure, raiseError, keepWarning);
        if (mPng) {
            mInfo = png_create_info_struct(mPng);
            mEndInfo = png_create_info_struct(mPng);
        }
        if (mInfo && mEndInfo)
            png_set_read_fn(mPng, &mSource, readSource);
    }
    ~PngReader() { png_destroy_read_struct(&mPng, &mInfo, &mEndInfo); }
    // libpng holds the address of mSource, so a copied reader would read through the wrong object
    // and destroy the structures twice.
    PngReader(const PngReader &) = delete;
    PngReader &operator=(const PngReader &) = delete;

    bool isReady() const { return mPng && mInfo && mEndInfo; }

    bool readInfo()
    {
        // setjmp gives 0 at first and non-zero after an error. Each reading method sets its own,
        // because a jump into a function that has already returned is undefined.
        if (setjmp(png_jmpbuf(mPng)))
            return false;
        png_set_option(mPng, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
        png_read_info(mPng, mInfo);
        return true;
    }

    // The rows of an interlaced picture in their passes, through libpng's
    // own conversions.
    bool readInterlacedRows(png_bytepp rows)
    {
        if (setjmp(png_jmpbuf(mPng)))
            return false;
        const int colourType = png_get_color_type(mPng, mInfo);
        // A 32-bit QImage pixel lies in memory as blue, green, red, alpha on little-endian
        // machines. A red RGB pixel ff 00 00 thus becomes 00 00 ff, and the filler adds the opaque
        // ff. Grey needs no conversion.
        if (colourType & PNG_COLOR_MASK_COLOR) {
            png_set_bgr(mPng);
            if (!(colourType & PNG_COLOR_MASK_ALPHA))
                png_set_filler(mPng, 0xff, PNG_FILLER_AFTER);
        }
        // Has to precede png_read_update_info(); it lets png_read_image() run every pass, each
        // filling in more pixels of the same rows.
        png_set_interlace_handling(mPng);
        png_read_update_info(mPng, mInfo);
        png_read_image(mPng, rows);
        png_read_end(mPng, mEndInfo);
        return true;
    }

    // The rows one by one: grey straight into the picture, colour through
    // `scratch` (a row of the file's bytes), laid out as pixels in one pass.
    bool readRows(png_bytepp rows, png_bytep scratch)
    {
        if (setjmp(png_jmpbuf(mPng)))
            return false;
        const int channels = png_get_channels(mPng, mInfo);
        const int width = int(png_get_image_width(mPng, mInfo));
        const png_uint_32 height = png_get_image_height(mPng, mInfo);
        for (png_uint_32 y = 0; y < height; ++y) {
            if (channels == 1) {
                png_read_row(mPng, rows[y], nullptr);
            } else {
                png_read_row(mPng, scratch, nullptr);
                PngImageData::layRow(scratch, channels, width, rows[y]);
            }
        }
        png_read_end(mPng, mEndInfo);
        return true;
    }

    // The picture straight from the file's bytes, when PngImageData is sure
    // of them; null otherwise. libpng has read the chunks before the image
    // data and the first image data chunk's length and type, and nothing
    // more.
    QImage readRowsAtOnce() const
    {
        // A chunk starts with four bytes of length and four of type. If the image data directly
        // follows the signature (8 bytes) and IHDR (25), libpng has stopped at 41 and the chunk
        // starts at 33.
        constexpr size_t kChunkHeader = 8;
        if (isInterlaced())
            return {};
        return PngImageData::read(mSource.data, mSource.size, mSource.position - kChunkHeader,
                                  png_get_channels(mPng, mInfo), size(), format());
    }

    bool isInterlaced() const { return png_get_interlace_type(mPng, mInfo) != PNG_INTERLACE_NONE; }

    QSize size() const { return QSize(int(png_get_image_width(mPng, mInfo)), int(png_get_image_height(mPng, mInfo))); }

    bool isDecodable() const
    {
        const int colourType = png_get_color_type(mPng, mInfo);
        const bool plainColour = colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_RGB
            || colourType == PNG_COLOR_TYPE_RGB_ALPHA;
        // Qt's reader gives these their own layouts, gamma and colours.
        return plainColour && png_get_bit_depth(mPng, mInfo) == 8 && !png_get_valid(mPng, mInfo, PNG_INFO_tRNS)
            && !png_get_valid(mPng, mInfo, PNG_INFO_gAMA) && !png_get_valid(mPng, mInfo, PNG_INFO_cHRM)
            && !png_get_valid(mPng, mInfo, PNG_INFO_eXIf);
    }

    QImage::Format format() const
    {
        switch (png_get_color_type(mPng, mInfo)) {
        case PNG_COLOR_TYPE_GRAY:
            return QImage::Format_Grayscale8;
        case PNG_COLOR_TYPE_RGB:
            return QImage::Format_RGB32;
        // Only RGB with alpha gets here once isDecodable() has passed.
        default:
            return QImage::Format_ARGB32;
        }
    }

    // What the file says besides its pixels, as Qt's reader keeps it.
    void describe(QImage &image) const
    {
        png_uint_32 x = 0;
        png_uint_32 y = 0;
        int unit = 0;
        // Without the metre as unit, pHYs gives only a pixel aspect ratio, so it is not taken as a
        // resolution.
        if (png_get_pHYs(mPng, mInfo, &x, &y, &unit) && unit == PNG_RESOLUTION_METER) {
            image.setDotsPerMeterX(int(x));
            image.setDotsPerMeterY(int(y));
        }
        png_int_32 offsetX = 0;
        png_int_32 offsetY = 0;
        if (png_get_oFFs(mPng, mInfo, &offsetX, &offsetY, &unit) && unit == PNG_OFFSET_PIXEL)
            image.setOffset(QPoint(offsetX, offsetY));
        describeColours(image);
        addText(image, mInfo);
        addText(image, mEndInfo);
    }

private:
    void describeColours(QImage &image) const
    {
        png_charp name = nullptr;
        int compression = 0;
        png_bytep profile = nullptr;
        png_uint_32 length = 0;
        // An embedded profile wins over the sRGB chunk. Setting the colour space only labels the
        // image; the pixel values stay as read.
        if (png_get_iCCP(mPng, mInfo, &name, &compression, &profile, &length) && length > 0)
            image.setColorSpace(QColorSpace::fromIccProfile(QByteArray(reinterpret_cast<const char *>(profile), qsizetype(length))));
        else if (png_get_valid(mPng, mInfo, PNG_INFO_sRGB))
            image.setColorSpace(QColorSpace::SRgb);
    }

    void addText(QImage &image, png_infop info) const
    {
        png_textp texts = nullptr;
        const int count = png_get_text(mPng, info, &texts, nullptr);
        for (int i = 0; i < count; ++i) {
            const QString key = QString::fromLatin1(texts[i].key);
            // The compression field also tells the chunk type: from this value up it is iTXt, with
            // UTF-8 text and its own length field; below it are tEXt and zTXt, which are Latin-1.
            const QString value = texts[i].compression >= PNG_ITXT_COMPRESSION_NONE
                ? QString::fromUtf8(texts[i].text, qsizetype(texts[i].itxt_length))
                : QString::fromLatin1(texts[i].text, qsizetype(texts[i].text_length));
            // Values of a repeated key are joined in file order: "a" and then "b" become "a", a
            // line feed and "b".
            image.setText(key, image.text(key).isEmpty() ? value : image.text(key) + u'\n' + value);
        }
    }

    Source mSource;
    png_structp mPng = nullptr;
    png_infop mInfo = nullptr;
    png_infop mEndInfo = nullptr;
};

// The vectors live here, outside the methods that call setjmp, so a libpng error cannot jump past
// their destructors. The row pointers stay valid only while the image is neither copied and
// detached nor reassigned. Four scratch bytes per pixel fit the widest layout, RGBA.
bool readRowsThroughLibpng(PngReader &reader, QImage &image)
{
    std::vector<png_bytep> rows(size_t(image.height()));
    for (int y = 0; y < image.height(); ++y)
        rows[size_t(y)] = image.scanLine(y);
    std::vector<png_byte> scratch(size_t(image.width()) * 4);
    return reader.isInterlaced() ? reader.readInterlacedRows(rows.data()) : reader.readRows(rows.data(), scratch.data());
}

} // namespace

bool PngDecoder::isPng(const QByteArray &data)
{
    // The size is tested first because png_sig_cmp() reads all eight bytes.
    return data.size() >= kSignatureBytes && png_sig_cmp(reinterpret_cast<png_const_bytep>(data.constData()), 0, kSignatureBytes) == 0;
}

PngDecoder::Header PngDecoder::readHeader(const QByteArray &data)
{
    PngReader reader(data, nullptr);
    if (!reader.isReady() || !reader.readInfo())
        return {};
    return { reader.size(), reader.isDecodable() };
}

std::optional<QImage> PngDecoder::decode(const QByteArray &data, QString *failure)
{
    PngReader reader(data, failure);
    // The order matters: readInfo() needs the libpng structures, and isDecodable() needs the
    // chunks it has read. A message already left by libpng is kept.
    if (!reader.isReady() || !reader.readInfo() || !reader.isDecodable()) {
        if (failure && failure->isEmpty())
            *failure = QStringLiteral("not a PNG file this reader takes");
        return std::nullopt;
    }
    QImage image = reader.readRowsAtOnce();
    if (image.isNull()) {
        image = QImage(reader.size(), reader.format());
        if (image.isNull()) {
            if (failure)
                *failure = QStringLiteral("there is not enough memory");
            return std::nullopt;
        }
        if (!readRowsThroughLibpng(reader, image))
            return std::nullopt;
    }
    // Done after the pixels, because the libpng route fills mEndInfo only when it has finished the
    // rows.
    reader.describe(image);
    return image;
}

} // namespace platform
