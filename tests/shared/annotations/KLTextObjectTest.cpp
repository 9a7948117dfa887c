/*
 * Checks the text box object: stored documents old and new, first sizing after a click, hit
 * testing, editing in place, undo, drawing and copying. Tests on documents wrap XML in
 * container(), read it, write it and read it again, whereas the others start from textObject(),
 * which builds a box without a document. The object's behaviour turns on a few shared states:
 * display or editing mode, the click-and-type flag, selection and straight or curved text. A
 * location is the centre of the box, and a height may be negative, a sign that resizing and saving
 * have to keep. During editing a RecordingBox stands in for the on-screen editor and logs what the
 * object tells it.
 */
#include "shared/annotations/KLTextObject.h"

#include "AnnotationTestSupport.h"
#include "TextTestSupport.h"

#include "shared/annotations/AttributedStringData.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/graphics/FontNames.h"

#include <gtest/gtest.h>

namespace {

using annotationtest::container;
using annotationtest::readAnnotations;
using annotationtest::rendered;
using annotationtest::writeAnnotations;
using texttest::RecordingBox;

// The style is set before the text because the stored form is made from the record's attributes:
// attributedStringForText uses them, and a later change would not be in that RTF. The text then
// goes in as RTF with its alpha block, the form a document holds. The object is left in display
// mode.
std::shared_ptr<KLTextObject> textObject(const QString &text, const QPointF &location, const QSizeF &size)
{
    auto object = std::make_shared<KLTextObject>();
    object->initWithLayer(std::make_shared<annotationtest::RecordingLayer>(), nullptr);
    object->textAttributes().setFontName(QStringLiteral("DejaVuSans"));
    object->textAttributes().setFontSize(20);
    object->textAttributes().setAlignment(0);
    object->textAttributes().setTextColor(platform::Color { 0, 0, 1, 1 });
    object->moveToLocation(location);
    object->setSize(size);
    object->setTextData(QString::fromUtf8(alphaSupportRTFFromRange(
        object->textAttributes().attributedStringForText(text), platform::TextRange { 0, text.size() })));
    object->setTextDrawingMode(KLTextObject::kDisplayMode);
    return object;
}

// Counts every pixel with any alpha, so the faint edge pixels of smoothed glyphs are included. The
// limits used below are therefore loose.
int inkedPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
    }
    return count;
}

// A text box as the other platform stores it.
const QString kStoredTextBoxAttributes = QStringLiteral(
    "Shape_Location=\"{150, 80.5}\" Shape_Size=\"{220, -90}\" Shape_RotationAngle=\"15\" LockState=\"0\" "
    "kTextStrokeColorKey=\"0 0 1 1\" kTextStrikeColorKey=\"0 1 0 1\" kTextUnderLineColorKey=\"1 0 0 1\" "
    "kTextShadowColorKey=\"0 0 0 1\" kTextShadowBlurkey=\"2.000000\" kTextShadowHorizontalOffsetKey=\"2.000000\" "
    "kTextShadowVerticalOffsetKey=\"-2.000000\" kTextShadowOpacityKey=\"0.800000\" TextColor=\"1 0.5 0 1\" "
    "kTextDisplayTypeKey=\"0\" kFontXRadiusKey=\"0\" kFontYRadiusKey=\"0\" kTextStyleKey=\"1\" kFontWeight=\"0\" "
    "kFontAlignmentKey=\"1\" kFontSizeKey=\"24\" kFontNameKey=\"DejaVuSans\" TextVersionKey=\"2.0\"");
const QString kStoredText = QStringLiteral(
    "{\\rtf1\\ansi\\ansicpg1252\\cocoartf2761\n\\cocoatextscaling0\\cocoaplatform0{\\fonttbl\\f0\\fnil\\fcharset0 "
    "DejaVuSans;}\n{\\colortbl;\\red255\\green255\\blue255;\\red255\\green128\\blue0;}\n"
    "{\\*\\expandedcolortbl;;\\csgenericrgb\\c100000\\c50000\\c0;}\n\\pard\\tx560\\pardirnatural\\qr"
    "\\partightenfactor0\n\n\\f0\\fs48 \\cf2 Caf\\'e9 \\uc0\\u27700 \\\nzwei}alpha{10:1.000000,}");

} // namespace

