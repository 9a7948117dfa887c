// A pointer and a keyboard of a test's own on a wlroots compositor: one
// virtual pointer and one virtual keyboard (US layout) made at the start and
// kept, so that clients have the keyboard before the first key comes. The
// test drives them a line at a time on the standard input:
//   layout W H        the size of the layout in logical pixels, which
//                     absolute moves are measured against
//   move X Y          the pointer to that point of the layout
//   down [BUTTON]     a button (left, right or middle) pressed, or let go:
//   up [BUTTON]
//   key COMBO         a key with modifiers pressed and let go:
//                     "ctrl+shift+4", "Return", "alt+F4" (names of keysyms;
//                     ctrl, shift, alt and super stand for the left ones)
//   type TEXT         the text typed, a key for each character
// Each line is answered once the compositor has handled it: "ok", or
// "error" with the reason. "ready" comes first, once both devices exist.

#include "virtual-keyboard-unstable-v1-client-protocol.h"
#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <iostream>
#include <linux/input-event-codes.h>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace {

struct Globals
{
    wl_seat *seat = nullptr;
    zwlr_virtual_pointer_manager_v1 *pointers = nullptr;
    zwp_virtual_keyboard_manager_v1 *keyboards = nullptr;
};

void announced(void *data, wl_registry *registry, uint32_t name, const char *interface, uint32_t)
{
    auto *globals = static_cast<Globals *>(data);
    if (std::strcmp(interface, wl_seat_interface.name) == 0 && !globals->seat)
        globals->seat = static_cast<wl_seat *>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    else if (std::strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0)
        globals->pointers = static_cast<zwlr_virtual_pointer_manager_v1 *>(
            wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
    else if (std::strcmp(interface, zwp_virtual_keyboard_manager_v1_interface.name) == 0)
        globals->keyboards = static_cast<zwp_virtual_keyboard_manager_v1 *>(
            wl_registry_bind(registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1));
}

void withdrawn(void *, wl_registry *, uint32_t) {}

const wl_registry_listener kRegistryListener { announced, withdrawn };

uint32_t milliseconds()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return uint32_t(now.tv_sec * 1000 + now.tv_nsec / 1000000);
}

// A key of the keymap and the shift level its symbol is on.
struct KeyPlace
{
    xkb_keycode_t keycode;
    xkb_level_index_t level;
};

class Keyboard
{
public:
    Keyboard(zwp_virtual_keyboard_v1 *device)
        : mDevice(device)
    {
        mContext = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
        const xkb_rule_names names { "evdev", "pc105", "us", "", "" };
        mKeymap = mContext ? xkb_keymap_new_from_names(mContext, &names, XKB_KEYMAP_COMPILE_NO_FLAGS) : nullptr;
        mState = mKeymap ? xkb_state_new(mKeymap) : nullptr;
    }

    // Hands the keymap to the compositor; whether there was one.
    bool sendKeymap()
    {
        if (!mState)
            return false;
        char *text = xkb_keymap_get_as_string(mKeymap, XKB_KEYMAP_FORMAT_TEXT_V1);
        const size_t size = std::strlen(text) + 1;
        const int fd = memfd_create("pixmosa-test-keymap", MFD_CLOEXEC);
        const bool written = fd >= 0 && write(fd, text, size) == ssize_t(size);
        std::free(text);
        if (written)
            zwp_virtual_keyboard_v1_keymap(mDevice, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd, uint32_t(size));
        if (fd >= 0)
            close(fd);
        return written;
    }

    std::optional<KeyPlace> place(xkb_keysym_t symbol) const
    {
        for (xkb_keycode_t keycode = xkb_keymap_min_keycode(mKeymap); keycode <= xkb_keymap_max_keycode(mKeymap); ++keycode)
            for (xkb_level_index_t level = 0; level < xkb_keymap_num_levels_for_key(mKeymap, keycode, 0); ++level) {
                const xkb_keysym_t *symbols = nullptr;
                const int count = xkb_keymap_key_get_syms_by_level(mKeymap, keycode, 0, level, &symbols);
                for (int i = 0; i < count; ++i)
                    if (symbols[i] == symbol)
                        return KeyPlace { keycode, level };
            }
        return std::nullopt;
    }

    void send(xkb_keycode_t keycode, bool down)
    {
        // Evdev's numbering: XKB's less 8.
        zwp_virtual_keyboard_v1_key(mDevice, milliseconds(), keycode - 8,
                                    down ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED);
        xkb_state_update_key(mState, keycode, down ? XKB_KEY_DOWN : XKB_KEY_UP);
        zwp_virtual_keyboard_v1_modifiers(mDevice, xkb_state_serialize_mods(mState, XKB_STATE_MODS_DEPRESSED),
                                          xkb_state_serialize_mods(mState, XKB_STATE_MODS_LATCHED),
                                          xkb_state_serialize_mods(mState, XKB_STATE_MODS_LOCKED),
                                          xkb_state_serialize_layout(mState, XKB_STATE_LAYOUT_EFFECTIVE));
    }

    // Presses the keys in their order and lets them go the other way round.
    void chord(const std::vector<xkb_keycode_t> &keys)
    {
        for (const xkb_keycode_t key : keys)
            send(key, true);
        for (auto it = keys.rbegin(); it != keys.rend(); ++it)
            send(*it, false);
    }

private:
    zwp_virtual_keyboard_v1 *mDevice;
    xkb_context *mContext = nullptr;
    xkb_keymap *mKeymap = nullptr;
    xkb_state *mState = nullptr;
};

