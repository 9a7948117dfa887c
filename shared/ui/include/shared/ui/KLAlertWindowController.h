#pragma once

#include "platform/graphics/Image.h"
#include "platform/graphics/TextAttributes.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/WindowController.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QVariant>

#include <memory>

class KLImageView;
class KLModalRun;
class KLVibrantColorView;

namespace platform {
class Button;
class Label;
class View;
} // namespace platform

// The dark alert window with an icon, a coloured title, a description and
// two rows of buttons, default and alternate, built from titles (stroke
// buttons, at least 100 points wide) or images and laid out from the right
// edge of their row. Run modally, it answers the tag of the clicked button:
// the default items count from 0, the alternate ones on from there.
class KLAlertWindowController : public platform::WindowController
{
public:
    static constexpr qreal kButtonHeight = 30;

    KLAlertWindowController();
    ~KLAlertWindowController() override;

    void setAlertIconImage(const platform::Image &image);
    // Used by the next setAlertTitle().
    void setTitleColor(const QColor &color) { mTitleColor = color; }
    void setAlertTitle(const QString &title);
    void setAlertDescription(const QString &description);
    // Items are strings or images (platform::Image in the variant).
    void setAlertDefaultButtons(const QVariantList &defaultButtons, const QVariantList &alternateButtons);

    qint64 runModal();
    void buttonClickHandler(QObject *sender);

    // The width a text button takes for a title of that measured width: the
    // larger of 100 and the width + 20.
    static qreal textButtonWidth(qreal titleWidth);
    static QFont buttonFont();
    // The attributes of the text buttons' titles.
    static platform::TextAttributes defaultTextButtonAttributes();

    platform::View *defaultButtonContainerView() const;
    platform::View *alternateButtonContainerView() const;
    QList<platform::Button *> buttons() const { return mButtons; }

protected:
    void loadWindow() override;
    void windowDidLoad() override;

private:
    void layOutRow(const QVariantList &items, platform::View *container, const platform::LayoutConstraintPtr &width,
                   qint64 firstTag);
    void centerVertically(platform::View *item, platform::View *view);
    platform::Button *makeButton(const QVariant &item, platform::View *container, qreal x, qreal y);

    QPointer<KLImageView> mAlertIconView;
    QPointer<platform::Label> mTitleField;
    QPointer<platform::Label> mDescriptionField;
    QPointer<platform::View> mDefaultButtonContainerView;
    QPointer<platform::View> mAlternateButtonContainerView;
    platform::LayoutConstraintPtr mDefaultButtonContainerWidth;
    platform::LayoutConstraintPtr mAlternateButtonContainerWidth;
    platform::LayoutConstraintPtr mTrailing;
    QPointer<KLVibrantColorView> mContainerView;
    QColor mTitleColor;
    QList<platform::Button *> mButtons;
    std::unique_ptr<KLModalRun> mRun;
};
