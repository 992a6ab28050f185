#pragma once
// The page's side of the browser backend (Page.js): DOM work, called from C++. Every object is
// named by the address of the C++ object that stands for it, which is also what the page
// passes back when it reports an event (Reports.cpp).
#include <cstdint>

extern "C" {
void um_page_register_font(const std::uint8_t* bytes, int size, int italic);
// The page reports the key named `name` (KeyboardEvent.key) as `number`; no other key.
void um_page_define_key(const char* name, int number);
// The same for a key named by its place on the keyboard (KeyboardEvent.code), sent with Ctrl too.
void um_page_define_code(const char* name, int number);
// Queues a microtask that reports um_report_task(tasks) once the running report has returned.
void um_page_post(void* tasks);
void um_page_screen(int* area);  // x, y, width, height of the screen, then of the viewport
double um_page_device_pixel_ratio();
void um_page_show_error(const char* title, int titleSize, const char* message, int messageSize);
// The same box for a message that is no error.
void um_page_show_message(const char* title, int titleSize, const char* message, int messageSize);
// Once the running report and the tasks it posted have run, the page says in a line that the
// program has ended.
void um_page_quit(int code);

void um_page_window_create(void* window);
void um_page_window_destroy(void* window);
void um_page_window_caption(void* window, const char* utf8, int size);
// The page's icon from width x height words 0xAARRGGBB, rows from the top.
void um_page_window_icon(void* window, const std::uint32_t* pixels, int width, int height);
void um_page_window_size(void* window, int width, int height, int scale);
void um_page_window_visible(void* window, int visible);
void um_page_window_request_paint(void* window);
// Moves the focus to where the browser's own Tab (forward) or Shift+Tab, which the running key
// report then lets through, takes it out of the window.
void um_page_window_pass_focus_on(void* window, int forward);
// The labels drawn on the canvas, each ended by a line feed, and the scene in words, which is
// said politely now when `announce` is set.
void um_page_window_texts(void* window, const char* labels, int labelsSize, const char* scene, int sceneSize,
                          int announce);
// A button of the page's own below the window, captioned `utf8`; its press is reported as a
// press and release of key number `key` (um_report_window_key).
void um_page_window_command(void* window, const char* utf8, int size, int key);
// An HTML menu at (x, y) of the window: `utf8` holds one item a line, its text and its key
// apart by a tab. The item picked is reported with um_report_window_menu.
void um_page_window_menu(void* window, const char* utf8, int size, int x, int y);
// The bytes, copied, offered to the browser as a download named `name`.
void um_page_window_download(void* window, const char* name, int nameSize, const char* type, int typeSize,
                             const std::uint8_t* bytes, int size);
// Puts `count` areas on the canvas in turn: `areas` holds the left, top, width and height of
// each, `rgba` their pixels of R, G, B, A, one area after the other, each row after row.
void um_page_window_present(void* window, const std::uint8_t* rgba, const int* areas, int count);

void um_page_button_create(void* window, void* button);
void um_page_button_destroy(void* button);
void um_page_button_place(void* button, int left, int top, int width, int height);
void um_page_button_visible(void* button, int visible);
void um_page_button_caption(void* button, const char* utf8, int size);
void um_page_button_font(void* button, int pixelHeight, int italic);
void um_page_button_focus(void* button);

int um_page_timer_start(void* timer, int intervalMs);
void um_page_timer_stop(int id);
}
