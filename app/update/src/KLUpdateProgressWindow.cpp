/*
 * Shows how far a download has come and passes on the wish to cancel it. The owner drives the
 * window: showForDownload() resets it, setProgress() moves the bar, and the owner hides it when
 * the download has ended.
 */
#include "app/update/KLUpdateProgressWindow.h"

#include "KLUpdateStrings.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Finer than whole percents, so the bar moves smoothly: a fraction of 0.4567 becomes step 456.
constexpr int kProgressSteps = 1000;

} // namespace

KLUpdateProgressWindow::KLUpdateProgressWindow(const QString &title, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("KLUpdateProgressWindow"));
    setWindowTitle(title);
    setMinimumWidth(420);
    mStatus = new QLabel(localizedUpdateString(QStringLiteral("Downloading update…")));
    mBar = new QProgressBar;
    mBar->setRange(0, kProgressSteps);
    mBar->setTextVisible(false);
    mCancel = new QPushButton(localizedUpdateString(QStringLiteral("Cancel")));
    connect(mCancel, &QPushButton::clicked, this, &KLUpdateProgressWindow::cancelChosen);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(mCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(mStatus);
    layout->addWidget(mBar);
    layout->addLayout(buttons);
}

void KLUpdateProgressWindow::showForDownload()
{
    mBar->setRange(0, kProgressSteps);
    mBar->setValue(0);
    mCancel->setEnabled(true);
    show();
    raise();
    activateWindow();
}

void KLUpdateProgressWindow::setProgress(double fraction)
{
    if (fraction < 0) {
        // An empty range makes QProgressBar show its busy animation.
        mBar->setRange(0, 0);
        return;
    }
    // Brings the normal range back after an unknown size.
    mBar->setRange(0, kProgressSteps);
    mBar->setValue(int(qBound(0.0, fraction, 1.0) * kProgressSteps));
}

// Leaves out the base call, so the window stays open until its owner hides it.
void KLUpdateProgressWindow::reject() { Q_EMIT cancelChosen(); }
