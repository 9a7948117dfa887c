#pragma once

// The progress sheet a build task shows over the application window while a
// long library job runs. The main application's progress controller
// implements it; all calls come on the main thread.
class KLBuildProgressSheet
{
public:
    virtual ~KLBuildProgressSheet() = default;

    virtual void setCancellable(bool cancellable) = 0;
    // Chooses the sheet's text: kBuildDatabaseProgressType or kCopyLibraryProgressType.
    virtual void setProgressType(int type) = 0;
    // Shows the sheet over the application window.
    virtual void beginProgressSheet() = 0;
    virtual void setMinValue(double value) = 0;
    virtual void setMaxValue(double value) = 0;
    virtual double minValue() const = 0;
    virtual void setCurrentValue(double value) = 0;
    virtual void endProgressSheet() = 0;
    // Whether the user cancelled the job with the sheet's cancel button.
    virtual bool userCancelled() const = 0;

protected:
    KLBuildProgressSheet() = default;
    KLBuildProgressSheet(const KLBuildProgressSheet &) = default;
    KLBuildProgressSheet &operator=(const KLBuildProgressSheet &) = default;
};

// "Building database".
inline constexpr int kBuildDatabaseProgressType = 5;
// "PACKAGING_LIBRARY_STRING".
inline constexpr int kCopyLibraryProgressType = 9;
