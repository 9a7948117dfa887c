/*
 * Inspector panel for the pictures of a movie document: the image assets, the picture's stroke,
 * opacity and shadow, and the time range of its annotation. mImageAssets is the panel's own list;
 * reloadData fills it from the movie, imports, annotations and deletions change it, and showAssets
 * then sizes the views and refills the browser. Controls write through setValue, and loadControls
 * shows the values again. setAnnotations makes the first chosen annotation the target of the time
 * pickers, whose edits come back through setCurrentTime. The view is built late, so methods that
 * can run earlier test its widgets first.
 */
#include "app/inspectors/KLImagePropertiesHandler.h"

#include "KLColorButtonTypes.h"
#include "app/inspectors/KLImageAssetBrowser.h"
#include "app/inspectors/KLInspectorStrings.h"
#include "app/inspectors/KLPropertyOutlineView.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLImageObject.h"
#include "shared/annotations/KLPropertyValues.h"
#include "shared/appservices/KLAlertPresenter.h"
#include "shared/appservices/KLAppInfo.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/capturedocuments/KLMovie.h"
#include "shared/capturedocuments/KLMovieDocument.h"
#include "shared/interaction/KLAnnotateSelectAction.h"
#include "shared/movie/KLAsset.h"
#include "shared/movie/KLAssetsManager.h"
#include "shared/movie/KLMovieAnnotation.h"
#include "shared/movie/KLMovieNotifications.h"
#include "shared/movie/KLMovieTimeManager.h"
#include "shared/movierender/KLAssetAddAction.h"
#include "shared/movierender/KLAssetRemoveAction.h"
#include "shared/ui/KLCustomTimePickerView.h"
#include "shared/values/KLValue.h"

#include "platform/foundation/ClassRegistry.h"
#include "platform/foundation/UserDefaults.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

#include <algorithm>
#include <cmath>

PLATFORM_REGISTER_CLASS(KLPropertiesHandler, KLImagePropertiesHandler, "KLImagePropertiesHandler");

namespace {

constexpr int kImageAnnotationKind = 7;
constexpr int kPlaceHolderHeight = 90;

QString localized(const char *key)
{
    return KLInspectorStrings::localized(QString::fromUtf8(key));
}

KLAlertRequest alertOf(const QString &title, const QString &text, const QString &button, const QString &cancel = {})
{
    KLAlertRequest alert;
    alert.messageText = title;
    alert.informativeText = text;
    alert.defaultButton = button;
    alert.alternateButton = cancel;
    return alert;
}

// The path of the file inside the folder by whole components; the path
// itself for a file outside it.
QString relativePathIn(const QString &folder, const QString &path)
{
    // An empty folder would make QDir use the current working directory, and the result would
    // depend on where the program was started.
    if (folder.isEmpty())
        return path;
    // For the folder /a/doc, /a/doc/img/x.png gives img/x.png, while /a/doc2/x.png gives
    // ../doc2/x.png and is therefore kept whole. The absolute case covers a file on another drive.
    const QString relative = QDir(folder).relativeFilePath(path);
    return relative.startsWith(QStringLiteral("..")) || QDir::isAbsolutePath(relative) ? path : relative;
}

} // namespace

KLImagePropertiesHandler::KLImagePropertiesHandler()
    : KLShadowPropertiesHandler(QStringLiteral("KLImagePropertiesHandler"), QStringLiteral("mImagePropertiesDict")),
      mColorController(this)
{
    observeDocumentSaves();
    setProperties();
    // One picture's annotation chosen on the timeline selects its picture.
    mTimelineSelectionObserver = platform::NotificationCenter::defaultCenter().addObserver(
        kKLMovieTimeManagerDidUpdatSelectionNotification, [this](const platform::Notification &note) {
            const KLTimelineObjectList objects = note.userInfo.value(kSelectedObjs).value<KLTimelineObjectList>();
            // Only the first object counts. If it is not a movie annotation the cast gives null,
            // which selectCollectionItem ignores.
            if (note.userInfo.value(kSelectActionType).toInt() == 0 && !objects.isEmpty())
                selectCollectionItem(std::dynamic_pointer_cast<KLMovieAnnotation>(objects.first()));
        });
}

KLImagePropertiesHandler::~KLImagePropertiesHandler() = default;

