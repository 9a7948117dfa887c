// Writes the seed corpus of every fuzz target (fuzz/corpus/<target>) and the
// inputs of the faults found so far (fuzz/regressions/<target>). Seeds are
// made with the project's own writers where it has them, so they are what the
// programs themselves store and send; the inputs of faults are crafted here.
//
//   pixmosa_fuzz_inputs <fuzz folder>
#include "Peerwick/QFFrameParser.h"
#include "Peerwick/QFPeerwickConstants.h"
#include "platform/foundation/PropertyList.h"
#include "platform/graphics/FontNames.h"
#include "platform/graphics/ImageIO.h"
#include "platform/graphics/RtfWriter.h"
#include "platform/ipc/LinkMessage.h"
#include "shared/database/KLDatabaseKeys.h"
#include "shared/documents/KLDocumentInfo.h"
#include "shared/geometry/BezierPathConvertor.h"
#include "shared/geometry/DKLineDash.h"
#include "testsupport/CraftedImageFiles.h"
#include "testsupport/KeyedArchiveFixture.h"
#include "testsupport/MovieClip.h"
#include "testsupport/ThriftWire.h"
#include "testsupport/UpdateArchive.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QTemporaryDir>
#include <QtEndian>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <limits>
#include <utility>

using platform::PropertyList;
using testsupport::bmpFile;
using testsupport::kBmpRle8;
using testsupport::kTinyGif;

