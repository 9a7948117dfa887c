#pragma once

#include "platform/foundation/Clock.h"

#include <QList>
#include <QString>

#include <memory>

class KLBaseInfoController;
class KLDocument;
class KLMainWindowAreas;
class KLMainWindowParts;
class QWidget;

// The main window's two side bars: the tools (the palette or the source
// list) on the side the user chose ("ToolPosition"), sliding in and out,
// and the information panel on the other side, shown while the user wants
// it ("IsInfoNeeded").
class KLMainWindowSideBars
{
public:
    using Document = std::shared_ptr<KLDocument>;

    // sender is who the edit layout's change notices come from.
    KLMainWindowSideBars(KLMainWindowAreas &areas, KLMainWindowParts &parts, platform::Clock &clock, const void *sender);
    ~KLMainWindowSideBars();

    // --- The tools ---
    // 0: the tools on the left, the information panel on the right; any
    // other: the other way round. Setting it rearranges the side bars.
    int toolsPosition() const { return mToolsPosition; }
    void setToolsPosition(int position);
    QWidget *toolSideBar() const;
    // True while the tools are out of view.
    bool isToolsHidden() const { return mToolsHidden; }
    // The next toggle slides the tools in (hidden) or out.
    void setToolsHidden(bool hidden) { mToolsHidden = hidden; }
    void toggleTools();
    // Places the side bars and their content on the chosen sides at once.
    void applySidePreference();

    // --- The information panel ---
    bool isInfoShown() const;
    // Shows a new panel for the active document, else the first of
    // documents; or slides the panel out and removes it.
    void showInfo(bool show, const QList<Document> &documents);
    void unloadInfo();
    KLBaseInfoController *infoController() const { return mInfo.get(); }
    // Before the layout changes: the panel keeps what was typed.
    void saveInfo();
    void editTitleOfDocument(const Document &document, const QString &name);

private:
    void slideInfoPanel(bool show);
    // A movie's timeline refits once the areas have moved.
    void editLayoutDidChange();

    KLMainWindowAreas &mAreas;
    KLMainWindowParts &mParts;
    platform::Clock &mClock;
    const void *mSender;
    int mToolsPosition = 0;
    bool mToolsHidden = false;
    std::unique_ptr<KLBaseInfoController> mInfo;
};

// The documents of the library's selection.
QList<std::shared_ptr<KLDocument>> selectedLibraryDocuments();
