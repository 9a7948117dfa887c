#pragma once

#include <QString>

// The names inside a capture document bundle, "<document name>.pixmosa": a
// folder in "Images" (image documents) or "Videos" (movie documents) of the
// library package. Every name is part of the format that other builds and the
// helper program write, so it stands exactly as it is.

// The folders of the library package that hold the bundles.
inline const QString kImageFolderName = QStringLiteral("Images");
inline const QString kVideoFolderName = QStringLiteral("Videos");
inline const QString kMovieFolderName = QStringLiteral("Videos");

// Inside a bundle ("PixmosaDocument.xml", "Summary.plist" and
// "PixmosaDocumentProperties.plist" are named by KLAppInfo and the summary
// keys).
inline const QString kThumbnailImageFolder = QStringLiteral("Thumbnail");
inline const QString kThumbnailName = QStringLiteral("Thumbnail");
inline const QString kOriginalImageFolder = QStringLiteral("Original");
inline const QString kOriginalMovieFolder = QStringLiteral("Original");
// The first capture of an image document, copied once and never replaced.
inline const QString kBackupImageName = QStringLiteral("Kelvano_Original_Image.png");
// A recording named after its document: the document name directly followed
// by this.
inline const QString kVideoFileName = QStringLiteral("Video.mov");
inline const QString kWebArchiveExtension = QStringLiteral("webarchive");
// The view state of bundles of the product's earlier name (read only by the
// library import).
inline const QString kDocumentPropertiesFileName = QStringLiteral("documentProperties.plist");

// The document XML: its root element and the version its writers set.
inline const QString kKelvanoDocumentName = QStringLiteral("KelvanoDocument");
inline const QString kDocumentVersionKey = QStringLiteral("DocumentVersionKey");

// Keys of the view state, "PixmosaDocumentProperties.plist".
inline const QString kZoomRatioInPercentage = QStringLiteral("ZoomRatioInPercentage"); // real
inline const QString kScrollPointRatio = QStringLiteral("ScrollPointRatio");           // {"x", "y"} reals
inline const QString kScrollPointRatioX = QStringLiteral("x");
inline const QString kScrollPointRatioY = QStringLiteral("y");
inline const QString kImageScale = QStringLiteral("ImageScale");                     // real
inline const QString kCustomZoomed = QStringLiteral("IsCustomZoomed");               // boolean
inline const QString kKelvanoDocumentState = QStringLiteral("KelvanoDocumentState"); // boolean
inline const QString kIsEdited = QStringLiteral("IsEdited");                         // boolean, movies

// The user defaults documents read.
inline const QString kSaveWebArchiveState = QStringLiteral("SaveWebArchiveState");
inline const QString kCopyCaptureToClipBoard = QStringLiteral("CopyCaptureToClipBoard");

// "DocumentMediaType".
enum KLDocumentMediaType : qint32 { kImageMediaType = 0,
                                    kMovieMediaType = 1 };

// "DocumentType": where a capture came from.
enum KLCaptureSource : qint32 {
    kHelperScreenCapture = 0,
    kWebPageCapture = 1,
    kCameraStillImage = 2,
    kImportedItem = 3,
    kScreenRecording = 4,
    kPhoneItem = 6,
    kDeviceStillImage = 7,
    kDeviceRecording = 8,
    kCameraRecording = 9,
    kBlankCanvas = 10,
};
