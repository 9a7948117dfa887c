/*
 * Lets the user choose a place, format and file type for a movie and exports it through
 * KLVideoExportAction. The choices form a chain: the format and the network kind give a preset,
 * the preset gives the file types, and the file type gives the extension in the dialog. The chain
 * also runs without a dialog, as its steps test for the widgets, so exportVideoToPath can be
 * called directly. An accepted dialog leads to that method too, and finish then gives the result
 * to the completion handler.
 */
#include "app/export/KLVideoExportHandler.h"

#include "KLExportStrings.h"

#include "app/export/KLDocumentExportAction.h"
#include "app/export/KLVideoExportAction.h"
#include "app/export/KLVideoExportOptions.h"

#include "shared/appservices/KLAlertPresenter.h"
#include "shared/capturedocuments/KLMovieDocument.h"
#include "shared/export/KLAVAssetExportSettings.h"
#include "shared/export/KLExportRequest.h"
#include "shared/movie/KLMovieTimeManager.h"
#include "shared/movierender/KLExportVideoComposer.h"

#include "QFDeviceUtilityKit_macOS/QFAppleDevice.h"

#include "platform/av/MediaEngine.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>

namespace {

// The size of the first video track of the file; empty without one.
QSize recordingSize(const QString &path)
{
    const auto movie = platform::MediaEngine::shared().openMovie(path);
    // A file that cannot be opened gives the same empty size as one without a video track.
    if (!movie)
        return {};
    for (const platform::MediaTrack &track : (*movie)->info().tracks)
        if (track.kind == platform::MediaKind::Video)
            return track.naturalSize;
    return {};
}

} // namespace

KLVideoExportHandler::KLVideoExportHandler() = default;

KLVideoExportHandler::~KLVideoExportHandler()
{
    // The action's handler holds a weak pointer to this object, so the end of the cancelled export
    // calls nothing here.
    if (mVideoExportAction)
        mVideoExportAction->cancelExecution();
}

void KLVideoExportHandler::setSourceDocument(const std::shared_ptr<KLMovieDocument> &document)
{
    if (document == mSourceDocument)
        return;
    mSourceDocument = document;
    // The formats depend on the movie's size. They are worked out again at the next
    // loadAvailableFormats; setting the same document keeps them.
    mFormats.reset();
}

KLProgressUIController *KLVideoExportHandler::progressSheet() const
{
    // Null unless an export is running. The controller belongs to the action, so the pointer must
    // not be kept beyond the export.
    return mVideoExportAction ? mVideoExportAction->progressUIController() : nullptr;
}

QSize KLVideoExportHandler::movieDimension() const
{
    // With a time manager the size is that of the composed movie, which can differ from the
    // recording's. Without a source document either, it is empty.
    if (mTimeManager)
        return KLExportVideoComposer(*mTimeManager).renderSize();
    return mSourceDocument ? recordingSize(mSourceDocument->moviePath()) : QSize();
}

void KLVideoExportHandler::exportVideoWithCompletionHandler(CompletionHandler completion)
{
    exportVideoWithTrim(false, {}, std::move(completion));
}

// --- The dialog -------------------------------------------------------------------------------------------------

