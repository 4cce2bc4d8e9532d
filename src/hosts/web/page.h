#pragma once
// What the web page provides to the program. These are implemented in JavaScript
// (page_library.js); the ones marked "waits" give the browser its thread back until they return,
// so the page keeps painting and taking events while the program waits.
#include <cstdint>

extern "C" {

// Shows rows `firstRow` to `firstRow + rows - 1` of a picture of `width` x `height` pixels, four
// bytes each (red, green, blue, 255); the other rows are as shown before.
void celwheel_page_show(const std::uint8_t* pixels, int width, int height, int firstRow, int rows);
// Shows `frames` pictures of `size` x `size` pixels, four bytes each (red, green, blue, 255), one
// after the other, in the looping preview: `frameMs` milliseconds each; a pixel is shown as a block
// `blockWidth` x `blockHeight` in shape. No frames: nothing is drawn in the panels yet.
void celwheel_page_show_preview(const std::uint8_t* pixels, int size, int frames, double frameMs,
                                int blockWidth, int blockHeight);
// Shows beside the canvas where the editor is: the keys that work there and what it says, each
// UTF-8 of the given length.
void celwheel_page_show_place(const char* keys, int keysLength, const char* says, int saysLength);
// Shows the tab's title (UTF-8 of the given length: the window's, with the animation's name), tells
// the animation's name (empty before any save or load) and whether the picture changed since the
// last save or load, for whether closing the tab asks first.
void celwheel_page_show_title(const char* title, int titleLength, const char* name, int nameLength,
                              int changed);
// The pen in the editor's words ("pen down, circle"), for the legend.
void celwheel_page_show_pen(const char* pen, int penLength);
// Moves keys the page holds into the program, two bytes a key: its character and 0, or 0 and its
// scan code. Keys pressed on the page go to `pressed`, up to `most` of them, and the count is
// returned. Once no pressed key is left, keys a script typed go to `typed`, up to `typedMost`, and
// their count to `*typedCount`.
int celwheel_page_take_keys(std::uint8_t* pressed, int most, std::uint8_t* typed, int typedMost,
                            int* typedCount);
// The key 0, kPagePointerScan (page_keys.h) among the pressed ones stands for the pointer's next
// event, which this puts in event[0..4]: action, button, x, y and notches, as
// machine/pointer_event.h numbers them.
void celwheel_page_take_pointer(std::int32_t* event);
// Tells the page where to keep the number of keys it holds, pressed in counts[0] and typed in
// counts[1], so that the program asks for keys only when there are some.
void celwheel_page_count_keys_in(std::int32_t* counts);
// Waits until a key is waiting, pressed or typed, or the page has files for the catalogue. The
// folder is let go first (see celwheel_page_hold_folder).
void celwheel_page_wait_key();
// Waits `ms` milliseconds, the folder let go first.
void celwheel_page_sleep(double ms);
// The page's clock in milliseconds.
double celwheel_page_now();
// Tells the page its keys (hosts/web/page_keys.h): JSON, UTF-8 of the given length.
void celwheel_page_know_keys(const char* table, int length);
// Tells the page a row of its table of keys in force: an action's name, what it does and its keys
// (UTF-8 of the given lengths), and 1 when tool mode may give it other keys. The rows come in the
// table's order, and then celwheel_page_keys_told.
void celwheel_page_key_row(const char* name, int nameLength, const char* does, int doesLength,
                           const char* keys, int keysLength, int rebindable);
// Tells the page that its table of keys is whole: the keys.conf text it keeps for them, and what
// was wrong in the text it gave, "; " between the lines (empty when nothing was), UTF-8 of the
// given lengths.
void celwheel_page_keys_told(const char* kept, int keptLength, const char* problems,
                             int problemsLength);
// The keys.conf text the page keeps for tool mode's keys, copied into `text` without a terminator;
// its length (0 when it keeps none), or -1 when it does not fit in `size`.
int celwheel_page_stored_keys(char* text, int size);
// Tells the page the catalogue's file name, the suffix of an animation's, strftime's pattern of
// a screenshot's (io/screenshot_name.h) and the suffixes its Open files control offers (',' between
// them).
void celwheel_page_know_files(const char* catalogue, const char* animationSuffix,
                              const char* screenshotPattern, const char* openable);
// Tells the page what it needs to give the program the pointer's events: the scan code of the key
// that stands for the next one (kPagePointerScan), the numbers of PointerAction's press, drag,
// release and wheel and of PointerButton's left and right, and the screen's width and height.
void celwheel_page_know_pointer(int scan, int press, int drag, int release, int wheel, int left,
                                int right, int width, int height);
// Tells the page that its switch may change the mode from now on, through celwheel_set_mode.
void celwheel_page_mode_can_change();
// The mode the page starts the editor in: 1 for tool mode, 0 for the classic program.
int celwheel_page_start_mode();
// The name of a file the page was opened to show (as `celwheel FILE.cwl` shows one), copied into
// `name` without a terminator; its length, 0 when there is none or it does not fit in `size`.
int celwheel_page_file_to_show(char* name, int size);

// The folder the browser keeps for the page, in IndexedDB, mirrored in the program's file system
// at `path`, which the program reads.
// Waits while the folder is made and filled with the files the browser keeps. 0 when they were
// read; otherwise it starts empty and every store will fail.
int celwheel_page_open_folder(const char* path);
// Waits until this page holds the folder (other pages of the site wait for it meanwhile) and the
// mirror holds what other pages stored since it was last brought up to date. The page lets it go
// when the program next waits for a key or the clock, so a command's reads and writes see one
// folder that nobody else changes.
void celwheel_page_hold_folder();
// Waits while `size` bytes are stored in the browser as the file `name` (then also put in the
// mirror): 0 once stored, 1 when storing failed, 2 when the browser's storage for the page is full.
// Nothing changes on a failure.
int celwheel_page_store_file(const char* name, const std::uint8_t* bytes, int size);
// The name of an animation whose file the user opened into the folder and that the catalogue
// should list, copied into `name` without a terminator; its length, or 0 when none is waiting (or
// it does not fit in `size`; it is dropped then).
int celwheel_page_take_opened_name(char* name, int size);
// How listing the name taken last went: empty when it is listed, else why not (UTF-8 of the given
// length).
void celwheel_page_opened_name_listed(const char* problem, int length);

// The program has ended.
void celwheel_page_ended();
}
