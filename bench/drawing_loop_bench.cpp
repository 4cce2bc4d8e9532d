// Keys per second through the drawing loop under the scripted host: a long run of cursor moves with
// the pen down, the same code path as `celwheel --keys`; in the classic program (argument 0) and in
// tool mode with the plain pen (argument 1).
#include <benchmark/benchmark.h>

#include "editor/editor.h"
#include "hosts/script/script_host.h"
#include "session/editor_loop.h"

namespace celwheel {
namespace {

void drawingLoopKeys(benchmark::State& state) {
  const auto keys = state.range(0);
  const EditorMode mode = state.range(1) == 0 ? EditorMode::Classic : EditorMode::Tools;
  for (auto _ : state) {
    Display display;
    Keyboard keyboard;
    KeyScript script;
    script.append("\r", 1);
    // A mix of directions so the cursor wraps and plots all over the edit cell.
    for (const char* key : {"6", "3", "2", "7", "9", "1", "4", "8"})
      script.append(key, static_cast<std::uint64_t>(keys / 8));
    ScriptHost host(keyboard, std::move(script));
    Platform platform(display, keyboard, host);
    Editor editor(platform);
    editor.setMode(mode);
    runEditor(editor);
    benchmark::DoNotOptimize(display.memory().bytes().data());
  }
  state.SetItemsProcessed(state.iterations() * keys);
}
BENCHMARK(drawingLoopKeys)
    ->Args({1 << 20, 0})
    ->Args({1 << 20, 1})
    ->ArgNames({"keys", "tools"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace celwheel
