// The program in a web page: the editor on the page's canvas, its current directory the folder
// the browser keeps for the page.
#include <emscripten.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/disk_files.h"
#include "hosts/web/kept_folder.h"
#include "hosts/web/page.h"
#include "hosts/web/web_host.h"
#include "session/editor_loop.h"

namespace {
constexpr const char* kFolder = "/celwheel";
}  // namespace

// For the page's Open files control: whether `name` may be copied into the folder as it is.
extern "C" EMSCRIPTEN_KEEPALIVE int celwheel_plain_file_name(const char* name) {
  return celwheel::isPlainFileName(name) ? 1 : 0;
}

int main() {
  // New files would otherwise get no permissions, and then the file system refuses to read them.
  ::umask(022);
  // When the browser keeps nothing, the folder starts empty and every save is refused.
  celwheel_page_open_folder(kFolder);
  if (::chdir(kFolder) != 0) return 1;
  celwheel::Display display;
  celwheel::Keyboard keyboard;
  celwheel::WebHost host(display, keyboard);
  celwheel::Platform platform(display, keyboard, host);
  celwheel::KeptFolderFiles files;
  celwheel::Editor editor(platform, files);
  celwheel::runEditor(editor);
  celwheel_page_ended();
  return 0;
}
