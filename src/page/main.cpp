// The program in a web page: the editor on the page's canvas, its current directory the mirror of
// the folder the browser keeps for the page, in the mode the page's switch chose.
#include <emscripten.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/key_card.h"
#include "editor/keys_conf.h"
#include "editor/pointed_words.h"
#include "files/disk_files.h"
#include "formats/catalogue.h"
#include "formats/picture_signature.h"
#include "formats/screen_image.h"
#include "hosts/web/kept_folder.h"
#include "hosts/web/page.h"
#include "hosts/web/page_journal.h"
#include "hosts/web/page_keys.h"
#include "hosts/web/web_host.h"
#include "io/screenshot_name.h"
#include "machine/display.h"
#include "machine/graphics_memory.h"
#include "machine/picture_layout.h"
#include "machine/pointer_event.h"
#include "session/editor_loop.h"

namespace {

constexpr const char* kFolder = "/celwheel";

// The editor main() runs, for celwheel_set_mode: the page's one way into it from outside.
celwheel::Editor* pageEditor = nullptr;

// The keys in force told to the page: its key names and keypad, its table of keys with the
// keys.conf text it keeps, and the legend of the place the editor is in.
void tellKeys(celwheel::Editor& editor, const std::vector<std::string>& problems) {
  const std::string keys = celwheel::pageKeysJson([&editor](std::string_view name) {
    const celwheel::KeyActionRow* row = celwheel::findKeyAction(name);
    return row != nullptr ? editor.keys.keysOf(row->action) : std::vector<celwheel::KeyString>{};
  });
  celwheel_page_know_keys(keys.data(), static_cast<int>(keys.size()));
  for (const celwheel::KeyActionRow& row : celwheel::kKeyActions) {
    const std::string keys = row.label.empty()
                                 ? celwheel::pageKeyLabels(editor.keys.keysOf(row.action))
                                 : std::string(row.label);
    celwheel_page_key_row(row.name.data(), static_cast<int>(row.name.size()), row.does.data(),
                          static_cast<int>(row.does.size()), keys.data(),
                          static_cast<int>(keys.size()), row.rebindable ? 1 : 0);
  }
  std::string said;
  for (const std::string& problem : problems) said += (said.empty() ? "" : "; ") + problem;
  const std::string kept = celwheel::keysConfChanges(editor.keys);
  celwheel_page_keys_told(kept.data(), static_cast<int>(kept.size()), said.data(),
                          static_cast<int>(said.size()));
  if (!editor.placeKeys.empty()) celwheel::tellPlace(editor, editor.placeKeys, editor.placeSays);
}

// Tool mode's keys: the defaults, with `text`'s keys.conf lines over them.
void useKeys(celwheel::Editor& editor, std::string_view text) {
  celwheel::KeyBindings keys;
  const std::vector<std::string> problems = celwheel::applyKeysConf(text, keys);
  editor.keys = std::move(keys);
  tellKeys(editor, problems);
}

// The keys the page keeps, read once as the editor starts.
void useStoredKeys(celwheel::Editor& editor) {
  std::vector<char> text(celwheel::kLargestKeysConf);
  const int length = celwheel_page_stored_keys(text.data(), static_cast<int>(text.size()));
  if (length < 0) {
    tellKeys(editor, {"they are larger than keys.conf may be, so none is used"});
    return;
  }
  useKeys(editor, std::string_view(text.data(), static_cast<std::size_t>(length)));
}

// What the page's Open files control offers, ',' between them: the suffixes of animations, of the
// catalogue, of pictures and of a sheet's layout; made as the program is built.
constexpr std::string_view kCatalogueSuffix =
    std::string_view(celwheel::kCatalogueFileName)
        .substr(std::string_view(celwheel::kCatalogueFileName).rfind('.'));
constexpr std::size_t openableLength() {
  std::size_t length = celwheel::kAnimationExtension.size() + 1 + kCatalogueSuffix.size();
  for (const std::string_view suffix : celwheel::kPictureSuffixes) length += 1 + suffix.size();
  return length + 1 + celwheel::kSheetLayoutSuffix.size();
}
constexpr std::array<char, openableLength() + 1> kOpenable = [] {
  std::array<char, openableLength() + 1> text{};
  std::size_t at = 0;
  const auto add = [&](std::string_view part) {
    for (const char c : part) text.at(at++) = c;
  };
  add(celwheel::kAnimationExtension);
  add(",");
  add(kCatalogueSuffix);
  for (const std::string_view suffix : celwheel::kPictureSuffixes) {
    add(",");
    add(suffix);
  }
  add(",");
  add(celwheel::kSheetLayoutSuffix);
  return text;
}();

}  // namespace

