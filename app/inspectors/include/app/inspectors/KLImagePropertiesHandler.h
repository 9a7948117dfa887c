#pragma once

#include "app/inspectors/KLCustomColorWellController.h"
#include "app/inspectors/KLPanelControls.h"
#include "app/inspectors/KLShadowPropertiesHandler.h"
#include "app/inspectors/KLVideoPropertyHandlerProtocol.h"

#include "shared/movierender/KLAssetAddAction.h"
#include "shared/ui/KLCustomTimePickerDelegate.h"

#include "platform/foundation/NotificationCenter.h"

#include <QPointer>

#include <memory>

class KLAsset;
class KLAssetsManager;
class KLImageAssetBrowser;
class KLMovie;
class KLMovieAnnotation;
class KLMovieTimeManager;
class KLCustomTimePickerView;
class KLStrokeControls;
class QCheckBox;
class QFileDialog;
class QLabel;
class QPushButton;

// The panel of the video editor's image tool ("827"): the pictures of the
// active movie (an asset browser three to a row, with import and delete),
// the frame line, the opacity and the shadow switch of image annotations,
// and the start and end of the selected one.
//
// Importing shows a notice the first time ("ShowImportAlertMessege" then
// holds true), then a file dialog of the supported image types; files
// already in the movie are named in one alert. Deleting a picture that an
// annotation shows asks first. Times typed into the pickers stay ordered
// and within the movie: a start moved past the end keeps the length up to
// the movie's end, an end before the start moves to the start.
//
// The panel keeps following the timeline's selection and saving its
// defaults at quit and at document saves for as long as it lives.
class KLImagePropertiesHandler : public KLShadowPropertiesHandler,
                                 public KLVideoPropertyHandlerProtocol,
                                 public KLCustomColorWellControllerDelegate,
                                 public KLCustomTimePickerDelegate
{
public:
    static inline const QString kShowImportAlertMessage = QStringLiteral("ShowImportAlertMessege");
    static constexpr quint64 kImageAssetType = 2;

    KLImagePropertiesHandler();
    ~KLImagePropertiesHandler() override;

    QStringList bindableKeyPaths() const override;
    void setShadowProperties() override;
    QWidget *propertiesView() override { return KLShadowPropertiesHandler::propertiesView(); }
    // The selected image annotations, from the palette: the first one's
    // picture is brought into the document and its times shown.
    void setAnnotations(const KLTimelineObjectList &objects) override;
    void setTimeManager(const std::weak_ptr<KLMovieTimeManager> &manager) override { mTimeManager = manager; }

    // --- Controls --------------------------------------------------------------------------
    void selectedColor(const platform::Color &color, int buttonType) override;
    void changeStrokeWidth(qint64 width);
    void changeStrokeStyle(qint64 style);
    void setOpacity(double opacity);
    void changeShadowState(bool on);
    void setCurrentTime(double seconds, KLCustomTimePickerView &sender) override;

    // --- Assets ----------------------------------------------------------------------------
    // The movie's pictures again, in the asset manager's order.
    void reloadData();
    const QList<std::shared_ptr<KLAsset>> &imageAssets() const { return mImageAssets; }
    // The browser's height for the pictures shown (three to a row, at most three rows).
    static int dynamicHeight(qsizetype count, int emptyHeight);
    void importImages();
    QFileDialog *importPanel() const { return mImportPanel; }
    void importURLs(const QStringList &paths);
    void deleteItems(QList<int> rows);
    // The asset of an annotation's picture, brought into the document when it is not one yet.
    void didAddAnnotation(const std::shared_ptr<KLMovieAnnotation> &object);
    void selectCollectionItem(const std::shared_ptr<KLMovieAnnotation> &object);

    KLImageAssetBrowser *browser() const { return mBrowser; }
    KLCustomTimePickerView *startTimeController() const { return mStartTime.get(); }
    KLCustomTimePickerView *endTimeController() const { return mEndTime.get(); }

protected:
    QWidget *makeView() override;
    void loadControls() override;
    void enableControls(bool enabled) override;
    void initializeProperties() override;

private:
    QWidget *makeAssetsView(QWidget *parent);
    QWidget *makeStyleView(QWidget *parent);
    QWidget *makeDurationView();
    std::shared_ptr<KLMovie> activeMovie() const;
    std::shared_ptr<KLMovieTimeManager> timeManager() const;
    void setDynamicHeight();
    void layOutSections();
    void showAssets();
    void openImportPanel();
    void markDocumentChanged() const;
    void updateDurationView();
    void observeTarget();
    void addAsset(const std::shared_ptr<KLAsset> &asset);

    KLCustomColorWellController mColorController;
    QPointer<KLPropertyOutlineView> mOutline;
    QPointer<QWidget> mPropertyView;
    QWidget *mAssetsView = nullptr;
    QWidget *mStyleView = nullptr;
    KLImageAssetBrowser *mBrowser = nullptr;
    QLabel *mPlaceHolder = nullptr;
    QPushButton *mImportButton = nullptr;
    KLStrokeControls *mStroke = nullptr;
    KLSliderRow mOpacity;
    QCheckBox *mShadowCheckBox = nullptr;
    QPointer<QFileDialog> mImportPanel;
    std::unique_ptr<KLCustomTimePickerView> mStartTime;
    std::unique_ptr<KLCustomTimePickerView> mEndTime;
    QPointer<QWidget> mDurationView;
    std::weak_ptr<KLMovieTimeManager> mTimeManager;
    QList<std::shared_ptr<KLAsset>> mImageAssets;
    QList<std::shared_ptr<KLMovieAnnotation>> mTargetAnnotations;
    platform::ObserverToken mTimeObserver;
    platform::ObserverToken mTimelineSelectionObserver;
    KLAssetAddAction mAssetAddAction;
};
