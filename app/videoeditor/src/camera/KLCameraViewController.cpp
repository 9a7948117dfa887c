/*
 * Runs the camera page, which edits the position, size and visibility of the clip that lies above
 * layer 0 at the current play time. The clip is looked up anew through tutorialClip for each
 * action and not stored, so edits follow the play head. User input goes from the widgets to the
 * clip services or the canvas, and bounds changes come back through a notification that refreshes
 * the widgets. The widgets exist only after loadView, which has to run before the clip state is
 * shown.
 */
#include "app/videoeditor/camera/KLCameraViewController.h"

#include "app/videoeditor/pages/KLVideoPalettePageStyle.h"
#include "app/videoeditor/pages/KLVideoPalettePagesStrings.h"

#include "shared/capturedocuments/KLDocument.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/movie/KLClipBoundsObject.h"
#include "shared/movie/KLMovieClip.h"
#include "shared/movie/KLMovieClipServices.h"
#include "shared/movie/KLMovieInterface.h"
#include "shared/movie/KLMovieNotifications.h"
#include "shared/movie/KLMovieTimeManager.h"
#include "shared/values/KLIntegerFormatter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

using S = KLMovieClipServices;

// A pop-up row: the key of its translated title and the tag stored as the row's item data. Code
// selects and reads rows by tag, so the rows can be reordered freely.
struct Item
{
    const char *key;
    int tag;
};

// The custom row gives kNoPosition an entry of its own, so selectTag finds a row for that value
// too.
constexpr Item kPositions[] = {
    { "Camera Position Top Left", S::kTopLeft },
    { "Camera Position Top Right", S::kTopRight },
    { "Camera Position Top Centre", S::kTopCentre },
    { "Camera Position Bottom Centre", S::kBottomCentre },
    { "Camera Position Bottom Left", S::kBottomLeft },
    { "Camera Position Bottom Right", S::kBottomRight },
    { "Camera Position Custom", S::kNoPosition },
};

// Rounds halves away from zero before printing, because the format alone would round them to the
// even neighbour: 2.5 gives "3" here, not "2".
QString wholeText(double value)
{
    return QString::asprintf("%.0f", std::round(value));
}

QPushButton *darkButton(const QString &title, QWidget *parent)
{
    auto *button = new QPushButton(title, parent);
    button->setStyleSheet(QStringLiteral("QPushButton { background-color: rgb(64, 65, 65); color: white; border: none;"
                                         " border-radius: 4px; padding: 3px 14px; }"
                                         "QPushButton:pressed { background-color: rgb(44, 45, 45); }"));
    return button;
}

} // namespace

KLCameraViewController::KLCameraViewController()
{
    // No sender is named, so bounds changes of other clips arrive as well and clipBoundsDidChange
    // has to sort them out.
    mBoundsObserver = platform::NotificationCenter::defaultCenter().addObserver(
        kClipBoundsChangeNotification, [this](const platform::Notification &notification) { clipBoundsDidChange(notification); });
}

KLCameraViewController::~KLCameraViewController() = default;

void KLCameraViewController::loadView()
{
    auto *container = new QWidget;
    container->setObjectName(QStringLiteral("KLCameraView"));
    KLVideoPalettePageStyle::apply(*container);
    auto *layout = new QVBoxLayout(container);
    layout->setContentsMargins(12, 12, 12, 12);
    mCameraView = makeCameraView();
    mNoCameraVideoView = new QLabel(videoPalettePagesString(QStringLiteral("Camera No Video")));
    mNoCameraVideoView->setObjectName(QStringLiteral("NoCameraVideoView"));
    static_cast<QLabel *>(mNoCameraVideoView.data())->setAlignment(Qt::AlignCenter);
    static_cast<QLabel *>(mNoCameraVideoView.data())->setWordWrap(true);
    layout->addWidget(mCameraView);
    layout->addWidget(mNoCameraVideoView);
    layout->addStretch(1);
    setView(container);
    // Needs both views to exist. The page starts with the notice and switches to the controls once
    // didPlayAtTime finds a clip.
    showCameraView(false);
}

