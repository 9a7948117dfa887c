#pragma once

#include "app/inspectors/KLVideoPropertyHandlerProtocol.h"

#include "shared/interaction/KLPropertiesHandler.h"

#include "platform/foundation/NotificationCenter.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

class KLMovieClip;
class KLTimelineEditing;
class QListWidget;
class QMenu;
class QMimeData;

// The transition tool's panel: a browser of the thirteen kinds of
// transition. A click on one opens a menu that puts it at the beginning or
// the end of the selected clip (else the movie's only clip, else the first
// under the play head), or says "Select a clip" when there is none; a kind
// dragged out carries "CustomTransitionType" (its kind and 2 s), which the
// timeline's drop takes. One transition selected on the timeline selects
// its kind. Each placement is one step of undo. Main thread only.
class KLTransitionViewController : public KLPropertiesHandler, public KLVideoPropertyHandlerProtocol
{
public:
    enum ClipAlignment : quint64 { kBeginning = 0,
                                   kEnd = 1 };
    static constexpr double kTransitionDuration = 2.0;

    explicit KLTransitionViewController(KLTimelineEditing &editing);
    ~KLTransitionViewController() override;
    KLTransitionViewController(const KLTransitionViewController &) = delete;
    KLTransitionViewController &operator=(const KLTransitionViewController &) = delete;

    // "CrossDissolve" … "WipeRight": a kind is its index.
    static const QStringList &transitionObjects();
    // The drag's data of a kind.
    static QMimeData *mimeDataForType(int type);

    QVariantMap propertiesDict() const override { return {}; }
    QWidget *propertiesView() override;
    void setTimeManager(const std::weak_ptr<KLMovieTimeManager> &timeManager) override { mTimeManager = timeManager; }
    void setAnnotations(const KLTimelineObjectList &objects) override;
    void updateView() override;

    QListWidget *browserView() const;
    // The menu of a click on a kind; the caller owns it.
    QMenu *createMenu(int type);
    // The clip a menu's transition goes to; none without one.
    std::shared_ptr<KLMovieClip> targetClip() const;
    void addTransition(int type, ClipAlignment alignment);

private:
    void didTimelineObjectSelectionChange(const QVariantMap &info);

    KLTimelineEditing &mEditing;
    std::weak_ptr<KLMovieTimeManager> mTimeManager;
    KLTimelineObjectList mTargetAnnotations;
    QPointer<QListWidget> mBrowser;
    platform::ObserverToken mSelectionObserver;
};