// For the page's Open files control: whether `name` may be copied into the folder as it is.
extern "C" EMSCRIPTEN_KEEPALIVE int celwheel_plain_file_name(const char* name) {
  return celwheel::isPlainFileName(name) ? 1 : 0;
}

// For the page's Open files control: how many of a file's first bytes say what picture it is.
extern "C" EMSCRIPTEN_KEEPALIVE int celwheel_picture_signature_bytes() {
  return static_cast<int>(celwheel::kPictureSignatureBytes);
}

// For the page's Open files control: what the first `length` bytes at `start` say a file is, as the
// suffix such a picture is named with (".png", ".gif"), or "" when they are no picture's.
extern "C" EMSCRIPTEN_KEEPALIVE const char* celwheel_picture_suffix(const std::uint8_t* start,
                                                                    int length) {
  const celwheel::PictureKind kind =
      celwheel::recognisePicture({start, static_cast<std::size_t>(std::max(length, 0))});
  // Each suffix is a literal, so its view ends where its text does.
  return kind == celwheel::PictureKind::None ? "" : celwheel::pictureSuffix(kind).data();
}

// For the page's canvas: where the picture goes in an area of `width` x `height` device pixels, by
// the window's rule, with square pixels when `square` is 1; `out` gets x, y, width, height, block
// width and block height.
extern "C" EMSCRIPTEN_KEEPALIVE void celwheel_layout_picture(int width, int height, int square,
                                                             int* out) {
  const celwheel::PictureLayout layout = celwheel::layoutPicture(
      width, height, square == 1 ? celwheel::PixelShape::Square : celwheel::PixelShape::Classic);
  const std::array<int, 6> values = {layout.x,      layout.y,          layout.width,
                                     layout.height, layout.blockWidth, layout.blockHeight};
  for (std::size_t i = 0; i < values.size(); ++i) out[i] = values[i];
}

// For the page's tool mode switch: the mode from the next key on (1 tools, 0 the classic program).
// The page calls it between the program's keys, while it waits.
extern "C" EMSCRIPTEN_KEEPALIVE void celwheel_set_mode(int tools) {
  if (pageEditor != nullptr) {
    pageEditor->setMode(tools == 1 ? celwheel::EditorMode::Tools : celwheel::EditorMode::Classic);
  }
}

// For the page's legend: what is under the pointer at screen pixel (x, y), as UTF-8 without a
// terminator in `out`; its length, 0 when nothing is named there (or it does not fit in `size`).
extern "C" EMSCRIPTEN_KEEPALIVE int celwheel_point_says(int x, int y, char* out, int size) {
  if (pageEditor == nullptr) return 0;
  const std::string words = celwheel::wordsUnderPointer(*pageEditor, {x, y});
  if (words.size() > static_cast<std::size_t>(size)) return 0;
  words.copy(out, words.size());
  return static_cast<int>(words.size());
}

// For the page's table of keys: tool mode's keys from keys.conf text (UTF-8 of `length` bytes),
// as the page keeps them; empty for the defaults.
extern "C" EMSCRIPTEN_KEEPALIVE void celwheel_use_keys(const char* text, int length) {
  if (pageEditor != nullptr) {
    useKeys(*pageEditor, std::string_view(text, static_cast<std::size_t>(length)));
  }
}

namespace {

// A change of the keys the page's table asked for: 0 when made (the table, keypad and legend are
// told again), else the refusal, UTF-8 in `out` (cut to `size`), and its length.
int keysChanged(const celwheel::Result<void>& changed, char* out, int size) {
  if (!changed) {
    const std::string& refusal = changed.problem().text;
    return static_cast<int>(refusal.copy(out, static_cast<std::size_t>(size)));
  }
  tellKeys(*pageEditor, {});
  return 0;
}

}  // namespace

// For the page's table of keys: gives the action called `action` the key the user pressed, as the
// page's key string (`first`, or 0 and `second`), in place of its keys or, when `add` is 1, beside
// them; what keysChanged gives.
extern "C" EMSCRIPTEN_KEEPALIVE int celwheel_bind_pressed_key(const char* action, int first,
                                                              int second, int add, char* out,
                                                              int size) {
  const celwheel::KeyActionRow* row = celwheel::findKeyAction(action);
  if (pageEditor == nullptr || row == nullptr || size <= 0) return 0;
  celwheel::KeyString key(1, static_cast<char>(first));
  if (first == 0) key += static_cast<char>(second);
  return keysChanged(celwheel::bindPressedKey(pageEditor->keys, row->action, key,
                                              add == 1 ? celwheel::PressedKeyUse::Add
                                                       : celwheel::PressedKeyUse::Replace),
                     out, size);
}

