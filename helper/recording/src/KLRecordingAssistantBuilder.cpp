/*
 * Builds the widgets of the settings panel and returns them as a struct of plain pointers. build
 * makes the window with its colours, a title row, a scrolling page of three boxes and the bar with
 * the start buttons; the section methods fill in the outlets of their own part. Order counts:
 * pageViewOne must exist before the sections and mRecordingAssistant before startBar, since they
 * serve as parents. No signal is connected and no stored setting is read here, so the controls
 * keep neutral starting values until the caller fills them.
 */
#include "helper/recording/KLRecordingAssistantBuilder.h"

#include "helper/recording/KLRecordSettingsScroller.h"
#include "helper/recording/KLRecordingAssistantWIndow.h"
#include "helper/recording/KLRightPivotLevelIndicator.h"

#include "shared/values/KLValue.h"

#include "platform/foundation/Bundle.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The names behind # are matched against setObjectName. A name changed at one end only loses its
// look without any error.
const QString kStyle = QStringLiteral(R"(
QWidget#KLRecordingAssistantPage, QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }
QLabel, QCheckBox, QRadioButton { color: white; font-size: 12px; }
QCheckBox:disabled, QRadioButton:disabled { color: rgb(88, 88, 88); }
QFrame#fpsAlert { background: rgba(204, 102, 102, 0.3); border-radius: 5px; }
QFrame#separator { background: rgba(88, 88, 88, 0.5); border: none; }
QPushButton#choose { color: white; background: rgb(59, 59, 59); border: 1px solid rgb(88, 88, 88); border-radius: 4px; padding: 3px 8px; }
QLabel#sectionTitle { color: rgba(255, 255, 255, 0.6); font-size: 11px; font-weight: bold; }
QLabel#info { color: rgba(255, 255, 255, 0.8); font-size: 11px; }
QLabel#title { color: white; font-size: 12px; font-weight: bold; }
QFrame#box { border: 1px solid rgba(88, 88, 88, 0.5); border-radius: 5px; background: rgba(255, 255, 255, 0.03); }
QComboBox { color: white; background: rgb(59, 59, 59); border: 1px solid rgb(88, 88, 88); border-radius: 4px; padding: 2px 6px; }
QComboBox:disabled { color: rgb(120, 120, 120); }
QComboBox QAbstractItemView { color: white; background: rgb(48, 48, 48); selection-background-color: rgb(41, 193, 252); }
QLineEdit { color: white; background: rgb(48, 48, 48); border: 1px solid white; border-radius: 3px; padding: 1px 3px; }
QLineEdit:disabled { color: rgb(120, 120, 120); border-color: rgb(88, 88, 88); }
QWidget#bottomRecordingBar { background: rgb(59, 59, 59); border-top: 1px solid rgb(112, 112, 112);
  border-bottom-left-radius: 8px; border-bottom-right-radius: 8px; }
QPushButton#start { color: white; background: #29C1FC; border: none; border-radius: 4px; padding: 6px 18px; font-weight: bold; }
QPushButton#start:disabled { background: rgba(41, 193, 252, 0.4); }
QToolButton#close { color: rgba(255, 255, 255, 0.7); background: transparent; border: none; font-size: 14px; }
)");

// The object name chooses the look from the style sheet, for instance title, sectionTitle or info.
QLabel *label(const QString &text, const QString &name, QWidget *parent)
{
    auto *made = new QLabel(text, parent);
    made->setObjectName(name);
    // Wrapping lets a long translated text take more lines instead of pressing against the panel's
    // fixed width.
    made->setWordWrap(true);
    return made;
}

QCheckBox *checkBox(const QString &key, QWidget *parent)
{
    return new QCheckBox(KLRecordingAssistantBuilder::text(key), parent);
}

// A titled box of the settings page.
QFrame *box(const QString &titleKey, QWidget *parent, QVBoxLayout **content)
{
    // The layout goes back to the caller through content with the title already in its first row,
    // so further widgets are simply added below it.
    auto *frame = new QFrame(parent);
    frame->setObjectName(QStringLiteral("box"));
    auto *column = new QVBoxLayout(frame);
    column->setContentsMargins(10, 8, 10, 10);
    column->setSpacing(6);
    column->addWidget(label(KLRecordingAssistantBuilder::text(titleKey), QStringLiteral("sectionTitle"), frame));
    *content = column;
    return frame;
}

