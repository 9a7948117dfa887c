#pragma once

#include "platform/ui/View.h"

#include <QPointer>

class KLMainWindowLayoutHandler;
class QMenu;

// The top bar's own view: the controls above, their titles below. Its
// contextual menu (a right click or a Control-click) shows the titles or
// hides them, and the choice is kept in the setting "topbar" ("HideText" or
// "ShowText"); with no choice stored the titles show. Main thread only.
class KLTopBarView : public platform::View
{
    Q_OBJECT
public:
    inline static const QString kTitleSettingKey = QStringLiteral("topbar");
    inline static const QString kHideText = QStringLiteral("HideText");
    inline static const QString kShowText = QStringLiteral("ShowText");
    static constexpr int kTitleHeight = 14;

    // titlesView holds the titles under the controls; the layout handler
    // (may be null) is told when they hide or show.
    KLTopBarView(QWidget *titlesView, KLMainWindowLayoutHandler *layoutHandler, QWidget *parent = nullptr);

    // Applies the stored choice, as the view does when it loads.
    void applyTitleSetting();
    QMenu *themenu() const { return mMenu; }
    void setUpContextualMenu();

    bool validateMenuItem(QAction &item) override;
    QMenu *menuForEvent(const platform::Event &event) override;

private:
    // The contextual menu's hideText: and showText:.
    void chooseTitles(bool shown);
    void setTitlesShown(bool shown);
    void menuWillOpen();

    QWidget *mTitlesView;
    KLMainWindowLayoutHandler *mLayoutHandler;
    QPointer<QMenu> mMenu;
};
