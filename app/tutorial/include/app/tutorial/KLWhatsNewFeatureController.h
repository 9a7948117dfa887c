#pragma once

#include "app/tutorial/KLCustomWhatsNewLabel.h"

#include "shared/ui/KLDrawCustomButton.h"

#include "platform/ui/Label.h"
#include "platform/ui/ViewController.h"

#include <QPointer>
#include <QVariantMap>

// Told when the user has read a what's-new page.
class KLWhatsNewFeatureDelegate
{
public:
    virtual ~KLWhatsNewFeatureDelegate() = default;
    virtual void windowDidClose() = 0;
};

// One page of the what's-new window: a heading, three headed descriptions, a
// shortcut before and after its change, and the button that confirms the
// page. Its texts come from the page's entry of the bundle's
// "KLWhatsNewFeatures" list ("PageHeading", "DescriptionHeading1"…3,
// "DescriptionLabel1"…3, "OldShortcut", "NewShortcut", "ButtonTitle").
class KLWhatsNewFeatureController : public platform::ViewController
{
public:
    static constexpr QSize kPageSize { 628, 450 };

    explicit KLWhatsNewFeatureController(QVariantMap page);

    KLWhatsNewFeatureDelegate *delegate() const { return mDelegate; }
    void setDelegate(KLWhatsNewFeatureDelegate *delegate) { mDelegate = delegate; }

    KLDrawCustomButton *okGotItButton() const { return mOkGotItButton; }
    KLCustomWhatsNewLabel *oldShortcutlabel() const { return mOldShortcutlabel; }
    KLCustomWhatsNewLabel *neWShortcutlabel() const { return mNeWShortcutlabel; }
    platform::Label *pageHeading() const { return mPageHeading; }
    platform::Label *descriptionLabel(int number) const { return mDescriptionLabels.value(number - 1); }

    void okGotItButtonPressed();

protected:
    void loadView() override;
    void viewDidLoad() override;

private:
    platform::Label *addLabel(QWidget *page, const QString &key, const QRect &frame, double pointSize, bool bold);
    void setUpOkGotItButton();
    void setUpWhatsNewLabel();

    QVariantMap mPage;
    KLWhatsNewFeatureDelegate *mDelegate = nullptr;
    QPointer<KLDrawCustomButton> mOkGotItButton;
    QPointer<KLCustomWhatsNewLabel> mOldShortcutlabel;
    QPointer<KLCustomWhatsNewLabel> mNeWShortcutlabel;
    QPointer<platform::Label> mPageHeading;
    QList<QPointer<platform::Label>> mDescriptionHeadings;
    QList<QPointer<platform::Label>> mDescriptionLabels;
};