// For the page's table of keys: takes the key the table labels `label` off the action called
// `action`; what keysChanged gives. The table shows only the keys the page can give, so taking off
// the last of them (leaving Ctrl+Z, which the browser keeps, or nothing) is refused too.
extern "C" EMSCRIPTEN_KEEPALIVE int celwheel_take_key_off(const char* action, const char* label,
                                                          char* out, int size) {
  const celwheel::KeyActionRow* row = celwheel::findKeyAction(action);
  if (pageEditor == nullptr || row == nullptr || size <= 0) return 0;
  if (row->rebindable && celwheel::pageKeyLabels(pageEditor->keys.keysOf(row->action)) == label) {
    return keysChanged(celwheel::Problem{celwheel::Cause::Refused,
                                         std::string(row->name) +
                                             " would be left with no key the page can use: give "
                                             "it another key first"},
                       out, size);
  }
  return keysChanged(celwheel::takeKeyOff(pageEditor->keys, row->action, label), out, size);
}

// For the export dialog: the screen as it is, unsaved work included, as the bytes saving it would
// write now (the picture the history last settled: no toolbar, box or cursor arrow on it), copied
// into `out` when it holds `size` bytes; their length, or 0 while there is no work screen (the
// title, or the editor has ended).
extern "C" EMSCRIPTEN_KEEPALIVE int celwheel_screen_file(std::uint8_t* out, int size) {
  if (pageEditor == nullptr || pageEditor->display().mode() != celwheel::ScreenMode::Graphics) {
    return 0;
  }
  const std::vector<std::uint8_t> file = celwheel::encodeScreenImage(pageEditor->history.settled());
  if (file.size() <= static_cast<std::size_t>(size)) std::copy(file.begin(), file.end(), out);
  return static_cast<int>(file.size());
}

int main() {
  // New files would otherwise get no permissions, and then the file system refuses to read them.
  ::umask(022);
  // A view of a whole string literal, so its terminator follows it.
  static_assert(celwheel::kAnimationExtension.data()[celwheel::kAnimationExtension.size()] == '\0');
  celwheel_page_know_files(celwheel::kCatalogueFileName, celwheel::kAnimationExtension.data(),
                           celwheel::kScreenshotNamePattern, kOpenable.data());
  celwheel_page_know_pointer(celwheel::kPagePointerScan,
                             static_cast<int>(celwheel::PointerAction::Press),
                             static_cast<int>(celwheel::PointerAction::Drag),
                             static_cast<int>(celwheel::PointerAction::Release),
                             static_cast<int>(celwheel::PointerAction::Wheel),
                             static_cast<int>(celwheel::PointerButton::Left),
                             static_cast<int>(celwheel::PointerButton::Right),
                             celwheel::kScreenWidth, celwheel::kScreenHeight);
  // When the browser keeps nothing, the folder starts empty and every save is refused.
  celwheel_page_open_folder(kFolder);
  if (::chdir(kFolder) != 0) return 1;
  celwheel::Display display;
  celwheel::Keyboard keyboard;
  celwheel::KeptFolderFiles files;
  celwheel::WebHost host(display, keyboard, files);
  celwheel::Platform platform(display, keyboard, host);
  celwheel::Editor editor(platform, files);
  editor.setMode(celwheel_page_start_mode() == 1 ? celwheel::EditorMode::Tools
                                                 : celwheel::EditorMode::Classic);
  pageEditor = &editor;
  host.previewFrom([&editor] {
    return celwheel::PreviewSource{
        &editor.history.settled(),
        editor.toolMode.playbackAsked ? std::optional<int>(editor.state.frameDelay) : std::nullopt};
  });
  celwheel_page_mode_can_change();
  useStoredKeys(editor);
  std::array<char, 1024> shown{};
  const int length = celwheel_page_file_to_show(shown.data(), static_cast<int>(shown.size()));
  celwheel::PageJournals journals(kFolder);
  celwheel::runEditor(editor, std::string(shown.data(), static_cast<std::size_t>(length)),
                      &journals);
  pageEditor = nullptr;
  celwheel_page_ended();
  return 0;
}