QStringList KLImagePropertiesHandler::bindableKeyPaths() const
{
    return KLShadowPropertiesHandler::bindableKeyPaths()
        + keyPaths({ kShadowKey, kStrokeColorKey, kStrokeKey, kStrokeWidthKey, kImageOpacityKey });
}

void KLImagePropertiesHandler::setShadowProperties()
{
    setShadow(platform::Color { 0, 0, 0, 1 }, 2, -2, 0.5, 4);
    setShadowState(true);
}

void KLImagePropertiesHandler::initializeProperties()
{
    // Fills an empty dictionary only, so values that are already there are not reset. The stroke
    // starts with width 0 and off, in step with the rule in changeStrokeWidth.
    if (!properties().dictionary().isEmpty())
        return;
    setValue(kStrokeColorKey, KLPropertyValues::colourVariant(platform::Color { 1, 1, 1, 1 }));
    setValue(kStrokeWidthKey, 0);
    setValue(kStrokeStyleKey, 0);
    setValue(kStrokeKey, false);
    setValue(kImageOpacityKey, 1.0f);
    setValue(kShadowKey, true);
}

// --- Controls ----------------------------------------------------------------------------------

void KLImagePropertiesHandler::selectedColor(const platform::Color &color, int buttonType)
{
    // The stroke's well and the picker's custom button both stand for the stroke colour here;
    // other button types are ignored.
    if (buttonType == kStrokeColorButton || buttonType == KLCustomColorWellController::kCustomColorButton)
        setValue(kStrokeColorKey, KLPropertyValues::colourVariant(color));
}

void KLImagePropertiesHandler::changeStrokeWidth(qint64 width)
{
    setValue(kStrokeWidthKey, width);
    // Whether there is a stroke follows from its width: 0 switches it off and any other width
    // switches it on. Code that sets one key has to keep the other in step.
    setValue(kStrokeKey, width != 0);
    if (mStroke) {
        mStroke->showWidth(width);
        mStroke->validateStrokeControls(width != 0);
    }
}

void KLImagePropertiesHandler::changeStrokeStyle(qint64 style)
{
    setValue(kStrokeStyleKey, style);
}

void KLImagePropertiesHandler::setOpacity(double opacity)
{
    // Stored as a float, like the initial value in initializeProperties, so the variant keeps one
    // type.
    setValue(kImageOpacityKey, float(opacity));
}

void KLImagePropertiesHandler::changeShadowState(bool on)
{
    setValue(kShadowKey, on);
    setShadowState(on);
}

// --- View --------------------------------------------------------------------------------------

QWidget *KLImagePropertiesHandler::makeView()
{
    mPropertyView = new QWidget;
    mAssetsView = makeAssetsView(mPropertyView);
    mStyleView = makeStyleView(mPropertyView);
    QWidget *duration = makeDurationView();
    const QString propertiesName = KLInspectorStrings::localized(QStringLiteral("Properties"));
    const QString durationName = KLInspectorStrings::localized(QStringLiteral("Duration"));
    mOutline = new KLPropertyOutlineView;
    // The lambda copies the names and the duration view, as it is called after makeView has
    // returned. Sections are matched by their localized title, so layOutSections has to build its
    // nodes from the same strings.
    mOutline->setViewForItem([=, this](const KLPropertyNode &node) -> QWidget * {
        if (node.name == propertiesName)
            return mPropertyView;
        return node.name == durationName ? duration : nullptr;
    });
    // Comes after the outline and all three views exist. layOutSections returns early while they
    // are missing, and the sections would stay unset.
    reloadData();
    return KLPropertyOutlineView::panelView(QStringLiteral("ImageProperties"), mOutline);
}

QWidget *KLImagePropertiesHandler::makeAssetsView(QWidget *parent)
{
    auto *view = new QWidget(parent);
    mBrowser = new KLImageAssetBrowser(view);
    mBrowser->setGeometry(8, 0, KLPropertyOutlineView::kWidth - 16, kPlaceHolderHeight);
    mBrowser->onDelete = [this](const QList<int> &rows) { deleteItems(rows); };
    mPlaceHolder = new QLabel(localized("Image On Video Place Holder"), view);
    mPlaceHolder->setAlignment(Qt::AlignCenter);
    mPlaceHolder->setWordWrap(true);
    mPlaceHolder->setStyleSheet(QStringLiteral("color: rgb(124, 124, 124); font-size: 12pt;"));
    // Lies exactly where the browser is; setDynamicHeight shows one of the two, depending on
    // whether there are assets.
    mPlaceHolder->setGeometry(mBrowser->geometry());
    mImportButton = new QPushButton(localized("Import"), view);
    mImportButton->setObjectName(QStringLiteral("importButton"));
    mImportButton->setStyleSheet(QStringLiteral("background-color: rgb(12, 164, 235); color: rgba(255, 255, 255, 178);"));
    QObject::connect(mImportButton, &QPushButton::clicked, view, [this] { importImages(); });
    view->setFixedWidth(KLPropertyOutlineView::kWidth);
    return view;
}

