#pragma once

#include "platform/ui/ProgramStyle.h"
#include "platform/ui/SystemColors.h"

#include "testsupport/TestDesktop.h"
#include "testsupport/TestPaths.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

// The program's dark look on the tests' X server while it lives (the style
// and palette before are put back), and windows photographed as the screen
// shows them, saved as "<name>.png" beside the tests' build.
class DarkLookOnX11
{
public:
    DarkLookOnX11() : mStyle(QApplication::style()->name()), mPalette(QApplication::palette())
    {
        QApplication::setStyle(new platform::ProgramStyle);
        QApplication::setPalette(platform::SystemColors::darkPalette());
    }
    ~DarkLookOnX11()
    {
        QApplication::setStyle(QStyleFactory::create(mStyle));
        QApplication::setPalette(mPalette);
    }
    DarkLookOnX11(const DarkLookOnX11 &) = delete;
    DarkLookOnX11 &operator=(const DarkLookOnX11 &) = delete;

    QImage photograph(QWidget &window, const QString &name)
    {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        const QImage shot = mDesktop.shownScreen(window.frameGeometry());
        shot.save(testsupport::buildPath(QStringLiteral("tests/app/export/x11/%1.png").arg(name)));
        return shot;
    }

private:
    QString mStyle;
    QPalette mPalette;
    TestDesktop mDesktop { qgetenv("DISPLAY") };
};
