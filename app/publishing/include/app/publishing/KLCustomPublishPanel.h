#pragma once

#include "app/publishing/KLYouTubeShareControllerDelegate.h"

#include <QDialog>

#include <functional>
#include <memory>

class KLAccount;
class KLPublishUIController;
class QCheckBox;
class QPushButton;
class QVBoxLayout;

// The publish panel: the site's form, the switch for what happens to the
// uploaded address, and Publish. 614 by 476 points; the video site's form,
// which brings its own buttons, 432 by 408.
class KLCustomPublishPanel : public QDialog, public KLYouTubeShareControllerDelegate
{
    Q_OBJECT

public:
    // The result of Publish.
    static constexpr int kPublish = 1;

    explicit KLCustomPublishPanel(QWidget *parent = nullptr);
    ~KLCustomPublishPanel() override;

    // Shows the form (which the panel keeps) for the account and its items.
    void loadForm(std::unique_ptr<KLPublishUIController> form, const std::shared_ptr<KLAccount> &account,
                  const QVariantList &items);
    KLPublishUIController *activeShareUIController() const { return mActiveShareUIController.get(); }

    // The switch's title and the account's property it stands for, by site.
    static QString openSiteTitleKey(const QString &siteId);
    static QString openSitePropertyKey(const QString &siteId);

    QCheckBox *openURLInBrowser() const { return mOpenURLInBrowser; }
    QPushButton *publishButton() const { return mPublishButton; }
    // The form's long work: the Publish button waits for it.
    void preprocessingStarted() override;
    void preprocessingTerminated() override;
    // The form's errors, shown by whoever opened the panel.
    void setErrorDisplay(std::function<void(const QString &, const QString &)> display) { mErrorDisplay = std::move(display); }
    void displayErrorMessage(const QString &message, const QString &title) override;
    // The video site's form's own buttons.
    void didClickShare() override { done(kPublish); }
    void didClose() override { reject(); }
    // Asks whether the links of a publish may be copied, as they open what
    // was published for whoever has them; true when the user agrees.
    static bool askBeforeCopyingLinks();

private:
    void openURLInBrowserAction();
    // Whether the switch, just turned on, may stay on: the site's descriptor
    // says (the notes site warns that a link opens the note, the
    // file-sharing site wants a verified address).
    static bool confirmLinkSwitch(const KLAccount &account);

    QWidget *mPublishView = nullptr;
    QVBoxLayout *mPublishViewLayout = nullptr;
    QCheckBox *mOpenURLInBrowser = nullptr;
    QPushButton *mPublishButton = nullptr;
    QPushButton *mCancelButton = nullptr;
    std::function<void(const QString &, const QString &)> mErrorDisplay;
    std::unique_ptr<KLPublishUIController> mActiveShareUIController;
};