QWidget *KLImagePropertiesHandler::makeStyleView(QWidget *parent)
{
    auto *view = new QWidget(parent);
    mStroke = new KLStrokeControls(mColorController, 20, view);
    mStroke->onWidth = [this](qint64 width) { changeStrokeWidth(width); };
    mStroke->onStyle = [this](qint64 style) { changeStrokeStyle(style); };
    auto *opacityRow = new QWidget(view);
    // Each part is placed from the bottom edge of the one above it, so the parts have to be
    // created and sized from top to bottom.
    opacityRow->move(0, mStroke->geometry().bottom() + 4);
    mOpacity = KLSliderRow::add(*opacityRow, localized("Opacity"), 60, 100, 40);
    mOpacity.slider->setRange(0, 100);
    // The slider works in whole percent and the property in fractions: 35 is stored as 0.35.
    QObject::connect(mOpacity.slider, &QSlider::valueChanged, opacityRow, [this](int percent) {
        setOpacity(percent / 100.0);
        mOpacity.show(percent, QStringLiteral("%1%").arg(percent));
    });
    // Sized before the check box is placed, because that position is taken from this row's bottom
    // edge.
    opacityRow->setFixedSize(KLPropertyOutlineView::kWidth, 24);
    mShadowCheckBox = new QCheckBox(localized("Shadow"), view);
    mShadowCheckBox->move(16, opacityRow->geometry().bottom() + 4);
    QObject::connect(mShadowCheckBox, &QCheckBox::toggled, view, [this](bool on) { changeShadowState(on); });
    view->setFixedSize(KLPropertyOutlineView::kWidth, mShadowCheckBox->geometry().bottom() + 2);
    return view;
}

QWidget *KLImagePropertiesHandler::makeDurationView()
{
    mDurationView = new QWidget;
    mStartTime = std::make_unique<KLCustomTimePickerView>();
    mEndTime = std::make_unique<KLCustomTimePickerView>();
    int y = 0;
    // The pickers sit at y 0 and 28, and y ends at 56, which becomes the height of the view and
    // later of its section.
    for (auto [picker, title] : { std::pair { mStartTime.get(), "Start" }, std::pair { mEndTime.get(), "End" } }) {
        auto *label = new QLabel(localized(title), mDurationView);
        label->setStyleSheet(QStringLiteral("color: rgb(70, 70, 70);"));
        label->setGeometry(16, y + 4, 50, 18);
        picker->customPickerView()->setParent(mDurationView);
        picker->customPickerView()->move(70, y);
        picker->setDelegate(this);
        y += 28;
    }
    mStartTime->setNextKeyView(mEndTime->firstResponder());
    mDurationView->setFixedSize(KLPropertyOutlineView::kWidth, y);
    return mDurationView;
}

void KLImagePropertiesHandler::loadControls()
{
    mStroke->showValues(*this);
    // Rounding matters because the opacity is a float: 0.29 comes back as about 0.28999999, which
    // truncation would show as 28%.
    const int percent = int(std::lround(value(kImageOpacityKey).toDouble() * 100));
    mOpacity.show(percent, QStringLiteral("%1%").arg(percent));
    // Without the blocker, setChecked could emit toggled and changeShadowState would write the
    // value just read back as a change.
    const QSignalBlocker blocker(mShadowCheckBox);
    mShadowCheckBox->setChecked(value(kShadowKey).toBool());
    enableControls(true);
    // Has to follow enableControls, which switches on all stroke controls; this call then sets
    // them according to whether there is a stroke width.
    mStroke->validateStrokeControls(KLPropertyValues::integerNumber(value(kStrokeWidthKey)) != 0);
    updateDurationView();
}

