/*
 * Encodes one image as a GIF held in memory. The picture is reduced to opaque colours and a record
 * of its transparent pixels, then indexed; only afterwards is an index for transparency chosen and
 * written over those pixels. The colour table, padded to a power of two, goes to giflib with the
 * rows, and giflib hands the encoded bytes back through a callback that appends them to the
 * output.
 */
#include "GifEncoder.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

namespace platform {

namespace {

// GIF pixels are either opaque or transparent: alpha 127 becomes transparent, 128 fully opaque.
constexpr int kTransparentBelowAlpha = 128;
constexpr int kPaletteSize = 256;

// The pixels to index, with every transparent one in a colour an opaque one
// has, so that transparency costs no entry of the colour table; and which
// pixels are transparent.
QImage opaqueColours(const QImage &image, std::vector<bool> *transparent)
{
    QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    transparent->assign(size_t(argb.width()) * size_t(argb.height()), false);
    // The first opaque colour found; without one, the transparent pixels become black.
    std::optional<QRgb> filler;
    for (int y = 0; y < argb.height() && !filler; ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < argb.width() && !filler; ++x) {
            if (qAlpha(row[x]) >= kTransparentBelowAlpha)
                filler = row[x] | 0xff000000u;
        }
    }
    for (int y = 0; y < argb.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(argb.scanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            if (qAlpha(row[x]) < kTransparentBelowAlpha) {
                (*transparent)[size_t(y) * size_t(argb.width()) + size_t(x)] = true;
                row[x] = filler.value_or(0xff000000u);
            } else {
                row[x] |= 0xff000000u;
            }
        }
    }
    return argb.convertToFormat(QImage::Format_RGB32);
}

int squaredDistance(QRgb a, QRgb b)
{
    const int red = qRed(a) - qRed(b);
    const int green = qGreen(a) - qGreen(b);
    const int blue = qBlue(a) - qBlue(b);
    return red * red + green * green + blue * blue;
}

// A full table has no room for the transparent entry: its least used colour
// goes over to its nearest neighbour, and its index becomes the transparent one.
int freeAnIndex(QImage &indexed)
{
    std::vector<qint64> uses(size_t(indexed.colorCount()), 0);
    for (int y = 0; y < indexed.height(); ++y) {
        const uchar *row = indexed.constScanLine(y);
        for (int x = 0; x < indexed.width(); ++x)
            ++uses[row[x]];
    }
    const int freed = int(std::min_element(uses.begin(), uses.end()) - uses.begin());
    const QList<QRgb> table = indexed.colorTable();
    // Starts at an index other than `freed`, whose distance to itself is 0 and could not be
    // beaten.
    int nearest = freed == 0 ? 1 : 0;
    for (int i = 0; i < table.size(); ++i) {
        if (i != freed && squaredDistance(table.at(i), table.at(freed)) < squaredDistance(table.at(nearest), table.at(freed)))
            nearest = i;
    }
    for (int y = 0; y < indexed.height(); ++y) {
        uchar *row = indexed.scanLine(y);
        for (int x = 0; x < indexed.width(); ++x) {
            if (row[x] == freed)
                row[x] = uchar(nearest);
        }
    }
    // No pixel uses this index any more, so the caller can give it to the transparent pixels.
    return freed;
}

// The write callback for giflib: `UserData` is the QByteArray given to EGifOpen(), and returning
// less than `length` would count as a write failure.
int appendOutput(GifFileType *gif, const GifByteType *data, int length)
{
    static_cast<QByteArray *>(gif->UserData)->append(reinterpret_cast<const char *>(data), length);
    return length;
}

// GIF colour tables have a power of two entries, at least 2: 5 colours need 8, 256 need 256.
int tableSizeFor(int colours)
{
    int size = 2;
    while (size < colours)
        size *= 2;
    return size;
}

QString gifError(int code)
{
    const char *text = GifErrorString(code);
    return text ? QString::fromLatin1(text) : QStringLiteral("giflib error %1").arg(code);
}

// Writes the screen, the transparency and the one image; the first failure.
int writeGif(GifFileType *gif, const QImage &indexed, const std::vector<GifColorType> &colours, int transparentIndex)
{
    // The map copies as many entries as its size says, so `colours` must already be padded to that
    // size.
    ColorMapObject *map = GifMakeMapObject(tableSizeFor(int(colours.size())), colours.data());
    if (!map)
        return E_GIF_ERR_NOT_ENOUGH_MEM;
    // Transparency needs the GIF89a version, which has to be chosen before the header is written.
    EGifSetGifVersion(gif, true);
    int result = EGifPutScreenDesc(gif, indexed.width(), indexed.height(), 8, 0, map);
    // The screen descriptor has its own copy, so the map is freed on success and failure alike.
    GifFreeMapObject(map);
    if (result != GIF_OK)
        return gif->Error;
    // The control block applies to the image that follows it, so it has to be written first.
    if (transparentIndex >= 0) {
        GraphicsControlBlock control {};
        control.DisposalMode = DISPOSAL_UNSPECIFIED;
        control.DelayTime = 0;
        control.TransparentColor = transparentIndex;
        GifByteType extension[4];
        EGifGCBToExtension(&control, extension);
        if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, sizeof(extension), extension) != GIF_OK)
            return gif->Error;
    }
    if (EGifPutImageDesc(gif, 0, 0, indexed.width(), indexed.height(), false, nullptr) != GIF_OK)
        return gif->Error;
    std::vector<GifPixelType> line(size_t(indexed.width()));
    for (int y = 0; y < indexed.height(); ++y) {
        // EGifPutLine() wants a writable buffer; the copy takes one byte per pixel and leaves out
        // the scan line's padding.
        std::memcpy(line.data(), indexed.constScanLine(y), line.size());
        if (EGifPutLine(gif, line.data(), indexed.width()) != GIF_OK)
            return gif->Error;
    }
    return 0;
}

} // namespace

