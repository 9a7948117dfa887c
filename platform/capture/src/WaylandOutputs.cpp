/*
 * Asks the Wayland compositor for its outputs over a short-lived connection and gathers the
 * answers through C listeners. The first roundtrip announces the globals, which outputGlobal()
 * binds; the second brings the events of the bound outputs and of their xdg-outputs. The listeners
 * write into BoundOutput entries, from which readWaylandOutputs() builds its list before it
 * destroys the proxies.
 */
#include "WaylandOutputs.h"

#include "xdg-output-unstable-v1-client-protocol.h"

#include <wayland-client.h>

#include <algorithm>
#include <cstring>
#include <list>
#include <memory>

namespace platform {

namespace {

struct BoundOutput
{
    wl_output *output = nullptr;
    zxdg_output_v1 *xdgOutput = nullptr;
    WaylandOutput facts;
    bool turned = false;
};

// The listeners keep pointers to the entries of outputs, so it is a std::list: adding another
// output does not move those already there.
struct BoundGlobals
{
    zxdg_output_manager_v1 *manager = nullptr;
    std::list<BoundOutput> outputs;
};

void outputGeometry(void *data, wl_output *, int32_t, int32_t, int32_t, int32_t, int32_t, const char *, const char *,
                    int32_t transform)
{
    // The odd transforms turn the output by a quarter.
    static_cast<BoundOutput *>(data)->turned = transform % 2 == 1;
}

void outputMode(void *data, wl_output *, uint32_t flags, int32_t width, int32_t height, int32_t)
{
    // A compositor may also list modes that are not in use; those are ignored.
    if (flags & WL_OUTPUT_MODE_CURRENT)
        static_cast<BoundOutput *>(data)->facts.pixels = QSize(width, height);
}

void outputDone(void *, wl_output *) {}
void outputScale(void *, wl_output *, int32_t) {}
// The name and description of version 4 come from xdg-output, which older compositors have too.
void outputText(void *, wl_output *, const char *) {}

const wl_output_listener kOutputListener { outputGeometry, outputMode, outputDone, outputScale, outputText, outputText };

void xdgPosition(void *data, zxdg_output_v1 *, int32_t x, int32_t y)
{
    static_cast<BoundOutput *>(data)->facts.logical.moveTo(x, y);
}

void xdgSize(void *data, zxdg_output_v1 *, int32_t width, int32_t height)
{
    static_cast<BoundOutput *>(data)->facts.logical.setSize(QSize(width, height));
}

void xdgDone(void *, zxdg_output_v1 *) {}

void xdgName(void *data, zxdg_output_v1 *, const char *name)
{
    static_cast<BoundOutput *>(data)->facts.name = QString::fromUtf8(name);
}

void xdgDescription(void *, zxdg_output_v1 *, const char *) {}

const zxdg_output_v1_listener kXdgOutputListener { xdgPosition, xdgSize, xdgDone, xdgName, xdgDescription };

void outputGlobal(void *data, wl_registry *registry, uint32_t name, const char *interface, uint32_t version)
{
    auto *found = static_cast<BoundGlobals *>(data);
    if (std::strcmp(interface, wl_output_interface.name) == 0) {
        BoundOutput &output = found->outputs.emplace_back();
        // A client may not bind a higher version than the one announced. Stopping at 2 also keeps
        // the name and description events of version 4 from being sent.
        output.output = static_cast<wl_output *>(wl_registry_bind(registry, name, &wl_output_interface, std::min(version, 2u)));
        wl_output_add_listener(output.output, &kOutputListener, &output);
    } else if (std::strcmp(interface, zxdg_output_manager_v1_interface.name) == 0) {
        found->manager = static_cast<zxdg_output_manager_v1 *>(
            wl_registry_bind(registry, name, &zxdg_output_manager_v1_interface, std::min(version, 2u)));
    }
}

void outputGlobalRemove(void *, wl_registry *, uint32_t) {}

const wl_registry_listener kRegistryListener { outputGlobal, outputGlobalRemove };

} // namespace

QList<WaylandOutput> readWaylandOutputs()
{
    const std::unique_ptr<wl_display, decltype(&wl_display_disconnect)> display(wl_display_connect(nullptr),
                                                                                &wl_display_disconnect);
    if (!display)
        return {};
    BoundGlobals found;
    wl_registry *registry = wl_display_get_registry(display.get());
    wl_registry_add_listener(registry, &kRegistryListener, &found);
    wl_display_roundtrip(display.get());
    // The manager may be announced after some of the outputs, so the xdg-outputs are asked for
    // only once the whole registry has been read.
    if (found.manager) {
        for (BoundOutput &output : found.outputs) {
            output.xdgOutput = zxdg_output_manager_v1_get_xdg_output(found.manager, output.output);
            zxdg_output_v1_add_listener(output.xdgOutput, &kXdgOutputListener, &output);
        }
    }
    wl_display_roundtrip(display.get());
    QList<WaylandOutput> outputs;
    for (BoundOutput &output : found.outputs) {
        // Turned only now, as the transform and the mode come in separate events: a 1920 x 1080
        // mode on an output turned by a quarter becomes 1080 x 1920.
        if (output.turned)
            output.facts.pixels.transpose();
        // Without the xdg-output manager no output has a name or logical place, so none is listed.
        if (output.xdgOutput) {
            outputs.append(output.facts);
            zxdg_output_v1_destroy(output.xdgOutput);
        }
        wl_output_destroy(output.output);
    }
    // The proxies are destroyed while the connection is still open; display closes it on return.
    if (found.manager)
        zxdg_output_manager_v1_destroy(found.manager);
    wl_registry_destroy(registry);
    return outputs;
}

} // namespace platform