void KLImagePropertiesHandler::enableControls(bool enabled)
{
    mStroke->setControlsEnabled(enabled);
    mOpacity.setEnabled(enabled);
    mShadowCheckBox->setEnabled(enabled);
}

// --- Assets ------------------------------------------------------------------------------------

std::shared_ptr<KLMovie> KLImagePropertiesHandler::activeMovie() const
{
    // Null when no document is active, when it is not a movie document, or when its movie is
    // missing or has no time manager. A caller that gets a movie can therefore rely on its time
    // manager.
    const auto document = std::dynamic_pointer_cast<KLMovieDocument>(KLEngine::sharedEngine().activeDocument());
    const std::shared_ptr<KLMovie> movie = document ? document->getMovie() : nullptr;
    return movie && movie->timeManager() ? movie : nullptr;
}

std::shared_ptr<KLMovieTimeManager> KLImagePropertiesHandler::timeManager() const
{
    // The panel's own manager comes first while it is still alive; the weak pointer does not keep
    // it so. After that the active document's manager is used.
    if (std::shared_ptr<KLMovieTimeManager> manager = mTimeManager.lock())
        return manager;
    const std::shared_ptr<KLMovie> movie = activeMovie();
    return movie ? movie->timeManager() : nullptr;
}

int KLImagePropertiesHandler::dynamicHeight(qsizetype count, int emptyHeight)
{
    // Rounds up, so one asset more than a full row starts a new row.
    const qsizetype rows = (count + KLImageAssetBrowser::kColumns - 1) / KLImageAssetBrowser::kColumns;
    if (rows == 0)
        return emptyHeight;
    // At most three rows are made visible; with more, the height stays the same and the browser
    // scrolls.
    return int(std::min<qsizetype>(rows, 3)) * KLImageAssetBrowser::kRowHeight + 20;
}

void KLImagePropertiesHandler::setDynamicHeight()
{
    if (!mBrowser)
        return;
    const int height = dynamicHeight(mImageAssets.size(), kPlaceHolderHeight);
    mBrowser->setFixedHeight(height);
    mPlaceHolder->setVisible(mImageAssets.isEmpty());
    mBrowser->setVisible(!mImageAssets.isEmpty());
    // The button ends at height + 28, inside the height + 32 given to the assets view. That view
    // is resized before layOutSections reads its bottom edge.
    mImportButton->setGeometry(KLPropertyOutlineView::kWidth - 88, height + 4, 80, 24);
    mAssetsView->setFixedHeight(height + 32);
    layOutSections();
}

// The style controls below the browser, and the sections as high as their views.
void KLImagePropertiesHandler::layOutSections()
{
    if (!mStyleView || !mOutline)
        return;
    // The style view is moved first, as the section's height is measured from its new bottom edge.
    mStyleView->move(0, mAssetsView->geometry().bottom() + 6);
    const int height = mStyleView->geometry().bottom() + 6;
    mPropertyView->setFixedSize(KLPropertyOutlineView::kWidth, height);
    mOutline->setSections({ KLPropertyNode::section(KLInspectorStrings::localized(QStringLiteral("Properties")), height),
                            KLPropertyNode::section(KLInspectorStrings::localized(QStringLiteral("Duration")), mDurationView->height()) });
    // Setting the sections anew is followed by opening both, so a changed number of assets does
    // not leave them closed.
    mOutline->expandItem(0);
    mOutline->expandItem(1);
}

void KLImagePropertiesHandler::showAssets()
{
    setDynamicHeight();
    if (!mBrowser)
        return;
    const std::shared_ptr<KLMovie> movie = activeMovie();
    // Without a movie the path is empty, but the list is still handed on, so the browser does not
    // keep old rows.
    const QString documentPath = movie ? movie->documentPath() : QString();
    QStringList paths;
    QStringList thumbnailPaths;
    // Both lists get one entry per asset in the same order, because setItems pairs them by index.
    for (const std::shared_ptr<KLAsset> &asset : mImageAssets) {
        paths.append(asset->path());
        thumbnailPaths.append(KLAssetAddAction::thumbnailPath(documentPath, asset->path()));
    }
    mBrowser->setItems(paths, thumbnailPaths);
}