// A stored text box reads its place, style and text, and writes back the
// same attributes, one "Shape_Size" among them, and text that reads back
// the same.
TEST(KLTextObject, StoredTextBoxReadsAndWritesBack)
{
    const QString element = QStringLiteral("<Annotation ClassName=\"KLTextObject\" ToolId=\"1009\"><AnnotationProperty ")
        + kStoredTextBoxAttributes + QStringLiteral("><TextElement>") + kStoredText.toHtmlEscaped()
        + QStringLiteral("</TextElement></AnnotationProperty></Annotation>");
    const QList<std::shared_ptr<KLDrawableObject>> read = readAnnotations(container(element));
    ASSERT_EQ(read.size(), 1);
    auto *text = dynamic_cast<KLTextObject *>(read.first().get());
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), QStringLiteral("Caf\u00e9 \u6c34\nzwei"));
    EXPECT_EQ(text->location(), QPointF(150, 80.5));
    // The negative height is kept as stored. Turning it into 90 would change the attributes
    // written further down.
    EXPECT_EQ(text->size(), QSizeF(220, -90));
    EXPECT_EQ(text->angle(), 15);
    EXPECT_EQ(text->textAttributes().alignment(), 1);
    EXPECT_EQ(text->textAttributes().fontSize(), 24);
    EXPECT_FALSE(text->isClickAndTypeText());
    EXPECT_EQ(text->textDrawingMode(), KLTextObject::kDisplayMode);

    const QByteArray written = writeAnnotations(read);
    platform::XmlParser parser(written);
    const QString writtenText = QString::fromUtf8(written);
    // Shape_Size belongs to the shape part of the element, and it must not be written a second
    // time for the text.
    EXPECT_EQ(writtenText.count(QStringLiteral("Shape_Size=")), 1);
    // This is one search for the complete run of attributes, so their order, spacing and number
    // format all have to match, not only their values.
    EXPECT_TRUE(writtenText.contains(kStoredTextBoxAttributes)) << writtenText.toStdString();
    EXPECT_TRUE(writtenText.contains(QStringLiteral("<CommonStyle_ShadowElement")));

    // The output has a shadow element that the input lacked, so the input cannot serve as the
    // yardstick. Instead the written document is read again and must give the same text, the same
    // properties and the same bytes on the second write.
    const QList<std::shared_ptr<KLDrawableObject>> again = readAnnotations(written);
    ASSERT_EQ(again.size(), 1);
    auto *reread = dynamic_cast<KLTextObject *>(again.first().get());
    ASSERT_TRUE(reread);
    EXPECT_EQ(reread->text(), text->text());
    EXPECT_EQ(reread->textAttributes().properties(), text->textAttributes().properties());
    EXPECT_EQ(QString::fromUtf8(writeAnnotations(again)), writtenText);
}