void KLVideoExportHandler::exportVideoWithTrim(bool trim, const platform::MediaTimeRange &range, CompletionHandler completion)
{
    // Kept in the member while the dialog is open, so that both a cancel and an accepted path can
    // find it.
    mCompletion = std::move(completion);
    QFileDialog *panel = KLDocumentExportAction::exportPanel(mBaseWindow);
    panel->setObjectName(QStringLiteral("KLVideoExportPanel"));
    panel->setDirectory(KLDocumentExportAction::savePanelFolder());
    // Set before the formats are loaded, because setSelectedFileType writes its filter and suffix
    // into this panel.
    mSavePanel = panel;
    if (mShowFormats) {
        mOptions = new KLVideoExportOptions(panel);
        // Qt's own file dialog is laid out in a grid. Rows count from 0, so with 4 rows the
        // options go into row 4, below the rest and across all columns.
        if (auto *grid = qobject_cast<QGridLayout *>(panel->layout()))
            grid->addWidget(mOptions, grid->rowCount(), 0, 1, grid->columnCount());
    }
    // Loaded before the signals are connected, so filling the pop-ups cannot be taken for a choice
    // by the user.
    loadAvailableFormats();
    connectOptions();
    const QString name = mMovieName.isEmpty() && mSourceDocument ? mSourceDocument->documentName() : mMovieName;
    // Needs the file type chosen by loadAvailableFormats. A movie named "Trip" with the short name
    // "mov" is proposed as "Trip.mov".
    panel->selectFile(name + u'.' + KLVideoExportFormats::shortNameForFileType(mSelectedFileType));
    const std::weak_ptr<KLVideoExportHandler> weak = weak_from_this();
    // The panel is also the connection's context, so the connection ends with it. The handler is
    // held weakly because it may be gone before the dialog closes.
    QObject::connect(panel, &QDialog::finished, panel, [weak, panel, trim, range](int response) {
        const QString chosen = panel->selectedFiles().value(0);
        // Deleted later, because the panel is still sending this signal.
        panel->deleteLater();
        const std::shared_ptr<KLVideoExportHandler> self = weak.lock();
        if (!self)
            return;
        if (response != QDialog::Accepted || chosen.isEmpty()) {
            self->finish(kCancelled);
            return;
        }
        // The handler moves out through the parameter, and exportVideoToPath puts it back into the
        // member.
        self->exportVideoToPath(chosen, trim, range, std::move(self->mCompletion));
    });
    panel->setWindowModality(Qt::WindowModal);
    // Returns at once; the rest happens in the function connected above.
    panel->open();
}

void KLVideoExportHandler::connectOptions()
{
    if (!mOptions)
        return;
    const std::weak_ptr<KLVideoExportHandler> weak = weak_from_this();
    const auto changed = [weak] {
        if (const std::shared_ptr<KLVideoExportHandler> self = weak.lock())
            self->changeExportFormat();
    };
    // This signal also comes when code changes the index, which is why fillFormatsPopUp blocks it.
    QObject::connect(mOptions->formatsPopUp(), &QComboBox::currentIndexChanged, mOptions, changed);
    // Fires when the Wi-Fi button is switched on and when it is switched off, so the cellular
    // button needs no connection.
    QObject::connect(mOptions->wifiWebFormatCell(), &QRadioButton::toggled, mOptions, changed);
    // Unlike currentIndexChanged, this comes from the user alone; the index set by
    // setSelectedFileType does not lead back here.
    QObject::connect(mOptions->fileTypePopUp(), &QComboBox::activated, mOptions, [weak](int index) {
        if (const std::shared_ptr<KLVideoExportHandler> self = weak.lock())
            self->changeExportFileType(index);
    });
}

// The formats of the movie into the pop-up, and the format chosen before
// (else the default one) applied.
void KLVideoExportHandler::loadAvailableFormats()
{
    // Made once for a document and kept until setSourceDocument drops it, since finding the size
    // may mean opening the movie.
    if (!mFormats)
        mFormats.emplace(movieDimension(), QFAppleDevice::osVersionId());
    const QList<KLVideoExportFormat> &formats = mFormats->formats();
    const bool keeps = std::any_of(formats.cbegin(), formats.cend(), [this](const KLVideoExportFormat &format) { return format.key == mSelectedFormat; });
    // A format chosen earlier stays if this movie still offers it. A negative default means that
    // no format fits, and the key becomes empty. Wi-Fi is preselected when cellular is not
    // available.
    if (!keeps) {
        const int chosen = mFormats->defaultFormat();
        mSelectedFormat = chosen >= 0 ? formats.at(chosen).key : QString();
        mWifi = !mFormats->isCellularAvailable();
    }
    fillFormatsPopUp();
    applyFormat(mSelectedFormat, mWifi);
}

