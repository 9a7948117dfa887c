#include "GlobalShareContext.h"

#include <QCoreApplication>
#include <QOpenGLContext>

QT_BEGIN_NAMESPACE
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext *context);
QT_END_NAMESPACE

namespace platform {

namespace {

QOpenGLContext *gShareContext = nullptr;

void deleteShareContext()
{
    if (QOpenGLContext::globalShareContext() == gShareContext)
        qt_gl_set_global_share_context(nullptr);
    delete gShareContext;
    gShareContext = nullptr;
}

} // namespace

void ensureGlobalShareContext()
{
    if (QOpenGLContext::globalShareContext())
        return;
    // Set even when no context can be made here, as Qt WebEngine does: its
    // pages then render without OpenGL.
    gShareContext = new QOpenGLContext;
    gShareContext->setFormat(QSurfaceFormat::defaultFormat());
    gShareContext->create();
    qAddPostRoutine(&deleteShareContext);
    // Qt::AA_ShareOpenGLContexts is not set: Qt takes it only before the
    // application exists, and the widgets that show the pages share with
    // this context without it.
    qt_gl_set_global_share_context(gShareContext);
}

} // namespace platform
