#pragma once
// What the web page provides to the program. These are implemented in JavaScript
// (page_library.js); the ones marked "waits" give the browser its thread back until they return,
// so the page keeps painting and taking events while the program waits.
#include <cstdint>

extern "C" {

// Shows rows `firstRow` to `firstRow + rows - 1` of a picture of `width` x `height` pixels, four
// bytes each (red, green, blue, 255); the other rows are as shown before.
void celwheel_page_show(const std::uint8_t* pixels, int width, int height, int firstRow, int rows);
// Moves keys the page holds into the program, two bytes a key: its character and 0, or 0 and its
// scan code. Keys pressed on the page go to `pressed`, up to `most` of them, and the count is
// returned. Once no pressed key is left, keys a script typed (window.celwheelPage.type) go to
// `typed`, up to `typedMost`, and their count to `*typedCount`.
int celwheel_page_take_keys(std::uint8_t* pressed, int most, std::uint8_t* typed, int typedMost,
                            int* typedCount);
// Tells the page where to keep the number of keys it holds, pressed in counts[0] and typed in
// counts[1], so that the program asks for keys only when there are some.
void celwheel_page_count_keys_in(std::int32_t* counts);
// Waits until a key is waiting, pressed or typed.
void celwheel_page_wait_key();
// Waits `ms` milliseconds.
void celwheel_page_sleep(double ms);
// The page's clock in milliseconds.
double celwheel_page_now();
// Waits while the folder `path` is made and filled with the files the browser keeps for the page.
// 0 when they were read; otherwise the folder starts empty and every flush will fail.
int celwheel_page_open_folder(const char* path);
// Waits while the folder's files are stored in the browser: 0 once stored, 1 when storing
// failed, 2 when the browser's storage for the page is full.
int celwheel_page_flush_folder();
// The program has ended.
void celwheel_page_ended();
}
