/*
 * Builds the form for a track's volume, mute and fade settings as a four-column grid. The
 * constructor creates the controls as children of the cell, so Qt deletes them with it, then
 * places them row by row. It connects no signals and loads no values, so by itself the slider does
 * not move the number beside it. The static helpers make the number fields alike and switch a
 * field together with its unit label.
 */
#include "app/videoeditor/sound/KLTrackPropertyDataCellView.h"

#include "app/videoeditor/pages/KLVideoPalettePagesStrings.h"

#include "shared/values/KLIntegerFormatter.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

QLineEdit *KLTrackPropertyDataCellView::numberField(QWidget *parent)
{
    auto *field = new QLineEdit(parent);
    // The validator filters what the user types; text set with setText() bypasses it. The field is
    // its parent and deletes it.
    field->setValidator(new KLIntegerFormatter(field));
    field->setAlignment(Qt::AlignRight);
    field->setFixedWidth(44);
    return field;
}

KLTrackPropertyDataCellView::KLTrackPropertyDataCellView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DataCell"));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(10, 6, 10, 6);
    mVolumeSlider = new QSlider(Qt::Horizontal, this);
    mVolumeSlider->setRange(0, 100);
    mVolumeField = numberField(this);
    mMuteBox = new QCheckBox(videoPalettePagesString(QStringLiteral("Audio Mute")), this);
    mFadeInBox = new QCheckBox(videoPalettePagesString(QStringLiteral("Audio Fade In")), this);
    mFadeInField = numberField(this);
    mFadeInLabel = new QLabel(videoPalettePagesString(QStringLiteral("Audio Seconds")), this);
    mFadeOutBox = new QCheckBox(videoPalettePagesString(QStringLiteral("Audio Fade Out")), this);
    mFadeOutField = numberField(this);
    mFadeOutLabel = new QLabel(videoPalettePagesString(QStringLiteral("Audio Seconds")), this);
    mResetButton = new QPushButton(videoPalettePagesString(QStringLiteral("Audio Reset")), this);
    mResetButton->setStyleSheet(QStringLiteral("QPushButton { background-color: rgb(46, 46, 46); color: rgba(255, 255, 255, 178);"
                                               " border: none; border-radius: 4px; padding: 3px 14px; }"));
    grid->addWidget(new QLabel(videoPalettePagesString(QStringLiteral("Audio Volume")), this), 0, 0, 1, 3);
    grid->addWidget(mVolumeSlider, 1, 0, 1, 2);
    grid->addWidget(mVolumeField, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("%"), this), 1, 3);
    grid->addWidget(mMuteBox, 2, 0, 1, 4);
    grid->addWidget(mFadeInBox, 3, 0, 1, 2);
    grid->addWidget(mFadeInField, 3, 2);
    grid->addWidget(mFadeInLabel, 3, 3);
    grid->addWidget(mFadeOutBox, 4, 0, 1, 2);
    grid->addWidget(mFadeOutField, 4, 2);
    grid->addWidget(mFadeOutLabel, 4, 3);
    grid->addWidget(mResetButton, 5, 0, 1, 4, Qt::AlignLeft);
    // Column 1 takes the spare width: sliders and check boxes span columns 0 and 1, so fields (2)
    // and units (3) stay aligned at the right.
    grid->setColumnStretch(1, 1);
    // Row 6 is empty and takes the spare height, keeping rows 0 to 5 together at the top.
    grid->setRowStretch(6, 1);
}

// The page's palette gives disabled text its grey.
void KLTrackPropertyDataCellView::enableField(QLineEdit &field, QLabel &label, bool enabled)
{
    field.setEnabled(enabled);
    field.setReadOnly(!enabled);
    label.setEnabled(enabled);
}