void KLImagePropertiesHandler::reloadData()
{
    const std::shared_ptr<KLMovie> movie = activeMovie();
    // Without an active movie the list is emptied, so no assets of an earlier document remain.
    mImageAssets = movie ? movie->assetManager().assetsWithType(kImageAssetType) : QList<std::shared_ptr<KLAsset>>();
    showAssets();
}

void KLImagePropertiesHandler::importImages()
{
    platform::UserDefaults &defaults = platform::UserDefaults::standardUserDefaults();
    // The notice is shown until its flag is stored; later imports go straight to the file panel.
    if (!defaults.boolForKey(kShowImportAlertMessage)) {
        if (const std::shared_ptr<KLAlertPresenter> presenter = KLAlertPresenter::sharedPresenter())
            presenter->askAlert(alertOf(localized("Please Note"),
                                        localized("Import Alert Messege").arg(QCoreApplication::applicationName()), localized("OK")));
        defaults.setBool(true, kShowImportAlertMessage);
    }
    openImportPanel();
}

void KLImagePropertiesHandler::openImportPanel()
{
    QStringList patterns;
    // Builds a Qt name filter: the types png and jpg give "(*.png *.jpg)" after the localized
    // title.
    for (const QString &type : KLAppInfo::supportedImageFiles())
        patterns.append(QStringLiteral("*.") + type);
    mImportPanel = new QFileDialog(mPropertyView ? mPropertyView->window() : nullptr);
    // The dialog deletes itself on closing, and its connection goes with it. open() returns at
    // once, so the chosen files arrive later through importURLs.
    mImportPanel->setAttribute(Qt::WA_DeleteOnClose);
    mImportPanel->setFileMode(QFileDialog::ExistingFiles);
    mImportPanel->setNameFilter(localized("Images") + QStringLiteral(" (") + patterns.join(u' ') + u')');
    QObject::connect(mImportPanel, &QFileDialog::filesSelected, mImportPanel, [this](const QStringList &files) { importURLs(files); });
    mImportPanel->open();
}

void KLImagePropertiesHandler::importURLs(const QStringList &paths)
{
    const std::shared_ptr<KLMovie> movie = activeMovie();
    if (!movie || paths.isEmpty())
        return;
    KLAssetsManager &assets = movie->assetManager();
    QStringList duplicates;
    for (const QString &path : paths) {
        // A file the movie already has is noted and skipped while the others are still imported.
        // All duplicates share one alert, with their names joined by commas.
        if (assets.assetWithPath(path)) {
            duplicates.append(QFileInfo(path).completeBaseName());
            continue;
        }
        const std::shared_ptr<KLAsset> asset = assets.addAssetWithPath(path, kImageAssetType);
        asset->setRelativePath(relativePathIn(movie->documentPath(), path));
        asset->setIsRelativePath(false);
        addAsset(asset);
    }
    if (!duplicates.isEmpty())
        if (const std::shared_ptr<KLAlertPresenter> presenter = KLAlertPresenter::sharedPresenter())
            presenter->presentAlert(alertOf(localized("Media Tab Alert Item Exist Title"),
                                            localized("Media Tab Alert Item Exist Message").arg(duplicates.join(u',')), localized("OK")));
    markDocumentChanged();
    showAssets();
}

void KLImagePropertiesHandler::addAsset(const std::shared_ptr<KLAsset> &asset)
{
    // The same asset can arrive from the movie, an import or an annotation, so it is added once.
    // The comparison is by pointer, not by path.
    if (asset && !mImageAssets.contains(asset))
        mImageAssets.append(asset);
}

