#pragma once

#include "shared/ui/KLSeperatorView.h"

#include <functional>

class KLDrawCustomButton;
class KLSeperatorView;
namespace platform {
class ImageView;
class Label;
} // namespace platform

// The one page of the menu-capture tutorial, over a whole display: a title
// with a white line under it, the page's picture, its text and the "Got it"
// button, as one column in the middle of the display. It fills itself with
// the darkening colour of the displays.
class KLMenuCaptureTutorialPage : public KLSeperatorView
{
    Q_OBJECT
public:
    // closeAction runs when "Got it" is pressed ("closeMenuTutorial:").
    KLMenuCaptureTutorialPage(const QSizeF &size, std::function<void()> closeAction);

    platform::ImageView *imageView() const { return mImageView; }
    platform::Label *titleField() const { return mTitleField; }
    platform::Label *menuTutorialText() const { return mMenuTutorialText; }
    KLSeperatorView *titleUnderline() const { return mTitleUnderline; }
    KLDrawCustomButton *gotItButton() const { return mGotItButton; }

    void setTutorialText(const QString &text);

private:
    void layoutColumn(const QSizeF &size);

    platform::ImageView *mImageView;
    platform::Label *mTitleField;
    platform::Label *mMenuTutorialText;
    KLSeperatorView *mTitleUnderline;
    KLDrawCustomButton *mGotItButton;
};