QLineEdit *durationField(QWidget *parent)
{
    // The field starts at 0, as its stepper does, so the two agree before anything is read.
    auto *field = new QLineEdit(QStringLiteral("0"), parent);
    field->setFixedWidth(36);
    field->setAlignment(Qt::AlignRight);
    return field;
}

QSpinBox *stepper(int maximum, QWidget *parent)
{
    auto *made = new QSpinBox(parent);
    // QSpinBox holds any value set later within this range, so a stepper cannot show more than its
    // maximum.
    made->setRange(0, maximum);
    // This leaves room for little more than the arrows; the number is read in the field beside it.
    made->setFixedWidth(18);
    return made;
}

} // namespace

// Looks up the panel's words in the Recording table. KLRecordingAssistant calls it too, for the
// texts it changes later.
QString KLRecordingAssistantBuilder::text(const QString &key)
{
    return platform::Bundle::mainBundle().localizedString(key, QString(), QStringLiteral("Recording"));
}

KLRecordingAssistantOutlets KLRecordingAssistantBuilder::build()
{
    KLRecordingAssistantOutlets outlets;
    // Created without a parent and not deleted here, so whoever receives the outlets has to own
    // the window; the other widgets go with it as its children.
    auto *window = new KLRecordingAssistantWIndow();
    outlets.mRecordingAssistant = window;
    // Dark whatever the desktop's palette: the style draws the check boxes and steppers from it.
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, QColor(37, 37, 37));
    palette.setColor(QPalette::Base, QColor(48, 48, 48));
    palette.setColor(QPalette::Button, QColor(59, 59, 59));
    for (const QPalette::ColorRole role : { QPalette::WindowText, QPalette::Text, QPalette::ButtonText })
        palette.setColor(role, Qt::white);
    window->setPalette(palette);
    // A style sheet on the window also reaches the children added to it afterwards.
    window->setStyleSheet(kStyle);
    // Only the height is left open; putupPanelAtPoint settles it from the page and the screen.
    window->setFixedWidth(kWidth);
    auto *column = new QVBoxLayout(window);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *titleRow = new QHBoxLayout();
    titleRow->setContentsMargins(12, 0, 6, 0);
    auto *title = label(text(QStringLiteral("RecordingAssistantTitle")), QStringLiteral("title"), window);
    // putupPanelAtPoint subtracts this same height when it works out the room for the page, so the
    // two must change together.
    title->setFixedHeight(int(KLValue::titleBarHeight()));
    // The stretch gives the title the spare width and pushes the close button to the right edge.
    titleRow->addWidget(title, 1);
    outlets.closeButton = new QToolButton(window);
    outlets.closeButton->setObjectName(QStringLiteral("close"));
    outlets.closeButton->setText(QStringLiteral("✕"));
    outlets.closeButton->setToolTip(text(QStringLiteral("Cancel")));
    titleRow->addWidget(outlets.closeButton);
    column->addLayout(titleRow);

    outlets.mView = new QWidget(window);
    auto *page = new QVBoxLayout(outlets.mView);
    page->setContentsMargins(0, 0, 0, 0);
    outlets.recordScrollView = new QScrollArea(outlets.mView);
    outlets.recordScrollView->setFrameShape(QFrame::NoFrame);
    // The page follows the width of the view, so its labels wrap. That is needed because the
    // horizontal scroll bar is switched off.
    outlets.recordScrollView->setWidgetResizable(true);
    outlets.recordScrollView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outlets.scroller = new KLRecordSettingsScroller(outlets.recordScrollView);
    // The same 37 of 255 as the window colour in the palette, so the track blends into the panel.
    outlets.scroller->setScrollerColor(QColor::fromRgbF(37 / 255.0, 37 / 255.0, 37 / 255.0));
    // The scroll area takes over the new bar and deletes the one it had.
    outlets.recordScrollView->setVerticalScrollBar(outlets.scroller);
    // Made without a parent; setWidget below hands it to the scroll area.
    outlets.pageViewOne = new QWidget();
    outlets.pageViewOne->setObjectName(QStringLiteral("KLRecordingAssistantPage"));
    auto *sections = new QVBoxLayout(outlets.pageViewOne);
    sections->setContentsMargins(12, 10, 12, 10);
    sections->setSpacing(10);
    // The order is relied on: the assistant's constructor inserts the camera at 1 and the desktop
    // at 3, counting from sound, pointer and duration.
    sections->addWidget(audioSection(outlets));
    sections->addWidget(optionsSection(outlets));
    sections->addWidget(durationSection(outlets));
    // Takes up spare height, so the boxes keep their natural size at the top.
    sections->addStretch(1);
    // The page gets its layout before it is handed over, because the scroll area shows a widget
    // whose layout comes later at the wrong size.
    outlets.recordScrollView->setWidget(outlets.pageViewOne);
    page->addWidget(outlets.recordScrollView);
    column->addWidget(outlets.mView, 1);
    column->addWidget(startBar(outlets));
    return outlets;
}

