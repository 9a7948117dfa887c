// The pictures that once got past a decoder, through the imports the user
// starts: files (File > Import, a drop, files opened from outside) and a
// picture on the clipboard. Each is decoded by the checked decoder: refused
// with the import's failure alert and nothing added, or read as it reads it.
#include "LibraryTestSupport.h"

#include "app/import/KLClipboardImportAction.h"
#include "app/import/KLImportHandler.h"

#include "shared/capturedocuments/KLImageDocument.h"
#include "shared/library/KLOrganizerHandler.h"

#include "platform/foundation/Dispatch.h"
#include "platform/graphics/ImageIO.h"
#include "testsupport/AlertRecorder.h"
#include "testsupport/CraftedImageFiles.h"
#include "testsupport/EventLoopWait.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace librarytests;

namespace {

// The type follows the name alone: a name ending in ".gif" gives image/gif, and whatever else
// gives image/bmp. A sample of a third format would be put on the clipboard as a BMP unless a
// branch is added here.
QString mimeTypeOf(const char *name)
{
    return QString::fromLatin1(name).endsWith(QStringLiteral(".gif")) ? QStringLiteral("image/gif")
                                                                      : QStringLiteral("image/bmp");
}

// The picture of the one document of the library, as its bundle holds it.
QImage storedPicture(TestLibrary &library)
{
    // Gives a null image as long as some stage is not reached: no row or several rows, a document
    // of another class, no file under Original, or a file that does not read. That makes it fit
    // for polling while an import is still under way.
    const QList<QStringList> rows = library.rows(QStringLiteral("SELECT DocumentKey FROM Documents"));
    if (rows.size() != 1)
        return {};
    const auto document = std::dynamic_pointer_cast<KLImageDocument>(library.organizer().documentForKey(rows.first().first()));
    if (!document)
        return {};
    const QString original = document->documentPath() + QStringLiteral("/Original");
    const QStringList files = QDir(original).entryList(QDir::Files, QDir::Name);
    return files.isEmpty() ? QImage() : platform::ImageIO::read(original + u'/' + files.first()).valueOr(QImage());
}

} // namespace

TEST(KLHostilePicturesImportTest, FilesAndClipboardPicturesAreDecodedByTheCheckedDecoder)
{
    QTemporaryDir sources;
    for (const testsupport::HostilePicture &hostile : testsupport::hostilePictures()) {
        // The decoder is first held to the sample's own verdict. The result is kept, as its
        // picture is what an accepted import must store.
        const platform::Result<QImage> decoded = platform::ImageIO::readData(hostile.bytes);
        ASSERT_EQ(decoded.ok(), !hostile.refused) << hostile.name;
        const QString path = sources.filePath(QString::fromLatin1(hostile.name));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(hostile.bytes);
        file.close();

        for (const bool clipboard : { false, true }) {
            SCOPED_TRACE(std::string(hostile.name) + (clipboard ? ", from the clipboard" : ", as a file"));
            // A new library and recorder for each route, so that the counts below belong to this
            // one import.
            TestLibrary library;
            auto recorder = std::make_shared<testsupport::AlertRecorder>();
            KLAlertPresenter::setSharedPresenter(recorder);
            if (clipboard) {
                // The clipboard takes ownership of the mime data, hence no delete.
                auto *data = new QMimeData;
                data->setData(mimeTypeOf(hostile.name), hostile.bytes);
                QGuiApplication::clipboard()->setMimeData(data);
                KLClipboardImportAction().executeAction();
            } else {
                KLImportHandler handler;
                std::optional<int> result;
                handler.beginImportWithPaths({ path }, [&result](int code) { result = code; });
                platform::detail::runMainEventsUntil([&result] { return result.has_value(); });
            }
            if (hostile.refused) {
                // For the clipboard no event loop has run yet, so the alert has to be raised
                // before executeAction() returns.
                EXPECT_EQ(recorder->alerts.size(), 1u);
                // Settled before looking, so that a document added late would still be noticed.
                settle();
                EXPECT_TRUE(library.rows(QStringLiteral("SELECT DocumentKey FROM Documents")).isEmpty());
            } else {
                // The clipboard route reports no result code, so the wait watches the stored
                // picture itself.
                EXPECT_TRUE(testsupport::processEventsUntil([&] { return !storedPicture(library).isNull(); }));
                settle();
                EXPECT_TRUE(recorder->alerts.isEmpty());
                // Both sides are brought to one pixel format, since QImage counts pictures of
                // different formats as unequal.
                EXPECT_EQ(storedPicture(library).convertToFormat(QImage::Format_ARGB32),
                          decoded->convertToFormat(QImage::Format_ARGB32));
            }
            // The presenter is shared by the whole process and would otherwise outlast this
            // round's recorder.
            KLAlertPresenter::setSharedPresenter(nullptr);
        }
    }
}