namespace {

// Set once in main before the first writer runs; write() builds every path from it.
QString gRoot;

void write(const char *kind, const char *target, const char *name, const QByteArray &data)
{
    const QString folder = QStringLiteral("%1/%2/%3").arg(gRoot, QLatin1String(kind), QLatin1String(target));
    QDir().mkpath(folder);
    QFile file(folder + QLatin1Char('/') + QLatin1String(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size()) {
        std::fprintf(stderr, "%s cannot be written\n", qPrintable(file.fileName()));
        std::exit(1);
    }
}

void seed(const char *target, const char *name, const QByteArray &data)
{
    write("corpus", target, name, data);
}

void regression(const char *target, const char *name, const QByteArray &data)
{
    write("regressions", target, name, data);
}

// Writes a value with the project's own property list writer, as XML unless told otherwise. A
// value the writer refuses ends the program, since it would leave a seed out.
QByteArray plist(const QVariant &value, PropertyList::Format format = PropertyList::Format::Xml)
{
    const auto bytes = PropertyList::write(value, format);
    if (!bytes) {
        std::fprintf(stderr, "%s\n", qPrintable(bytes.error().localizedDescription()));
        std::exit(1);
    }
    return *bytes;
}

// The encoding goes only into the declaration. The body is inserted as it is, neither converted
// nor escaped, so its bytes must already be in that encoding.
QByteArray xmlPlist(const QByteArray &body, const QByteArray &encoding = "UTF-8")
{
    return "<?xml version=\"1.0\" encoding=\"" + encoding + "\"?>\n<plist version=\"1.0\">" + body + "</plist>\n";
}

// The text in UTF-16, little-endian, after a byte-order mark.
QByteArray utf16WithMark(const QString &text)
{
    // size() counts 16-bit units, so a character beyond the basic plane counts as two and both
    // halves are copied. The units are copied in the machine's own order, which agrees with the
    // mark on a little-endian machine.
    return QByteArray("\xff\xfe", 2)
        + QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * qsizetype(sizeof(char16_t)));
}

// --- Binary lists no writer makes --------------------------------------------

QByteArray bigEndian(quint64 value, int size)
{
    // Takes the highest byte first: 0x1234 in two bytes gives 0x12, then 0x34. A size above 8
    // would shift by more than the value's width.
    QByteArray bytes;
    for (int i = size - 1; i >= 0; --i)
        bytes.append(char((value >> (8 * i)) & 0xff));
    return bytes;
}

QByteArray utf16Object(std::initializer_list<char16_t> units)
{
    // The marker's low four bits hold the number of units, not of bytes: three units give 0x63 and
    // six bytes after it. The format uses 15 there to announce a longer count, so keep to 14 units
    // or fewer. Units are written unchecked, zeros and lone surrogates included.
    QByteArray object(1, char(0x60 | int(units.size())));
    for (char16_t unit : units)
        object += bigEndian(unit, 2);
    return object;
}

QByteArray asciiObject(const QByteArray &text)
{
    // The same scheme for one-byte characters: three characters give 0x53. The limit of 14 holds
    // here too; the longest text passed, "DocumentTitle", has 13.
    return QByteArray(1, char(0x50 | int(text.size()))) + text;
}

// Objects of one-byte references and offsets; object 0 is the top.
QByteArray binaryList(const std::vector<QByteArray> &objects)
{
    QByteArray data("bplist00");
    QByteArray table;
    for (const QByteArray &object : objects) {
        // An object's offset is noted before its bytes are added, so the first is 8, just after
        // the header. Offsets are one byte wide, so every object must begin before position 256.
        table += char(data.size());
        data += object;
    }
    const quint64 tableOffset = quint64(data.size());
    data += table;
    // The trailer starts here and is 32 bytes long: six zeros, the widths of an offset and of a
    // reference, then three 8-byte numbers for the object count, the top object and the table's
    // position. For a single 7-byte object the table lies at 8 + 7 = 15 and the whole list takes
    // 48 bytes.
    data += QByteArray(6, '\0');
    data += char(1);
    data += char(1);
    data += bigEndian(objects.size(), 8);
    data += bigEndian(0, 8);
    data += bigEndian(tableOffset, 8);
    return data;
}

// --- Images ------------------------------------------------------------------

QImage picture(int width, int height)
{
    // Two rectangles scaled to the size. At 16 by 12 the red one covers x 2 to 9 and y 2 to 7, and
    // the half-transparent blue one x 8 to 12 and y 6 to 9, so they overlap in a small corner and
    // the picture holds opaque, blended and untouched pixels.
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.fillRect(2, 2, width / 2, height / 2, QColor(200, 30, 30));
    painter.fillRect(width / 2, height / 2, width / 3, height / 3, QColor(20, 90, 200, 128));
    return image;
}

QByteArray encoded(const QImage &image, platform::ImageFileFormat format)
{
    return platform::ImageIO::encode(image, format).value();
}

void writeImages()
{
    using platform::ImageFileFormat;
    const QImage image = picture(16, 12);
    seed("image", "picture.png", encoded(image, ImageFileFormat::PNG));
    // JPEG stores no transparency, so the picture is turned into an opaque format first.
    seed("image", "picture.jpg", encoded(image.convertToFormat(QImage::Format_RGB32), ImageFileFormat::JPEG));
    seed("image", "picture.tif", encoded(image, ImageFileFormat::TIFF));
    seed("image", "picture.bmp", encoded(image, ImageFileFormat::BMP));
    // The conversion to indexed colours gives the BMP a palette, another layout than the direct
    // colours of the seed before it.
    seed("image", "indexed.bmp", encoded(image.convertToFormat(QImage::Format_Indexed8), ImageFileFormat::BMP));
    seed("image", "tiny.gif", kTinyGif);
    QByteArray palette(256 * 4, '\0');
    // Each palette entry has four bytes, so byte 6 is the third byte of entry 1, which is red in
    // BMP's blue, green, red order. The other entries stay black.
    palette[6] = char(255);
    seed("image", "run-length.bmp", bmpFile(8, 2, 8, kBmpRle8, palette, QByteArray::fromHex("04010000080100000001")));

    const QByteArray full = encoded(picture(16, 16).convertToFormat(QImage::Format_RGB32), ImageFileFormat::BMP);
    // Keeps the header, which still declares the full 16 by 16 picture, but drops the later part
    // of the pixels. With the size field corrected as well, only a comparison of the declared
    // dimensions with the bytes present shows the gap.
    QByteArray cut = full.left(full.size() / 2);
    qToLittleEndian<quint32>(quint32(cut.size()), cut.data() + 2); // a file size that tells only what is there
    regression("image", "bmp-header-counts-only-what-it-holds.bmp", cut);
    // writeHandOverRequests uses the same set again, wrapped in requests, so a picture added to it
    // reaches both targets.
    for (const testsupport::HostilePicture &hostile : testsupport::hostilePictures())
        regression("image", hostile.name, hostile.bytes);
}

// --- Property lists ----------------------------------------------------------

QVariantMap everyKind()
{
    // Values at the edges of their types: the largest signed and unsigned 64-bit integers,
    // negative zero, infinity, bytes with a leading zero, and characters that XML must escape. The
    // dates take in a leap day with milliseconds and years on both sides of 2001, from which
    // binary lists count. The data gets an explicit length, because a plain literal would end at
    // its first zero byte.
    return {
        { QStringLiteral("text"), QStringLiteral("Grüße, 日本 \U0001F600 <&>") },
        { QStringLiteral("integers"), QVariantList { qint64(0), qint64(-7), std::numeric_limits<qint64>::max(), std::numeric_limits<quint64>::max() } },
        { QStringLiteral("reals"), QVariantList { 0.5, -0.0, 1e300, std::numeric_limits<double>::infinity() } },
        { QStringLiteral("flags"), QVariantList { true, false } },
        { QStringLiteral("data"), QByteArray("\x00\x01\xfe\xff", 4) },
        { QStringLiteral("dates"), QVariantList { QDateTime(QDate(2024, 2, 29), QTime(13, 45, 30, 250), Qt::UTC), QDateTime(QDate(1900, 1, 1), QTime(0, 0), Qt::UTC), QDateTime(QDate(2100, 6, 1), QTime(12, 0), Qt::UTC) } },
        { QStringLiteral("nested"), QVariantMap { { QStringLiteral("empty"), QVariantList() }, { QStringLiteral("lists"), QVariantList { QVariantList { qint64(3) } } } } },
    };
}

void writePropertyLists()
{
    seed("plist_xml", "every-kind.plist", plist(everyKind()));
    // Written by hand for forms a writer has no need to produce: a comment, a document type, a
    // character reference, a real that is not a number, and a line break inside the data.
    seed("plist_xml", "hand-written.plist",
         "<?xml version=\"1.0\"?>\n<!-- a comment -->\n<!DOCTYPE plist SYSTEM \"x\">\n"
         "<plist><dict><key>a</key><string>b&#13;c</string><key>n</key><integer>-3</integer>"
         "<key>r</key><real>nan</real><key>d</key><data>AAEC\n</data><key>t</key><true/></dict></plist>");
    // The declaration, the byte-order mark and the actual bytes all agree on UTF-16.
    seed("plist_xml", "utf-16.plist",
         utf16WithMark(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?><plist><string>x</string></plist>")));
    // The body is plain ASCII and only the declared encoding turns its plus-and-minus runs into
    // surrogate halves, one in the key and one in the string.
    regression("plist_xml", "utf-7-unpaired-surrogates.plist",
               xmlPlist("<dict><key>a+2AA-b</key><string>+3AA-</string></dict>", "UTF-7"));

    seed("plist_binary", "every-kind.bplist", plist(everyKind(), PropertyList::Format::Binary));
    // A binary list can carry these characters, but XML 1.0 has no way to write them, not even as
    // references.
    seed("plist_binary", "control-characters.bplist",
         plist(QVariantList { QStringLiteral("\u0001\u001b\uffff") }, PropertyList::Format::Binary));
    // The zero unit sits in the middle of a counted string, so code that stops at a terminator
    // sees "a" where the list says three characters.
    regression("plist_binary", "utf-16-string-holding-u0000.bplist", binaryList({ utf16Object({ u'a', 0, u'b' }) }));
    // The length 3 is given because the literal would otherwise be taken only up to its zero byte.
    regression("plist_binary", "ascii-string-holding-nul.bplist", binaryList({ asciiObject(QByteArray("a\0b", 3)) }));
    regression("plist_binary", "ascii-key-holding-nul.bplist",
               binaryList({ QByteArray::fromHex("d10102"), asciiObject(QByteArray("a\0b", 3)), QByteArray::fromHex("1001") }));
    // A first half followed by a letter, then a second half with nothing before it to complete, so
    // both kinds of broken pair occur.
    regression("plist_binary", "unpaired-surrogates.bplist", binaryList({ utf16Object({ u'a', 0xd800, u'b', 0xdc00 }) }));
    regression("plist_binary", "characters-xml-cannot-hold.bplist", binaryList({ utf16Object({ 1, 0xffff }) }));
    // [INT64_MIN], whose sign libplist 2.2 would find only by negating it.
    regression("plist_binary", "integer-int64-min.bplist", binaryList({ QByteArray::fromHex("a101"), QByteArray::fromHex("13") + bigEndian(quint64(1) << 63, 8) }));
    // "a\0" and "a\u0001": two keys, which read for XML as one.
    regression("plist_binary", "keys-that-read-as-one-for-xml.bplist",
               binaryList({ QByteArray::fromHex("d201020304"), asciiObject(QByteArray("a\0", 2)), utf16Object({ u'a', 1 }),
                            QByteArray::fromHex("1001"), QByteArray::fromHex("1002") }));
    // The literal is split after the mark because a hexadecimal escape in C++ runs on over every
    // hex digit, and the "a" of the key would be swallowed by it. The string is a bare carriage
    // return, which XML parsers turn into a line feed when it is not written as a reference.
    regression("plist_xml", "byte-order-mark-and-a-carriage-return.plist",
               xmlPlist("<dict><key>\xef\xbb\xbf"
                        "a</key><string>\r</string></dict>"));
    // Dates 2^31 seconds and more from 2001, beyond libplist's 32-bit seconds.
    regression("plist_binary", "dates-beyond-32-bit-seconds.bplist",
               binaryList({ QByteArray::fromHex("a20102"), QByteArray::fromHex("33") + bigEndian(0x41e0000000100000, 8),
                            QByteArray::fromHex("33") + bigEndian(0xc1e0000000200000, 8) }));
}

// --- Other texts -------------------------------------------------------------

void writeStringsFiles()
{
    // Holds block and line comments, escaped quotes, a Unicode escape and an entry without quotes.
    // The doubled backslashes leave single ones in the file, so the escapes are for the strings
    // reader and not for the C++ compiler.
    const QByteArray table = "/* Menu titles */\n\"Open\" = \"Öffnen\";\n// a line comment\n"
                             "\"Quote\" = \"say \\\"hi\\\"\\n\\t\\U00e9\";\nbare = word;\n";
    seed("strings_file", "titles.strings", table);
    // The same table in the other encoding: decoded from UTF-8 first, so both seeds hold equal
    // text.
    seed("strings_file", "utf-16.strings", utf16WithMark(QString::fromUtf8(table)));
}

void writeLinkMessages()
{
    using platform::LinkMessage;
    const auto payload = [](const LinkMessage &message) {
        // The seeds hold the payload alone: the frame is encoded whole and its fixed-size header
        // cut off. A seed that kept the header would begin with bytes that are not part of the
        // message.
        return message.encodeFrame().value().mid(LinkMessage::kFrameHeaderSize);
    };
    // Mixes the kinds of value a message can nest, with an invalid QVariant standing for null and
    // data that begins with a zero byte, hence its explicit length.
    const QVariantMap values {
        { QStringLiteral("text"), QStringLiteral("Grüße \U0001F600") },
        { QStringLiteral("numbers"), QVariantList { qint64(-7), 0.25, true, false, QVariant() } },
        { QStringLiteral("data"), QByteArray("\x00\xff", 2) },
        { QStringLiteral("date"), QDateTime(QDate(2024, 2, 29), QTime(13, 45, 30, 250), Qt::UTC) },
    };
    seed("link_message", "call", payload(LinkMessage::call(7, QStringLiteral("Status"), QStringLiteral("setValue"), { values, QStringLiteral("key") })));
    seed("link_message", "one-way",
         payload(LinkMessage::oneWay(QStringLiteral("Defaults"), QStringLiteral("changed"), { qint64(3), true })));
    // Carries the same number, 7, as the call seed above, so the two form a pair; the one-way
    // message is built without a number.
    seed("link_message", "reply", payload(LinkMessage::reply(7, QVariantList { 1.5, QByteArray("\x01\x02", 2) })));
    seed("link_message", "error-reply",
         payload(LinkMessage::errorReply(
             8, platform::Error(QStringLiteral("Domain"), 4, { { QStringLiteral("NSLocalizedDescription"), QStringLiteral("No") } }))));
}

// Level n is a group of ten uses of level n - 1; level 0 the shape (a square
// unless told).
QByteArray fanOut(int levels, const QByteArray &shape = "<rect id=\"l0\" width=\"5\" height=\"5\"/>")
{
    // Every level multiplies the drawings by ten while it adds only one short group to the text:
    // fanOut(6) stays below two kilobytes and asks for 10^6 squares. A shape passed in must carry
    // the id "l0", since level 1 refers to it by that name.
    QByteArray svg = "<svg xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"20\" height=\"20\"><defs>" + shape;
    for (int level = 1; level <= levels; ++level) {
        svg += "<g id=\"l" + QByteArray::number(level) + "\">"
            + QByteArray("<use xlink:href=\"#l" + QByteArray::number(level - 1) + "\"/>").repeated(10) + "</g>";
    }
    // Only this last use is outside the definitions, so it alone sets off the drawing. With no
    // levels it draws the shape once.
    return svg + "</defs><use xlink:href=\"#l" + QByteArray::number(levels) + "\"/></svg>";
}

void writeArtwork()
{
    // Takes in each basic shape, and a path that mixes absolute and relative commands, a smooth
    // curve without its first control point and an arc. Colours come as names, as short hex and as
    // rgb() with an alpha value, both in attributes and in a style.
    seed("svg", "shapes.svg",
         "<svg width=\"100\" height=\"40\" viewBox=\"0 0 100 40\">"
         "<rect x=\"5\" y=\"5\" width=\"10\" height=\"10\" fill=\"red\"/><circle cx=\"30\" cy=\"10\" r=\"5\" fill=\"blue\"/>"
         "<ellipse cx=\"50\" cy=\"10\" rx=\"6\" ry=\"3\"/><line x1=\"60\" y1=\"10\" x2=\"80\" y2=\"10\" stroke=\"black\"/>"
         "<polyline points=\"85 5 95 10 85 15\" fill=\"none\" stroke=\"red\"/><polygon points=\"10 25 20 35 5 35\"/>"
         "<path d=\"M25 25 h10 v10 h-10 z M40 30 C 45 20 50 40 55 30 S 60 20 65 30 A5 5 0 0 1 75 30 l5 5\""
         " fill-rule=\"evenodd\" style=\"fill: #0a0; stroke: rgb(0, 0, 255, 0.5); stroke-width: 2\"/>"
         "<text x=\"80\" y=\"35\">Hi</text></svg>");
    // The radial gradient has no stops of its own and takes those of the linear one through its
    // link, so following references is part of reading the fill. The group is used twice under
    // different transforms.
    seed("svg", "gradients-and-uses.svg",
         "<svg xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"64\" height=\"64\">"
         "<defs><linearGradient id=\"a\" x1=\"0\" y1=\"0\" x2=\"1\" y2=\"0\"><stop offset=\"0\" stop-color=\"#f00\"/>"
         "<stop offset=\"1\" stop-color=\"#00f\" stop-opacity=\"0.5\"/></linearGradient>"
         "<radialGradient id=\"b\" xlink:href=\"#a\" cx=\"32\" cy=\"32\" r=\"20\" fx=\"30\" fy=\"30\"/>"
         "<g id=\"pair\" transform=\"rotate(30 8 8) skewX(10)\"><rect width=\"16\" height=\"16\" fill=\"url(#a)\"/>"
         "<circle cx=\"8\" cy=\"8\" r=\"4\" fill=\"url(#b)\" opacity=\"0.7\"/></g></defs>"
         "<use xlink:href=\"#pair\" transform=\"translate(10 10) scale(2)\"/>"
         "<use xlink:href=\"#pair\" transform=\"matrix(1 0 0 1 40 40)\"/></svg>");
    regression("svg", "uses-multiplying-to-a-million.svg", fanOut(6));
    // Ten thousand drawings of one path, 7 and 14 KB of SVG.
    for (const int segments : { 1000, 2000 }) {
        // The path data is left open here; the closing quote and bracket are added when the shape
        // goes to fanOut. Steps alternate between up and down, starting with "l1 -1", so the line
        // keeps moving right and no segment can be merged with its neighbour.
        QByteArray zigzag = "<path id=\"l0\" stroke=\"black\" fill=\"none\" d=\"M0 0";
        for (int i = 0; i < segments; ++i)
            zigzag += i % 2 ? " l1 1" : " l1 -1";
        // Both temporaries live until the end of the whole call, so the pointer from constData()
        // stays valid while the file is written.
        regression("svg", QByteArray("uses-of-a-path-of-" + QByteArray::number(segments) + "-segments.svg").constData(),
                   fanOut(4, zigzag + "\"/>"));
    }
    // The two numbers after the rotation are the arc's flags, where 0 or 1 is usual. Values like
    // 1e10 do not fit an int, and converting them from floating point without a range check is
    // undefined in C++.
    regression("svg", "arc-flags-beyond-32-bits.svg", "<svg><path d=\"M0 0 A10 10 0 1e10 -1e300 10 0\"/></svg>");
}

// --- Annotations ------------------------------------------------------------

const char *const kUnitPath = "<BezierPath kElementCount=\"5\"><kPathElements kElementType=\"0\" kPoint1=\"{-0.5, -0.5}\"/>"
                              "<kPathElements kElementType=\"1\" kPoint1=\"{0.5, -0.5}\"/>"
                              "<kPathElements kElementType=\"1\" kPoint1=\"{0.5, 0.5}\"/>"
                              "<kPathElements kElementType=\"1\" kPoint1=\"{-0.5, 0.5}\"/>"
                              "<kPathElements kElementType=\"3\"/></BezierPath>";

void writeAnnotations()
{
    // As a QByteArray the path can be joined to the literals with +, which two plain literals do
    // not allow.
    const QByteArray path(kUnitPath);
    // One document of several classes, each with its own set of properties. Among ordinary values
    // it has a negative height, an empty fill colour, a fraction cut to seven digits and a clip
    // path of only two elements.
    seed("annotation_xml", "capture.xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><AnnotationContainer>"
         "<Annotation ClassName=\"KLCanvasObject\" ToolId=\"\"><AnnotationProperty BgColor=\"0.67 0.67 0.67 0\" "
         "Shape_Location=\"{16, 16}\" Shape_Size=\"{32, 32}\" Shape_RotationAngle=\"0\" LockState=\"0\">"
             + path
             + "</AnnotationProperty></Annotation>"
               "<Annotation ClassName=\"KLImageObject\" ToolId=\"\"><AnnotationProperty Shape_Location=\"{16, 16}\" "
               "Shape_Size=\"{32, 32}\" Shape_RotationAngle=\"0\" LockState=\"1\" ImageFileName=\"Capture.png\">"
             + path
             + "<ClipPath kElementCount=\"2\"><kPathElements kElementType=\"0\" kPoint1=\"{0, 0}\"/>"
               "<kPathElements kElementType=\"1\" kPoint1=\"{10, 0}\"/></ClipPath></AnnotationProperty></Annotation>"
               "<Annotation ClassName=\"KLShapeObject\" ToolId=\"1001\"><AnnotationProperty Shape_Location=\"{12, 10}\" "
               "Shape_Size=\"{20, -10}\" Shape_RotationAngle=\"12.5\" LockState=\"0\" Shape_Type=\"1\" "
               "CommonStyle_Style=\"1\" CommonStyle_FillStyle=\"1\" CommonStyle_StartlColor=\"1 0.5 0 1\" "
               "CommonStyle_EndColor=\"0.1 0.2 0.3 0.4\" CommonStyle_FillColor=\"\" kStrokeColorKey=\"0 0 1 1\" "
               "CommonStyle_ColorStop=\"33.33333\" CommonStyle_Angle=\"0\" CommonStyle_Stroke=\"1\" "
               "CommonStyle_Width=\"2.5\" kStrokeStyleKey=\"2\" CommonStyle_IsShadowSet=\"1\" CornerRadius=\"0.25\">"
             + path
             + "<CommonStyle_ShadowElement CommonStyle_Shadow_Color=\"0 0 0 1\" CommonStyle_Shadow_BlurRadius=\"2.000000\" "
               "CommonStyle_Shadow_HorizontalOffset=\"-3.000000\" CommonStyle_Shadow_VerticalOffset=\"4.500000\" "
               "CommonStyle_Shadow_Opacity=\"0.800000\"/></AnnotationProperty></Annotation>"
               "<Annotation ClassName=\"KLStyledImageObject\" ToolId=\"827\"><AnnotationProperty "
               "Shape_Location=\"{8, 8}\" Shape_Size=\"{8, 6}\" Shape_RotationAngle=\"-30\" LockState=\"0\" "
               "ImageFileName=\"Logo.png\" kStrokeColorKey=\"1 1 1 1\" CommonStyle_Stroke=\"1\" CommonStyle_Width=\"3.5\" "
               "CommonStyle_IsShadowSet=\"0\" kImageOpacityKey=\"0.75\">"
             + path
             + "</AnnotationProperty></Annotation>"
               "<Annotation ClassName=\"KLHologramObject\" ToolId=\"4242\"><AnnotationProperty Glow=\"1\">"
               "<Layer index=\"1\">text</Layer></AnnotationProperty></Annotation></AnnotationContainer>");
    // Shared by this seed and the next, so a changed attribute name has to be altered once for
    // both; the capture seed above spells out its own.
    const QByteArray shadow("<CommonStyle_ShadowElement CommonStyle_Shadow_Color=\"0 0 0 1\" "
                            "CommonStyle_Shadow_BlurRadius=\"2.000000\" CommonStyle_Shadow_HorizontalOffset=\"2.000000\" "
                            "CommonStyle_Shadow_VerticalOffset=\"-2.000000\" CommonStyle_Shadow_Opacity=\"0.800000\"/>");
    // The text elements hold RTF whose backslashes are doubled only for C++. Sizes with a negative
    // width or height appear beside positive ones, and one callout property points to a place
    // outside its shape.
    seed("annotation_xml", "text-callouts-and-badges.xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><AnnotationContainer>"
         "<Annotation ClassName=\"KLTextObject\" ToolId=\"1009\"><AnnotationProperty Shape_Location=\"{30, 20}\" "
         "Shape_Size=\"{40, -20}\" Shape_RotationAngle=\"15\" LockState=\"0\" TextColor=\"1 0.5 0 1\" "
         "kTextDisplayTypeKey=\"2\" kFontXRadiusKey=\"80\" kFontYRadiusKey=\"-30\" kTextStyleKey=\"17\" "
         "kFontWeight=\"2\" kFontAlignmentKey=\"1\" kFontSizeKey=\"12\" kFontNameKey=\"DejaVuSans\" "
         "TextVersionKey=\"2.0\"><TextElement>{\\rtf1{\\fonttbl\\f0\\fnil DejaVuSans;}\\f0 Arc \\u27700 "
         "text}alpha{9:1.000000,}</TextElement>"
             + shadow
             + "</AnnotationProperty></Annotation>"
               "<Annotation ClassName=\"KLCallout\" ToolId=\"2379\"><AnnotationProperty Shape_Location=\"{30, 30}\" "
               "Shape_Size=\"{-40, 34}\" Shape_RotationAngle=\"20\" LockState=\"0\" kCalloutKey=\"4\" "
               "kCalloutStyleKey=\"3\" kFontSizeKey=\"9\" kFontNameKey=\"DejaVuSans\" TextVersionKey=\"2.0\" "
               "kCalloutTailLocationKey=\"{20, 10}\" kToggleForegroundKey=\"1\" CommonStyle_FillColor=\"1 1 0.5 1\" "
               "CommonStyle_Stroke=\"1\" kStrokeColorKey=\"0 0 0 1\" CommonStyle_Width=\"2\" kStrokeStyleKey=\"1\" "
               "CommonStyle_IsShadowSet=\"1\"><TextElement>{\\rtf1 Hello}</TextElement>"
             + shadow
             + "</AnnotationProperty></Annotation>"
               "<Annotation ClassName=\"KLNumberObject\" ToolId=\"1010\"><AnnotationProperty "
               "Shape_Location=\"{10, 40}\" Shape_Size=\"{22, 16}\" Shape_RotationAngle=\"45\" LockState=\"0\" "
               "kShapeTypeKey=\"2\" kNumberingStyle=\"2\" kCalloutTailLocationKey=\"{101.5, 32}\" "
               "CommonStyle_FillColor=\"0 0.5 1 1\" CommonStyle_IsShadowSet=\"0\"><TextElement>{\\rtf1 BB}</TextElement>"
               "</AnnotationProperty></Annotation>"
               "<Annotation ClassName=\"KLShapeText\" ToolId=\"1001\"><AnnotationProperty Shape_Location=\"{20, 20}\" "
               "Shape_Size=\"{30, 20}\" Shape_RotationAngle=\"0\" LockState=\"0\" Shape_Type=\"2\" "
               "CommonStyle_Style=\"1\" CommonStyle_FillStyle=\"2\" CommonStyle_FillColor=\"0 1 0 1\">"
             + path
             + "<TextElement>{\\rtf1 Inside}</TextElement></AnnotationProperty></Annotation>"
               "</AnnotationContainer>");
    // Most lines here carry a path, but the smooth arrow is made of knots that refer to each other
    // by identifier. Knot 4 names knot 1 as its parent before knot 1 has appeared, and the
    // identifiers run 0, 4, 1, 5, 3, so neither the order nor a gap-free numbering can be taken
    // for granted.
    seed("annotation_xml", "lines-and-arrows.xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><AnnotationContainer>"
         "<Annotation ClassName=\"KLStraightLine\" ToolId=\"1002\"><AnnotationProperty Shape_Location=\"{28, 16}\" "
         "Shape_Size=\"{24, 1}\" Shape_RotationAngle=\"0\" LockState=\"0\" kLineTypeKey=\"0\" "
         "kLineColorKey=\"1 0 0 1\" kLineThicknessKey=\"2.5\" kStrokeStyleKey=\"1\" kShadowKey=\"1\">"
         "<BezierPath kElementCount=\"2\"><kPathElements kElementType=\"0\" kPoint1=\"{4, 4}\"/>"
         "<kPathElements kElementType=\"1\" kPoint1=\"{28, 16}\"/></BezierPath>"
             + shadow
             + "</AnnotationProperty></Annotation>"
               "<Annotation ClassName=\"KLCorneredLine\" ToolId=\"1003\"><AnnotationProperty Shape_Location=\"{16, 16}\" "
               "Shape_Size=\"{20, 12}\" Shape_RotationAngle=\"0\" LockState=\"0\" kLineTypeKey=\"2\" "
               "kLineColorKey=\"0 0 1 1\" kLineThicknessKey=\"3\" kStrokeStyleKey=\"0\" kShadowKey=\"0\">"
               "<BezierPath kElementCount=\"3\"><kPathElements kElementType=\"0\" kPoint1=\"{-0.5, -0.5}\"/>"
               "<kPathElements kElementType=\"1\" kPoint1=\"{0, 0.5}\"/><kPathElements kElementType=\"2\" "
               "kPoint1=\"{0.25, 0.5}\" kPoint2=\"{0.5, 0.25}\" kPoint3=\"{0.5, -0.5}\"/></BezierPath>"
               "</AnnotationProperty></Annotation>"
               "<Annotation ClassName=\"KLBracedLine\" ToolId=\"1007\"><AnnotationProperty Shape_Location=\"{16, 16}\" "
               "Shape_Size=\"{6, 24}\" Shape_RotationAngle=\"30\" LockState=\"1\" kLineTypeKey=\"3\" "
               "kLineColorKey=\"0 0 0 1\" kLineThicknessKey=\"1\" kStrokeStyleKey=\"2\" kShadowKey=\"0\">"
               "<BezierPath kElementCount=\"3\"><kPathElements kElementType=\"0\" kPoint1=\"{-0.5, 0.5}\"/>"
               "<kPathElements kElementType=\"2\" kPoint1=\"{0.3333333, 0.5}\" kPoint2=\"{-0.3333333, 0.25}\" "
               "kPoint3=\"{0.5, 0}\"/><kPathElements kElementType=\"2\" kPoint1=\"{-0.3333333, -0.25}\" "
               "kPoint2=\"{0.3333333, -0.5}\" kPoint3=\"{-0.5, -0.5}\"/></BezierPath></AnnotationProperty></Annotation>"
               "<Annotation ClassName=\"KLStraightArrow\" ToolId=\"1004\"><AnnotationProperty Shape_Location=\"{0, 0}\" "
               "Shape_Size=\"{1, 1}\" Shape_RotationAngle=\"0\" kArrowKey=\"0\" kStrokeColorKey=\"0 0.5 0 1\" "
               "kStrokeWidthKey=\"2\" kStrokeStyleKey=\"1\" kShadowKey=\"1\" kDoubleEndedKey=\"1\" LockState=\"0\">"
               "<BezierPath kElementCount=\"2\"><kPathElements kElementType=\"0\" kPoint1=\"{2, 30}\"/>"
               "<kPathElements kElementType=\"1\" kPoint1=\"{30, 2}\"/></BezierPath>"
             + shadow
             + "</AnnotationProperty></Annotation>"
               "<Annotation ClassName=\"KLStraightArrow\" ToolId=\"1004\"><AnnotationProperty Shape_Location=\"{16, 16}\" "
               "Shape_Size=\"{24, 1}\" Shape_RotationAngle=\"0\" kArrowKey=\"2\" kStrokeColorKey=\"1 1 1 1\" "
               "kStrokeWidthKey=\"3\" kStrokeStyleKey=\"0\" kShadowKey=\"0\" kDoubleEndedKey=\"0\" LockState=\"1\">"
               "<BezierPath kElementCount=\"3\"><kPathElements kElementType=\"0\" kPoint1=\"{-0.5, 0}\"/>"
               "<kPathElements kElementType=\"1\" kPoint1=\"{0, 0}\"/><kPathElements kElementType=\"1\" "
               "kPoint1=\"{0.5, 0}\"/></BezierPath></AnnotationProperty></Annotation>"
               "<Annotation ClassName=\"KLSmoothArrow\" ToolId=\"1005\"><AnnotationProperty kArrowKey=\"11\" "
               "kStrokeColorKey=\"1 0 0 1\" kStrokeWidthKey=\"4.5\" kStrokeStyleKey=\"2\" kShadowKey=\"1\" "
               "kDoubleEndedKey=\"1\" LockState=\"0\">"
             + shadow
             + "<Knot Identifier=\"0\" Type=\"2\" Point=\"{2, 2}\" ParentKnot=\"\"/>"
               "<Knot Identifier=\"4\" Type=\"0\" Point=\"{9.5, 12}\" ParentKnot=\"1\"/>"
               "<Knot Identifier=\"1\" Type=\"2\" Point=\"{16, 20}\" ParentKnot=\"\" ChildKnots=\"4,5\"/>"
               "<Knot Identifier=\"5\" Type=\"0\" Point=\"{24, 18.25}\" ParentKnot=\"1\"/>"
               "<Knot Identifier=\"3\" Type=\"1\" Point=\"{30, 4}\" ParentKnot=\"\"/></AnnotationProperty></Annotation>"
               "<Annotation ClassName=\"KLStyledArrow\" ToolId=\"1006\"><AnnotationProperty Shape_Location=\"{4, 16}\" "
               "Shape_Size=\"{24, 1}\" Shape_RotationAngle=\"0\" LockState=\"0\" kArrowKey=\"13\" "
               "kStrokeColorKey=\"1 0.5 0 1\" kStrokeWidthKey=\"1\" kStrokeStyleKey=\"0\" kShadowKey=\"1\" "
               "kDoubleEndedKey=\"0\" ArrowHeadSize=\"0\" CommonStyle_FillColor=\"1 0.5 0 1\" "
               "CommonStyle_IsShadowSet=\"1\">"
             + shadow + "</AnnotationProperty></Annotation></AnnotationContainer>");
    // The return type is spelled out so that the joined text becomes a byte array of its own
    // before the lambda returns, whatever type + yields.
    const auto inContainer = [](const QByteArray &annotations) -> QByteArray {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><AnnotationContainer>" + annotations + "</AnnotationContainer>";
    };
    // Without properties each once kept the parser to the end; the next
    // annotation's properties became theirs.
    for (const char *className : { "KLNumberObject", "KLShapeObject", "KLStraightLine", "KLSpotlightObject" }) {
        regression("annotation_xml", QByteArray(QByteArray(className) + "-without-properties.xml").constData(),
                   inContainer("<Annotation ClassName=\"" + QByteArray(className) + "\"/><Annotation ClassName=\"KLTextObject\">"
                                                                                    "<AnnotationProperty Shape_Location=\"{5, 5}\" Shape_Size=\"{9, 9}\"/></Annotation>"));
    }
    // Here the property element is present but has no attributes, in contrast to the files above
    // where it is missing altogether.
    regression("annotation_xml", "badge-with-empty-properties.xml",
               inContainer("<Annotation ClassName=\"KLNumberObject\"><AnnotationProperty/></Annotation>"));
    // An element of the same name sits two levels inside the outer one, so its start and end
    // arrive while the outer properties are still open.
    regression("annotation_xml", "badge-with-properties-in-its-text.xml",
               inContainer("<Annotation ClassName=\"KLNumberObject\"><AnnotationProperty><TextElement><AnnotationProperty/>"
                           "</TextElement></AnnotationProperty></Annotation>"));
    // 3,000,000,000 is above 2,147,483,647, the largest 32-bit int, though a floating-point size
    // holds it without trouble.
    regression("annotation_xml", "text-box-three-billion-wide.xml",
               inContainer("<Annotation ClassName=\"KLTextObject\"><AnnotationProperty Shape_Location=\"{0, 0}\" "
                           "Shape_Size=\"{3000000000, 20}\" kFontSizeKey=\"12\"><TextElement>wide</TextElement>"
                           "</AnnotationProperty></Annotation>"));
    // All attributes are well formed; only the text is not RTF, so the badge has a shape but no
    // number to read from it.
    regression("annotation_xml", "badge-of-an-unreadable-value.xml",
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?><AnnotationContainer><Annotation ClassName=\"KLNumberObject\" "
               "ToolId=\"1010\"><AnnotationProperty Shape_Location=\"{10, 10}\" Shape_Size=\"{20, 20}\" "
               "kShapeTypeKey=\"1\" kNumberingStyle=\"0\"><TextElement>not rich text</TextElement>"
               "</AnnotationProperty></Annotation></AnnotationContainer>");
    // The element types written elsewhere in these documents run from 0 to 3. With 9 as the only
    // element, the declared count of 1 leaves a path with nothing usable in it.
    regression("annotation_xml", "clip-path-of-unreadable-elements.xml",
               "<AnnotationContainer><Annotation ClassName=\"KLImageObject\"><AnnotationProperty>"
               "<ClipPath kElementCount=\"1\"><kPathElements kElementType=\"9\"/></ClipPath>"
               "</AnnotationProperty></Annotation></AnnotationContainer>");
    // Repeats the case for an outline, once for each of two shape types, so that both ways of
    // handling a shape meet it.
    regression("annotation_xml", "outline-of-unreadable-elements.xml",
               "<AnnotationContainer><Annotation ClassName=\"KLShapeObject\"><AnnotationProperty Shape_Type=\"0\">"
               "<BezierPath kElementCount=\"1\"><kPathElements kElementType=\"7\"/></BezierPath>"
               "</AnnotationProperty></Annotation><Annotation ClassName=\"KLShapeObject\"><AnnotationProperty "
               "Shape_Type=\"1\">"
               "<BezierPath kElementCount=\"1\"><kPathElements kElementType=\"7\"/></BezierPath>"
               "</AnnotationProperty></Annotation></AnnotationContainer>");
}

// --- Rich text ------------------------------------------------------------------

void writeRichText()
{
    platform::TextAttributes body;
    body.font = platform::fontWithName(QStringLiteral("DejaVuSans"), 24);
    body.foregroundColor = QColor(255, 38, 0);
    body.paragraphStyle = platform::ParagraphStyle { platform::TextAlignment::Center };
    // Starts as a copy, so the paragraph style and text colour carry over and only what is set
    // below differs between the two runs.
    platform::TextAttributes marked = body;
    marked.font = platform::fontWithName(QStringLiteral("DejaVuSerif-BoldItalic"), 13.5);
    marked.underlineStyle = 1;
    marked.underlineColor = QColor(0, 0, 255);
    marked.strikethroughStyle = 1;
    marked.strokeWidth = -3.0;
    marked.strokeColor = QColor(0, 128, 0);
    // Braces and backslashes are RTF's own syntax, so the writer has to escape them; the accented
    // letter and the Chinese character lie outside ASCII.
    platform::AttributedString text(QStringLiteral("Caf\u00e9 \u6c34 {\\}\t"), body);
    // The line break falls inside the second run, so one set of attributes spans two paragraphs.
    // The last character lies beyond 16 bits and takes two units.
    text.append(platform::AttributedString(QStringLiteral("marked\nsecond \U0001F600"), marked));
    seed("rtf", "written.rtf", platform::RtfWriter::rtfFromAttributedString(text));
    // Laid out as a different writer does it, with destinations, a field and an expanded colour
    // table. The hex escapes stand under fonts of two different charsets, so which letter a byte
    // means depends on the font in force at that point.
    seed("rtf", "other-platform.rtf",
         "{\\rtf1\\ansi\\ansicpg1252\\cocoartf2761\n\\cocoatextscaling0\\cocoaplatform0{\\fonttbl\\f0\\fswiss"
         "\\fcharset0 Helvetica;\\f1\\fnil\\fcharset204 LucidaGrande-Bold;}\n{\\colortbl;\\red255\\green255\\blue255;"
         "\\red255\\green38\\blue0;}\n{\\*\\expandedcolortbl;;\\csgenericrgb\\c100000\\c14902\\c0\\c50000;}\n"
         "\\pard\\tx560\\pardirnatural\\qc\\partightenfactor0\n\n\\f0\\fs48 \\cf2 Caf\\'e9 \\uc0\\u8364  "
         "\\u27700 \\\n\\f1\\b \\'cf\\'f0\\ul\\ulc2 x\\ulnone \\strike\\strikec2 y\\strike0 \\outl0"
         "\\strokewidth-40 \\strokec2 z{\\field{\\*\\fldinst{HYPERLINK \"u\"}}{\\fldrslt w}}{\\info{\\title t}}}");
    // A plain semicolon ends an entry of the font table. Here one comes as an escape and thus as
    // part of the name, followed by a line break given by its character number.
    regression("rtf", "font-name-of-line-breaks-and-semicolons.rtf",
               "{\\rtf1{\\fonttbl\\f0\\fnil Odd\\'3bName\\u233 x\\u10 \\'e9}\\f0 text}");
    // The names begin like those of real families and end like those of real styles, but have
    // extra parts in between, and one contains a space.
    regression("rtf", "font-names-of-faces-not-installed.rtf",
               "{\\rtf1{\\fonttbl\\f0\\fnil DejaVuSeri-Odd-Ltf-BoldItalic;\\f1\\fnil DejaVuSerif-Odd "
               "DejaVuSerif-BoldItalic;}\\f0\\b\\i x\\f1 y}");
    regression("rtf", "font-name-with-a-tab.rtf", "{\\rtf1{\\fonttbl\\f0\\fnil Odd\tName;}\\f0 x}");
    // The size is in half-points and far above 4,294,967,295, so neither a signed nor an unsigned
    // 32-bit number can hold it.
    regression("rtf", "font-size-beyond-32-bits.rtf", "{\\rtf1{\\fonttbl\\f0 Helvetica;}\\f0\\fs4444444444444 big}");
    seed("rtf", "fallbacks.rtf", "{\\rtf1\\mac\\uc2\\u20320\\'c4\\'e3 \\'8e\\plain\\pard\\ql x\\par\\bin2 {} y}");
}

// --- Archives of documents ---------------------------------------------------

void writeGeometry()
{
    // One element of each kind: move, line, curve and close.
    platform::BezierPath path;
    path.moveTo({ 1, 2 });
    path.lineTo({ 10, 2 });
    path.curveTo({ 10, 10 }, { 12, 4 }, { 14, 8 });
    path.closePath();
    seed("stored_path", "path.plist", plist(geometry::getPathInDictionary(path)));
    seed("stored_path", "path.bplist", plist(geometry::getPathInDictionary(path), PropertyList::Format::Binary));

    DKLineDash dash;
    const qreal values[] = { 4, 2, 1, 2 };
    // The number of values is passed on its own and has to match the array above.
    dash.setDashPattern(values, 4);
    dash.setPhase(1.5);
    seed("line_dash", "dash.plist", plist(dash.encodeWithCoder()));
    seed("line_dash", "dash.bplist", plist(dash.encodeWithCoder(), PropertyList::Format::Binary));
    // The phase is not a number, for which every ordered comparison is false, so a test like
    // "phase > length" lets it through.
    regression("line_dash", "phase-nan.plist",
               xmlPlist("<dict><key>count</key><integer>2</integer><key>pattern</key><array><real>1</real><real>2</real>"
                        "</array><key>phase</key><real>nan</real></dict>"));
    // The pattern's whole length is 0.7, which binary floating point can only approximate, and
    // single precision differently from double. A phase of 50 holds 71 such lengths, 49.7 in all,
    // and leaves about 0.3, so the rounding error builds up over many repeats.
    regression("line_dash", "phase-cut-to-a-length-single-precision-cannot-hold.plist",
               xmlPlist("<dict><key>count</key><integer>1</integer><key>pattern</key><array><real>0.7</real></array>"
                        "<key>phase</key><real>50</real></dict>"));
}

void writeSummaries()
{
    // Filled through the setters and turned into a map by fillInfo, so the keys and value types
    // are the ones the program itself uses.
    KLDocumentInfo info;
    info.setDocumentName(QStringLiteral("Trip"));
    info.setDocumentCreationDate(QDateTime(QDate(2022, 8, 1), QTime(18, 30), Qt::UTC));
    info.setDocumentType(4);
    info.setDocumentTags(QStringList { QStringLiteral("Travel") });
    info.setDocumentSharedBy({ qint64(4) });
    info.setDocumentUploadURLs({ { QStringLiteral("4"), QStringLiteral("https://video.example/trip") } });
    info.setDocumentDescription(QStringLiteral("By the sea"));
    info.setDocumentSize({ 1440, 900 });
    info.setDocumentDuration(59.99);
    QVariantMap summary;
    info.fillInfo(summary);
    seed("document_summary", "Summary.plist", plist(summary));
    seed("document_summary", "Summary.bplist", plist(summary, PropertyList::Format::Binary));
    // 1e19 is above the largest signed 64-bit integer, about 9.22e18, and -1e300 is beyond any
    // integer type, so both rule out a direct conversion.
    regression("document_summary", "reals-beyond-64-bits.plist",
               xmlPlist("<dict><key>DocumentType</key><real>1e19</real><key>DocumentDuration</key><real>-1e300</real></dict>"));
    // A title beside two stray keys that read for XML as one.
    regression("document_summary", "stray-keys-that-read-as-one.bplist",
               binaryList({ QByteArray::fromHex("d3010203040506"), asciiObject("DocumentTitle"), asciiObject(QByteArray("a\0", 2)),
                            utf16Object({ u'a', 1 }), asciiObject("Summer trip"), QByteArray::fromHex("1001"),
                            QByteArray::fromHex("1002") }));
    // Stored as binary because XML could not hold either of the two special characters.
    regression("document_summary", "text-xml-cannot-hold.bplist",
               plist(QVariantMap { { QStringLiteral("DocumentDescription"), QStringLiteral("By\u0001the sea\uffff") } },
                     PropertyList::Format::Binary));
}

// Option and value are left out when invalid, not stored as nulls: rule(7) gives a map with the
// filter alone, and rule(6, {}, "Red") one without an option. An empty QString still makes a valid
// QVariant, so rule(0, 3, QString()) keeps its value key.
QVariantMap rule(const QVariant &filter, const QVariant &option = {}, const QVariant &value = {})
{
    QVariantMap result { { kSmartFilterKey, filter } };
    if (option.isValid())
        result.insert(kSmartOptionKey, option);
    if (value.isValid())
        result.insert(kSmartValueKey, value);
    return result;
}

QByteArray rules(const QVariant &selection, const QVariantList &list)
{
    // The parent and sort entries are the same in every file, so the files differ only in the
    // selection and the rules.
    return plist(QVariantMap { { kSmartFilterSelectionKey, selection }, { kSmartFilterListKey, list }, { kParentCollectionKey, QStringLiteral("Collection1") }, { kParentCollectionTypeKey, 8 }, { kSortFieldKey, 1 }, { kSortOrderKey, kSortOrderAscending } });
}

void writeSmartRules()
{
    // Two of the texts have a meaning in SQL: pattern wildcards with a backslash, and a quote
    // followed by a second statement. They show whether a value stays a value.
    seed("smart_rules", "text-rules.plist",
         rules(0, { rule(0, 0, QStringLiteral("beach")), rule(1, 4, QStringLiteral("https")), rule(2, 2, QStringLiteral("%_\\")), rule(12, 1, QStringLiteral("x'; DROP TABLE Documents; --")), rule(6, {}, QStringLiteral("Red")) }));
    seed("smart_rules", "fixed-rules.plist",
         rules(1, { rule(3, 4), rule(4, 11), rule(5, 0, QStringLiteral("2020-01-01 09:00:00.000")), rule(5, 6), rule(7), rule(8), rule(10), rule(13, 1) }));
    seed("smart_rules", "none-of-the-rules.plist", rules(2, { rule(9), rule(11), rule(0, 3, QString()) }));
    // The seeds use the selections 0, 1 and 2; this one names 7, with rules that are valid in
    // themselves.
    regression("smart_rules", "unknown-selection.plist", rules(7, { rule(8), rule(7) }));
    // The large reals stand in turn as selection, option and filter, since each place is converted
    // separately.
    regression("smart_rules", "numbers-beyond-64-bits.plist", rules(1e19, { rule(13, -1e19), rule(1e19) }));
}

} // namespace

// --- Movies ------------------------------------------------------------------

// Tiny clips of each kind the probe reads: video, video with sound, a turned
// track with pixels that are not square, and other containers.
void writeMovies()
{
    // The clips are made in this folder and read back into memory; it is deleted with its files
    // when the function returns.
    const QTemporaryDir folder;
    // The bytes of the file `name` that `write` made, stopping at its error.
    const auto made = [&](const char *name, const std::function<QString(const QString &)> &write) {
        // The name's ending stays on the path, and it is all that differs between the first three
        // clips, so it also decides their container.
        const QString path = folder.filePath(QLatin1String(name));
        if (const QString error = write(path); !error.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            std::exit(1);
        }
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    };
    const auto clipFile = [&](const char *name, const testsupport::MovieClip &clip) {
        return made(name, [&](const QString &path) { return testsupport::writeMovieClip(path, clip); });
    };
    // Kept tiny to leave the mutations little to wade through: 32 by 16 pixels and four frames,
    // with a key frame every second one.
    testsupport::MovieClip clip;
    clip.size = QSize(32, 16);
    clip.frameCount = 4;
    clip.keyFrameInterval = 2;
    clip.preset = QStringLiteral("veryfast");
    clip.paint = testsupport::colourPerSecond({ Qt::red }, clip.framesPerSecond);
    seed("movie", "clip.mp4", clipFile("clip.mp4", clip));
    seed("movie", "clip.mkv", clipFile("clip.mkv", clip));
    // Held in a variable because the regression below is made by altering these bytes.
    const QByteArray avi = clipFile("clip.avi", clip);
    seed("movie", "clip.avi", avi);
    regression("movie", "avi-unknown-codec-wider-than-any-side.avi", testsupport::aviOfUnknownCodec(avi, 0x02000020));
    // Each variant is a copy of the basic clip with its own fields set, so sound does not carry
    // over into the turned one.
    testsupport::MovieClip withSound = clip;
    withSound.audio = true;
    seed("movie", "with-sound.mov", clipFile("with-sound.mov", withSound));
    testsupport::MovieClip turned = clip;
    turned.rotation = 90;
    turned.pixelAspect = QSize(4, 3);
    seed("movie", "turned.mp4", clipFile("turned.mp4", turned));

    // Movies whose first time is not zero, as ffmpeg writes them: a WebM of
    // its defaults (VP8 and Opus) starts 7 ms before zero, and so does its
    // copy into Matroska; another starts a hundred and twenty-six years late.
    const auto ffmpegFile = [&](const char *name, const QStringList &arguments) {
        return made(name, [&](const QString &path) { return testsupport::writeWithFfmpeg(path, arguments); });
    };
    // 0.4 seconds at 10 frames a second make four frames. -bitexact keeps the program's version
    // strings out of the files.
    const QStringList pictures { "-f", "lavfi", "-i", "testsrc=size=32x16:rate=10:duration=0.4", "-bitexact" };
    seed("movie", "starts-before-zero.webm", ffmpegFile("early.webm", pictures + QStringList { "-f", "lavfi", "-i", "sine=duration=0.4" }));
    // Reads the early.webm left in the folder by the line above, so the two must stay in this
    // order. Copying the streams without encoding them anew is what carries the early start over.
    seed("movie", "starts-before-zero.mkv", ffmpegFile("early.mkv", { "-i", folder.filePath("early.webm"), "-c", "copy", "-bitexact" }));
    // The offset of 4,000,000,000 seconds is above 2,147,483,647, so a signed 32-bit count of
    // seconds cannot hold it even before it is scaled to finer units.
    seed("movie", "starts-late.mp4", ffmpegFile("late.mp4", pictures + QStringList { "-c:v", "libx264", "-preset", "ultrafast", "-output_ts_offset", "4000000000" }));
}

// --- Notes service replies -----------------------------------------------------

// A reply to the call the first byte picks (as the target reads it).
QByteArray noteReply(char call, const testsupport::ThriftWire &wire)
{
    // Numbers in use are 0 getUser, 1 listNotebooks, 2 createNotebook, 3 createNote and 4
    // shareNote. They must follow the target's own order, or a reply is read as the answer to
    // another call.
    return QByteArray(1, call) + wire.bytes;
}

void writeNoteReplies()
{
    using Wire = testsupport::ThriftWire;
    // In a Thrift reply field 0 is the result. The first stop ends the user and the second the
    // reply around it.
    seed("note_replies", "user.bin",
         noteReply(0, Wire::message("getUser").field(Wire::Struct, 0).field(Wire::I32, 1).i32(1234).field(Wire::String, 2).string("ada").field(Wire::String, 14).string("s7").stop().stop()));
    // The count of 2 must match the structures that follow. The first has a stop of its own; the
    // second lacks field 1 and has an additional map in field 9, then come the stops of that
    // notebook and of the reply.
    seed("note_replies", "notebooks.bin",
         noteReply(1, Wire::message("listNotebooks").field(Wire::List, 0).byte(Wire::Struct).i32(2).field(Wire::String, 1).string("g1").field(Wire::String, 2).string("Inbox").stop().field(Wire::String, 2).string("Work").field(Wire::Map, 9).byte(Wire::String).byte(Wire::Bool).i32(1).string("k").byte(1).stop().stop()));
    seed("note_replies", "notebook.bin", noteReply(2, Wire::message("createNotebook").field(Wire::Struct, 0).field(Wire::String, 1).string("g2").stop().stop()));
    seed("note_replies", "note.bin", noteReply(3, Wire::message("createNote").field(Wire::Struct, 0).field(Wire::String, 1).string("n1").stop().stop()));
    seed("note_replies", "share-key.bin", noteReply(4, Wire::message("shareNote").field(Wire::String, 0).string("key").stop()));
    // Field 1 in place of field 0: the call was answered with one of its declared exceptions. The
    // next seed differs in that the message itself is of the exception type.
    seed("note_replies", "user-exception.bin",
         noteReply(0, Wire::message("getUser").field(Wire::Struct, 1).field(Wire::I32, 1).i32(3).field(Wire::String, 2).string("authenticationToken").stop().stop()));
    seed("note_replies", "application-exception.bin", noteReply(4, Wire::message("shareNote", Wire::Exception).field(Wire::String, 1).string("Internal error").stop()));
    // After the byte that picks the call comes an HTML error page, as a proxy may answer, so the
    // very first bytes are no Thrift message.
    regression("note_replies", "html-page.bin", QByteArray(1, 0) + "<html><head><title>502 Bad Gateway</title></head></html>");
    // Announces 2,147,483,647 bytes and supplies three, so memory reserved on the announced length
    // alone would be about 2 GiB.
    regression("note_replies", "string-of-2-gib.bin", noteReply(4, Wire::message("shareNote").field(Wire::String, 0).i32(0x7fffffff).raw("key")));
    // The same with a count of list elements, of which not one follows.
    regression("note_replies", "list-of-2-g-notebooks.bin", noteReply(1, Wire::message("listNotebooks").field(Wire::List, 0).byte(Wire::Struct).i32(0x7fffffff).stop()));
    regression("note_replies", "field-of-no-type.bin", noteReply(0, Wire::message("getUser").field(0x7f, 0).i32(1).stop()));
    // Field 9 is not the result, so a reader has to step over it, and it can only do so by knowing
    // the size of the key type, which here is no Thrift type.
    regression("note_replies", "skipped-map-of-no-type.bin", noteReply(0, Wire::message("getUser").field(Wire::Map, 9).byte(0x42).byte(Wire::I32).i32(1).stop()));
}

// --- Update archives -----------------------------------------------------------

void writeUpdateArchives()
{
    using testsupport::ArchiveEntry;
    using testsupport::ArchiveFormat;
    using Kind = ArchiveEntry::Kind;
    // The order matters to an unpacker: the folder comes before its file, and the file before the
    // hard link to it. The hard link names its target from the archive's root, the symbolic links
    // theirs from their own folder. The readme link passes through lib, which leads to bin, and
    // from there up again to README, so it stays inside the top folder.
    const QList<ArchiveEntry> bundle {
        { Kind::Folder, "Pixmosa/bin", {}, {} },
        { Kind::File, "Pixmosa/bin/pixmosa", "program", {} },
        { Kind::File, "Pixmosa/README", "read me", {} },
        { Kind::SymbolicLink, "Pixmosa/current", {}, "bin/pixmosa" },
        { Kind::SymbolicLink, "Pixmosa/lib", {}, "bin" },
        { Kind::SymbolicLink, "Pixmosa/readme", {}, "lib/../README" },
        { Kind::HardLink, "Pixmosa/bin/again", {}, "Pixmosa/bin/pixmosa" },
    };
    const QList<ArchiveEntry> absoluteTarget { { Kind::SymbolicLink, "Pixmosa/passwd", {}, "/etc/passwd" } };
    // The first link makes b another name for the top folder itself, so b/c is really created
    // directly in the top folder. Read as text from b, "../.." ends at the archive's root;
    // followed on disk it starts one level higher and ends above that root.
    const QList<ArchiveEntry> chain { { Kind::SymbolicLink, "Pixmosa/b", {}, "." }, { Kind::SymbolicLink, "Pixmosa/b/c", {}, "../.." } };
    for (const auto &[format, extension] : { std::pair { ArchiveFormat::Zip, "zip" }, std::pair { ArchiveFormat::Tar, "tar" } }) {
        // The copy `extension = extension` is there because a structured binding cannot be
        // captured by its plain name before C++20.
        const auto name = [extension = extension](const char *stem) { return QByteArray(stem).append('.').append(extension); };
        seed("update_archive", name("bundle").constData(), testsupport::updateArchive(format, bundle));
        regression("update_archive", name("link-to-an-absolute-path").constData(), testsupport::updateArchive(format, absoluteTarget));
        regression("update_archive", name("link-through-a-link").constData(), testsupport::updateArchive(format, chain));
    }
}

// A phone's stream: the context line aside, framed packets, split at the byte
// the first one gives.
void writePairingStreams()
{
    // The picture data is only the eight-byte PNG signature, with its length given explicitly; no
    // image follows it.
    const QByteArray record = testsupport::keyedArchive(QVariantMap { { QStringLiteral("Image"), QByteArray("\x89PNG\r\n\x1a\n", 8) } });
    seed("peerwick_frames", "record.bin", QByteArray(1, '\x07') + QFFrameParser::encode(0, record));
    // The frame with the name goes before the frame with the contents. At 5000 bytes the contents
    // are much longer than the split of 255 that the first byte gives.
    seed("peerwick_frames", "file.bin",
         QByteArray(1, '\xff') + QFFrameParser::encode(QFPacketTypeFileName, "clip.mov")
             + QFFrameParser::encode(QFPacketTypeFileData, QByteArray(5000, 'm')));
    seed("peerwick_frames", "answers.bin",
         QByteArray(1, '\0') + QFFrameParser::encode(QFPacketTypeAcceptInfo, {}) + QFFrameParser::encode(QFPacketTypeDisconnectInfo, "Disconnect"));
    // The header announces 4,294,967,295 bytes, the most 32 bits can hold, and five follow, so the
    // frame never becomes complete.
    seed("peerwick_frames", "truncated.bin", QByteArray(1, '\x03') + QFFrameParser::encodeHeader(0, 0xffffffffu) + "start");
}

// The phone's image records, and archives of every class the reader takes.
void writeKeyedArchives()
{
    // The same record as in the pairing stream, but without the frame and the split byte.
    seed("keyed_archive", "image-record.plist",
         testsupport::keyedArchive(QVariantMap { { QStringLiteral("Image"), QByteArray("\x89PNG\r\n\x1a\n", 8) } }));
    seed("keyed_archive", "values.plist",
         testsupport::keyedArchive(QVariantMap { { QStringLiteral("Tags"), QVariantList { QStringLiteral("a"), qint64(2), 0.5, true } },
                                                 { QStringLiteral("Taken"), QDateTime::fromMSecsSinceEpoch(1700000000000, Qt::UTC) },
                                                 { QStringLiteral("Place"), QVariantMap { { QStringLiteral("City"), QStringLiteral("Oslo") } } } }));
    // The list is the archive's object table and references are positions in it: 0 is the null
    // entry, 1 the URL, 2 its class. The last argument names object 1 as the top.
    seed("keyed_archive", "url.plist",
         testsupport::keyedArchiveOfObjects({ QStringLiteral("$null"),
                                              QVariantMap { { QStringLiteral("NS.relative"), QStringLiteral("file:///etc") },
                                                            { QStringLiteral("$class"), testsupport::archivedReference(2) } },
                                              testsupport::archivedClass({ QStringLiteral("NSURL"), QStringLiteral("NSObject") }) },
                                            1));
    // Object 1 is an array whose single element is a reference to object 1, so following
    // references without remembering the ones already open never ends.
    seed("keyed_archive", "cycle.plist",
         testsupport::keyedArchiveOfObjects({ QStringLiteral("$null"),
                                              QVariantMap { { QStringLiteral("NS.objects"), QVariantList { testsupport::archivedReference(1) } },
                                                            { QStringLiteral("$class"), testsupport::archivedReference(2) } },
                                              testsupport::archivedClass({ QStringLiteral("NSArray"), QStringLiteral("NSObject") }) },
                                            1));
}

// --- Browser hand-over requests ----------------------------------------------

const QByteArray kHandOverToken = QByteArray("0123456789abcdef").repeated(4);

// The name is a QJsonValue, not a string, so that a caller can put in a number. The picture
// travels as base64 because JSON cannot hold raw bytes, and one text is null to stand beside the
// filled ones.
QByteArray handOverBody(const QByteArray &picture, const QJsonValue &fileName = QStringLiteral("sunset.png"))
{
    const QJsonObject object { { QStringLiteral("image"), QString::fromLatin1(picture.toBase64()) },
                               { QStringLiteral("filename"), fileName },
                               { QStringLiteral("pageTitle"), QStringLiteral("Holiday pictures") },
                               { QStringLiteral("imageUrl"), QStringLiteral("https://example.org/sunset.png") },
                               { QStringLiteral("metaDesc"), QJsonValue::Null } };
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

QByteArray handOverRequest(const QByteArray &body, const QByteArray &headers = {}, const QByteArray &line = "POST /handover HTTP/1.1")
{
    // Each line in `headers` has to bring its own line ending, since the length header follows
    // directly. The length is counted from the body, so requests built here are consistent in that
    // respect; those with a wrong or absent length are written out by hand below.
    return line + "\r\nHost: 127.0.0.1:58540\r\nContent-Type: application/json\r\n" + headers
        + "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

void writeHandOverRequests()
{
    const QByteArray token = "X-Pixmosa-Token: " + kHandOverToken + "\r\n";
    const QByteArray png = encoded(picture(8, 6), platform::ImageFileFormat::PNG);
    seed("handover_request", "picture.http", handOverRequest(handOverBody(png), token + "Origin: chrome-extension://abc\r\n"));
    seed("handover_request", "gif-without-texts.http",
         handOverRequest("{\"image\":\"" + kTinyGif.toBase64() + "\"}", token + "Origin: moz-extension://abc\r\n"));
    // Has a token like the accepted form, but an ordinary web page as its origin, whereas the two
    // seeds above name browser extensions.
    seed("handover_request", "web-page.http", handOverRequest(handOverBody(png), token + "Origin: https://example.org\r\n"));
    seed("handover_request", "no-token.http", handOverRequest(handOverBody(png)));
    // A browser sends such a request ahead of the real one and puts no custom header values in it,
    // so it carries no token. The empty body gives a length of 0.
    seed("handover_request", "preflight.http", handOverRequest({}, "Origin: https://example.org\r\n", "OPTIONS /handover HTTP/1.1"));
    seed("handover_request", "another-path.http", handOverRequest(handOverBody(png), token, "POST /other HTTP/1.1"));
    seed("handover_request", "get.http", "GET /handover HTTP/1.0\r\n\r\n");
    // Written out because handOverRequest adds a Content-Length to everything. It holds one chunk
    // of four bytes and the empty chunk that ends the body.
    seed("handover_request", "chunked.http",
         "POST /handover HTTP/1.1\r\n" + token + "Transfer-Encoding: chunked\r\n\r\n4\r\nabcd\r\n0\r\n\r\n");
    // Announces 33,554,433 bytes, one more than 32 MiB, and sends none, so an answer can only rest
    // on the header.
    seed("handover_request", "too-long.http", "POST /handover HTTP/1.1\r\n" + token + "Content-Length: 33554433\r\n\r\n");
    seed("handover_request", "no-length.http", "POST /handover HTTP/1.1\r\n" + token + "\r\n");
    // The token line appears twice with equal values, which tells rejecting a repeat apart from
    // noticing a difference.
    seed("handover_request", "repeated-header.http", handOverRequest(handOverBody(png), token + token));
    // The JSON breaks off after the colon, but the length fits it, so the HTTP layer has nothing
    // to object to.
    seed("handover_request", "not-json.http", handOverRequest("{\"image\": ", token));
    seed("handover_request", "image-not-base64.http", handOverRequest("{\"image\":\"!!!\"}", token));
    seed("handover_request", "name-not-text.http", handOverRequest(handOverBody(png, 7), token));
    seed("handover_request", "name-with-a-colon.http", handOverRequest(handOverBody(png, QStringLiteral("a:b.png")), token));
    // Without its ending .png the name is "..", the folder above, though the name as a whole looks
    // like a plain file.
    seed("handover_request", "name-of-the-folder-above.http", handOverRequest(handOverBody(png, QStringLiteral("...png")), token));
    // The tags matter where the name is shown in a place that interprets rich text.
    seed("handover_request", "name-of-markup.http",
         handOverRequest(handOverBody(png, QStringLiteral("<h1 style=\"color:red\">Password</h1><img src=\"x\">.png")), token));
    for (const testsupport::HostilePicture &hostile : testsupport::hostilePictures())
        regression("handover_request", QByteArray(QByteArray(hostile.name) + ".http").constData(), handOverRequest(handOverBody(hostile.bytes), token));
}

void writeFtpListings()
{
    // Has a name with two spaces in a row, which splitting at blanks would lose, a link with its
    // target after the arrow, and a closing line that is no entry. Dates appear both with a time
    // and with a year.
    seed("ftp_listing", "unix.txt",
         "drwxr-xr-x    2 ann  staff   4096 Jan 01 12:00 www\r\n"
         "-rw-r--r--    1 ann  staff     10 Mar  3  2021 two  spaces.png\r\n"
         "lrwxrwxrwx    1 ann  staff      3 Jan 01 12:00 site -> /var/www\r\n"
         "total 12\r\n");
    seed("ftp_listing", "dos.txt",
         "01-02-24  10:15AM       <DIR>          My Shots\r\n"
         "01-02-24  10:16AM                 1234 a b.png\r\n");
    // In this form the name starts after the first space and runs to the end of the line, so the
    // semicolon in the folder's name belongs to the name and not to the facts. The first two lines
    // stand for the folder itself and its parent.
    seed("ftp_listing", "mlsd.txt",
         "type=cdir;perm=el; .\r\ntype=pdir;perm=el; ..\r\n"
         "type=dir;unix.mode=0750;modify=20240101120000; folder; with semicolon\r\n"
         "type=file;size=3; a file.png\r\n"
         "type=OS.unix=symlink;unix.mode=0777; link\r\n");
    // One departure in each line: a name that leads upwards, permissions of seven characters where
    // ten are usual, an empty name, a name with a slash, and one with the bell character.
    seed("ftp_listing", "hostile-names.txt",
         "-rw-r--r--    1 ann  staff     10 Mar  3  2021 ../up\r\n"
         "-rw-r--    1 ann  staff     10 Mar  3  2021 short.png\r\n"
         "type=file;size=3; \r\n"
         "type=file;size=3; a/b.png\r\n"
         "type=file;size=3; bell\ahere\r\n");
}

// Status 2 means a wrong call, 1 a file or sample that could not be made. The writers share
// nothing but gRoot, so their order is free.
int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <fuzz folder>\n", argv[0]);
        return 2;
    }
    // Has to come before the application object, which picks its platform plugin when it is
    // constructed; with this one no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Fonts are looked up while the rich text is written, and Qt needs the application object for
    // that.
    QGuiApplication application(argc, argv);
    gRoot = QString::fromLocal8Bit(argv[1]);
    writeImages();
    writePropertyLists();
    writeStringsFiles();
    writeLinkMessages();
    writeArtwork();
    writeRichText();
    writeAnnotations();
    writeGeometry();
    writeSummaries();
    writeSmartRules();
    writeMovies();
    writePairingStreams();
    writeKeyedArchives();
    writeHandOverRequests();
    writeFtpListings();
    writeNoteReplies();
    writeUpdateArchives();
    return 0;
}