// Older documents measured the box without the knob margin and kept the
// style in the rich text; curved text is refitted to its arc.
TEST(KLTextObject, OlderDocumentsAreBroughtUpToDate)
{
    const QString rtf = QStringLiteral("{\\rtf1\\ansi{\\fonttbl\\f0\\fnil\\fcharset0 DejaVuSans-Bold;}\\f0\\b\\fs40 "
                                       "Arc text}");
    // There is no TextVersionKey among these attributes, which makes the document an older one.
    // The argument picks the display type, 0 for straight text and 2 for curved.
    const auto element = [&](int type) {
        return QStringLiteral("<Annotation ClassName=\"KLTextObject\" ToolId=\"1009\"><AnnotationProperty "
                              "Shape_Location=\"{100, 100}\" Shape_Size=\"{100, 40}\" Shape_RotationAngle=\"0\" "
                              "LockState=\"0\" kTextDisplayTypeKey=\"%1\" kFontXRadiusKey=\"20\" kFontYRadiusKey=\"30\">"
                              "<TextElement>%2</TextElement></AnnotationProperty></Annotation>")
            .arg(type)
            .arg(rtf.toHtmlEscaped());
    };
    const QList<std::shared_ptr<KLDrawableObject>> straight = readAnnotations(container(element(0)));
    ASSERT_EQ(straight.size(), 1);
    auto *box = dynamic_cast<KLTextObject *>(straight.first().get());
    ASSERT_TRUE(box);
    // Each side gains a knob margin of 6: 100 + 12 = 112 and 40 + 12 = 52.
    EXPECT_EQ(box->size(), QSizeF(112, 52));
    // The size comes from the rich text, where \fs40 means 20 points, because the attributes name
    // no size.
    EXPECT_EQ(box->textAttributes().fontSize(), 20);
    EXPECT_EQ(box->textAttributes().fontName(), QStringLiteral("DejaVuSans-Bold"));
    EXPECT_EQ(box->text(), QStringLiteral("Arc text"));

    const QList<std::shared_ptr<KLDrawableObject>> curved = readAnnotations(container(element(2)));
    ASSERT_EQ(curved.size(), 1);
    auto *arc = dynamic_cast<KLTextObject *>(curved.first().get());
    ASSERT_TRUE(arc);
    // The stored radius of 20 is replaced when the arc is fitted again, and the alignment becomes
    // 2 although neither the attributes nor the RTF give one.
    EXPECT_EQ(arc->textAttributes().textXRadius(), 100);
    EXPECT_EQ(arc->textAttributes().alignment(), 2);
    EXPECT_EQ(arc->objectStyleTags(), 640);
    // The arc over the text's width with its glyphs, plus the knob margins.
    EXPECT_GT(arc->size().width(), 2 * 24 + 70);
    // The height depends on the glyphs of the font, so it is only bounded. With a vertical radius
    // of 30 it has to lie between 24 + 22.5 = 46.5 and 94.
    EXPECT_GT(arc->size().height(), 24 + 30 * 0.75);
    EXPECT_LT(arc->size().height(), 24 + 30 + 40);
}

// The font name of an older document's text box is written again at every
// save, as its style and in its stored text: an installed face by its
// PostScript name, a face that is not installed whole, however many dashes
// its name holds.
TEST(KLTextObject, FontNamesSurviveEverySaveOfTheDocument)
{
    // Pairs of the name in the document and the name expected after reading and after each save.
    // The second pair loses its space, as the installed face goes by its PostScript name. Names
    // with several dashes must not be cut at one of them as if a style followed.
    const std::pair<const char *, const char *> cases[] = {
        { "DejaVuSans-Bold", "DejaVuSans-Bold" },
        { "DejaVu Serif", "DejaVuSerif" },
        { "Kanit", "Kanit" },
        { "Kanit-Regular", "Kanit-Regular" },
        { "A-B-C", "A-B-C" },
        { "No Such-Face-Light", "No Such-Face-Light" },
    };
    for (const auto &[read, written] : cases) {
        SCOPED_TRACE(read);
        const QString rtf = QStringLiteral("{\\rtf1\\ansi{\\fonttbl\\f0\\fnil\\fcharset0 %1;}\\f0\\fs40 Named}")
                                .arg(QString::fromLatin1(read));
        QByteArray document = container(
            QStringLiteral("<Annotation ClassName=\"KLTextObject\" ToolId=\"1009\"><AnnotationProperty "
                           "Shape_Location=\"{100, 100}\" Shape_Size=\"{100, 40}\" Shape_RotationAngle=\"0\" "
                           "LockState=\"0\" kTextDisplayTypeKey=\"0\"><TextElement>%1</TextElement>"
                           "</AnnotationProperty></Annotation>")
                .arg(rtf.toHtmlEscaped()));
        const QString name = QString::fromLatin1(written);
        // Each pass reads what the one before it wrote. The first takes the name from the RTF font
        // table, as its document has no kFontNameKey; the later ones read a document that has
        // both, so a name that changed a little at every save would show by the third.
        for (int save = 1; save <= 3; ++save) {
            const QList<std::shared_ptr<KLDrawableObject>> objects = readAnnotations(document);
            ASSERT_EQ(objects.size(), 1);
            auto *text = dynamic_cast<KLTextObject *>(objects.first().get());
            ASSERT_TRUE(text);
            EXPECT_EQ(text->textAttributes().fontName(), name) << "save " << save;
            EXPECT_EQ(text->textAttributes().fontSize(), 20) << "save " << save;
            document = writeAnnotations(objects);
            const QString xml = QString::fromUtf8(document);
            EXPECT_TRUE(xml.contains(QStringLiteral("kFontNameKey=\"%1\"").arg(name))) << xml.toStdString();
            // The semicolon ends a name in the font table, so the search fails if anything was
            // added to the name or cut from it.
            EXPECT_TRUE(xml.contains(QStringLiteral("\\fcharset0 %1;").arg(name))) << xml.toStdString();
        }
    }
}

