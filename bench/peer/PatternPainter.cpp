// The moving picture the recording benchmark records:
//
//   pixmosa_bench_pattern_painter <width> <height>
//       shows a window of that size on the display of DISPLAY and paints it
//       anew 60 times a second with bars that move and change colour, and a
//       block of noise that moves across, until killed.

#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <thread>
#include <vector>

int main(int argc, char **argv)
{
    if (argc != 3)
        return 2;
    const int width = std::stoi(argv[1]);
    const int height = std::stoi(argv[2]);
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c))
        return 3;
    xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t window = xcb_generate_id(c);
    const uint32_t values[] = { 0x202020, 1 };
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, uint16_t(width), uint16_t(height), 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
    xcb_map_window(c, window);
    const xcb_gcontext_t gc = xcb_generate_id(c);
    xcb_create_gc(c, gc, window, 0, nullptr);
    std::mt19937 random(11);
    std::vector<uint32_t> noise(256 * 256);
    const auto period = std::chrono::microseconds(1'000'000 / 60);
    auto due = std::chrono::steady_clock::now();
    for (unsigned frame = 0;; ++frame) {
        for (int bar = 0; bar < 24; ++bar) {
            const uint32_t colour = ((bar * 37 + frame * 5) % 256) << 16 | ((bar * 91 + frame * 3) % 256) << 8 | ((bar * 53 + frame) % 256);
            xcb_change_gc(c, gc, XCB_GC_FOREGROUND, &colour);
            const int x = int((bar * width / 24 + frame * 7) % unsigned(width));
            const xcb_rectangle_t rectangle { int16_t(x), 0, uint16_t(width / 24), uint16_t(height) };
            xcb_poly_fill_rectangle(c, window, gc, 1, &rectangle);
        }
        for (uint32_t &pixel : noise)
            pixel = random() & 0xffffff;
        xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, gc, 256, 256, int16_t((frame * 11) % unsigned(width - 256)),
                      int16_t((frame * 5) % unsigned(height - 256)), 0, 24, uint32_t(noise.size() * 4),
                      reinterpret_cast<const uint8_t *>(noise.data()));
        xcb_flush(c);
        due += period;
        std::this_thread::sleep_until(due);
    }
}
