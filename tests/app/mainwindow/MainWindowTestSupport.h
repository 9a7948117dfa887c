/*
 * Stands in for the content of the main window: fake editor, palettes, browser, source list, top
 * bar and capture contents that show a placeholder view and write what they are asked into one
 * shared CallLog. FakeParts owns that log and the manual clock, and its constructor puts makers
 * for the fakes into the factory. A test creates FakeParts first, then calls makeController, acts
 * on the window, calls settleLayouts to let time pass, and reads the log or the fakes' fields.
 * Since the fakes refer to the log, FakeParts has to be destroyed after the controller.
 */
#pragma once

#include "app/mainwindow/KLContentPlaceholder.h"
#include "app/mainwindow/KLMainWindowContentFactory.h"
#include "app/mainwindow/KLMainWindowController.h"
#include "app/mainwindow/KLMainWindowLayoutHandler.h"
#include "app/mainwindow/KLZoomResponder.h"

#include "testsupport/ManualAnimations.h"
#include "testsupport/ManualClock.h"

#include <QPointer>
#include <QStringList>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

class KLDocument;

namespace mainwindowtests {

// What the fake parts were asked, in order, across all of them.
struct CallLog
{
    QStringList calls;
    void add(const QString &call) { calls << call; }
    // Matches whole entries, not parts of them: with "did 12" logged, asking for "did 1" gives
    // false.
    bool contains(const QString &call) const { return calls.contains(call); }
};

// A part's own view, deleted with the part.
class OwnedView
{
public:
    explicit OwnedView(const QString &name) : mView(new KLContentPlaceholder(name)) {}
    // A Qt parent may have deleted the view already. The QPointer is null in that case and the
    // delete does nothing; otherwise the view goes here, together with its part.
    ~OwnedView() { delete mView.data(); }
    // Not copyable, since with two owners the first one destroyed would take the view away from
    // the other.
    OwnedView(const OwnedView &) = delete;
    OwnedView &operator=(const OwnedView &) = delete;
    QWidget *view() const { return mView; }

private:
    QPointer<QWidget> mView;
};

// Also a zoom responder, with zooming reported as possible and the zoom calls left without effect
// or log entry.
class FakeEditor : public KLMediaEditor, public KLZoomResponder
{
public:
    void zoomIn() override {}
    void zoomOut() override {}
    void actualSize() override {}
    bool isZoomInEnabled() const override { return true; }
    bool isZoomOutEnabled() const override { return true; }
    FakeEditor(CallLog &log, const QString &name) : mLog(log), mView(name) {}
    QWidget *editorContainerView() override { return mView.view(); }
    // The same widget as the container view, so a test can compare the focus widget with it
    // directly.
    QWidget *keyView() override { return mView.view(); }
    void setDocument(const Document &document) override
    {
        // The log entry does not say which document came, so the document itself is kept for
        // document() to return.
        mDocument = document;
        mLog.add(QStringLiteral("editor setDocument"));
    }
    void prepareForEditing() override { mLog.add(QStringLiteral("editor prepareForEditing")); }
    void startEditing() override { mLog.add(QStringLiteral("editor startEditing")); }
    void cancelEditWithError(const platform::Error &) override { mLog.add(QStringLiteral("editor cancelEdit")); }
    void saveEditing() override { mLog.add(QStringLiteral("editor saveEditing")); }
    const Document &document() const { return mDocument; }

private:
    CallLog &mLog;
    OwnedView mView;
    Document mDocument;
};

class FakePalette : public KLPalleteProtocol
{
public:
    FakePalette(CallLog &log, const QString &name) : mLog(log), mView(name) {}
    QWidget *getPalleteView() const override { return mView.view(); }
    void addToContainerView(QWidget *container, int, bool, std::function<void()> completion, bool) override
    {
        // A widget can have just one layout, so an existing one is reused and a new one is made
        // when the container has none.
        QLayout *layout = container->layout();
        if (!layout) {
            layout = new QVBoxLayout(container);
            layout->setContentsMargins(0, 0, 0, 0);
        }
        // Adding the view to the layout also makes the container its Qt parent, so the container
        // may delete it before the palette goes.
        layout->addWidget(mView.view());
        // A child added to a container that is already visible stays hidden until it is shown
        // explicitly.
        mView.view()->show();
        // Called at once, within this call: the fake does not animate, whatever the ignored
        // arguments ask for.
        if (completion)
            completion();
    }
    void didChangeDocument(const std::shared_ptr<KLDocument> &) override { mLog.add(QStringLiteral("palette didChangeDocument")); }

private:
    CallLog &mLog;
    OwnedView mView;
};

class FakeBrowser : public KLThumbnailBrowser
{
public:
    explicit FakeBrowser(CallLog &log) : mLog(log), mView(QStringLiteral("browser")) {}
    QWidget *thumbnailView() override { return mView.view(); }
    void unload() override { mLog.add(QStringLiteral("browser unload")); }
    void showPlaceholder(bool show) override { placeholderShown = show; }
    void loadInputCollection(const QString &key, bool animated) override
    {
        // The base class still does its own part of the loading; the fake adds the log entry
        // afterwards.
        KLThumbnailBrowser::loadInputCollection(key, animated);
        mLog.add(QStringLiteral("browser loadInputCollection"));
    }
    // The last value passed to showPlaceholder. It is kept as state, so these calls leave no trace
    // in the log.
    bool placeholderShown = false;

private:
    CallLog &mLog;
    OwnedView mView;
};

class FakeSourceList : public KLSourceList
{
public:
    explicit FakeSourceList(CallLog &log) : mLog(log), mView(QStringLiteral("sourceList")) {}
    QWidget *contentView() override { return mView.view(); }
    void didLoadLibrary() override { mLog.add(QStringLiteral("sourceList didLoadLibrary")); }

private:
    CallLog &mLog;
    OwnedView mView;
};

class FakeTopBar : public KLTopBar
{
public:
    explicit FakeTopBar(CallLog &log) : mLog(log), mView(QStringLiteral("topBar")) {}
    QWidget *topBarView() override { return mView.view(); }
    // The parameter hides the field of the same name, hence this->.
    void setEnableToolbar(bool enabled) override { this->enabled = enabled; }
    // The flag means hidden, so true is logged as "edit image hidden".
    void setImageForEditView(bool hidden) override { mLog.add(hidden ? QStringLiteral("edit image hidden") : QStringLiteral("edit image shown")); }
    void setImageForInfo(const QString &image) override { infoImage = image; }
    bool enabled = true;
    QString infoImage;

private:
    CallLog &mLog;
    OwnedView mView;
};

class FakeWebCapture : public KLWebCaptureContent
{
public:
    // Takes the delegate as a reference to a pointer and binds it to FakeParts' field. What
    // setDelegate stores therefore stays readable through FakeParts after this content is
    // destroyed.
    FakeWebCapture(CallLog &log, KLWebCaptureActionHandlerDelegate *&delegate)
        : mLog(log), mDelegate(delegate), mContent(QStringLiteral("web")), mTop(QStringLiteral("webTop"))
    {
    }
    // Logs its own destruction, so a test can check when the content was let go in relation to
    // other calls. The log must still exist at that point.
    ~FakeWebCapture() override { mLog.add(QStringLiteral("web released")); }
    QWidget *contentView() override { return mContent.view(); }
    QWidget *topView() override { return mTop.view(); }
    void setDelegate(KLWebCaptureActionHandlerDelegate *delegate) override { mDelegate = delegate; }
    void terminateWebCaptureSession() override { mLog.add(QStringLiteral("web terminate")); }

private:
    CallLog &mLog;
    KLWebCaptureActionHandlerDelegate *&mDelegate;
    OwnedView mContent;
    OwnedView mTop;
};

class FakeDeviceCapture : public KLDeviceCaptureContent
{
public:
    // The delegate reference works as in FakeWebCapture: setDelegate writes into the field of
    // FakeParts.
    FakeDeviceCapture(CallLog &log, KLExternalDeviceControllerDelegate *&delegate)
        : mLog(log), mDelegate(delegate), mView(QStringLiteral("device"))
    {
    }
    QWidget *contentView() override { return mView.view(); }
    void setDelegate(KLExternalDeviceControllerDelegate *delegate) override { mDelegate = delegate; }
    void setDeviceTypeMode(int type) override { mLog.add(QStringLiteral("device type %1").arg(type)); }
    void startExternalDeviceSession(const QString &id) override { mLog.add(QStringLiteral("device start ") + id); }
    // Two cameras are reported for kCameraDevice and an empty list for other types.
    QStringList deviceIds(int type) const override { return type == kCameraDevice ? QStringList { QStringLiteral("cam-1"), QStringLiteral("cam-2") } : QStringList(); }

private:
    CallLog &mLog;
    KLExternalDeviceControllerDelegate *&mDelegate;
    OwnedView mView;
};

class RecordingDelegate : public KLMainWindowControllerDelegate
{
public:
    explicit RecordingDelegate(CallLog &log) : mLog(log) {}
    // The layout is logged as its number, so a switch to layout 2 reads "will 2" and then "did 2".
    void willSwitchToMode(qint32 layout) override { mLog.add(QStringLiteral("will %1").arg(layout)); }
    void didSwitchToMode(qint32 layout) override { mLog.add(QStringLiteral("did %1").arg(layout)); }

private:
    CallLog &mLog;
};

// Fake parts in the factory for the test's life, the last of each kind
// made kept for the test to look at, and the time the window's layouts and
// animations follow, which only the test moves on.
class FakeParts
{
public:
    FakeParts();
    ~FakeParts();

    testsupport::ManualClock clock;
    // Built from the clock, so it has to be declared after it: members are initialised in the
    // order of declaration.
    testsupport::ManualAnimations animations { clock };
    CallLog log;
    // This and the three pointers below do not own their parts. They are null until a part of the
    // kind is made, and are valid only as long as that part lives.
    FakeEditor *editor = nullptr;
    FakePalette *palette = nullptr;
    FakeBrowser *browser = nullptr;
    FakeTopBar *topBar = nullptr;
    // Whom the capture layouts' contents tell that their session ended.
    KLWebCaptureActionHandlerDelegate *webCaptureDelegate = nullptr;
    KLExternalDeviceControllerDelegate *deviceCaptureDelegate = nullptr;
};

// A new main window controller with the fake parts on their clock,
// registered, its window shown.
std::shared_ptr<KLMainWindowController> makeController(FakeParts &parts);
// Moves the parts' clock on until the layouts' animations and timed steps are through.
void settleLayouts(FakeParts &parts);
// A movie document of a recording of `frames` frames at 10 a second, made by
// the engine in the library package; none when it could not be made.
std::shared_ptr<KLDocument> recordedMovie(const QString &packagePath, int frames);

} // namespace mainwindowtests