void KLVideoExportHandler::fillFormatsPopUp()
{
    if (!mOptions)
        return;
    QComboBox *popUp = mOptions->formatsPopUp();
    // Clearing and adding items moves the current index, and each move would otherwise apply a
    // half-filled choice.
    const QSignalBlocker blocker(popUp);
    popUp->clear();
    for (const KLVideoExportFormat &format : mFormats->formats()) {
        if (format.separatorBefore)
            popUp->insertSeparator(popUp->count());
        popUp->addItem(exportString(format.key), format.key);
    }
    // Looked up by key, because separators take an index too: with a separator between two formats
    // the second sits at index 2. A key not found gives -1, which clears the selection.
    popUp->setCurrentIndex(popUp->findData(mSelectedFormat));
    mOptions->cellularWebFormatCell()->setEnabled(mFormats->isCellularAvailable());
    mOptions->wifiWebFormatCell()->setEnabled(mFormats->isWifiAvailable());
    // Checking either button can toggle the Wi-Fi one, which would start a format change.
    const QSignalBlocker wifiBlocker(mOptions->wifiWebFormatCell());
    (mWifi ? mOptions->wifiWebFormatCell() : mOptions->cellularWebFormatCell())->setChecked(true);
}

// The pop-ups' choice taken.
void KLVideoExportHandler::changeExportFormat()
{
    if (!mOptions)
        return;
    applyFormat(mOptions->formatsPopUp()->currentData().toString(), mOptions->wifiWebFormatCell()->isChecked());
}

void KLVideoExportHandler::applyFormat(const QString &format, bool wifi)
{
    mSelectedFormat = format;
    mWifi = wifi;
    if (mOptions) {
        // The Wi-Fi and cellular choice applies to the web format; for the others the same place
        // shows a description.
        const bool web = format == KLVideoExportFormats::kWeb;
        mOptions->webFormatsView()->setVisible(web);
        mOptions->formatDescription()->setVisible(!web);
        mOptions->formatDescription()->setText(formatDescription(format));
    }
    const QString preset = format.isEmpty() ? QString() : mFormats->presetForFormat(format, wifi);
    // The same preset has the same file types, so the user's choice among them is left alone. The
    // second test lets the first run through: an empty preset equals the initial one, but the
    // types have not been loaded yet.
    if (preset == mSelectedPreset && !mSupportedFileTypes.isEmpty())
        return;
    mSelectedPreset = preset;
    loadAvailableFileTypes();
}

// The format's rule, and the size this movie comes out at by it.
QString KLVideoExportHandler::formatDescription(const QString &format) const
{
    const QString key = mFormats->descriptionForFormat(format);
    if (key.isEmpty())
        return QStringLiteral("-");
    const QSize size = mFormats->exportedSize(format);
    // Without a known size the rule stands alone. Otherwise a second line gives width and height,
    // such as 1280 and 720.
    if (size.isEmpty())
        return exportString(key);
    return exportString(key) + u'\n' + exportString(QStringLiteral("FormatExportedSize")).arg(size.width()).arg(size.height());
}

void KLVideoExportHandler::loadAvailableFileTypes()
{
    // Without a preset, or when no preset is available for the movie, there are no types and the
    // pop-up is disabled.
    mSupportedFileTypes = mSelectedPreset.isEmpty() || mFormats->availablePresets().isEmpty()
        ? QStringList()
        : KLAVAssetExportSettings::supportedFileTypesForPreset(mSelectedPreset);
    if (mOptions) {
        QComboBox *popUp = mOptions->fileTypePopUp();
        const QSignalBlocker blocker(popUp);
        popUp->clear();
        for (const QString &type : mSupportedFileTypes)
            popUp->addItem(KLVideoExportFormats::shortNameForFileType(type), type);
        popUp->setEnabled(!mSupportedFileTypes.isEmpty());
    }
    // A type that the new preset also offers is kept; otherwise the first becomes the choice, or
    // an empty one if the list is empty.
    setSelectedFileType(mSupportedFileTypes.contains(mSelectedFileType) ? mSelectedFileType : mSupportedFileTypes.value(0));
}

void KLVideoExportHandler::changeExportFileType(int index)
{
    // An index outside the list gives an empty type and not a crash.
    setSelectedFileType(mSupportedFileTypes.value(index));
}

