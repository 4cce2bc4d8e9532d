// The command line of the real binary: options, key files, exit statuses and snapshots.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/program_run.h"
#include "support/temp_directory.h"

namespace {

namespace fs = std::filesystem;

using Result = celwheel::testing::ProgramResult;
using celwheel::testing::runBinary;

// Runs the program with files limited to `limitBytes` and the file-size signal at its default,
// which kills a process that writes past the limit unless the process has made such writes fail
// instead.
Result runBinaryWithFileLimit(rlim_t limitBytes, const std::string& arguments) {
  Result result;
  std::array<int, 2> pipeEnds{};
  if (pipe(pipeEnds.data()) != 0) return result;
  const std::string command = std::string(CELWHEEL_BINARY) + " " + arguments;
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(pipeEnds[1], 1);
    dup2(pipeEnds[1], 2);
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    std::signal(SIGXFSZ, SIG_DFL);
    const rlimit limit{limitBytes, limitBytes};
    setrlimit(RLIMIT_FSIZE, &limit);
    execl("/bin/sh", "sh", "-c", command.c_str(), nullptr);
    _exit(127);
  }
  close(pipeEnds[1]);
  std::array<char, 256> chunk{};
  for (ssize_t n = 0; (n = read(pipeEnds[0], chunk.data(), chunk.size())) > 0;)
    result.output.append(chunk.data(), static_cast<std::size_t>(n));
  close(pipeEnds[0]);
  int raw = 0;
  waitpid(pid, &raw, 0);
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
  return result;
}

class ProgramTest : public celwheel::testing::TempDirectoryTest {
 protected:
  static void write(const std::string& name, const std::string& text) {
    std::ofstream(name, std::ios::binary) << text;
  }
};

// A refusal: status 2 and one line that mentions what was wrong.
void expectRefusedInOneLine(const Result& r, const std::string& arguments, const char* mentions) {
  EXPECT_EQ(r.status, 2) << arguments << "\n" << r.output;
  EXPECT_NE(r.output.find(mentions), std::string::npos) << arguments << "\n" << r.output;
  EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << arguments << "\n" << r.output;
}

TEST_F(ProgramTest, BadInputGetsOneLineAndStatusTwo) {
  write("bad.keys", "<Enter>\n6 6\n<Nope> 5\n");
  struct Case {
    const char* arguments;
    const char* mentions;
  };
  const Case cases[] = {
      {"--keys missing.keys", "missing.keys"},
      {"--keys bad.keys", "bad.keys:3"},
      {"--no-such-option", "no-such-option"},
      {"--keys bad.keys --delay-step-us lots", "delay-step-us"},
      {"--snapshot out", "--keys"},
      {"--journal state", "--journal needs --keys"},
      {"--keys bad.keys --journal ''", "--journal needs a folder"},
      {"--keys - --snapshot snap < bad.keys", "<stdin>:3"},
      // A pipe plays the keys before the bad token, then ends the run the same way.
      {"--version >/dev/null; cat bad.keys | '" CELWHEEL_BINARY "' --keys - --snapshot snap",
       "<stdin>:3: unknown key name: <Nope>"},
  };
  for (const Case& c : cases) {
    const Result r = runBinary(c.arguments);
    expectRefusedInOneLine(r, c.arguments, c.mentions);
  }
  EXPECT_NE(runBinary("--keys bad.keys").output.find("<Nope>"), std::string::npos);
  EXPECT_FALSE(fs::exists("snap.png"));
  // A run with nothing unsaved at its end leaves no journal.
  EXPECT_EQ(runBinary("--keys - --journal state < bad.keys").status, 2);
  write("title.keys", "<Enter>");
  EXPECT_EQ(runBinary("--keys title.keys --journal state").status, 0);
  EXPECT_TRUE(fs::is_directory("state") && fs::is_empty("state"));
}

