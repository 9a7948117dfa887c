#pragma once

#include "shared/capturedocuments/KLDocumentPropertyUpdateAction.h"
#include "shared/interaction/KLAnnotationObject.h"

#include "platform/foundation/NotificationCenter.h"

#include <QPointer>

#include <vector>

class KLPalletteUIControllerDelegate;
class QColor;
class QColorDialog;

// Canvas colour: the shared colour panel (a QColorDialog without a parent,
// made on first use) shows the colour the next change would replace, and
// every colour picked goes to the one selected annotation (its stroke, else
// its fill) or, with nothing selected, to the canvas of the active image
// document (undoable; a locked canvas keeps its colour). Two or more
// selected annotations take nothing. The completion runs when the panel
// closes; without an active image document the command does nothing and
// never completes.
class KLCanvasColorChangeAction : public KLDocumentPropertyUpdateAction
{
public:
    KLCanvasColorChangeAction();
    ~KLCanvasColorChangeAction() override;

    static bool shouldEnable();
    // The panel every canvas colour command uses.
    static QColorDialog &colorPanel();

    void executeActionWithCompletionHandler(const std::function<void()> &completion) override;
    // The panel's colour, picked by the user.
    void changeColor(const QColor &colour);
    void setPropertyDatasource(const KLPalletteUIControllerDelegate *datasource) { mPropertyDatasource = datasource; }

private:
    void annotationDidSelect(const platform::Notification &note);
    void activeDocumentDidLoad();
    void windowClose();
    void detachFromPanel();

    KLAnnotationObjects mSelectedAnnotations;
    std::function<void()> mLocalCompletionHandler;
    const KLPalletteUIControllerDelegate *mPropertyDatasource = nullptr;
    std::vector<platform::ObserverToken> mObservers;
    std::vector<QMetaObject::Connection> mPanelConnections;
};
