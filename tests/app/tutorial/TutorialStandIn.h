#pragma once

#include "app/tutorial/KLTutorialWindowParts.h"

#include "app/inspectors/KLPalletteTutorialHandler.h"

#include <QStringList>
#include <QWidget>

// A main window for the tutorial's tests: a library layout of coloured
// panels (organizer, browser, information panel), a video palette and a
// timeline, whose frames the parts report as the program's window does.
class StandInWindow : public QWidget
{
public:
    StandInWindow();

    QWidget *organizer = nullptr;
    QWidget *browser = nullptr;
    QWidget *info = nullptr;
    QWidget *pallette = nullptr;
    QWidget *timeline = nullptr;
    QWidget *focusTarget = nullptr;
};

// The video palette's tutorial hooks, recording what the tutorial asks.
class RecordingVideoPallette : public KLVideoPalletteTutorialHandler
{
public:
    explicit RecordingVideoPallette(const QWidget *view) : mView(view) {}

    qint64 tab = 0;
    QStringList calls;

    QRect layoutFrame() const override;
    qint64 activeTab() const override { return tab; }
    void switchToMediaTab() override { switchTo(0, QStringLiteral("media")); }
    void switchToToolsTab() override { switchTo(1, QStringLiteral("tools")); }
    void switchToAnnotationTab() override { switchTo(2, QStringLiteral("annotation")); }
    void switchToAudioTab() override { switchTo(3, QStringLiteral("audio")); }
    void switchToCameraTab() override { switchTo(4, QStringLiteral("camera")); }
    void switchToVideoEditImageAnnotationTool() override { calls.append(QStringLiteral("image tool")); }
    std::optional<bool> hasTutorialVideo() const override { return false; }
    std::optional<bool> hasAudioTracks() const override { return true; }

private:
    void switchTo(qint64 to, const QString &name)
    {
        tab = to;
        calls.append(name);
    }

    const QWidget *mView;
};

class StandInParts : public KLTutorialWindowParts
{
public:
    explicit StandInParts(StandInWindow &window) : mWindow(window) {}

    bool infoShown = true;
    bool palletteHidden = false;
    RecordingVideoPallette *video = nullptr;
    int keyViewRestores = 0;

    QWidget *window() const override { return &mWindow; }
    KLTutorialScene scene() const override;
    KLVideoPalletteTutorialHandler *videoPallette() const override { return video; }
    void restoreKeyView() override { ++keyViewRestores; }

private:
    StandInWindow &mWindow;
};