QWidget *KLCameraViewController::makeCameraView()
{
    auto *camera = new QWidget;
    auto *grid = new QGridLayout(camera);
    grid->setContentsMargins(0, 0, 0, 0);
    mPositionPopUp = new QComboBox(camera);
    for (const Item &item : kPositions)
        mPositionPopUp->addItem(videoPalettePagesString(QString::fromLatin1(item.key)), item.tag);
    mSizePopUp = new QComboBox(camera);
    // The tag doubles as the input for the percentage: a size id of 1 reads 75 and 2 reads 50. The
    // custom size has no percentage and gets a title instead.
    for (const int size : { S::kSizeLarge, S::kSizeMedium, S::kSizeSmall, S::kSizeCustom })
        mSizePopUp->addItem(size == kCustomSizeId ? videoPalettePagesString(QStringLiteral("Camera Size Custom"))
                                                  : QString::number(100 - 25 * size),
                            size);
    mIncludeBox = new QCheckBox(videoPalettePagesString(QStringLiteral("Camera Include")), camera);
    grid->addWidget(new QLabel(videoPalettePagesString(QStringLiteral("Camera Position")), camera), 0, 0);
    grid->addWidget(mPositionPopUp, 0, 1);
    grid->addWidget(new QLabel(videoPalettePagesString(QStringLiteral("Camera Size")), camera), 1, 0);
    grid->addWidget(mSizePopUp, 1, 1);
    mSizePropertiesView = makeSizePropertiesView();
    grid->addWidget(mSizePropertiesView, 2, 0, 1, 2);
    grid->addWidget(mIncludeBox, 3, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    // These signals fire for user actions only, not for setCurrentIndex or setChecked, so
    // refreshing the widgets from a clip does not write back to it. The camera widget is the
    // context object, which ends the connections when it is destroyed.
    QObject::connect(mPositionPopUp, &QComboBox::activated, camera, [this] { snapToPosition(selectedTag(*mPositionPopUp)); });
    QObject::connect(mSizePopUp, &QComboBox::activated, camera, [this] { setSize(selectedTag(*mSizePopUp)); });
    QObject::connect(mIncludeBox, &QCheckBox::clicked, camera, [this](bool checked) { setIncluded(checked); });
    return camera;
}

QWidget *KLCameraViewController::makeSizePropertiesView()
{
    auto *sizes = new QWidget;
    auto *grid = new QGridLayout(sizes);
    grid->setContentsMargins(0, 4, 0, 4);
    mWidthField = new QLineEdit(sizes);
    mHeightField = new QLineEdit(sizes);
    for (QLineEdit *field : { mWidthField, mHeightField }) {
        field->setValidator(new KLIntegerFormatter(field));
        field->setAlignment(Qt::AlignRight);
    }
    mAspectRatioBox = new QCheckBox(videoPalettePagesString(QStringLiteral("Maintain aspect ratio")), sizes);
    mResizeButton = darkButton(videoPalettePagesString(QStringLiteral("Camera Resize")), sizes);
    mCancelButton = darkButton(videoPalettePagesString(QStringLiteral("CANCEL")), sizes);
    grid->addWidget(new QLabel(videoPalettePagesString(QStringLiteral("Camera Width")), sizes), 0, 0);
    grid->addWidget(mWidthField, 0, 1);
    grid->addWidget(new QLabel(videoPalettePagesString(QStringLiteral("Camera Height")), sizes), 0, 2);
    grid->addWidget(mHeightField, 0, 3);
    grid->addWidget(mAspectRatioBox, 1, 0, 1, 4);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(mCancelButton);
    buttons->addWidget(mResizeButton);
    grid->addLayout(buttons, 2, 0, 1, 4);
    // editingFinished is not emitted by setText, so when one field fills in the other under the
    // aspect lock, the two handlers do not call each other in turn.
    QObject::connect(mWidthField, &QLineEdit::editingFinished, sizes, [this] { widthDidEndEditing(); });
    QObject::connect(mHeightField, &QLineEdit::editingFinished, sizes, [this] { heightDidEndEditing(); });
    QObject::connect(mAspectRatioBox, &QCheckBox::clicked, sizes, [this](bool checked) { setAspectRatioLocked(checked); });
    QObject::connect(mResizeButton, &QPushButton::clicked, sizes, [this] { updateSubClipSize(); });
    QObject::connect(mCancelButton, &QPushButton::clicked, sizes, [this] { cancelSizeEditing(); });
    return sizes;
}

// Returns the first clip at the current play time whose layer index is not 0, or null when there
// is no movie, no time manager or no such clip. Callers have to test the result each time, since
// moving the play head can change it.
std::shared_ptr<KLMovieClip> KLCameraViewController::tutorialClip() const
{
    const std::shared_ptr<KLMovieInterface> movie = mMovie.lock();
    const std::shared_ptr<KLMovieTimeManager> manager = movie ? movie->timeManager() : nullptr;
    if (!manager)
        return nullptr;
    for (const std::shared_ptr<KLMovieClip> &clip : manager->queries().clipsAtPlayTime(movie->currentTime()))
        if (clip->layerIndex() != 0)
            return clip;
    return nullptr;
}

// Asks the edit state instead of searching the clips as tutorialClip does. A movie that is gone
// counts as having none.
bool KLCameraViewController::hasTutorialClip() const
{
    const std::shared_ptr<KLMovieInterface> movie = mMovie.lock();
    const std::shared_ptr<KLMovieTimeManager> manager = movie ? movie->timeManager() : nullptr;
    return manager && manager->editState().hasTutorialVideo(movie->currentTime());
}

bool KLCameraViewController::showsControls() const
{
    // isHidden reads the widget's own flag, set through showCameraView. isVisible would also be
    // false whenever the surrounding page is off screen.
    return mCameraView && !mCameraView->isHidden();
}

void KLCameraViewController::didPlayAtTime(double)
{
    // The result is dropped. The call is there so that the view is loaded before the widgets below
    // are used.
    view();
    const std::shared_ptr<KLMovieClip> clip = tutorialClip();
    // Switches the views before the early return, so that leaving a clip's time range brings the
    // notice back.
    showCameraView(clip != nullptr);
    if (!clip)
        return;
    mIncludeBox->setChecked(clip->visible());
    showClipState(*clip);
}

void KLCameraViewController::updateView()
{
    // The argument is ignored by didPlayAtTime, which reads the current time from the movie, so 0
    // does not mean the start.
    didPlayAtTime(0);
}

void KLCameraViewController::didLoadTimeline()
{
    didPlayAtTime(0);
}

// Keeps exactly one of the two views shown.
void KLCameraViewController::showCameraView(bool show)
{
    mCameraView->setVisible(show);
    mNoCameraVideoView->setVisible(!show);
}

// The pop-ups show the presets the clip's bounds match; the fields show while the size is custom.
void KLCameraViewController::showClipState(const KLMovieClip &clip)
{
    // The size decides more than its pop-up: only the custom size shows the width and height
    // fields, and only then are they filled from the clip.
    const int size = S::subclipSize(clip);
    selectTag(*mSizePopUp, size);
    selectTag(*mPositionPopUp, S::subClipPosition(clip));
    mSizePropertiesView->setVisible(size == kCustomSizeId);
    if (size == kCustomSizeId)
        loadSizeProperties(clip);
}

// Without a natural size to keep, the lock is off for this clip.
void KLCameraViewController::loadSizeProperties(const KLMovieClip &clip)
{
    mWidthField->setText(wholeText(clip.finalBounds().width()));
    mHeightField->setText(wholeText(clip.finalBounds().height()));
    const bool lockable = naturalAspect(clip) > 0;
    mAspectRatioBox->setEnabled(lockable);
    // Shows the stored preference only where it can be applied. Clearing the box here leaves the
    // preference itself as it was, because setChecked does not trigger setAspectRatioLocked.
    mAspectRatioBox->setChecked(lockable && KLUserDefaults::boolForKey(KLClipBoundsObject::kAspectRatioResizeKey));
}

void KLCameraViewController::clipBoundsDidChange(const platform::Notification &notification)
{
    const std::shared_ptr<KLMovieClip> clip = tutorialClip();
    // The sender is compared by address, so the clip is cast to the KLTimelineObject base first; a
    // base pointer may differ from the pointer to the full object. The pop-up is tested too,
    // because the observer is registered in the constructor, before any widget is built.
    if (!clip || notification.sender != static_cast<const KLTimelineObject *>(clip.get()) || !mSizePopUp)
        return;
    showClipState(*clip);
}

void KLCameraViewController::snapToPosition(int position)
{
    // Position and size are applied together, so the size currently chosen is passed along with
    // the new position.
    if (const std::shared_ptr<KLMovieClip> clip = tutorialClip())
        S::updateSubClipPosition(clip, position, selectedTag(*mSizePopUp));
}

void KLCameraViewController::setSize(int sizeId)
{
    // Keeps the pop-up in step when the size does not come from the pop-up itself.
    selectTag(*mSizePopUp, sizeId);
    const std::shared_ptr<KLMovieClip> clip = tutorialClip();
    mSizePropertiesView->setVisible(sizeId == kCustomSizeId);
    // Choosing the custom size does not change the clip. It only opens the fields with the present
    // width and height, and the clip is resized later by updateSubClipSize.
    if (sizeId == kCustomSizeId) {
        if (clip)
            loadSizeProperties(*clip);
        return;
    }
    if (clip)
        S::updateSubClipPosition(clip, selectedTag(*mPositionPopUp), sizeId);
}

void KLCameraViewController::setIncluded(bool included)
{
    const std::shared_ptr<KLMovieClip> clip = tutorialClip();
    if (!clip)
        return;
    mIncludeBox->setChecked(included);
    // Excluding the camera hides the clip and leaves it on the timeline. The document's save state
    // is then set to false, because the visibility has changed.
    clip->setVisible(included);
    if (mDocument)
        mDocument->setDocumentSaveState(false);
}

void KLCameraViewController::setAspectRatioLocked(bool locked)
{
    mAspectRatioBox->setChecked(locked);
    // Must be stored before the height is adjusted, since aspectResizeHeight reads the preference
    // and not the box. After unlocking, that call therefore returns without touching the field.
    KLUserDefaults::setBool(locked, KLClipBoundsObject::kAspectRatioResizeKey);
    aspectResizeHeight();
}

void KLCameraViewController::widthDidEndEditing()
{
    // The field just edited leads and the other follows: a new width sets the height here, and a
    // new height sets the width in heightDidEndEditing.
    if (mAspectRatioBox->isChecked())
        aspectResizeHeight();
}

void KLCameraViewController::heightDidEndEditing()
{
    if (mAspectRatioBox->isChecked())
        aspectResizeWidth();
}

// Width divided by height, so 1920 by 1080 gives about 1.78. A size with a zero or negative side
// gives 0, which callers read as having no ratio; the test also prevents a division by zero.
double KLCameraViewController::naturalAspect(const KLMovieClip &clip)
{
    const QSizeF natural = S::naturalSize(clip);
    return natural.width() > 0 && natural.height() > 0 ? natural.width() / natural.height() : 0.0;
}

void KLCameraViewController::aspectResizeHeight()
{
    const std::shared_ptr<KLMovieClip> clip = tutorialClip();
    const double aspect = clip ? naturalAspect(*clip) : 0.0;
    if (aspect <= 0 || !KLUserDefaults::boolForKey(KLClipBoundsObject::kAspectRatioResizeKey))
        return;
    // Only the field's text changes; the clip keeps its size until the resize button is pressed.
    // For a 1920 by 1080 clip, a width of 640 gives a height of 360.
    mHeightField->setText(wholeText(mWidthField->text().toDouble() / aspect));
}

void KLCameraViewController::aspectResizeWidth()
{
    const std::shared_ptr<KLMovieClip> clip = tutorialClip();
    const double aspect = clip ? naturalAspect(*clip) : 0.0;
    if (aspect <= 0 || !KLUserDefaults::boolForKey(KLClipBoundsObject::kAspectRatioResizeKey))
        return;
    // The inverse of the height calculation: at 1920 by 1080, a height of 100 gives 177.8, shown
    // as 178.
    mWidthField->setText(wholeText(aspect * mHeightField->text().toDouble()));
}

// The origin stays; the pop-ups follow from the bounds' change notification.
void KLCameraViewController::updateSubClipSize()
{
    const std::shared_ptr<KLMovieClip> clip = tutorialClip();
    const std::shared_ptr<KLMovieTimeManager> manager = clip ? clip->timeManager() : nullptr;
    if (!manager)
        return;
    // A clip at (40, 30) resized to 640 by 360 still has its top left corner at (40, 30).
    const QRectF bounds(clip->finalBounds().topLeft(), QSizeF(mWidthField->text().toDouble(), mHeightField->text().toDouble()));
    // The final bounds are set first, then the clip's bounds rect is updated against the original
    // project bounds. The rearrangement comes last so that it works with both.
    manager->canvas().updateFinalBounds(bounds, clip);
    manager->canvas().updateBoundsRectForClip(clip, manager->originalProjectBounds(), false);
    manager->refresh().rearrange();
}

// Refilled from the clip this page edits, the typed values dropped.
void KLCameraViewController::cancelSizeEditing()
{
    // Only the two fields are reset. The size pop-up stays on custom and the fields remain open.
    if (const std::shared_ptr<KLMovieClip> clip = tutorialClip()) {
        mWidthField->setText(wholeText(clip->finalBounds().width()));
        mHeightField->setText(wholeText(clip->finalBounds().height()));
    }
}

void KLCameraViewController::selectTag(QComboBox &popUp, int tag)
{
    // A tag without a row makes findData return -1, which leaves the pop-up with no current row.
    popUp.setCurrentIndex(popUp.findData(tag));
}

int KLCameraViewController::selectedTag(const QComboBox &popUp)
{
    // Without a current row the item data is an invalid variant, which converts to 0.
    return popUp.currentData().toInt();
}