QWidget *KLRecordingAssistantBuilder::audioSection(KLRecordingAssistantOutlets &outlets)
{
    // box fills this pointer in; it is not used before.
    QVBoxLayout *content = nullptr;
    QFrame *frame = box(QStringLiteral("AudioSectionTitle"), outlets.pageViewOne, &content);
    outlets.mRecordAudioFromCheckBox = checkBox(QStringLiteral("RecordMicrophone"), frame);
    content->addWidget(outlets.mRecordAudioFromCheckBox);
    outlets.mAudioPopUp = new QComboBox(frame);
    content->addWidget(outlets.mAudioPopUp);
    // The single meter and the pair are both built here. startListeningDevice shows one or the
    // other, depending on the microphone's channels.
    outlets.mAudioLevelIndicator = new KLRightPivotLevelIndicator(false, frame);
    content->addWidget(outlets.mAudioLevelIndicator);
    auto *channels = new QHBoxLayout();
    channels->setSpacing(4);
    outlets.mAudioLevelLeftChannelIndicator = new KLRightPivotLevelIndicator(true, frame);
    outlets.mAudioLevelRightChannelIndicator = new KLRightPivotLevelIndicator(false, frame);
    channels->addWidget(outlets.mAudioLevelLeftChannelIndicator);
    channels->addWidget(outlets.mAudioLevelRightChannelIndicator);
    content->addLayout(channels);
    outlets.mRecordSystemAudioCheckBox = checkBox(QStringLiteral("RecordComputerAudio"), frame);
    content->addWidget(outlets.mRecordSystemAudioCheckBox);
    // This text is enabled and disabled together with the system audio box above it.
    outlets.webinarinfoLabel = label(text(QStringLiteral("webinarInfoTextView")), QStringLiteral("info"), frame);
    content->addWidget(outlets.webinarinfoLabel);
    return frame;
}

QWidget *KLRecordingAssistantBuilder::optionsSection(KLRecordingAssistantOutlets &outlets)
{
    QVBoxLayout *content = nullptr;
    QFrame *frame = box(QStringLiteral("CursorSectionTitle"), outlets.pageViewOne, &content);
    outlets.mRecordCursorCheckBox = checkBox(QStringLiteral("ShowCursorInRecording"), frame);
    // Usable only while the pointer is recorded; updateUI and recordMouseCursor enable and disable
    // it.
    outlets.mHeightlightCursorCheckBox = checkBox(QStringLiteral("Mouse cursor higlight"), frame);
    outlets.mRemoveDuplicateFrame = checkBox(QStringLiteral("RemoveDuplicateFrames"), frame);
    outlets.mAspectRationCheckBox = checkBox(QStringLiteral("ApplyAspectRatio"), frame);
    // Only shown: the area keeps its own shape.
    outlets.mAspectRationCheckBox->setEnabled(false);
    // The order of this list is the order on the page.
    for (QCheckBox *option : { outlets.mRecordCursorCheckBox, outlets.mHeightlightCursorCheckBox, outlets.mRemoveDuplicateFrame,
                               outlets.mAspectRationCheckBox })
        content->addWidget(option);
    return frame;
}

