#pragma once

#include "app/publishing/KLDropboxCustomPublishUIController.h"

// The publish panel of the cloud drive: the file-sharing site's panel over
// the drive's folders.
class KLGoogleDriveCustomPublishUIController : public KLDropboxCustomPublishUIController
{
public:
    QString albumKey() const override;
};
