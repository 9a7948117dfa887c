#pragma once

#include "QFRequest/QFBaseRequest.h"

#include <QString>

// The load of one picture file for an image annotation on a video: the file
// decoded into an image of its size, the result {"Image": the image}; a file
// that is no picture fails the request. Run by a request operation.
class KLImageGenerationRequest : public QFBaseRequest
{
public:
    static inline const QString kImageKey = QStringLiteral("Image");

    QString imagePath() const;
    void setImagePath(const QString &path);

    void performRequest() override;
    void cancelRequest() override;

private:
    mutable std::mutex mPathLock;
    QString mImagePath;
};
