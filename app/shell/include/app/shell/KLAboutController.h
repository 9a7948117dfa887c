#pragma once

#include "app/ui/KLUnderlinedButton.h"
#include "shared/ui/HyperlinkTextField.h"

#include "platform/ui/Label.h"
#include "platform/ui/Responder.h"

#include <QPointer>
#include <QUrl>
#include <QWidget>

// The privacy contact: a setting of the product.
extern const QString kPrivacyMailId;

// The main application's About window: the version, the rights notice and a
// privacy note whose linked word, like the button beside it, writes an e-mail
// to the privacy contact. The helper's About item reaches the same object
// through the app-wide About handler.
class KLAboutController : public platform::Responder, public HyperlinkTextFieldDelegate
{
public:
    KLAboutController();
    ~KLAboutController() override;

    // The controller the link code reaches; set when one is made.
    static KLAboutController *aboutHandler();

    void showAboutWindow();
    void feedbackButtonClicked();
    // "mailto:<privacy address>?SUBJECT=Pixmosa: Privacy", the query
    // percent-escaped.
    static QUrl getPrivacyURL();
    void windowWillClose();
    bool validateMenuItem(QAction &item) override;

    QWidget *aboutWindow() const { return mAboutWindow; }
    platform::Label *bundleVersionField() const { return mBundleVersionField; }
    platform::Label *rightsNoticeField() const { return mRightsNoticeField; }
    HyperlinkTextField *privacyTextField() const { return mPrivacyTextField; }
    KLUnderlinedButton *feedbackButton() const { return mFeedbackButton; }

    void willOpenLink(const QString &address, HyperlinkTextField *sender,
                      std::function<void(bool open)> completion) override;

private:
    void awakeFromNib();

    QPointer<QWidget> mAboutWindow;
    QPointer<platform::Label> mBundleVersionField;
    QPointer<platform::Label> mRightsNoticeField;
    QPointer<HyperlinkTextField> mPrivacyTextField;
    QPointer<KLUnderlinedButton> mFeedbackButton;
};
