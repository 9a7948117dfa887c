#pragma once

#include <QObject>
#include <QPointer>

class KLDesktopOverlayPreview;
class KLRecordingPanelDelegate;
class QButtonGroup;
class QCheckBox;
class QColorDialog;
class QComboBox;
class QFileDialog;
class QFrame;
class QHBoxLayout;
class QPushButton;
class QRadioButton;
class QVBoxLayout;
class QWidget;

// The recording assistant's row that hides the desktop while recording: the
// check box, the choice of what covers it (the desktop's picture, an image,
// a plain colour) with a preview of each, the image chooser, its scaling and
// the two colours. Every choice is stored at once (KLDesktopHideSettings)
// and the record controller told, so that the covers follow while the
// assistant is open. Where no window may lie below the others, the check
// box is off and disabled and says why. Main thread only.
class KLRecordingAssistantDesktopOptions : public QObject
{
public:
    // The controls, by the names the row reaches them under.
    struct Outlets
    {
        QFrame *section = nullptr;
        QCheckBox *hideDeskTopCheckButton = nullptr;
        // Ids 0, 1 and 2: the three modes.
        QButtonGroup *desktopDrawingMatrix = nullptr;
        QWidget *desktopPreviewContainerView = nullptr;
        QFrame *verticalSeparator = nullptr;
        QWidget *deskTopView = nullptr;
        QWidget *pictureDesktopView = nullptr;
        QWidget *colorDesktopView = nullptr;
        KLDesktopOverlayPreview *deskTopPreview = nullptr;
        KLDesktopOverlayPreview *pictureDeskTopPreview = nullptr;
        KLDesktopOverlayPreview *colorDeskTopPreview = nullptr;
        QPushButton *chooseImageButton = nullptr;
        // Items carry the scaling options 1 to 5 as their data.
        QComboBox *scalingTypePopupButton = nullptr;
        QHBoxLayout *scalingRow = nullptr;
        QPushButton *customImagecolorPicker = nullptr;
        QPushButton *customcolorPicker = nullptr;
    };

    // The file types the image chooser offers.
    static const QStringList &imageTypes();

    KLRecordingAssistantDesktopOptions(QWidget *page, KLRecordingPanelDelegate &delegate);
    ~KLRecordingAssistantDesktopOptions() override;

    const Outlets &outlets() const { return mOutlets; }
    // The open image chooser and the colour panel; null while none is open.
    QFileDialog *imageChooser() const { return mChooser; }
    static QColorDialog *colorPanel();

    void prepareDesktopHideUI();
    void hideDesktopWhileRecording(bool on);
    void selectDesktopHideType(int tag);
    void chooseImage();
    void imagescalingOption(int index);
    void showcolorPanel();
    void colorUpdate(const QColor &color);
    // Closes the colour panel (the option view changes, the assistant goes).
    static void closeColorPanel();

    // The popup's margins beside the fill-colour button: left, right.
    static QPair<int, int> scalingPopupMargins(int option);

private:
    void build(QWidget *page);
    QWidget *optionView(int tag);
    void connectControls();
    void updateDesktopUIState(bool on);
    void updateDesktopHideUIWithOption(int option);
    void addDeskTopPreviewSubView(QWidget *view);
    void setStateOfMatrix(int tag);
    void reflectChangesOnScreen();
    void validateDesktopImageOverlayOptions();
    void chooserEnded(int result);

    KLRecordingPanelDelegate &mDelegate;
    Outlets mOutlets;
    QVBoxLayout *mContainerLayout = nullptr;
    QPointer<QFileDialog> mChooser;
};
