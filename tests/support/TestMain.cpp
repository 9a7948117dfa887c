#include "testsupport/BeforeApplication.h"
#include "testsupport/NoDesktop.h"
#include "testsupport/TemporaryHome.h"

#include "platform/foundation/UserDefaults.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QProcessEnvironment>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace testsupport {

namespace {
std::unique_ptr<TemporaryHome> gHome;

// Made on first use: the programs' constants are initialised in no set order.
std::vector<std::function<void()>> &setupsBeforeApplication()
{
    static std::vector<std::function<void()>> setups;
    return setups;
}

ApplicationMaker &applicationMaker()
{
    static ApplicationMaker maker = [](int &argc, char **argv) { return std::make_unique<QApplication>(argc, argv); };
    return maker;
}

// Puts every environment variable back as it was when it was made.
class EnvironmentSnapshot
{
public:
    void restore() const
    {
        const QProcessEnvironment now = QProcessEnvironment::systemEnvironment();
        for (const QString &name : now.keys()) {
            if (!mSaved.contains(name))
                qunsetenv(name.toLocal8Bit().constData());
        }
        for (const QString &name : mSaved.keys()) {
            const QString value = mSaved.value(name);
            if (!now.contains(name) || now.value(name) != value)
                qputenv(name.toLocal8Bit().constData(), value.toLocal8Bit());
        }
    }

private:
    const QProcessEnvironment mSaved = QProcessEnvironment::systemEnvironment();
};

// Takes the key releases sent to it.
class KeyReleaseReceiver : public QWidget
{
    void keyReleaseEvent(QKeyEvent *event) override { event->accept(); }
};

// Qt reads the release of a modifier key sent by its test functions as that
// key still held, so after a click with Ctrl the application goes on
// reporting Ctrl down (and an item view, for one, toggles the row it is told
// to select). A plain key released with no modifier tells it that none is
// held.
void releaseModifierKeys()
{
    if (QGuiApplication::keyboardModifiers() == Qt::NoModifier)
        return;
    KeyReleaseReceiver receiver;
    QTest::keyRelease(&receiver, Qt::Key_Space);
}

// Starts every test as a fresh process would: in a home of its own (HOME, the
// XDG folders and the user defaults kept there) and, once it ends, with the
// environment variables it changed put back and the work it left for the main
// thread (platform::dispatchMain) dropped and no key held, as its process's
// would be.
class TestIsolation : public ::testing::EmptyTestEventListener
{
    void OnTestStart(const ::testing::TestInfo &) override
    {
        mEnvironment = std::make_unique<EnvironmentSnapshot>();
        gHome = std::make_unique<TemporaryHome>();
        platform::UserDefaults::resetForTesting();
    }
    void OnTestEnd(const ::testing::TestInfo &) override
    {
        QCoreApplication::removePostedEvents(QCoreApplication::instance(), QEvent::MetaCall);
        releaseModifierKeys();
        gHome.reset();
        mEnvironment->restore();
    }

    std::unique_ptr<EnvironmentSnapshot> mEnvironment;
};
} // namespace

bool beforeApplication(std::function<void()> setup)
{
    setupsBeforeApplication().push_back(std::move(setup));
    return true;
}

bool applicationMadeBy(ApplicationMaker maker)
{
    applicationMaker() = std::move(maker);
    return true;
}

TemporaryHome &currentHome()
{
    if (!gHome)
        throw std::logic_error("no test is running");
    return *gHome;
}

QString pathInHome(const QString &name)
{
    return QDir(currentHome().path()).filePath(name);
}

} // namespace testsupport

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Nothing of ours draws with OpenGL: without a GL integration the X11
    // platform makes no GL context, whose driver keeps memory past the end of
    // the test and of every program it starts. The web tests take it back.
    if (qEnvironmentVariableIsEmpty("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "none");
    useNoDesktop();
    // The folders exist before Qt starts, so nothing it caches points at the real home.
    testsupport::TemporaryHome startupHome;
    for (const auto &setup : testsupport::setupsBeforeApplication())
        setup();
    const std::unique_ptr<QApplication> app = testsupport::applicationMaker()(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new testsupport::TestIsolation);
    return RUN_ALL_TESTS();
}
