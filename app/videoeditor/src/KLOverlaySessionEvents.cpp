/*
 * Relays mouse, key and scroll events from the overlay to the matching handlers of the annotation
 * session, which is held weakly, so that events arriving after it has gone are dropped.
 */
#include "app/videoeditor/KLOverlaySessionEvents.h"

#include "shared/interaction/KLAnnotationToolSessionManager.h"

void KLOverlaySessionEvents::overlayMouseDown(const platform::Event &event)
{
    // The locked pointer keeps the session alive until its handler returns, even if the handling
    // makes the other owners let go of it. The methods below follow the same pattern.
    if (const auto session = mSession.lock())
        session->mouseDown(event);
}

void KLOverlaySessionEvents::overlayMouseDragged(const platform::Event &event)
{
    if (const auto session = mSession.lock())
        session->mouseDragged(event);
}

void KLOverlaySessionEvents::overlayMouseUp(const platform::Event &event)
{
    if (const auto session = mSession.lock())
        session->mouseUp(event);
}

void KLOverlaySessionEvents::overlayMouseMoved(const platform::Event &event)
{
    if (const auto session = mSession.lock())
        session->mouseMoved(event);
}

void KLOverlaySessionEvents::overlayKeyDown(const platform::Event &event)
{
    if (const auto session = mSession.lock())
        session->keyDown(event);
}

void KLOverlaySessionEvents::overlayKeyUp(const platform::Event &event)
{
    if (const auto session = mSession.lock())
        session->keyUp(event);
}

void KLOverlaySessionEvents::overlayScrollWheel(const platform::Event &event)
{
    if (const auto session = mSession.lock())
        session->scrollWheel(event);
}
