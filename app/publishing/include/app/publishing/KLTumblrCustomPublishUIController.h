#pragma once

#include "app/publishing/KLEvernoteCustomPublishUIController.h"

// The publish panel of the blog site: one of the account's blogs (the site
// makes no new one), and the title and description of the items. An account
// without blogs cannot publish.
class KLTumblrCustomPublishUIController : public KLEvernoteCustomPublishUIController
{
public:
    QString albumKey() const override;

protected:
    bool offersNewDestination() const override { return false; }
    QString existingDestinationTitle() const override;
    QString noDestinationText() const override;
};