QByteArray GifEncoder::encode(const QImage &image, QString *failure)
{
    if (image.width() > kMaximumSide || image.height() > kMaximumSide) {
        *failure = QStringLiteral("a GIF image is at most %1 pixels wide and high").arg(kMaximumSide);
        return {};
    }
    std::vector<bool> transparent;
    QImage indexed = opaqueColours(image, &transparent).convertToFormat(QImage::Format_Indexed8);
    QList<QRgb> table = indexed.colorTable();
    int transparentIndex = -1;
    if (std::find(transparent.begin(), transparent.end(), true) != transparent.end()) {
        // With 40 colours the transparent index is 40 and the table grows to 41; a full table of
        // 256 gives up an index instead and does not grow.
        transparentIndex = table.size() < kPaletteSize ? int(table.size()) : freeAnIndex(indexed);
        if (transparentIndex == table.size())
            table.append(0);
        for (int y = 0; y < indexed.height(); ++y) {
            uchar *row = indexed.scanLine(y);
            for (int x = 0; x < indexed.width(); ++x) {
                if (transparent[size_t(y) * size_t(indexed.width()) + size_t(x)])
                    row[x] = uchar(transparentIndex);
            }
        }
    }
    std::vector<GifColorType> colours;
    colours.reserve(size_t(tableSizeFor(int(table.size()))));
    for (const QRgb colour : table)
        colours.push_back({ GifByteType(qRed(colour)), GifByteType(qGreen(colour)), GifByteType(qBlue(colour)) });
    // Fills up with black: 41 colours are padded to 64.
    colours.resize(size_t(tableSizeFor(int(table.size()))), GifColorType { 0, 0, 0 });

    QByteArray output;
    int error = 0;
    GifFileType *gif = EGifOpen(&output, appendOutput, &error);
    if (!gif) {
        *failure = gifError(error);
        return {};
    }
    const int written = writeGif(gif, indexed, colours, transparentIndex);
    int closeError = 0;
    // Closing releases `gif` and writes the trailer, so it happens even after a failed write; an
    // error from writing takes precedence over one from closing.
    if (EGifCloseFile(gif, &closeError) != GIF_OK && written == 0)
        error = closeError;
    else
        error = written;
    if (error != 0) {
        *failure = gifError(error);
        return {};
    }
    return output;
}

} // namespace platform
