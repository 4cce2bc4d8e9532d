// Time for `celwheel export NAME.cwl --gif OUT.gif --panels 1-14 --scale 4`: reading the file,
// cutting and enlarging the frames, encoding with giflib and the atomic write.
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
  for (std::size_t at = 0; at < kImageBytes; ++at) {
    memory.writeByte(at, static_cast<std::uint8_t>(random()));
  }
  const auto file = encodeScreenImage(memory.bytes());
  const fs::path path = dir / "bench.cwl";
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  return path;
}

void exportGif(benchmark::State& state, std::vector<std::string> extra) {
  const fs::path dir = fs::temp_directory_path() / "celwheel-export-bench";
  fs::create_directories(dir);
  const fs::path input = writeRandomAnimation(dir);
  std::vector<std::string> args = {
      "export",   input.string(), "--gif",   (dir / "out.gif").string(),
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
  state.counters["bytes"] = static_cast<double>(fs::file_size(dir / "out.gif"));
  fs::remove_all(dir);
}

void BM_ExportGif14FramesScale4(benchmark::State& state) {
  exportGif(state, {});
}
void BM_ExportGif14FramesScale4Aspect(benchmark::State& state) {
  exportGif(state, {"--aspect"});
}

BENCHMARK(BM_ExportGif14FramesScale4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportGif14FramesScale4Aspect)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace celwheel