void KLImagePropertiesHandler::deleteItems(QList<int> rows)
{
    const std::shared_ptr<KLMovie> movie = activeMovie();
    const std::shared_ptr<KLMovieTimeManager> manager = timeManager();
    if (!movie || !manager)
        return;
    QStringList inUse;
    // The paths on the timeline are gathered once, before the loop. Deleting an asset takes no
    // annotation out of this list.
    for (const std::shared_ptr<KLDrawableObject> &drawable : manager->annotationOrder().movieAnnotationsOfType(kImageAnnotationKind))
        if (const auto image = std::dynamic_pointer_cast<KLImageObject>(drawable))
            inUse.append(image->imagePath());
    // Highest row first, so that removeAt does not shift rows still to come: for 1 and 3, removing
    // 1 first would turn 3 into 2. Sorting also puts equal rows side by side, which std::unique
    // needs.
    std::sort(rows.begin(), rows.end(), std::greater<>());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    const std::shared_ptr<KLAlertPresenter> presenter = KLAlertPresenter::sharedPresenter();
    for (int row : rows) {
        if (row < 0 || row >= mImageAssets.size())
            continue;
        const QString path = mImageAssets.at(row)->path();
        if (inUse.contains(path)) {
            const KLAlertRequest question = alertOf(localized("Media in use Title"),
                                                    localized("Image Media in use messege").arg(QFileInfo(path).fileName()),
                                                    localized("Delete"), localized("CANCEL"));
            // Only answer 0, the default "Delete" button, removes a picture in use. Without a
            // presenter nobody can be asked, and the picture is kept.
            if (!presenter || presenter->askAlert(question) != 0)
                continue;
        }
        // The asset leaves the movie first and then the panel's list. The browser still shows the
        // old rows until showAssets runs after the loop.
        KLAssetRemoveAction().executeRemoveAssetWithPaths({ path }, movie->assetManager());
        mImageAssets.removeAt(row);
    }
    showAssets();
    markDocumentChanged();
}

void KLImagePropertiesHandler::didAddAnnotation(const std::shared_ptr<KLMovieAnnotation> &object)
{
    const std::shared_ptr<KLMovie> movie = activeMovie();
    const auto image = object ? std::dynamic_pointer_cast<KLImageObject>(object->annotation()) : nullptr;
    if (movie && image && !image->imagePath().isEmpty()) {
        // A picture the movie knows only needs to appear in the panel. Otherwise its file has to
        // be brought into the document first.
        if (const std::shared_ptr<KLAsset> asset = movie->assetManager().assetWithPath(image->imagePath())) {
            addAsset(asset);
            showAssets();
        } else {
            const QDir document(movie->documentPath());
            // Decides where the file comes from. If the image folder is the document's own, the
            // file is sought among the deleted images; if not, it is taken from where the
            // annotation points.
            const bool inDocument = QFileInfo(image->imageFolder()).absoluteFilePath() == document.absolutePath();
            // Taken before the annotation is changed below, since imagePath() names the new place
            // afterwards and the original file could no longer be found through it.
            const QString source = inDocument ? document.filePath(KLAssetRemoveAction::kDeletedImagesFolder + u'/' + image->imageName())
                                              : image->imagePath();
            if (!inDocument) {
                // Under a name no other picture of the document has, so that
                // the annotation shows its own file.
                const QString images = document.filePath(KLAssetAddAction::kOriginalFolder);
                image->setImageName(KLAssetAddAction::freeFileName(images, image->imageName()));
                image->setImagePath(images);
            }
            // If the source is gone nothing is copied, and the picture gets no asset.
            if (QFileInfo::exists(source)) {
                // The action calls back only while it lives, and it lives with the panel.
                mAssetAddAction.executeAddAsset(
                    movie->assetManager(), source, image->imagePath(), [] {},
                    [this](const platform::Result<std::shared_ptr<KLAsset>> &added) {
                        // The list is refreshed here because the asset is known only when the
                        // action reports it. A failed copy leaves the list unchanged.
                        if (added) {
                            addAsset(added.value());
                            showAssets();
                        }
                    });
            }
        }
    }
    markDocumentChanged();
}

void KLImagePropertiesHandler::selectCollectionItem(const std::shared_ptr<KLMovieAnnotation> &object)
{
    const auto image = object ? std::dynamic_pointer_cast<KLImageObject>(object->annotation()) : nullptr;
    if (!image || !mBrowser)
        return;
    for (qsizetype row = 0; row < mImageAssets.size(); ++row) {
        // Annotation and asset are matched by path, and the first match ends the search. An
        // unknown path leaves the selection as it is.
        if (mImageAssets.at(row)->path() == image->imagePath()) {
            // ClearAndSelect drops an earlier multiple selection, so only this picture stays
            // selected.
            mBrowser->setCurrentRow(int(row), QItemSelectionModel::ClearAndSelect);
            mBrowser->scrollToItem(mBrowser->item(int(row)));
            return;
        }
    }
}

void KLImagePropertiesHandler::markDocumentChanged() const
{
    if (const std::shared_ptr<KLDocument> document = KLEngine::sharedEngine().activeDocument())
        document->setDocumentSaveState(false);
}

// --- Times -------------------------------------------------------------------------------------