// An object made by a click takes its first size from the font: the click
// point a little inside the text's left edge, centred on the line.
TEST(KLTextObject, AClickGivesTheBoxItsFirstSize)
{
    // A new object is in click-and-type state without any call to set it.
    auto object = std::make_shared<KLTextObject>();
    object->initWithLayer(std::make_shared<annotationtest::RecordingLayer>(), nullptr);
    object->textAttributes().setFontSize(20);
    object->moveToLocation({ 100, 200 });
    object->setSize({ 1, 1 });
    EXPECT_TRUE(object->isClickAndTypeText());
    // This has to be asked before textBounds(): the box has no bounds until that first call works
    // out a size and stores it.
    EXPECT_EQ(object->bounds(), QRectF());
    // The first call has an effect. It returns a square of 25 + 12 = 37 starting 12.5 left of and
    // 12.5 above the click, and it also sets the size and moves the location, as the next checks
    // show.
    EXPECT_EQ(object->textBounds(), QRectF(87.5, 187.5, 37, 37));
    EXPECT_EQ(object->size(), QSizeF(37, 37));
    // The centre moves right by 0.82 × 12.5 = 10.25, to 110.25. The text area of 25 then begins at
    // 110.25 − 12.5 = 97.75, which is the 100 − 0.09 × 25 checked below.
    EXPECT_NEAR(object->location().x(), 100 + 0.82 * 12.5, 1e-5);
    const QRectF text = object->textBounds();
    EXPECT_NEAR(text.x(), 100 - 0.09 * 25, 1e-5);
    EXPECT_NEAR(text.center().y(), 200, 1e-9);
    EXPECT_NE(object->bounds(), QRectF());
}

// Inside the text rectangle a press edits; a resize knob of a selected box
// resizes with the font; curved text takes no click-and-type.
TEST(KLTextObject, HitsCursorsAndClickAndType)
{
    const std::shared_ptr<KLTextObject> object = textObject(QStringLiteral("hit"), { 100, 100 }, { 120, 60 });
    EXPECT_EQ(object->hitTest({ 100, 100 }), KLTextObject::kHitText);
    EXPECT_EQ(object->hitTest({ 300, 300 }), KLDrawableObject::kHitNone);
    // The knob is tested only after the box has been selected, as its knobs take hits in that
    // state.
    object->setSelectionState(true);
    EXPECT_EQ(object->hitTest(object->knobPoint(1)), KLTextObject::kHitTextResizeKnob);
    // The same point asks for a different cursor in each mode: a hand to move the shown box, an
    // I-beam to place the caret while editing.
    EXPECT_EQ(object->cursorAtPoint({ 100, 100 }).shape(), Qt::OpenHandCursor);
    object->setTextDrawingMode(KLTextObject::kEditingMode);
    EXPECT_EQ(object->cursorAtPoint({ 100, 100 }).shape(), Qt::IBeamCursor);

    EXPECT_TRUE(object->setClickAndTypeText(true));
    object->textAttributes().setTextType(KLTextAttributes::kCurvedText);
    // On curved text the call is turned down in both directions: it returns false and leaves the
    // flag alone. The flag therefore stays true from the call before, and even switching it off
    // has no success.
    EXPECT_FALSE(object->setClickAndTypeText(true));
    EXPECT_TRUE(object->isClickAndTypeText());
    EXPECT_FALSE(object->setClickAndTypeText(false));
}

