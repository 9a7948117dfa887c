#pragma once

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ViewController.h"

#include <QPointer>
#include <QSizeF>

#include <memory>

class KLDocument;
class KLMovieClip;
class KLMovieInterface;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The camera page of the video palette: the picture-in-picture clip under
// the play head (the first clip there on a layer other than 0, as a
// recording's camera) placed at one of six places in the frame, at one of
// three sizes or a typed width and height (with the aspect lock, the
// "VideoSubClipAspectRatioResize" setting shared by every project), and
// included in the movie or not. Without such a clip under the play head a
// placeholder shows instead. The geometry is the movie model's
// (KLMovieClipServices); every change goes through the movie's time manager.
//
// The palette makes one each time the page opens, sets the movie and the
// document, and passes playback ticks and timeline loads. Main thread.
class KLCameraViewController : public platform::ViewController
{
public:
    // The size pop-up's items: the movie model's size modes, "Custom" last.
    static constexpr int kCustomSizeId = 3;

    KLCameraViewController();
    ~KLCameraViewController() override;

    void setMovie(const std::shared_ptr<KLMovieInterface> &movie) { mMovie = movie; }
    // Not owned; marked unsaved when the include box changes.
    void setDocument(KLDocument *document) { mDocument = document; }
    // The page the palette shows.
    QWidget *containerView() { return view(); }

    // The time is not used: the page reads the movie's own.
    void didPlayAtTime(double seconds);
    void updateView();
    void didLoadTimeline();
    bool hasTutorialClip() const;
    // The clip the page edits; none when no overlay clip lies under the play head.
    std::shared_ptr<KLMovieClip> tutorialClip() const;

    // The controls, for the palette's tests and keyboard users.
    bool showsControls() const;
    QComboBox *positionPopUp() const { return mPositionPopUp; }
    QComboBox *sizePopUp() const { return mSizePopUp; }
    QCheckBox *includeBox() const { return mIncludeBox; }
    QCheckBox *aspectRatioBox() const { return mAspectRatioBox; }
    QLineEdit *widthField() const { return mWidthField; }
    QLineEdit *heightField() const { return mHeightField; }
    QWidget *sizePropertiesView() const { return mSizePropertiesView; }
    QPushButton *resizeButton() const { return mResizeButton; }
    QPushButton *cancelButton() const { return mCancelButton; }

    // The actions of the controls.
    void snapToPosition(int position);
    void setSize(int sizeId);
    void setIncluded(bool included);
    void setAspectRatioLocked(bool locked);
    // The width (or height) field was left: the other follows while the lock is on.
    void widthDidEndEditing();
    void heightDidEndEditing();
    void updateSubClipSize();
    void cancelSizeEditing();

protected:
    void loadView() override;

private:
    QWidget *makeCameraView();
    QWidget *makeSizePropertiesView();
    void showCameraView(bool show);
    void showClipState(const KLMovieClip &clip);
    void loadSizeProperties(const KLMovieClip &clip);
    void clipBoundsDidChange(const platform::Notification &notification);
    void aspectResizeHeight();
    void aspectResizeWidth();
    // The clip's natural aspect, 0 without a usable natural size.
    static double naturalAspect(const KLMovieClip &clip);
    static void selectTag(QComboBox &popUp, int tag);
    static int selectedTag(const QComboBox &popUp);

    std::weak_ptr<KLMovieInterface> mMovie;
    KLDocument *mDocument = nullptr;
    platform::ObserverToken mBoundsObserver;
    QPointer<QWidget> mCameraView;
    QPointer<QWidget> mNoCameraVideoView;
    QComboBox *mPositionPopUp = nullptr;
    QComboBox *mSizePopUp = nullptr;
    QCheckBox *mIncludeBox = nullptr;
    QPointer<QWidget> mSizePropertiesView;
    QLineEdit *mWidthField = nullptr;
    QLineEdit *mHeightField = nullptr;
    QCheckBox *mAspectRatioBox = nullptr;
    QPushButton *mResizeButton = nullptr;
    QPushButton *mCancelButton = nullptr;
};
