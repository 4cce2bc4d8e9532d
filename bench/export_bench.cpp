// Time for `celwheel export NAME.cwl --gif OUT.gif --panels 1-14 --scale 4` (and --webp, --apng):
// reading the file, cutting and enlarging the frames, encoding and the atomic write.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "export/export_command.h"
#include "formats/screen_image.h"
#include "machine/graphics_memory.h"

namespace celwheel {
namespace {

namespace fs = std::filesystem;

// A busy screen: random colour numbers compress worst, like a heavily drawn animation.
fs::path writeRandomAnimation(const fs::path& dir) {
  GraphicsMemory memory;
  std::mt19937 random(12345);
  for (auto& byte : memory.bytes()) byte = static_cast<std::uint8_t>(random());
  const auto file = encodeScreenImage(memory.bytes());
  const fs::path path = dir / "bench.cwl";
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  return path;
}

// `output` is the option and the file's name, as {"--gif", "out.gif"}.
void exportAnimation(benchmark::State& state, std::vector<std::string> output,
                     std::vector<std::string> extra) {
  const fs::path dir = fs::temp_directory_path() / "celwheel-export-bench";
  fs::create_directories(dir);
  const fs::path input = writeRandomAnimation(dir);
  const fs::path out = dir / output[1];
  std::vector<std::string> args = {"export",   input.string(), output[0], out.string(),
                                   "--panels", "1-14",         "--scale", "4"};
  args.insert(args.end(), extra.begin(), extra.end());
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (auto _ : state) {
    if (runExportCommand(static_cast<int>(args.size()), argv.data()) != 0) {
      state.SkipWithError("export failed");
      break;
    }
  }
  state.counters["bytes"] = static_cast<double>(fs::file_size(out));
  fs::remove_all(dir);
}

void BM_ExportGif14FramesScale4(benchmark::State& state) {
  exportAnimation(state, {"--gif", "out.gif"}, {});
}
void BM_ExportGif14FramesScale4Aspect(benchmark::State& state) {
  exportAnimation(state, {"--gif", "out.gif"}, {"--aspect"});
}
void BM_ExportWebp14FramesScale4(benchmark::State& state) {
  exportAnimation(state, {"--webp", "out.webp"}, {});
}
void BM_ExportApng14FramesScale4(benchmark::State& state) {
  exportAnimation(state, {"--apng", "out.png"}, {});
}

BENCHMARK(BM_ExportGif14FramesScale4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportGif14FramesScale4Aspect)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportWebp14FramesScale4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportApng14FramesScale4)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace celwheel
