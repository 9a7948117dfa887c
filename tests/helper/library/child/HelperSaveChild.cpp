// The helper's saving, for the tests to stop in the middle:
//
//   save <package>
//       opens the library package's database as the helper does, prints
//       "ready", waits for a line on its input, then saves a capture of two
//       pictures (the test's noise picture of seeds 1 and 2) into the
//       library; prints "saved".

#include "helper/library/KLDocumentSaveHandler.h"

#include "NoisePicture.h"

#include "shared/appservices/KLAppInfo.h"
#include "shared/defaults/KLUserDefaults.h"

#include "platform/graphics/ImageIO.h"

#include <QGuiApplication>

#include <iostream>
#include <string>

namespace {

KLCaptureImage captureImage(int seed)
{
    KLCaptureImage image;
    image.capturedImage
        = platform::ImageIO::encode(librarytest::noisePicture(seed), platform::ImageFileFormat::PNG).valueOr({});
    return image;
}

int save(const QString &package)
{
    KLUserDefaults::setObject(package, kPackageLocationKey);
    KLDocumentSaveHandler handler({});
    if (!handler.isPrepared())
        return 2;
    const KLCaptureResult capture { { captureImage(1), captureImage(2) } };
    std::cout << "ready" << std::endl;
    std::string line;
    std::getline(std::cin, line);
    if (const platform::Error error = handler.saveCapturedImageInfo(capture); !error.isNull()) {
        std::cerr << qPrintable(error.localizedDescription()) << std::endl;
        return 3;
    }
    std::cout << "saved" << std::endl;
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc == 3 && std::string(argv[1]) == "save")
        return save(QString::fromLocal8Bit(argv[2]));
    std::cerr << "usage: " << argv[0] << " save <package>" << std::endl;
    return 64;
}