// The dialog lets only the type's extension be chosen.
void KLVideoExportHandler::setSelectedFileType(const QString &type)
{
    mSelectedFileType = type;
    // A type missing from the list has index -1, which leaves the pop-up without a selection.
    if (mOptions)
        mOptions->fileTypePopUp()->setCurrentIndex(int(mSupportedFileTypes.indexOf(type)));
    if (!mSavePanel || type.isEmpty())
        return;
    const QString extension = KLVideoExportFormats::shortNameForFileType(type);
    // The short name "mov" becomes the filter "MOV (*.mov)".
    mSavePanel->setNameFilters({ QStringLiteral("%1 (*.%2)").arg(extension.toUpper(), extension) });
    mSavePanel->setDefaultSuffix(extension);
    const QString typed = mSavePanel->selectedFiles().value(0);
    // The name already typed keeps everything up to its last dot: "Trip.day1.mov" becomes
    // "Trip.day1.mp4" when the extension changes to mp4.
    if (!typed.isEmpty())
        mSavePanel->selectFile(QFileInfo(typed).completeBaseName() + u'.' + extension);
}

// --- The export -------------------------------------------------------------------------------------------------

void KLVideoExportHandler::exportVideoToPath(const QString &path, bool trim, const platform::MediaTimeRange &range,
                                             CompletionHandler completion)
{
    mCompletion = std::move(completion);
    // A direct call without the dialog has not run the chain yet; this picks the default format,
    // preset and file type.
    if (!mFormats)
        loadAvailableFormats();
    if (!mSourceDocument) {
        KLAlertPresenter::show({ exportString(QStringLiteral("ExportVideoErrorTitle")),
                                 exportString(QStringLiteral("File_missing_error")),
                                 exportString(QStringLiteral("OK")),
                                 {},
                                 {},
                                 true });
        // kExported says that the request has ended, not that a file exists: here, as after a
        // failed export, the user has been told by an alert.
        finish(kExported);
        return;
    }
    // A typed extension of one of the format's containers is kept (".m4v"
    // for "Movie" writes MPEG-4 under that name); any other gets the type's.
    const QString typed = QFileInfo(path).suffix().toLower();
    // Compared in lower case, so "clip.M4V" is looked up as "m4v". An extension that no supported
    // type knows gives an empty result, and the selected type stays.
    const QString typedType = KLVideoExportFormats::fileTypeForExtension(mSupportedFileTypes, typed);
    if (!typedType.isEmpty())
        mSelectedFileType = typedType;
    const QString shortName = typedType.isEmpty() ? KLVideoExportFormats::shortNameForFileType(mSelectedFileType) : typed;
    auto request = std::make_shared<KLExportRequest>(mSourceDocument, path, shortName);
    // "Movie" in the first type copies an unedited recording; any other
    // format or type encodes it again.
    const bool asRecorded = mSelectedFormat == KLVideoExportFormats::kMovie && mSelectedFileType == mSupportedFileTypes.value(0);
    // The flag is the reverse of asRecorded: set, it asks for encoding even when the movie was not
    // edited.
    request->setShouldExportNonEditedVideo(!asRecorded);
    request->setShowProgress(true);
    request->setVideoExportedFileType(shortName);
    request->setVideoPreset(mSelectedPreset);
    request->setShouldTrim(trim);
    request->setExportTimeRange(range);
    // The member keeps the action alive while it runs, and the destructor cancels the export
    // through it.
    mVideoExportAction = std::make_shared<KLVideoExportAction>(mBaseWindow);
    mVideoExportAction->setExportRequests({ request });
    // Held weakly, since this object owns the action and the action owns the function.
    const std::weak_ptr<KLVideoExportHandler> weak = weak_from_this();
    mVideoExportAction->handleExportWithCompletionHandler([weak](const std::optional<QStringList> &) {
        if (const std::shared_ptr<KLVideoExportHandler> self = weak.lock()) {
            // Released before the completion handler runs, so that progressSheet is null by then
            // and the handler may start another export.
            self->mVideoExportAction.reset();
            self->finish(kExported);
        }
    });
}

void KLVideoExportHandler::finish(qint64 result)
{
    // Emptied before the call, so the handler runs once at most and may itself begin a new export
    // that sets the member again.
    if (const CompletionHandler completion = std::exchange(mCompletion, nullptr))
        completion(result);
}

KLVideoExportOptions *KLVideoExportHandler::exportOptions() const
{
    // Null when no dialog with format options was made.
    return mOptions;
}
