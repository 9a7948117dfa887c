#pragma once

#include "platform/graphics/Image.h"
#include "platform/ui/WindowController.h"

#include <QList>
#include <QPointer>
#include <QStringList>

#include <memory>

#include "app/ui/KLCheckBox.h"
#include "app/ui/KLHorizontalOnePixelLine.h"
#include "app/ui/KLTextButton.h"

class KLImageView;
class KLModalRun;

namespace platform {
class Label;
}

// The program's own dark alert window: an icon, a title, a description, up
// to four text buttons in fixed places along the bottom separated by thin
// lines, an optional accessory view and an optional suppression check box.
// Run modally, it answers the index of the clicked button.
class KLCustomAlertWindowController : public platform::WindowController
{
public:
    static constexpr int kButtonPlaces = 4;

    KLCustomAlertWindowController();
    ~KLCustomAlertWindowController() override;

    void setAlertIconImage(const platform::Image &image);
    QString alertTitle() const;
    void setAlertTitle(const QString &title);
    QString alertDescription() const;
    void setAlertDescription(const QString &description);
    // 1 to 4 titles, one per button place, in order.
    void setAlertButtonTitles(const QStringList &titles);

    qint64 runModal();
    void buttonClickHandler(QObject *sender);

    // Makes the check box the accessory view with the title and state; once.
    void showSuppressButtonWithTitle(const QString &title, int defaultState);
    int suppressButtonState() const;
    void setAccessoryView(platform::View *view);
    platform::View *accessoryView() const { return mAccessoryView; }

    // The existing buttons in place order.
    const QList<KLTextButton *> &buttonsArray() const { return mButtonsArray; }
    KLVerticalOnePixelLine *verticalLine(int number) const;
    KLHorizontalOnePixelLine *horizontalLine() const { return mHorizontalLine; }
    KLCheckBox *suppressCheckboxButton() const { return mSuppressCheckboxButton; }

protected:
    void loadWindow() override;

private:
    void applyButtonAttributes();
    void layOutButtons();
    void suppressButtonStateChanged();

    QPointer<platform::View> mVisualsView;
    QPointer<KLImageView> mAlertIconView;
    QPointer<platform::Label> mTitleField;
    QPointer<platform::Label> mDescriptionField;
    QPointer<KLHorizontalOnePixelLine> mHorizontalLine;
    QPointer<KLVerticalOnePixelLine> mVerticalLine1;
    QPointer<KLVerticalOnePixelLine> mVerticalLine2;
    QPointer<KLTextButton> mButtons[kButtonPlaces];
    QPointer<KLCheckBox> mSuppressCheckboxButton;
    QPointer<platform::View> mAccessoryView;
    QList<KLTextButton *> mButtonsArray;
    std::unique_ptr<KLModalRun> mRun;
};
