#pragma once
// What the web page provides to the program. These are implemented in JavaScript
// (page_library.js); the ones marked "waits" give the browser its thread back until they return,
// so the page keeps painting and taking events while the program waits.
#include <cstdint>

extern "C" {

// Shows rows `firstRow` to `firstRow + rows - 1` of a picture of `width` x `height` pixels, four
// bytes each (red, green, blue, 255); the other rows are as shown before.
void celwheel_page_show(const std::uint8_t* pixels, int width, int height, int firstRow, int rows);
// Copies the next key string the page received into `out` (two bytes at most) and returns its
// length; 0 when no key is waiting.
int celwheel_page_take_key(char* out);
// Waits until a key is waiting.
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
