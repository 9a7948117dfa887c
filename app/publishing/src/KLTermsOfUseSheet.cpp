/*
 * A window-modal dialog that shows a site's terms of use and closes with one of three results:
 * accepted, rejected or kBack. The constructor builds the widgets but leaves title and terms
 * empty, so prepareForSite has to run before the sheet is shown, and again for another site.
 */
#include "app/publishing/KLTermsOfUseSheet.h"

#include "KLPublishingStrings.h"

#include "app/publishing/KLPublishUtility.h"
#include "app/publishing/KLSiteDescriptor.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

KLTermsOfUseSheet::KLTermsOfUseSheet(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TOSWindow"));
    setWindowModality(Qt::WindowModal);
    mTermsView = new QLabel(this);
    mTermsView->setWordWrap(true);
    // Plain text keeps characters such as < in the terms or the site name from being read as
    // markup.
    mTermsView->setTextFormat(Qt::PlainText);
    mDoNotShowAgain = new QCheckBox(publishingString(QStringLiteral("TOS do not show again")), this);
    mAcceptButton = new QPushButton(publishingString(QStringLiteral("Accept")), this);
    mAcceptButton->setDefault(true);
    mCancelButton = new QPushButton(publishingString(QStringLiteral("CANCEL")), this);
    mBackButton = new QPushButton(publishingString(QStringLiteral("Back")), this);
    connect(mAcceptButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(mCancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // A result of its own lets the caller tell going back from cancelling.
    connect(mBackButton, &QPushButton::clicked, this, [this] { done(kBack); });

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(mDoNotShowAgain);
    buttons->addStretch();
    buttons->addWidget(mBackButton);
    buttons->addWidget(mCancelButton);
    buttons->addWidget(mAcceptButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(mTermsView, 1);
    layout->addLayout(buttons);
    setMinimumWidth(480);
}

void KLTermsOfUseSheet::prepareForSite(const QString &siteId, bool withBack)
{
    // A site without a display name is shown by its id.
    const QString site = KLPublishUtility::siteNameForSite(siteId).isEmpty() ? siteId : KLPublishUtility::siteNameForSite(siteId);
    setWindowTitle(publishingString(QStringLiteral("TOS_Title")));
    // A site's own terms, or the common text.
    const KLSiteDescriptor *descriptor = KLSiteDescriptor::forSite(siteId);
    // For a site without a descriptor, the key is the one a default-constructed Facts holds.
    const QString key = descriptor ? descriptor->facts().termsKey : KLSiteDescriptor::Facts().termsKey;
    mTermsView->setText(publishingString(key).arg(site));
    // Just one of Back and Cancel is shown. Escape still rejects the dialog in both cases, as
    // QDialog does by default.
    mBackButton->setVisible(withBack);
    mCancelButton->setVisible(!withBack);
}
