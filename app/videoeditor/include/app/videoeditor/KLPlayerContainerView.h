#pragma once

#include "shared/ui/KLBorderedContainerView.h"

// The view that holds the movie view and, over it, the stack of clip track
// views and overlay views in the editor. A press in it never moves the window.
class KLPlayerContainerView : public KLBorderedContainerView
{
    Q_OBJECT
public:
    explicit KLPlayerContainerView(QWidget *parent = nullptr) : KLBorderedContainerView({}, parent)
    {
        setObjectName(QStringLiteral("playerContainer"));
        setShowBorder(false);
    }
};
