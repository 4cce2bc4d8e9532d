#include "app/program.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "app/console.h"
#include "app/user_folders.h"
#include "app/work_place.h"
#include "cli/command_names.h"
#include "cli/command_options.h"
#include "cli/number_options.h"
#include "editor/keys_conf.h"
#include "export/export_command.h"
#include "files/journal_folder.h"
#include "formats/screen_image.h"
#include "hosts/script/script_host.h"
#include "hosts/window/window_host.h"
#include "import/import_command.h"
#include "io/atomic_file.h"
#include "io/bounded_file.h"
#include "io/printable_text.h"
#include "io/utf8_path.h"
#include "pictures/png_file.h"
#include "session/editor_loop.h"

namespace celwheel {

namespace {

constexpr std::int64_t kWindowDelayStepUs = 1000;

struct Options {
  std::string keysFile;
  std::string keysFileAsGiven;  // for messages: the user's own words, not the absolute path
  std::string snapshot;
  std::int64_t delayStepUs = -1;
  std::string path;
  bool ownFolder = false;
  bool toolMode = false;
  bool listKeys = false;
  std::string journal;  // with --keys: where to keep the journal; empty: none
  PixelShape pixels = PixelShape::Classic;
};

// The journals of the folder the editor works in, kept in `directory`.
JournalFolder journalsOfWorkFolder(const std::filesystem::path& directory) {
  std::error_code ignored;
  return JournalFolder(directory, utf8FromPath(std::filesystem::current_path(ignored)));
}

// One line on standard error. Messages name paths and arguments as the user gave them, so their
// control characters are escaped before they reach the terminal.
void complain(std::string_view message) {
  std::cerr << "celwheel: " << printableText(message) << "\n";
}

// Why a key script cannot be played, in one line: where in the script, or what kept the file from
// being read.
void reportKeyProblem(const Problem& problem, const std::string& file) {
  if (problem.cause == Cause::Damaged) {
    complain((file == "-" ? "<stdin>" : file) + ":" + problem.text);
  } else {
    complain("cannot read key file " + file + ": " + problem.text);
  }
}

// OUT without a ".png" or ".cwl" of its own, so that "title.png" names title.png and title.cwl.
std::string snapshotBase(const std::string& out) {
  for (const std::string_view suffix : {".png", ".cwl"}) {
    if (out.size() > suffix.size() && out.ends_with(suffix) &&
        out[out.size() - suffix.size() - 1] != '/') {
      return out.substr(0, out.size() - suffix.size());
    }
  }
  return out;
}

std::string snapshotCwl(const std::string& out) {
  return snapshotBase(out) + ".cwl";
}
std::string snapshotPng(const std::string& out) {
  return snapshotBase(out) + ".png";
}

// The snapshot: OUT.cwl holds the graphics memory, OUT.png what the display shows; both are
// written or neither is.
Result<void> writeSnapshot(const Display& display, const std::string& out) {
  const auto image = encodeScreenImage(display.memory().bytes());
  RgbImage shown;
  display.render(shown);
  const Result<std::vector<std::uint8_t>> picture = encodeRgbPng(shown);
  if (!picture) {
    return Problem{Cause::Unwritable,
                   "cannot write " + snapshotPng(out) + ": cannot encode the picture"};
  }
  const FileToWrite files[] = {{snapshotCwl(out), image}, {snapshotPng(out), *picture}};
  if (Result<void> written = writeFilesTogether(files); !written) {
    return std::move(written).problem().after("cannot write ");
  }
  return {};
}

// Outputs that could never be replaced are refused before the run, so no run ends unable to keep
// its result.
Result<void> checkSnapshotTargets(const std::string& out) {
  for (const std::string& file : {snapshotCwl(out), snapshotPng(out)}) {
    if (Result<void> replaceable = checkReplaceable(file); !replaceable) {
      return std::move(replaceable).problem().after("cannot write " + file + ": ");
    }
  }
  return {};
}

// A first argument within this many edits of a command's name, naming nothing on disk, is taken for
// a misspelt command.
constexpr int kMisspeltEdits = 2;

bool namesSomething(const char* path) {
  std::error_code ignored;
  return std::filesystem::exists(std::filesystem::symlink_status(path, ignored));
}

int refuseUnknownCommand(std::string_view word) {
  complain("unknown command " + std::string(word) + "; did you mean " +
           std::string(nearestCommand(word)) + "? (try --help)");
  return 2;
}

// The snapshot's files are named by adding to OUT, so a folder there would put them beside it.
bool namesFolder(const std::string& out) {
  std::error_code ignored;
  return out.ends_with('/') || std::filesystem::is_directory(pathFromUtf8(out), ignored);
}

// Tool mode's keys as keys.conf gives them; the classic program keeps its keys whatever the file
// says. A line that cannot be used is named and its action keeps its keys; a file that cannot be
// read leaves them all.
KeyBindings keysInForce(bool toolMode) {
  KeyBindings keys;
  if (!toolMode) return keys;
  const auto path = keysConfPath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
  if (!path) return keys;
  const Result<std::vector<std::uint8_t>> text =
      readBoundedFile(path->string(), kLargestKeysConf, PastLimit::Refuse);
  if (!text) {
    if (text.problem().cause != Cause::Missing) {
      complain("cannot read " + path->string() + " (" + text.problem().text +
               "); the default keys stay");
    }
    return keys;
  }
  const std::string_view lines(reinterpret_cast<const char*>(text->data()), text->size());
  for (const std::string& problem : applyKeysConf(lines, keys)) {
    complain(path->string() + " " + problem + "; that action keeps its keys");
  }
  return keys;
}

int runScripted(const Options& options, const std::string& openFile) {
  // A pipe is played as it arrives; a file is read whole and checked before the run.
  auto stream = KeyStream::openPipe(options.keysFile);
  std::optional<KeyScript> script;
  if (!stream) {
    Result<KeyScript> read = readKeyFile(options.keysFile);
    if (!read) {
      reportKeyProblem(read.problem(), options.keysFileAsGiven);
      return 2;
    }
    script = std::move(read).value();
  }
  Display display;
  Keyboard keyboard;
  const std::int64_t delayStepUs = options.delayStepUs < 0 ? 0 : options.delayStepUs;
  std::optional<ScriptHost> host;
  if (stream) {
    host.emplace(keyboard, *stream, delayStepUs);
  } else {
    host.emplace(keyboard, std::move(*script), delayStepUs);
  }
  Platform platform(display, keyboard, *host);
  Editor editor(platform);
  editor.setMode(options.toolMode ? EditorMode::Tools : EditorMode::Classic);
  editor.keys = keysInForce(options.toolMode);
  // Scripted runs keep no journal unless asked, so that scripts never meet one another's work.
  std::optional<JournalFolder> journals;
  if (!options.journal.empty()) journals = journalsOfWorkFolder(options.journal);
  runEditor(editor, openFile, journals ? &*journals : nullptr);
  if (stream) {
    if (const Result<void> ending = stream->ending(); !ending) {
      reportKeyProblem(ending.problem(), options.keysFileAsGiven);
      return 2;
    }
  }
  if (!options.snapshot.empty()) {
    if (const Result<void> written = writeSnapshot(display, options.snapshot); !written) {
      complain(written.problem().text);
      return 1;
    }
  }
  return 0;
}

int runWindowed(const Options& options, const std::string& openFile) {
  Display display;
  Keyboard keyboard;
  Result<std::unique_ptr<WindowHost>> opened = WindowHost::open(
      display, keyboard, options.delayStepUs < 0 ? kWindowDelayStepUs : options.delayStepUs,
      options.pixels);
  if (!opened) {
    complain("cannot open a window (" + opened.problem().text +
             "); use --keys FILE to run without one");
    return 1;
  }
  std::unique_ptr<WindowHost> host = std::move(opened).value();
  Platform platform(display, keyboard, *host);
  Editor editor(platform);
  editor.setMode(options.toolMode ? EditorMode::Tools : EditorMode::Classic);
  editor.keys = keysInForce(options.toolMode);
  std::optional<JournalFolder> journals;
  if (const Result<std::filesystem::path> directory = windowJournalFolder()) {
    journals = journalsOfWorkFolder(*directory);
  } else {
    complain("no journal (" + directory.problem().text +
             "); unsaved work is not kept against a crash");
  }
  runEditor(editor, openFile, journals ? &*journals : nullptr);
  return 0;
}

}  // namespace

int runProgram(int argc, char** argv) {
  prepareConsole();
  letWritesPastTheFileSizeLimitFail();
  if (argc > 1 && std::string_view(argv[1]) == "export") {
    return runExportCommand(argc - 1, argv + 1);
  }
  if (argc > 1 && std::string_view(argv[1]) == "import") {
    return runImportCommand(argc - 1, argv + 1);
  }
  const bool firstIsLoose = argc > 1 && argv[1][0] != '-' && !namesSomething(argv[1]);
  if (firstIsLoose && editDistance(argv[1], nearestCommand(argv[1])) <= kMisspeltEdits) {
    return refuseUnknownCommand(argv[1]);
  }
  CLI::App app{"THE CELWHEEL II: a frame-by-frame animation editor", "celwheel"};
  app.set_version_flag("--version", std::string("celwheel ") + CELWHEEL_VERSION);
  app.footer(
      "Export an animation: celwheel export NAME.cwl --gif|--png|--sheet OUT\n"
      "Import pictures: celwheel import --sheet|--gif|--frames ... OUT.cwl (see --help there)");
  Options options;
  app.add_option("--keys", options.keysFile,
                 "Run without a window, reading keys from FILE ('-' for standard input)")
      ->type_name("FILE");
  auto* snapshot = app.add_option("--snapshot", options.snapshot,
                                  "With --keys: write OUT.cwl and OUT.png when the run ends")
                       ->type_name("OUT");
  app.add_option("--delay-step-us", options.delayStepUs,
                 "Length of one delay step in microseconds (window 1000, script 0)")
      ->transform(decimalNumberIn(0, 1'000'000))
      ->type_name("N");
  app.add_option("PATH", options.path,
                 "Work in this folder, or open this screen image file and work in its folder")
      ->type_name("DIR|FILE.cwl");
  app.add_flag("--tools", options.toolMode,
               "Tool mode: undo (Ctrl+Z, keypad /) and redo (Ctrl+Y, keypad *), shapes, fill, text "
               "and region copies on the toolbar's free slots");
  auto* journal =
      app.add_option("--journal", options.journal,
                     "With --keys: keep the journal of unsaved work in DIR and offer what an "
                     "earlier run left there")
          ->type_name("DIR");
  app.add_flag("--list-keys", options.listKeys,
               "Print the keys in force, with keys.conf's changes when --tools is given, and end");
  std::string pixels;
  app.add_option("--pixels", pixels,
                 "The window's pixels: classic (the screen 4:3, as the classic display showed "
                 "it; the default) or square")
      ->type_name("classic|square")
      ->check([](const std::string& text) -> std::string {
        if (text == "classic" || text == "square") return {};
        return "classic or square is needed, not " + text;
      });
  app.add_flag("--own-folder", options.ownFolder,
               "Without PATH: work in " + std::string(kOwnFolderShown) +
                   ", made on first use (the desktop menu's start)");
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    // Arguments after a first word that names nothing are a command's arguments.
    if (firstIsLoose && dynamic_cast<const CLI::ExtrasError*>(&e) != nullptr) {
      return refuseUnknownCommand(argv[1]);
    }
    complain(describeParseError(app, e) + " (try --help)");
    return 2;
  }
  if (options.listKeys) {
    std::cout << keysConfListing(keysInForce(options.toolMode));
    return 0;
  }
  if (pixels == "square") options.pixels = PixelShape::Square;
  if (*snapshot && options.keysFile.empty()) {
    complain("--snapshot needs --keys");
    return 2;
  }
  if (*journal && options.keysFile.empty()) {
    complain("--journal needs --keys (the window keeps its journal in " +
             std::string(kWindowJournalsShown) + ")");
    return 2;
  }
  if (*journal && options.journal.empty()) {
    complain("--journal needs a folder");
    return 2;
  }
  if (*snapshot && options.snapshot.empty()) {
    complain("--snapshot needs a name for its files");
    return 2;
  }
  if (*snapshot && namesFolder(options.snapshot)) {
    complain("--snapshot " + options.snapshot +
             " names a folder; name its files, as in --snapshot " +
             utf8FromPath(pathFromUtf8(options.snapshot) / "shot"));
    return 2;
  }
  if (app.count("PATH") > 0 && options.path.empty()) {
    complain("the PATH is empty");
    return 2;
  }
  // A PATH that cannot be used is refused (2); the own folder that cannot be had is a failure (1).
  const int placeStatus = options.path.empty() && options.ownFolder ? 1 : 2;
  const Result<WorkPlace> place = chooseWorkPlace(options.path, options.ownFolder, homeFolder());
  if (!place) {
    const auto meant = animationFileMeant(options.path);
    complain(place.problem().text + (meant ? "; did you mean " + *meant + "?" : ""));
    return placeStatus;
  }
  // The key file and the snapshot are named from where the editor was started.
  std::error_code ignored;
  options.keysFileAsGiven = options.keysFile;
  if (!options.keysFile.empty() && options.keysFile != "-") {
    options.keysFile =
        utf8FromPath(std::filesystem::absolute(pathFromUtf8(options.keysFile), ignored));
  }
  if (!options.snapshot.empty()) {
    options.snapshot =
        utf8FromPath(std::filesystem::absolute(pathFromUtf8(options.snapshot), ignored));
  }
  if (!options.journal.empty()) {
    options.journal =
        utf8FromPath(std::filesystem::absolute(pathFromUtf8(options.journal), ignored));
  }
  if (*snapshot) {
    if (const Result<void> usable = checkSnapshotTargets(options.snapshot); !usable) {
      complain(usable.problem().text);
      return 2;
    }
  }
  if (const Result<void> entered = enterWorkPlace(*place); !entered) {
    complain(entered.problem().text);
    return placeStatus;
  }
  removeAbandonedTemporaries(".");
  return options.keysFile.empty() ? runWindowed(options, place->openFile)
                                  : runScripted(options, place->openFile);
}

}  // namespace celwheel
