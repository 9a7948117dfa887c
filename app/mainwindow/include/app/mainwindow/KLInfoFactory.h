#pragma once

#include "app/mainwindow/KLBaseInfoController.h"

// Picks the panel for a selection: 0 one image, 1 images only (also none),
// 2 one movie, 3 movies only, 4 a mix.
class KLInfoFactory
{
public:
    static int docType(const QList<KLBaseInfoController::Document> &documents);
    // The image panel for codes 0 and 1, the video panel otherwise, on clock.
    static std::unique_ptr<KLBaseInfoController> infoControllerForDocuments(
        const QList<KLBaseInfoController::Document> &documents, platform::Clock &clock);
};