QWidget *KLRecordingAssistantBuilder::durationSection(KLRecordingAssistantOutlets &outlets)
{
    QVBoxLayout *content = nullptr;
    QFrame *frame = box(QStringLiteral("DurationSectionTitle"), outlets.pageViewOne, &content);
    // Starts with the wording for the off state; updateDurationcontainerView switches to the other
    // text when the row appears.
    outlets.mRecordDurationCheckBox = checkBox(QStringLiteral("Stop_Recording_Automatically_Text"), frame);
    content->addWidget(outlets.mRecordDurationCheckBox);
    // One container for fields, steppers and units, so the whole row is shown or hidden in a
    // single call.
    outlets.mRecordDurationContainerView = new QWidget(frame);
    auto *row = new QHBoxLayout(outlets.mRecordDurationContainerView);
    row->setContentsMargins(20, 0, 0, 0);
    row->setSpacing(2);
    // Each entry names, by pointer to member, the two outlets it fills, so one loop builds three
    // like groups. The maxima of 23, 59 and 59 let the steppers reach 23 hours, 59 minutes and 59
    // seconds, which is 86399 seconds.
    const struct
    {
        QLineEdit *KLRecordingAssistantOutlets::*field;
        QSpinBox *KLRecordingAssistantOutlets::*stepper;
        const char *unit;
        int maximum;
    } units[] = {
        { &KLRecordingAssistantOutlets::mHourField, &KLRecordingAssistantOutlets::mHourFieldStepper, "DurationHours", 23 },
        { &KLRecordingAssistantOutlets::mMinutesField, &KLRecordingAssistantOutlets::mMinutesFieldStepper, "DurationMinutes", 59 },
        { &KLRecordingAssistantOutlets::mSecondsField, &KLRecordingAssistantOutlets::mSecondsFieldStepper, "DurationSeconds", 59 },
    };
    for (const auto &unit : units) {
        // The dot binds before the member pointer operator, so this reads as outlets.*(unit.field)
        // and assigns the outlet itself.
        outlets.*unit.field = durationField(outlets.mRecordDurationContainerView);
        outlets.*unit.stepper = stepper(unit.maximum, outlets.mRecordDurationContainerView);
        row->addWidget(outlets.*unit.field);
        row->addWidget(outlets.*unit.stepper);
        row->addWidget(label(text(QString::fromLatin1(unit.unit)), QStringLiteral("info"), outlets.mRecordDurationContainerView));
        row->addSpacing(6);
    }
    row->addStretch(1);
    // Hidden explicitly to match the unchecked box. updateDurationcontainerView compares the two
    // and would otherwise find a difference at its first call.
    outlets.mRecordDurationContainerView->hide();
    content->addWidget(outlets.mRecordDurationContainerView);
    return frame;
}

QWidget *KLRecordingAssistantBuilder::startBar(KLRecordingAssistantOutlets &outlets)
{
    outlets.bottomRecordingBar = new QWidget(outlets.mRecordingAssistant);
    outlets.bottomRecordingBar->setObjectName(QStringLiteral("bottomRecordingBar"));
    // Makes the plain widget paint the background and rounded corners that the style sheet gives
    // it.
    outlets.bottomRecordingBar->setAttribute(Qt::WA_StyledBackground);
    auto *row = new QHBoxLayout(outlets.bottomRecordingBar);
    row->setContentsMargins(12, 10, 12, 10);
    // This stretch and the equal one after the buttons keep the visible button in the middle.
    row->addStretch(1);
    outlets.mStartRecordingButton = new QPushButton(text(QStringLiteral("Start_Recording_Button")), outlets.bottomRecordingBar);
    outlets.singleScreenRecordButton = new QPushButton(text(QStringLiteral("Record_Screen_Button")), outlets.bottomRecordingBar);
    // Both buttons share one name and so one look. They sit side by side in the row, but the
    // assistant hides one of them, and a hidden widget takes no room in the layout.
    for (QPushButton *button : { outlets.mStartRecordingButton, outlets.singleScreenRecordButton }) {
        button->setObjectName(QStringLiteral("start"));
        button->setCursor(Qt::PointingHandCursor);
        row->addWidget(button);
    }
    row->addStretch(1);
    return outlets.bottomRecordingBar;
}
