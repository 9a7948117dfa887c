/*
 * Checks the XML writer: the tree and attributes it builds, the text it produces, and how it
 * replaces files. Elements are created loose, joined by setParentElement, and turned into bytes
 * from the root, so what is never attached to the root doesn't appear.
 */
#include "shared/documents/KLXmlWriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Cuts off the XML declaration so that only the root element is compared. It needs a declaration:
// without one, indexOf gives -1 and the first character would be lost.
QByteArray body(const QByteArray &document)
{
    QByteArray text = document.trimmed();
    return text.mid(text.indexOf("?>") + 2);
}

// The element tree is exactly what was built: children in order, each
// attribute once, numbers in their stored text.
TEST(KLXmlWriter, BuildsTheTreeItIsGiven)
{
    const KLXmlWriter writer;
    const KLXmlWriter::Element root = writer.createElement(QStringLiteral("KelvanoDocument"));
    const KLXmlWriter::Element first = writer.createElement(QStringLiteral("AnnotationContainer"));
    // The child comes first and the parent second. Children appear in the order of these calls.
    writer.setParentElement(first, root);
    writer.setParentElement(writer.createElementWithValue(QStringLiteral("a < b & c"), QStringLiteral("TextElement")), first);
    // A null text gives an element without content, written as <Empty/>.
    writer.setParentElement(writer.createElementWithValue(QString(), QStringLiteral("Empty")), first);
    writer.setStringAttribute(QStringLiteral("DocumentVersionKey"), QStringLiteral("4.0"), root);
    writer.setNumberAttribute(QStringLiteral("Half"), 2.5, first);
    writer.setNumberAttribute(QStringLiteral("Flag"), true, first);
    // Must come out as 0.1. Widened to double first, the float would show as 0.10000000149.
    writer.setNumberAttribute(QStringLiteral("Float"), 0.1f, first);
    writer.setNumberAttribute(QStringLiteral("Count"), qint64(12), first);
    writer.setObjectAttribute(QStringLiteral("Name"), QStringLiteral("x\"y"), first);
    // Sets "Half" a second time: 2.5 becomes 3, but the attribute keeps its first place, ahead of
    // "Flag".
    writer.setStringAttribute(QStringLiteral("Half"), QStringLiteral("3"), first);

    EXPECT_EQ(QString::fromUtf8(body(writer.xmlDataWithRootElement(root))).toStdString(),
              QByteArrayLiteral("<KelvanoDocument DocumentVersionKey=\"4.0\"><AnnotationContainer Half=\"3\" Flag=\"1\" "
                                "Float=\"0.1\" Count=\"12\" Name=\"x&quot;y\"><TextElement>a &lt; b &amp; c</TextElement>"
                                "<Empty/></AnnotationContainer></KelvanoDocument>")
                  .toStdString());
}

TEST(KLXmlWriter, AnAttributeDictionaryReplacesEveryAttribute)
{
    const KLXmlWriter writer;
    const KLXmlWriter::Element style = writer.createElement(QStringLiteral("SquareStyle"));
    writer.setStringAttribute(QStringLiteral("Old"), QStringLiteral("1"), style);
    // "Old" must be gone afterwards: the dictionary is not merged into what was there.
    writer.setAttributeDictionary({ { QStringLiteral("Numeric"), QStringLiteral("3") },
                                    { QStringLiteral("SmallLetter"), QStringLiteral("c") } },
                                  style);
    EXPECT_EQ(style->attributes(), (platform::XmlAttributes { { QStringLiteral("Numeric"), QStringLiteral("3") }, { QStringLiteral("SmallLetter"), QStringLiteral("c") } }));
}

TEST(KLXmlWriter, WritesFilesInOneStepAndKeepsTheOldOneOnFailure)
{
    QTemporaryDir folder;
    const KLXmlWriter writer;
    const QString path = folder.filePath(QStringLiteral("PixmosaDocument.xml"));
    ASSERT_TRUE(writer.writeToFile(writer.createElement(QStringLiteral("First")), path));
    // Writing over an existing file succeeds and leaves only the new content.
    ASSERT_TRUE(writer.writeToFile(writer.createElement(QStringLiteral("Second")), path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(body(file.readAll()), QByteArrayLiteral("<Second/>"));
    // A missing folder is not created; the call reports failure.
    EXPECT_FALSE(writer.writeToFile(writer.createElement(QStringLiteral("Third")),
                                    folder.filePath(QStringLiteral("missing/PixmosaDocument.xml"))));
    // Neither the two good writes nor the failed one may leave a helper file beside the document.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList { QStringLiteral("PixmosaDocument.xml") });
}

} // namespace
