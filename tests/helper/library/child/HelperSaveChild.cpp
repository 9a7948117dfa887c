// The helper's saving, for the tests to stop in the middle:
//
//   save <package>
//       opens the library package's database as the helper does, prints
//       "ready", waits for a line on its input, then saves a capture of two
//       pictures (the test's noise picture of seeds 1 and 2) into the
//       library; prints "saved".
//   saveRecording <package> <bundle>
//       the same for the recording whose movie the test wrote into the
//       bundle, as the helper saves a recording when the main application
//       is away.

#include "helper/library/KLDocumentSaveHandler.h"

#include "NoisePicture.h"

#include "shared/appservices/KLAppInfo.h"
#include "shared/defaults/KLUserDefaults.h"

#include "platform/graphics/ImageIO.h"

#include <QGuiApplication>

#include <functional>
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

int save(const QString &package, const std::function<platform::Error(KLDocumentSaveHandler &)> &work)
{
    KLUserDefaults::setObject(package, kPackageLocationKey);
    KLDocumentSaveHandler handler({});
    if (!handler.isPrepared())
        return 2;
    std::cout << "ready" << std::endl;
    std::string line;
    std::getline(std::cin, line);
    if (const platform::Error error = work(handler); !error.isNull()) {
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
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() == 3 && arguments.at(1) == QStringLiteral("save")) {
        const KLCaptureResult capture { { captureImage(1), captureImage(2) } };
        return save(arguments.at(2), [&capture](KLDocumentSaveHandler &handler) { return handler.saveCapturedImageInfo(capture, {}); });
    }
    if (arguments.size() == 4 && arguments.at(1) == QStringLiteral("saveRecording")) {
        KLRecordingResult recording;
        recording.recordDocumentPath = arguments.at(3);
        return save(arguments.at(2), [&recording](KLDocumentSaveHandler &handler) { return handler.saveMovieDocumentWithInfo(recording); });
    }
    std::cerr << "usage: " << argv[0] << " save <package> | saveRecording <package> <bundle>" << std::endl;
    return 64;
}