void KLImagePropertiesHandler::setAnnotations(const KLTimelineObjectList &objects)
{
    // The observer is bound to the old first annotation, so it is released before the list that
    // holds that annotation is cleared.
    mTimeObserver = {};
    mTargetAnnotations.clear();
    for (const std::shared_ptr<KLTimelineObject> &object : objects)
        if (auto annotation = std::dynamic_pointer_cast<KLMovieAnnotation>(object))
            mTargetAnnotations.append(annotation);
    if (!mTargetAnnotations.isEmpty()) {
        // Comes before the selection, which can only find pictures already listed in mImageAssets.
        didAddAnnotation(mTargetAnnotations.first());
        selectCollectionItem(mTargetAnnotations.first());
        observeTarget();
    }
    updateDurationView();
}

void KLImagePropertiesHandler::observeTarget()
{
    // Needs at least one target, which both callers make sure of. Passing the annotation limits
    // the notification to that object, so time changes of others do not refresh the pickers.
    mTimeObserver = platform::NotificationCenter::defaultCenter().addObserver(
        kKLMovieTimeInfoUpdatedNotification, mTargetAnnotations.first().get(), [this](const platform::Notification &) { updateDurationView(); });
}

void KLImagePropertiesHandler::updateDurationView()
{
    // The pickers exist only after makeDurationView, while setAnnotations can be called before
    // that.
    if (!mStartTime)
        return;
    const std::shared_ptr<KLMovieTimeManager> manager = timeManager();
    const std::shared_ptr<KLMovieInterface> movie = manager ? manager->movie() : nullptr;
    const double duration = manager ? manager->queries().movieDuration() : 0.0;
    // The limits are set before the times, so that new times meet the current movie's duration.
    // Without a manager the limit is 0.
    mStartTime->setMaxTime(duration);
    mEndTime->setMaxTime(duration);
    if (!mTargetAnnotations.isEmpty()) {
        mStartTime->setTime(mTargetAnnotations.first()->realStartTime());
        mEndTime->setTime(mTargetAnnotations.first()->realEndTime());
        return;
    }
    // With nothing chosen, the pickers show a range that begins at the movie's current time, or at
    // 0 without a movie.
    const double start = movie ? movie->currentTime() : 0.0;
    mStartTime->setTime(start);
    mEndTime->setTime(start + std::min(KLValue::defaultVideoTimelineElementDuration(), duration));
}

void KLImagePropertiesHandler::setCurrentTime(double seconds, KLCustomTimePickerView &sender)
{
    const std::shared_ptr<KLMovieTimeManager> manager = timeManager();
    const std::shared_ptr<KLMovieInterface> movie = manager ? manager->movie() : nullptr;
    if (!movie || mTargetAnnotations.isEmpty())
        return;
    const std::shared_ptr<KLMovieAnnotation> &object = mTargetAnnotations.first();
    const double duration = manager->queries().movieDuration();
    const double start = object->realStartTime();
    const double end = object->realEndTime();
    double newStart = start;
    double newEnd = end;
    // Both pickers report here, and only the sender's address tells which time was edited.
    if (&sender == mStartTime.get()) {
        newStart = std::clamp(seconds, 0.0, duration);
        const double shownEnd = mEndTime->currentTime();
        // A start within the shown range leaves the end alone. One past it moves the whole range:
        // with 2 to 5 in a movie of 10, a start of 6 gives 6 to 9, and a start of 9 gives 9 to 10,
        // as the end stops at the duration.
        newEnd = newStart > shownEnd ? std::min(end - start + newStart, duration) : shownEnd;
    } else if (&sender == mEndTime.get()) {
        newStart = mStartTime->currentTime();
        // Only the upper limit is applied here; an end that is too small or negative is caught by
        // the order check below.
        newEnd = std::min(seconds, duration);
    }
    // An end typed before the start changes nothing: the range stays ordered.
    if (newEnd < newStart) {
        // Puts the annotation's real times back into the pickers in place of the rejected entry.
        updateDurationView();
        return;
    }
    // The observer is off during the edit, so the edit's own notification does not refresh the
    // pickers halfway. It is then registered again and the pickers are updated once, showing the
    // times the annotation really got.
    mTimeObserver = {};
    manager->edits().updateStartTime(newStart, newEnd, object);
    observeTarget();
    updateDurationView();
}
