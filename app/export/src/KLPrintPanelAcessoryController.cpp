/*
 * Offers the choice between fitting the canvas to the paper and natural pagination, and writes it
 * straight into the caller's KLPrintInfo. A click and a newly set info both pass through
 * scaleTypeAction(), which sets the two axes alike.
 */
#include "app/export/KLPrintPanelAcessoryController.h"

#include "KLExportStrings.h"

#include "app/export/KLPrintInfo.h"

#include <QButtonGroup>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// The tags are the button ids in the group, so a clicked id can be compared with them directly.
constexpr int kFitTag = 1;
constexpr int kNaturalTag = 0;
} // namespace

KLPrintPanelAcessoryController::KLPrintPanelAcessoryController(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PrintPanel"));
    setWindowTitle(exportString(QStringLiteral("Print_Options_Tab")));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(exportString(QStringLiteral("Canvas Scaling")), this));
    mScaleTypeMatrix = new QButtonGroup(this);
    const std::pair<int, const char *> choices[] = { { kFitTag, "Scale canvas to fit paper size" },
                                                     { kNaturalTag, "Natural pagination" } };
    for (const auto &[tag, key] : choices) {
        auto *button = new QRadioButton(exportString(QString::fromLatin1(key)), this);
        button->setObjectName(QString::fromLatin1(key));
        mScaleTypeMatrix->addButton(button, tag);
        layout->addWidget(button);
    }
    layout->addStretch();
    // idClicked comes from clicks of the user, not from setChecked(), so scaleTypeAction() can
    // check a button without being called again.
    QObject::connect(mScaleTypeMatrix, &QButtonGroup::idClicked, this, [this](int tag) { scaleTypeAction(tag); });
}

// Puts the choice back to fit and writes that into the info, whatever pagination it held before.
void KLPrintPanelAcessoryController::setRepresentedObject(KLPrintInfo *info)
{
    mInfo = info;
    mScaleTypeMatrix->button(kFitTag)->setChecked(true);
    scaleTypeAction(kFitTag);
}

// Gives -1 while no button is checked, as before the first setRepresentedObject().
int KLPrintPanelAcessoryController::selectedTag() const
{
    return mScaleTypeMatrix->checkedId();
}

void KLPrintPanelAcessoryController::scaleTypeAction(int tag)
{
    // A click has checked the button already, a call from code has not. A tag without a button
    // checks nothing and sets the pagination to fit.
    if (QAbstractButton *button = mScaleTypeMatrix->button(tag); button && !button->isChecked())
        button->setChecked(true);
    setverticalPagination(tag == kNaturalTag);
    setHorizontalPagination(tag == kNaturalTag);
}

bool KLPrintPanelAcessoryController::horizontalPagination() const
{
    return mInfo && mInfo->horizontalPagination == KLPrintInfo::kAutoPagination;
}

// Without an info the choice shows in the buttons only.
void KLPrintPanelAcessoryController::setHorizontalPagination(bool natural)
{
    if (mInfo)
        mInfo->horizontalPagination = natural ? KLPrintInfo::kAutoPagination : KLPrintInfo::kFitPagination;
}

bool KLPrintPanelAcessoryController::verticalPagination() const
{
    return mInfo && mInfo->verticalPagination == KLPrintInfo::kAutoPagination;
}

void KLPrintPanelAcessoryController::setverticalPagination(bool natural)
{
    if (mInfo)
        mInfo->verticalPagination = natural ? KLPrintInfo::kAutoPagination : KLPrintInfo::kFitPagination;
}

QPair<QString, QString> KLPrintPanelAcessoryController::localizedSummaryItem() const
{
    // Anything but the natural tag reads as fit, also when nothing is checked yet.
    const char *description = selectedTag() == kNaturalTag ? "Natural pagination" : "Scale canvas to fit paper size";
    return { exportString(QStringLiteral("Canvas Scaling")), exportString(QString::fromLatin1(description)) };
}