// The box edits the text in place: it gets the object's look, follows its
// size and angle, and grows it with its left and top edges kept.
TEST(KLTextObject, EditingInPlaceThroughTheBox)
{
    const std::shared_ptr<KLTextObject> object = textObject(QStringLiteral("edit me"), { 100, 100 }, { 120, -60 });
    object->rotateByAngle(30);
    // The object keeps the plain address of this local box until endTextEditing() clears it, so
    // editing has to end before the box goes out of scope.
    RecordingBox box;
    object->beginTextEditingWithBox(&box);
    EXPECT_EQ(box.dataSource, object.get());
    EXPECT_EQ(box.shown, QStringLiteral("edit me"));
    EXPECT_EQ(box.rotation, 30);
    EXPECT_FALSE(box.verticallyCentred);
    EXPECT_EQ(box.textProperties, object->textAttributes().properties());
    EXPECT_EQ(object->textDrawingMode(), KLTextObject::kEditingMode);
    EXPECT_TRUE(object->selectionState());

    // While a box is attached, one style change must reach it as exactly one update, and a new
    // angle must be passed on at once.
    object->textAttributes().setTextStyle(KLTextAttributes::kUnderlineBit);
    EXPECT_EQ(box.updates, 1);
    object->rotateByAngle(45);
    EXPECT_EQ(box.rotation, 45);

    // Taken before the frame changes, so that the left edge can be compared afterwards.
    const QRectF before = object->visibleTextBounds();
    object->textBoxFrameDidChange({ 0, 0, 200, 100 });
    // The frame's height of 100 takes over the sign of the old height and becomes −100.
    EXPECT_EQ(object->size(), QSizeF(200, -100));
    EXPECT_EQ(object->visibleTextBounds().left(), before.left());
    // The centre moves by half the growth: (200 − 120) / 2 = 40 to the right and (100 − 60) / 2 =
    // 20 down. That keeps the left edge at 100 − 60 = 140 − 100 = 40 and the top at 100 − 30 = 120
    // − 50 = 70. The frame's origin of (0, 0) plays no part.
    EXPECT_EQ(object->location(), QPointF(140, 120));
    ASSERT_FALSE(box.frames.isEmpty());
    // The box is told the new text rectangle in return, so the editor and the object agree on the
    // place.
    EXPECT_EQ(box.frames.last(), object->textBounds());

    object->endTextEditing();
    EXPECT_EQ(object->textDrawingMode(), KLTextObject::kDisplayMode);
    EXPECT_EQ(object->textBox(), nullptr);
    EXPECT_FALSE(object->selectionState());
    EXPECT_FALSE(object->isClickAndTypeText());
}