// A pipe is played as it arrives: the program saves while its writer still holds the pipe open.
TEST_F(ProgramTest, KeysFromAPipeArePlayedAsTheyArrive) {
  write("cwl-pics.dat", "0");
  ASSERT_EQ(mkfifo("keys.fifo", 0600), 0);
  const pid_t pid = fork();
  if (pid == 0) {
    execl(CELWHEEL_BINARY, CELWHEEL_BINARY, "--keys", "keys.fifo", nullptr);
    _exit(127);
  }
  {
    std::ofstream fifo("keys.fifo");
    fifo << "<Enter> 6 6 <F1> 4 4 4 5 5 walk 5\n" << std::flush;
    for (int waited = 0; waited < 400 && !fs::exists("walk.cwl"); ++waited) usleep(50'000);
    EXPECT_TRUE(fs::exists("walk.cwl")) << "nothing saved while the pipe was open";
  }
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

// Number options are decimal digits only: CLI11 alone would read 0x1 as hexadecimal and 010 as
// octal.
TEST_F(ProgramTest, NumberOptionsTakeDecimalDigitsOnly) {
  struct Case {
    const char* arguments;
    const char* mentions;
  };
  const Case cases[] = {
      {"--keys run.keys --delay-step-us 0x10", "--delay-step-us: 0x10 is not a whole number"},
      {"export in.cwl --png out.png --palette 0x1", "--palette: 0x1 is not a whole number"},
      {"export in.cwl --png out.png --scale 010", "--scale: 010 is not a whole number from 1 to 8"},
      {"export in.cwl --gif out.gif --frame-ms 0x20", "--frame-ms: 0x20 is not a whole number"},
      {"export in.cwl --gif out.gif --loop +1", "--loop: +1 is not a whole number"},
      {"import --sheet in.png --background 0b1 out.cwl", "--background: 0b1 is not a whole"},
  };
  for (const Case& c : cases) {
    expectRefusedInOneLine(runBinary(c.arguments), c.arguments, c.mentions);
  }
  EXPECT_EQ(directoryNames(), std::vector<std::string>{});
}

// Paths are printed with their control characters escaped, whichever message names them.
TEST_F(ProgramTest, PathsInMessagesCannotReachTheTerminal) {
  write("run.keys", "<Enter>");
  std::string picture = {'\xFD', '\x00', '\xB8', '\x00', '\x00', '\x00', '\x40'};
  picture.resize(16391, '\0');
  write("in.cwl", picture);
  const std::string name = "\"$(printf 'x\\033]0;PWNED\\007\\033[2J\\nz')\"";
  const std::string shown = "x\\x1b]0;PWNED\\x07\\x1b[2J\\x0az";
  const std::string cases[] = {
      "--keys run.keys " + name,
      "--keys " + name,
      "--keys run.keys --snapshot " + name + "/shot",
      "export " + name + " --png out.png",
      "export in.cwl --png " + name + "/out.png",
      "import --sheet " + name + " out.cwl",
      "--version >/dev/null; HOME=/nowhere/" + name + " " + CELWHEEL_BINARY + " --own-folder",
  };
  for (const std::string& arguments : cases) {
    const Result r = runBinary(arguments);
    EXPECT_NE(r.status, 0) << arguments;
    EXPECT_NE(r.output.find(shown), std::string::npos) << arguments << "\n" << r.output;
    EXPECT_EQ(r.output.find_first_of("\x1b\x07"), std::string::npos) << arguments;
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << arguments << "\n"
                                                                     << r.output;
  }
}

// Mistakes a newcomer makes on the command line are named for what they are, in one line, before
// any window opens or any file is written.
TEST_F(ProgramTest, CommandLineMistakesAreNamed) {
  const fs::path fixtures = fs::path(CELWHEEL_FIXTURES) / "pictures";
  for (const char* name : {"tiny.png", "tiny.gif", "four-bytes.cwl"}) {
    fs::copy_file(fixtures / name, name);
  }
  fs::copy_file(fixtures / "tiny.png", "renamed.cwl");
  fs::create_directory("shots");
  struct Case {
    const char* arguments;
    const char* mentions;
    int status;
  };
  const Case cases[] = {
      {"export tiny.png --gif out.gif",
       "tiny.png is a PNG picture; `celwheel import --frames tiny.png OUT.cwl` makes an animation "
       "of it",
       2},
      {"export tiny.gif --png out.png",
       "tiny.gif is a GIF picture; `celwheel import --gif tiny.gif OUT.cwl`", 2},
      {"tiny.png", "tiny.png is a PNG picture", 2},
      {"--keys - tiny.gif </dev/null", "tiny.gif is a GIF picture", 2},
      // Known by its first bytes, whatever its name.
      {"renamed.cwl", "renamed.cwl is a PNG picture", 2},
      {"export four-bytes.cwl --gif out.gif", "too short for its header", 2},
      {"exprot four-bytes.cwl --gif out.gif", "unknown command exprot; did you mean export?", 2},
      {"imprt --gif tiny.gif out.cwl", "unknown command imprt; did you mean import?", 2},
      {"expor", "did you mean export?", 2},
      {"nowhere", "nowhere: no such file or folder", 2},
      {". one --two three", "not expected: one --two three", 2},
      {"import --gif tiny.gif b c out.cwl", "only OUT.cwl is named after the options", 2},
      {"export four-bytes.cwl --gif out.png", "out.png ends in .png, but --gif writes a GIF", 2},
      {"export four-bytes.cwl --png out.GIF", "out.GIF ends in .gif, but --png writes a PNG", 2},
      {"export four-bytes.cwl --sheet four-bytes.cwl", "ends in .cwl, but --sheet writes a PNG", 2},
      {"--keys - --snapshot shots </dev/null", "--snapshot shots names a folder", 2},
      {"--keys - --snapshot new/ </dev/null", "--snapshot new/ names a folder", 2},
      // What was probably meant, where something is near.
      {"--tool", "not expected: --tool; did you mean --tools?", 2},
      {"export four-bytes.cwl --gif out.gif --frame-m 50", "did you mean --frame-ms?", 2},
      {"export four-bytes.cwl out.gif", "not expected: out.gif; did you mean --gif out.gif?", 2},
      {"export four-bytes.cwl out.png",
       "did you mean --apng out.png, --png out.png, --sheet out.png or --thumbnail out.png?", 2},
      {"export four-bytes --gif out.gif", "there is no four-bytes; did you mean four-bytes.cwl?",
       2},
      {"four-bytes", "four-bytes: no such file or folder; did you mean four-bytes.cwl?", 2},
      {"import --gif tiny.gif four-bytes.cwl", "four-bytes.cwl exists; add --replace", 2},
  };
  for (const Case& c : cases) {
    const Result r = runBinary(c.arguments);
    EXPECT_EQ(r.status, c.status) << c.arguments << "\n" << r.output;
    EXPECT_NE(r.output.find(c.mentions), std::string::npos) << c.arguments << "\n" << r.output;
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << c.arguments;
  }
  for (const char* name : {"out.gif", "out.png", "out.GIF", "out.cwl", "shots.cwl", "shots.png"}) {
    EXPECT_FALSE(fs::exists(name)) << name;
  }
  EXPECT_TRUE(fs::is_empty("shots"));

  // Any name without a known picture suffix is kept as given.
  fs::copy_file(fs::path(CELWHEEL_FIXTURES) / "disk/classic.cwl", "walk.cwl");
  const Result plain = runBinary("export walk.cwl --gif walk.anim");
  EXPECT_EQ(plain.status, 0) << plain.output;
  EXPECT_TRUE(fs::exists("walk.anim"));
}

TEST_F(ProgramTest, KeyFilesMustBeFilesOrPipesOfAStatedSize) {
  std::filesystem::create_directory("dir.keys");
  write("huge.keys", "");
  std::filesystem::resize_file("huge.keys", (std::uintmax_t{64} << 20) + 1);
  struct Case {
    std::string arguments;
    const char* mentions;
  };
  const Case cases[] = {
      {"--keys dir.keys", "not a regular file"},
      {"--keys /dev/zero", "not a regular file"},
      {"--keys huge.keys", "larger than"},
      {"--keys - < /dev/zero", "<stdin>:1: not a printable character: \\x00"},
      {"--keys - < huge.keys", "<stdin>:1: not a printable character: \\x00"},
      {"--keys - --snapshot '' </dev/null", "--snapshot"},
      {"--keys - --snapshot dir </dev/null", "dir.png: not a regular file"},
  };
  std::filesystem::create_directory("dir.png");
  for (const Case& c : cases) {
    const Result r = runBinary(c.arguments);
    expectRefusedInOneLine(r, c.arguments, c.mentions);
  }
  EXPECT_FALSE(std::filesystem::exists("dir.cwl"));

  // A token full of terminal escapes is shown short, its control characters escaped.
  write("escape.keys", "<Enter>\n\x1b]2;" + std::string(5000, 'x') + "\x07 5\n");
  const Result escaped = runBinary("--keys escape.keys");
  EXPECT_EQ(escaped.status, 2);
  // The file is named as the user gave it, whatever folder the editor then works in.
  EXPECT_EQ(escaped.output, "celwheel: escape.keys:2: not a printable character: \\x1b\n");
  EXPECT_EQ(std::count(escaped.output.begin(), escaped.output.end(), '\n'), 1) << escaped.output;
  write("long.keys", "<" + std::string(5000, 'x') + ">");
  const Result longToken = runBinary("--keys long.keys");
  EXPECT_EQ(longToken.status, 2);
  EXPECT_LT(longToken.output.size(), 120u) << longToken.output;
}

TEST_F(ProgramTest, KeysFromAFifo) {
  ASSERT_EQ(mkfifo("keys.fifo", 0600), 0);
  // The writer gives up after a while, so a reader that refused the FIFO cannot hang the test.
  const Result r = runBinary(
      "--version >/dev/null; timeout 20 sh -c \"printf '<Enter> 6 6' > keys.fifo\" "
      ">/dev/null 2>&1 & " +
      std::string(CELWHEEL_BINARY) + " --keys keys.fifo --snapshot snap");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_TRUE(fs::exists("snap.png"));
}

TEST_F(ProgramTest, HelpAndVersion) {
  const Result help = runBinary("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.output.find("--keys"), std::string::npos);
  // The range the help gives is the one taken.
  const Result exportHelp = runBinary("export --help");
  EXPECT_NE(exportHelp.output.find("--frame-ms MS[,MS...]:each INT in [20 - 655350]"),
            std::string::npos)
      << exportHelp.output;
  const Result version = runBinary("--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_NE(version.output.find("celwheel"), std::string::npos);
}

TEST_F(ProgramTest, WithoutADisplayItSaysSoAndNamesKeys) {
  // With DISPLAY and WAYLAND_DISPLAY cleared and the X11 driver asked for, no window can open.
  const Result headless =
      runBinary("--version >/dev/null; env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 " +
                std::string(CELWHEEL_BINARY));
  EXPECT_EQ(headless.status, 1) << headless.output;
  EXPECT_NE(headless.output.find("--keys"), std::string::npos) << headless.output;
  EXPECT_EQ(std::count(headless.output.begin(), headless.output.end(), '\n'), 1) << headless.output;
}

std::pair<int, int> pngSize(const std::string& file) {
  FILE* fp = std::fopen(file.c_str(), "rb");
  if (fp == nullptr) return {0, 0};
  std::array<unsigned char, 24> header{};
  const std::size_t n = std::fread(header.data(), 1, header.size(), fp);
  std::fclose(fp);
  if (n < header.size() || png_sig_cmp(header.data(), 0, 8) != 0) return {0, 0};
  const auto word = [&](std::size_t at) {
    return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
  };
  return {word(16), word(20)};
}

TEST_F(ProgramTest, SnapshotHoldsTheMemoryImageAndWhatIsShown) {
  struct Case {
    const char* keys;
    std::pair<int, int> pngSize;
  };
  const Case cases[] = {
      {"", {320, 200}},                    // the 40-column title
      {"<Enter> 6", {320, 200}},           // the work screen
      {"<Enter> <F1> 4 5 5", {640, 200}},  // after the exit command: 80 columns
  };
  for (const Case& c : cases) {
    write("run.keys", c.keys);
    const Result r = runBinary("--keys run.keys --snapshot snap");
    EXPECT_EQ(r.status, 0) << c.keys << "\n" << r.output;
    EXPECT_EQ(fs::file_size("snap.cwl"), 16391u) << c.keys;
    std::ifstream in("snap.cwl", std::ios::binary);
    std::array<char, 7> header{};
    in.read(header.data(), header.size());
    const std::array<unsigned char, 7> expected = {0xFD, 0x00, 0xB8, 0x00, 0x00, 0x00, 0x40};
    for (std::size_t i = 0; i < header.size(); ++i) {
      EXPECT_EQ(static_cast<unsigned char>(header[i]), expected[i]) << c.keys << " byte " << i;
    }
    EXPECT_EQ(pngSize("snap.png"), c.pngSize) << c.keys;
  }
}

TEST_F(ProgramTest, KeysFromStandardInput) {
  const Result r = runBinary("--version >/dev/null; printf '<Enter> 6 6' | " +
                             std::string(CELWHEEL_BINARY) + " --keys - --snapshot snap");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_TRUE(fs::exists("snap.png"));
  // The keys reached the work screen: its frames are in the memory image.
  std::ifstream in("snap.cwl", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(bytes.find_first_not_of('\0', 7), std::string::npos);
}

TEST_F(ProgramTest, AFileSizeLimitFailsWritesInsteadOfEndingTheProgram) {
  // A picture is 16391 bytes and an exported picture some hundred.
  write("cwl-pics.dat", " 1 \r\nwalk\r\n");
  write("walk.cwl", "old picture");
  write("save.keys", "<Enter> 6 6 <F1> 4 4 4 5 5 w a l k 5");
  std::string picture = {'\xFD', '\x00', '\xB8', '\x00', '\x00', '\x00', '\x40'};
  picture.resize(16391, '\x55');
  write("in.cwl", picture);
  fs::copy_file(fs::path(CELWHEEL_FIXTURES) / "pictures/tiny.png", "in.png");
  const std::vector<std::string> before = {"cwl-pics.dat", "in.cwl", "in.png", "save.keys",
                                           "walk.cwl"};
  struct Case {
    const char* arguments;
    rlim_t limit;
    int status;
    int lines;  // of output, each saying why
  };
  // A write that was tried and failed: status 1, as for every output.
  const Case cases[] = {
      // The save shows "The Disk Is Full" and the run goes on to its end.
      {"--keys save.keys", 10000, 0, 0},
      {"--keys save.keys --snapshot snap", 10000, 1, 1},
      {"export in.cwl --png out.png", 50, 1, 1},
      {"export in.cwl --gif out.gif", 50, 1, 1},
      {"import --sheet in.png out.cwl", 10000, 1, 1},
  };
  for (const Case& c : cases) {
    const Result r = runBinaryWithFileLimit(c.limit, c.arguments);
    EXPECT_EQ(r.status, c.status) << c.arguments << "\n" << r.output;
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), c.lines) << c.arguments << "\n"
                                                                           << r.output;
    if (c.lines > 0) {
      EXPECT_NE(r.output.find(": larger than the file-size limit\n"), std::string::npos)
          << c.arguments << "\n"
          << r.output;
    }
    EXPECT_EQ(directoryNames(), before) << c.arguments;
    std::ifstream catalogue("cwl-pics.dat", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(catalogue), {}), " 1 \r\nwalk\r\n");
    std::ifstream old("walk.cwl", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(old), {}), "old picture");
  }
}

}  // namespace