xkb_keysym_t symbolNamed(const std::string &name)
{
    static const std::map<std::string, std::string> kModifiers {
        { "ctrl", "Control_L" }, { "shift", "Shift_L" }, { "alt", "Alt_L" }, { "super", "Super_L" }
    };
    const auto modifier = kModifiers.find(name);
    const std::string full = modifier == kModifiers.end() ? name : modifier->second;
    const xkb_keysym_t exact = xkb_keysym_from_name(full.c_str(), XKB_KEYSYM_NO_FLAGS);
    return exact != XKB_KEY_NoSymbol ? exact : xkb_keysym_from_name(full.c_str(), XKB_KEYSYM_CASE_INSENSITIVE);
}

// The keys to press for a combination ("ctrl+shift+4"); empty when a name is unknown.
std::vector<xkb_keycode_t> comboKeys(const Keyboard &keyboard, const std::string &combo)
{
    std::vector<xkb_keycode_t> keys;
    std::stringstream parts(combo);
    for (std::string name; std::getline(parts, name, '+');) {
        const std::optional<KeyPlace> place = keyboard.place(symbolNamed(name));
        if (!place)
            return {};
        keys.push_back(place->keycode);
    }
    return keys;
}

// The keys of each character of the UTF-8 text, Shift first where it is on the second level.
std::optional<std::vector<std::vector<xkb_keycode_t>>> textKeys(const Keyboard &keyboard, const std::string &text)
{
    const std::optional<KeyPlace> shift = keyboard.place(XKB_KEY_Shift_L);
    std::vector<std::vector<xkb_keycode_t>> chords;
    for (size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        const size_t length = lead < 0x80 ? 1 : lead < 0xe0 ? 2
            : lead < 0xf0                                   ? 3
                                                            : 4;
        uint32_t point = length == 1 ? lead : lead & (0xff >> (length + 1));
        for (size_t k = 1; k < length && i + k < text.size(); ++k)
            point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3f);
        i += length;
        const std::optional<KeyPlace> place = keyboard.place(xkb_utf32_to_keysym(point));
        if (!place || place->level > 1 || !shift)
            return std::nullopt;
        if (place->level == 1)
            chords.push_back({ shift->keycode, place->keycode });
        else
            chords.push_back({ place->keycode });
    }
    return chords;
}

std::optional<uint32_t> buttonNamed(const std::string &name)
{
    if (name.empty() || name == "left")
        return BTN_LEFT;
    if (name == "right")
        return BTN_RIGHT;
    if (name == "middle")
        return BTN_MIDDLE;
    return std::nullopt;
}

} // namespace

int main()
{
    wl_display *display = wl_display_connect(nullptr);
    if (!display) {
        std::cout << "error no Wayland display" << std::endl;
        return 1;
    }
    Globals globals;
    wl_registry *registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &kRegistryListener, &globals);
    wl_display_roundtrip(display);
    if (!globals.seat || !globals.pointers || !globals.keyboards) {
        std::cout << "error the compositor offers no seat, virtual pointer or virtual keyboard" << std::endl;
        return 1;
    }
    zwlr_virtual_pointer_v1 *pointer = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(globals.pointers, globals.seat);
    Keyboard keyboard(zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(globals.keyboards, globals.seat));
    if (!keyboard.sendKeymap() || wl_display_roundtrip(display) < 0) {
        std::cout << "error no keymap" << std::endl;
        return 1;
    }
    std::cout << "ready" << std::endl;

    uint32_t width = 0;
    uint32_t height = 0;
    for (std::string line; std::getline(std::cin, line);) {
        std::istringstream words(line);
        std::string command;
        words >> command;
        std::string error;
        if (command == "layout") {
            if (!(words >> width >> height) || width == 0 || height == 0)
                error = "layout wants a width and a height";
        } else if (command == "move") {
            uint32_t x = 0;
            uint32_t y = 0;
            if (!(words >> x >> y) || width == 0)
                error = "move wants x and y, after layout";
            else {
                zwlr_virtual_pointer_v1_motion_absolute(pointer, milliseconds(), x, y, width, height);
                zwlr_virtual_pointer_v1_frame(pointer);
            }
        } else if (command == "down" || command == "up") {
            std::string name;
            words >> name;
            if (const std::optional<uint32_t> button = buttonNamed(name)) {
                zwlr_virtual_pointer_v1_button(pointer, milliseconds(), *button,
                                               command == "down" ? WL_POINTER_BUTTON_STATE_PRESSED
                                                                 : WL_POINTER_BUTTON_STATE_RELEASED);
                zwlr_virtual_pointer_v1_frame(pointer);
            } else
                error = "no button " + name;
        } else if (command == "key") {
            std::string combo;
            words >> combo;
            const std::vector<xkb_keycode_t> keys = comboKeys(keyboard, combo);
            if (keys.empty())
                error = "no keys for " + combo;
            else
                keyboard.chord(keys);
        } else if (command == "type") {
            const std::string text = line.size() > 5 ? line.substr(5) : std::string();
            if (const auto chords = textKeys(keyboard, text))
                for (const auto &chord : *chords)
                    keyboard.chord(chord);
            else
                error = "the text has characters off the keyboard";
        } else
            error = "unknown command " + command;
        if (wl_display_roundtrip(display) < 0) {
            std::cout << "error the compositor went away" << std::endl;
            return 1;
        }
        std::cout << (error.empty() ? std::string("ok") : "error " + error) << std::endl;
    }
    wl_display_disconnect(display);
    return 0;
}
