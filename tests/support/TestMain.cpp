#include "testsupport/TemporaryHome.h"

#include <QApplication>
#include <QDir>
#include <gtest/gtest.h>
#include <memory>

namespace testsupport {

namespace {
std::unique_ptr<TemporaryHome> gHome;

// Gives every test its own HOME and XDG folders.
class TemporaryHomeListener : public ::testing::EmptyTestEventListener
{
    void OnTestStart(const ::testing::TestInfo &) override { gHome = std::make_unique<TemporaryHome>(); }
    void OnTestEnd(const ::testing::TestInfo &) override { gHome.reset(); }
};
} // namespace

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
    // The folders exist before Qt starts, so nothing it caches points at the real home.
    testsupport::TemporaryHome startupHome;
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new testsupport::TemporaryHomeListener);
    return RUN_ALL_TESTS();
}
