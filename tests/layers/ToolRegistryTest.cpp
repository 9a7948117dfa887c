/*
 * Runs the tool check on the real source tree, which must have no findings, and on small planted
 * trees that each lack at most one thing. A planted tree is written to disk first, the table and
 * then the three sources, and only then checked, since the check reads files. The planted cases
 * show that the check can fail, and that it reports the one lack and nothing besides.
 */
#include "ToolRegistry.h"

#include "testsupport/TemporaryHome.h"
#include "testsupport/TestPaths.h"

#include "platform/foundation/PropertyList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace layers;

namespace {

// A source tree of the test's own: a tool table of one tool and the files
// that register what it names.
class PlantedTools
{
public:
    // The trees planted under one home share this path, so what an earlier one left is removed
    // first; otherwise its files could supply a registration that the new case means to lack.
    PlantedTools() : mRoot(testsupport::currentHome().path() + QStringLiteral("/tools")) { QDir(mRoot).removeRecursively(); }

    // The assertion needs a function that returns void, and a failure leaves only this function,
    // not the test that called it.
    void table(const QString &creator, const QString &panel) const
    {
        const QVariantMap tool { { QStringLiteral("kActionID"), QStringLiteral("1099") },
                                 { QStringLiteral("kToolCreator"), creator },
                                 { QStringLiteral("kToolPropertiesHandler"), panel },
                                 { QStringLiteral("kToolImage"), QStringLiteral("Tool_Planted") } };
        QDir().mkpath(QFileInfo(mRoot + u'/' + kToolTablePath).absolutePath());
        const QVariantMap table { { QStringLiteral("kTools"), QVariantList {} },
                                  { QStringLiteral("kAnnotationTools"), QVariantList { tool } } };
        // A null result from writeFile() means that the table was written.
        ASSERT_TRUE(platform::PropertyList::writeFile(mRoot + u'/' + kToolTablePath, table, platform::PropertyList::Format::Xml)
                        .isNull());
    }

    // An empty text still creates the file, but one without a registration: that is how a case
    // leaves out a creator, model or panel.
    void plant(const QString &relativePath, const QString &text) const
    {
        const QString path = mRoot + u'/' + relativePath;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text));
        file.write(text.toUtf8());
    }

    QStringList findings() const { return toolFindings(mRoot); }

private:
    QString mRoot;
};

// The macro has to begin its line to be found. The body then names KLPlantedObject in code, which
// ties the creator to the class that kModel registers.
const QString kCreator = QStringLiteral(R"(PLATFORM_REGISTER_CLASS(KLBaseEventHandler, KLPlantedCreator, "KLPlantedCreator");
void KLPlantedCreator::mouseDown() { setPendingObject(std::make_shared<KLPlantedObject>()); }
)");
// Registers the same creator, but names the annotation class in a comment alone, which codeOnly()
// removes before the search.
const QString kCreatorOfNoAnnotation = QStringLiteral(R"(PLATFORM_REGISTER_CLASS(KLBaseEventHandler, KLPlantedCreator, "KLPlantedCreator");
// Makes a KLPlantedObject, says the comment only.
void KLPlantedCreator::mouseDown() {}
)");
const QString kModel = QStringLiteral(R"(PLATFORM_REGISTER_CLASS(KLDrawableObject, KLPlantedObject, "KLPlantedObject");)");
const QString kPanel = QStringLiteral(R"(PLATFORM_REGISTER_CLASS(KLPropertiesHandler, KLPlantedPanel, "KLPlantedPanel");)");

} // namespace

TEST(ToolRegistry, EveryShippedToolHasItsCreatorAnnotationClassAndPanel)
{
    const QString root = testsupport::sourcePath(QString());
    // Guards the check below: a table that could not be read would give no tools, hence no
    // findings, and the test would pass without having checked one.
    ASSERT_GE(shippedTools(root).size(), 10) << qPrintable(root + u'/' + kToolTablePath);
    const QStringList findings = toolFindings(root);
    EXPECT_TRUE(findings.isEmpty()) << qPrintable(findings.join(u'\n'));
}

TEST(ToolRegistry, APlantedToolThatLacksAPlaceIsNamed)
{
    struct Case
    {
        const char *what;
        QString creator;
        QString model;
        QString panel;
        const char *finding; // empty: none
    };
    // Each incomplete case expects a single line. With no creator the annotation class is not
    // reported as well, and with no model the creator still names KLPlantedObject, but nothing
    // registers it.
    const Case cases[] = {
        { "complete", kCreator, kModel, kPanel, "" },
        { "no panel", kCreator, kModel, QString(), "no panel registers by that name" },
        { "no creator", QString(), kModel, kPanel, "no creator registers by that name" },
        { "no annotation class", kCreator, QString(), kPanel, "its creator names no annotation class that registers by name" },
        { "a name in a comment only", kCreatorOfNoAnnotation, kModel, kPanel, "its creator names no annotation class that registers by name" },
    };
    for (const Case &planted : cases) {
        const PlantedTools tree;
        tree.table(QStringLiteral("KLPlantedCreator"), QStringLiteral("KLPlantedPanel"));
        // The three paths have to lie under folders that checkedFolders() gives, or the scan would
        // miss the files and even the complete case would have findings.
        tree.plant(QStringLiteral("shared/interaction/src/KLPlantedCreator.cpp"), planted.creator);
        tree.plant(QStringLiteral("shared/annotations/src/KLPlantedObject.cpp"), planted.model);
        tree.plant(QStringLiteral("app/inspectors/src/KLPlantedPanel.cpp"), planted.panel);
        const QStringList findings = tree.findings();
        if (*planted.finding == 0) {
            EXPECT_TRUE(findings.isEmpty()) << planted.what << ": " << qPrintable(findings.join(u'\n'));
            continue;
        }
        // Fatal, because first() below needs a list that is not empty; the size also catches a
        // second, unexpected finding.
        ASSERT_EQ(findings.size(), 1) << planted.what << ": " << qPrintable(findings.join(u'\n'));
        // Compares the whole line, so the prefix built from the table's values is checked too:
        // 1099 is the kActionID that table() writes.
        EXPECT_EQ(findings.first(), QStringLiteral("tool 1099 (KLPlantedCreator, KLPlantedPanel): ") + QString::fromLatin1(planted.finding))
            << planted.what;
    }
}
