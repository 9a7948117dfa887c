#pragma once

#include <QString>

// What a publish panel tells the publish controller: a fetch of the panel's
// begins and ends (the sheet shows it is busy meanwhile), and an error to show.
class KLPublishControllerDelegate
{
public:
    virtual ~KLPublishControllerDelegate() = default;
    virtual void preprocessingStarted() = 0;
    virtual void preprocessingTerminated() = 0;
    virtual void displayErrorMessage(const QString &message, const QString &title) = 0;
};