// Resizing with the font tells the panels the new size; the text changes
// are undoable one by one.
TEST(KLTextObject, FontSizeNotificationAndTextUndo)
{
    const std::shared_ptr<KLTextObject> object = textObject(QStringLiteral("one"), { 100, 100 }, { 120, 60 });
    // The observer writes to told and sender by reference, so both are declared before the token
    // and live longer than it.
    QVariantMap told;
    const void *sender = nullptr;
    const platform::ObserverToken observer = platform::NotificationCenter::defaultCenter().addObserver(
        kAnnotationPropertyChangedFromModalNotification, [&](const platform::Notification &notification) {
            told = notification.userInfo;
            sender = notification.sender;
        });
    object->changeFontSize(33.5);
    EXPECT_EQ(object->fontSize(), 33.5);
    EXPECT_EQ(sender, object.get());
    // The type matters as well as the value: the size is sent as a float, not as the double that
    // fontSize() returns.
    EXPECT_EQ(told.value(kFontSizeKey).typeId(), QMetaType::Float);
    EXPECT_EQ(told.value(kFontSizeKey).toFloat(), 33.5f);

    // The undo manager is attached after the change of font size, so its history begins with the
    // texts alone.
    auto undo = std::make_shared<KLUndoManager>();
    object->setCurrentUndoManager(undo);
    // "two" is set twice on purpose. The repeat changes nothing and must leave no undo step, so
    // two undos lead from "three" back to "one" and nothing remains, although three groups were
    // opened.
    for (const QString &text : { QStringLiteral("two"), QStringLiteral("two"), QStringLiteral("three") }) {
        undo->beginUndoGrouping();
        object->setText(text);
        undo->endUndoGrouping();
    }
    undo->undo();
    EXPECT_EQ(object->text(), QStringLiteral("two"));
    undo->undo();
    EXPECT_EQ(object->text(), QStringLiteral("one"));
    EXPECT_FALSE(undo->canUndo());
}

// Shown, the object draws its text; while the box shows it, only the
// dashed frame; a document written and read again draws the same pixels.
TEST(KLTextObject, DrawsTheSamePixelsAfterReopening)
{
    const std::shared_ptr<KLTextObject> object
        = textObject(QStringLiteral("Reopened \u00e9\nsecond line"), { 120, 60 }, { 200, 90 });
    object->rotateByAngle(10);
    object->textAttributes().setTextStyle(KLTextAttributes::kUnderlineBit);
    const QImage shown = rendered(*object, { 240, 120 });
    EXPECT_GT(inkedPixels(shown), 300);

    const QList<std::shared_ptr<KLDrawableObject>> reopened = readAnnotations(writeAnnotations({ object }));
    ASSERT_EQ(reopened.size(), 1);
    // The images are compared whole. The angle, the underline, the accented letter and the line
    // break all have to survive the stored form without moving a pixel.
    EXPECT_EQ(rendered(*reopened.first(), { 240, 120 }), shown);

    object->setTextDrawingMode(KLTextObject::kEditingMode);
    const QImage editing = rendered(*object, { 240, 120 });
    EXPECT_GT(inkedPixels(editing), 0);
    // A dashed frame needs far fewer pixels than two lines of text, so less than half the ink
    // means that the glyphs are gone.
    EXPECT_LT(inkedPixels(editing), inkedPixels(shown) / 2);
    // With click-and-type switched on, even the frame is left out and the bitmap stays wholly
    // clear.
    object->setClickAndTypeText(true);
    EXPECT_EQ(inkedPixels(rendered(*object, { 240, 120 })), 0);
}

// A copy has the text and the style, and no click-and-type.
TEST(KLTextObject, CopiesKeepTextAndStyle)
{
    const std::shared_ptr<KLTextObject> object = textObject(QStringLiteral("copied"), { 50, 50 }, { 100, 40 });
    // The alignment is changed after the text was stored, so the copy has to take the current
    // style from the record and not from the older RTF.
    object->textAttributes().setAlignment(3);
    const std::shared_ptr<KLDrawableObject> copy = object->copyWithZone();
    auto *text = dynamic_cast<KLTextObject *>(copy.get());
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), QStringLiteral("copied"));
    EXPECT_EQ(text->textAttributes().alignment(), 3);
    EXPECT_EQ(text->size(), object->size());
    EXPECT_FALSE(text->isClickAndTypeText());
    // The origin is the corner of the box, half its size from the centre: (50 − 50, 50 − 20).
    EXPECT_EQ(object->getCanvasOrigin(), QPointF(0, 30));
}
