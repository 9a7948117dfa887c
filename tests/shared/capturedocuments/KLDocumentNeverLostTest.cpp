// A capture is never lost: a save stopped at any point leaves the old or the
// new document whole, a full disk leaves the old one and says so, and a
// change written only in part is completed before the bundle is read.
#include "DocumentTestSupport.h"

#include "shared/capturedocuments/KLBundleTransaction.h"
#include "shared/capturedocuments/KLDocumentAnnotationsContainer.h"
#include "shared/capturedocuments/KLImageDocument.h"

#include "shared/annotations/KLShapeObject.h"
#include "shared/documents/KLDocumentSummaryKeys.h"

#include "platform/foundation/FileUtilities.h"
#include "platform/foundation/PropertyList.h"

#include "testsupport/StoppableChild.h"
#include "testsupport/TestPaths.h"

#include <QCryptographicHash>
#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace documenttests;

namespace {

// What a reader sees of a bundle: the annotations' tool ids, the title, and
// the pixels of the picture; empty when the bundle does not read whole.
QString signature(const QString &bundle)
{
    auto document = std::make_shared<KLImageDocument>();
    document->readSummary(bundle);
    // A load notice counts as unreadable too, so a bundle that opens with a picture missing cannot
    // pass for the old or the new document.
    if (document->loadDocument() || !document->loadNotice().isNull() || !document->getbaseImage())
        return {};
    settle();
    QStringList toolIds;
    for (const auto &annotation : document->annotationContainer()->annotations())
        toolIds.append(annotation->toolId());
    const QImage picture = document->getbaseImage()->image();
    // The thumbnail only has to decode; its pixels do not enter the signature.
    if (picture.isNull() || QImage(bundle + QStringLiteral("/Thumbnail/Thumbnail.png")).isNull())
        return {};
    // The raw bytes are hashed as they lie in memory, row padding included, so two signatures
    // agree only when both pictures decode to the same layout.
    const QByteArray pixels(reinterpret_cast<const char *>(picture.constBits()), picture.sizeInBytes());
    // The parts are joined as tool ids, title and hash, for example "a,b|Old|" followed by 40 hex
    // digits. Positions of annotations are not part of it.
    return toolIds.join(u',') + u'|' + document->documentTitle() + u'|'
        + QString::fromLatin1(QCryptographicHash::hash(pixels, QCryptographicHash::Sha1).toHex());
}

// The program that saves a document until it is stopped.
QString saveChild()
{
    return testsupport::programPath(QStringLiteral("shared_capturedocuments_save_child"));
}

void copyFolder(const QString &from, const QString &to)
{
    // The target goes first, so that staged files or a journal left by a stopped child cannot
    // survive into the next copy.
    QDir(to).removeRecursively();
    ASSERT_TRUE(platform::FileUtilities::copyItem(from, to).isNull());
}

// One object stands for one run of the child program. The test waits until the child is ready
// before it says go, so that starting the program does not count as part of the save.
class SaveChild : public testsupport::StoppableChild
{
public:
    explicit SaveChild(const QString &bundle) : StoppableChild(saveChild(), { QStringLiteral("save"), bundle }) {}
};

TEST(KLDocumentNeverLostTest, ASaveStoppedAnywhereLeavesTheOldOrTheNewDocumentWhole)
{
    TestOrganizer organizer;
    const auto document = savedCapture(organizer, testPicture({ 900, 600 }), QStringLiteral("Kept"));
    // The shapes start at x = 10, 30, 50, 70 and 90 and are 10 wide, so they do not overlap.
    for (int i = 0; i < 5; ++i)
        document->addAnnotation(shapeAt(QRectF(10 + i * 20, 10, 10, 10), QStringLiteral("old")));
    document->setDocumentTitle(QStringLiteral("Old"));
    document->documentDidBecomeDirty();
    ASSERT_TRUE(document->saveDocument());
    const QString bundle = document->documentPath();
    // The copy lies outside the bundle, where the saves of the children do not reach it.
    const QString pristine = organizer.packagePath() + QStringLiteral("/pristine");
    copyFolder(bundle, pristine);
    // The signature is read back from disk, not taken from the document in memory, so it is
    // compared later with signatures made the same way.
    const QString oldDocument = signature(bundle);
    ASSERT_FALSE(oldDocument.isEmpty());

    // One save to the end: the new document, and how long writing it takes.
    SaveChild whole(bundle);
    ASSERT_TRUE(whole.waitUntilReady());
    const qint64 saveTime = whole.goAndTimeToEnd();
    // The time is the upper bound for the random delays below, and a bound of zero would leave no
    // range to draw from.
    ASSERT_GT(saveTime, 0);
    const QString newDocument = signature(bundle);
    ASSERT_FALSE(newDocument.isEmpty());
    // The child has to change something the signature shows, otherwise the loop could not tell an
    // old document from a new one.
    ASSERT_NE(newDocument, oldDocument);

    // The seed is fixed, but the delays still differ between machines because they are drawn from
    // the measured save time.
    QRandomGenerator random(20240521);
    int olds = 0;
    int news = 0;
    for (int run = 0; run < 50; ++run) {
        // Each run starts from the old document again. After a completed save the bundle would
        // otherwise hold the new one before the child even began.
        copyFolder(pristine, bundle);
        SaveChild child(bundle);
        ASSERT_TRUE(child.waitUntilReady());
        // The delay reaches a fifth past the measured time: with 10000 µs it lies between 0 and
        // 11999, so about one run in six is stopped only after the time a whole save took.
        const qint64 delay = random.bounded(saveTime + saveTime / 5);
        ASSERT_TRUE(child.goAndKillAfter(delay));
        // A bundle that does not read whole gives an empty signature. Both references were
        // asserted to be non-empty, so it matches neither and is reported as a failure.
        const QString found = signature(bundle);
        if (found == oldDocument)
            ++olds;
        else if (found == newDocument)
            ++news;
        else
            ADD_FAILURE() << "after " << delay << " µs of " << saveTime << " the bundle holds neither document: "
                          << qPrintable(found);
    }
    // Both outcomes have to occur. If all runs ended on one side, the delays would not have
    // straddled the moment at which the new document takes over.
    EXPECT_GT(olds, 0);
    EXPECT_GT(news, 0);
}

TEST(KLDocumentNeverLostTest, AFullDiskFailsTheSaveAsSuchAndLeavesTheLastDocument)
{
    // A volume of 512 KiB of the test's own, in a mount namespace of its own.
    const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
    if (unshare.isEmpty())
        GTEST_SKIP() << "unshare is missing";
    TestOrganizer organizer;
    const QString volume = organizer.packagePath() + QStringLiteral("/volume");
    QDir().mkpath(volume);
    QProcess child;
    // Errors of the child go straight to the test's own error output, so the standard output read
    // below holds only the result lines.
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The options -r and -m give the child a user namespace in which it is root and a mount
    // namespace, so an ordinary user can mount and the volume vanishes with the child. After the
    // script, "sh" becomes $0, the volume $1 and the program $2; as arguments, paths with spaces
    // stay whole. With exec the exit code is that of the program itself.
    child.start(unshare, { QStringLiteral("-rm"), QStringLiteral("sh"), QStringLiteral("-c"), QStringLiteral("mount -t tmpfs -o size=512k tmpfs \"$1\" || exit 77; exec \"$2\" disk-full \"$1\""), QStringLiteral("sh"), volume, saveChild() });
    ASSERT_TRUE(child.waitForFinished(60000));
    // The script exits with 77 when the mount fails, and unshare itself exits with 1 when it may
    // not create the namespaces.
    if (child.exitCode() == 77 || child.exitCode() == 1)
        GTEST_SKIP() << "no volume of the test's own can be mounted here";
    ASSERT_EQ(child.exitCode(), 0);
    const QStringList lines = QString::fromUtf8(child.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    // The two lines are an agreement with the child program: a change to its wording or to their
    // number has to be made on both sides.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines.at(0), QStringLiteral("error %1 %2").arg(platform::kFileErrorDomain).arg(platform::FileUtilities::DiskFullError));
    EXPECT_EQ(lines.at(1), QStringLiteral("intact 2 64"));
}

TEST(KLBundleTransactionTest, AJournalLeftBehindIsCompletedAndStagedFilesWithoutOneAreDropped)
{
    TestOrganizer organizer;
    const QString bundle = organizer.imagesPath() + QStringLiteral("/Journal.pixmosa");
    QDir().mkpath(bundle + QStringLiteral("/Original"));
    const auto write = [&](const QString &name, const QByteArray &data) {
        ASSERT_TRUE(platform::FileUtilities::writeFileAtomically(bundle + u'/' + name, data).isNull());
    };
    write(QStringLiteral("Summary.plist"), "old summary");
    write(QStringLiteral("PixmosaDocument.xml"), "old xml");
    write(QStringLiteral("Original/Gone.png"), "removed");

    // Stopped after the journal and the first rename: the rest is carried out.
    write(QStringLiteral(".PixmosaDocument.xml.pixmosa-save-1"), "new xml");
    // The first rename has already happened: the summary holds the new text and its staged file is
    // gone, while the staged xml still waits beside the old one.
    write(QStringLiteral("Summary.plist"), "new summary");
    // The journal still lists both renames, with paths relative to the bundle. Recovery therefore
    // has to pass over a "From" that no longer exists and go on to the next entry and the
    // removals.
    const QVariantMap journal { { "Renames",
                                  QVariantList { QVariantMap { { "From", ".Summary.plist.pixmosa-save-2" }, { "To", "Summary.plist" } },
                                                 QVariantMap { { "From", ".PixmosaDocument.xml.pixmosa-save-1" }, { "To", "PixmosaDocument.xml" } } } },
                                { "Removals", QVariantList { "Original/Gone.png" } } };
    ASSERT_TRUE(platform::PropertyList::writeFile(bundle + QStringLiteral("/.PixmosaSave.journal"), journal,
                                                  platform::PropertyList::Format::Xml)
                    .isNull());
    // Staged by a save that never wrote its journal.
    write(QStringLiteral("Original/.Picture.png.pixmosa-save-3"), "stray");

    KLBundleTransaction::recover(bundle);
    EXPECT_EQ(fileContent(bundle + QStringLiteral("/Summary.plist")), QByteArray("new summary"));
    EXPECT_EQ(fileContent(bundle + QStringLiteral("/PixmosaDocument.xml")), QByteArray("new xml"));
    EXPECT_FALSE(QFileInfo::exists(bundle + QStringLiteral("/Original/Gone.png")));
    // Hidden entries are asked for because the journal and the staged files begin with a dot;
    // without the flag, leftovers would not be listed and the check would pass regardless.
    EXPECT_EQ(QDir(bundle).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
              (QStringList { "Original", "PixmosaDocument.xml", "Summary.plist" }));
    // The folder itself stays, although both the removed picture and the stray staged file are
    // gone from it.
    EXPECT_TRUE(QDir(bundle + QStringLiteral("/Original")).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

TEST(KLBundleTransactionTest, AJournalThatNamesFilesOutsideTheBundleIsDropped)
{
    TestOrganizer organizer;
    const QString bundle = organizer.imagesPath() + QStringLiteral("/Hostile.pixmosa");
    QDir().mkpath(bundle);
    const QString victim = organizer.packagePath() + QStringLiteral("/victim.txt");
    ASSERT_TRUE(platform::FileUtilities::writeFileAtomically(victim, "keep me").isNull());
    // The three journals try a removal that climbs out, a rename with both ends outside, and an
    // absolute path. From the bundle, the first ".." leads to the images folder and the second to
    // its parent.
    for (const QVariantMap &journal :
         { QVariantMap { { "Removals", QVariantList { "../../victim.txt" } } },
           QVariantMap { { "Renames", QVariantList { QVariantMap { { "From", "../.x.pixmosa-save-1" }, { "To", "../../victim.txt" } } } } },
           QVariantMap { { "Removals", QVariantList { "/etc/passwd" } } } }) {
        // Every round writes the journal anew, since the recovery of the round before has deleted
        // it.
        ASSERT_TRUE(platform::PropertyList::writeFile(bundle + QStringLiteral("/.PixmosaSave.journal"), journal,
                                                      platform::PropertyList::Format::Xml)
                        .isNull());
        KLBundleTransaction::recover(bundle);
        EXPECT_EQ(fileContent(victim), QByteArray("keep me"));
        // The refused journal has to go as well, or the next read of the bundle would meet it
        // again.
        EXPECT_FALSE(QFileInfo::exists(bundle + QStringLiteral("/.PixmosaSave.journal")));
    }
}

} // namespace
