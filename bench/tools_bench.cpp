// Tool mode's costs: one preview update (the marks off, a cursor step, the marks on again) for a
// line, a circle of radius 50 and a 59 x 59 region; a fill of the whole screen.
#include <benchmark/benchmark.h>

#include "commands/tools/tool_table.h"
#include "editor/editor.h"
#include "editor/work_screen.h"
#include "hosts/script/script_host.h"

namespace celwheel {
namespace {

struct ToolBench {
  ToolBench() : host(keyboard, KeyScript{}), platform(display, keyboard, host), editor(platform) {
    editor.mode = EditorMode::Tools;
    setUpWorkScreen(editor);
  }
  void cursorAt(Point p) {
    editor.state.cursorX = p.x;
    editor.state.cursorY = p.y;
  }

  Display display;
  Keyboard keyboard;
  ScriptHost host;
  Platform platform;
  Editor editor;
};

// Fixes `points` with "5", puts the cursor at `cursor`, then steps it right and back with the
// preview on.
void previewSteps(benchmark::State& state, ToolKind kind, std::initializer_list<Point> points,
                  Point cursor) {
  ToolBench bench;
  const auto tool = makeTool(kind);
  for (const Point p : points) {
    bench.cursorAt(p);
    tool->handleKey(bench.editor, "5");
  }
  bench.cursorAt(cursor);
  tool->handleKey(bench.editor, "4");
  tool->toggleMarks(bench.editor);
  bool right = true;
  for (auto _ : state) {
    tool->toggleMarks(bench.editor);
    tool->handleKey(bench.editor, right ? "6" : "4");
    tool->toggleMarks(bench.editor);
    right = !right;
  }
  benchmark::DoNotOptimize(bench.display.memory().bytes().data());
}

void linePreview(benchmark::State& state) {
  previewSteps(state, ToolKind::Line, {{131, 71}}, {189, 129});
}
BENCHMARK(linePreview)->Unit(benchmark::kMicrosecond);

// The centre near the cell's left edge and the rim 50 pixels right of it.
void circlePreview(benchmark::State& state) {
  previewSteps(state, ToolKind::Circle, {{135, 100}}, {186, 100});
}
BENCHMARK(circlePreview)->Unit(benchmark::kMicrosecond);

// The widest filled triangle: its outline and the paint round it.
void filledTrianglePreview(benchmark::State& state) {
  previewSteps(state, ToolKind::FilledTriangle, {{131, 71}, {189, 71}}, {160, 129});
}
BENCHMARK(filledTrianglePreview)->Unit(benchmark::kMicrosecond);

// The whole cell taken hold of and moved about: its old place, the region and its frame.
void regionPreview(benchmark::State& state) {
  previewSteps(state, ToolKind::MoveRegion, {{131, 71}, {189, 129}}, {160, 100});
}
BENCHMARK(regionPreview)->Unit(benchmark::kMicrosecond);

void wholeScreenFill(benchmark::State& state) {
  GraphicsMemory memory;
  Graphics graphics(memory);
  int colour = 1;
  for (auto _ : state) {
    graphics.paint({160, 100}, colour, 3);
    colour = colour == 1 ? 2 : 1;
    benchmark::DoNotOptimize(memory.bytes().data());
  }
}
BENCHMARK(wholeScreenFill)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace celwheel
