// The program the document tests stop in the middle of a save:
//
//   save <bundle>
//       opens the image document of the bundle, prints "ready", waits for a
//       line on its input, then makes the edit every test expects (the
//       annotations with tool id "old" give way to 40 with "new", the picture
//       to another one, the title to "New") and saves; prints "saved".
//   disk-full <folder>
//       saves a small document into the folder, then one whose picture does
//       not fit on the volume; prints "error <domain> <code>" for that save
//       and "intact <annotations> <picture width>" for the bundle read again.

#include "TestPicture.h"

#include "shared/capturedocuments/KLDocumentAnnotationsContainer.h"
#include "shared/capturedocuments/KLImageDocument.h"

#include "shared/annotations/KLShapeObject.h"

#include <QGuiApplication>
#include <QRandomGenerator>

#include <cstdio>
#include <iostream>
#include <string>

namespace {

std::shared_ptr<KLImageDocument> open(const QString &bundle)
{
    auto document = std::make_shared<KLImageDocument>();
    document->readSummary(bundle);
    if (document->loadDocument())
        return nullptr;
    QCoreApplication::processEvents();
    return document;
}

int save(const QString &bundle)
{
    const std::shared_ptr<KLImageDocument> document = open(bundle);
    if (!document)
        return 2;
    std::cout << "ready" << std::endl;
    std::string line;
    std::getline(std::cin, line);
    for (const auto &annotation : document->annotationContainer()->annotations()) {
        if (annotation->toolId() == u"old")
            document->removeAnnotation(annotation);
    }
    for (int i = 0; i < 40; ++i) {
        auto shape = KLShapeObject::withRect(KLDrawableObject::unitRectAtOrigin());
        shape->setSize(QSizeF(12, 12));
        shape->moveToLocation(QPointF(20 + i * 14, 40));
        shape->setToolId(QStringLiteral("new"));
        document->addAnnotation(shape);
    }
    document->getbaseImage()->setImage(documenttests::testPicture(document->getbaseImage()->image().size(), 7));
    document->setDocumentTitle(QStringLiteral("New"));
    document->documentDidBecomeDirty();
    if (!document->saveDocument())
        return 3;
    std::cout << "saved" << std::endl;
    return 0;
}

int diskFull(const QString &folder)
{
    auto document = std::make_shared<KLImageDocument>();
    document->setDocumentName(QStringLiteral("Full"));
    document->setDocumentPath(folder + QStringLiteral("/Full.pixmosa"));
    document->setDocumentSaveState(false);
    document->initializeDocumentMembersWithCanvasRect(QRectF(), documenttests::testPicture({ 64, 48 }, 1));
    if (!document->saveDocument())
        return 2;
    // Noise: a picture whose PNG is larger than the volume.
    QImage noise(900, 900, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < noise.height(); ++y) {
        auto *line = reinterpret_cast<quint32 *>(noise.scanLine(y));
        for (int x = 0; x < noise.width(); ++x)
            line[x] = QRandomGenerator::global()->generate() | 0xff000000u;
    }
    document->getbaseImage()->setImage(noise);
    document->documentDidBecomeDirty();
    const bool saved = document->saveDocument();
    std::cout << "error " << (saved ? "none" : qPrintable(document->lastSaveError().domain())) << ' '
              << document->lastSaveError().code() << std::endl;
    const std::shared_ptr<KLImageDocument> read = open(folder + QStringLiteral("/Full.pixmosa"));
    if (!read)
        return 3;
    std::cout << "intact " << read->annotationContainer()->count() << ' '
              << read->getbaseImage()->image().width() << std::endl;
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const std::string role = argc == 3 ? argv[1] : "";
    if (role == "save")
        return save(QString::fromLocal8Bit(argv[2]));
    if (role == "disk-full")
        return diskFull(QString::fromLocal8Bit(argv[2]));
    std::fprintf(stderr, "usage: %s save <bundle> | disk-full <folder>\n", argv[0]);
    return 64;
}
