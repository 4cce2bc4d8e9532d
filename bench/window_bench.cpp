// Showing one frame in the window host, under SDL's offscreen video driver (software drawing into
// a window surface that is never on a screen): render the display, scale what changed into the
// window, present. Playback presents after every frame, so this bounds how fast undelayed frames
// follow one another. Cases: a playback frame (the 59x59 edit cell changes), the whole screen
// changing, and nothing changing (a present while waiting).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "hosts/window/window_host.h"

namespace celwheel {
namespace {

enum class Change { EditCell, WholeScreen, Nothing };

void presentFrame(benchmark::State& state, Change change) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  Display display;
  Keyboard keyboard;
  Result<std::unique_ptr<WindowHost>> opened = WindowHost::open(display, keyboard, 1000);
  if (!opened) {
    state.SkipWithError(opened.problem().text.c_str());
    return;
  }
  std::unique_ptr<WindowHost> host = std::move(opened).value();
  SDL_SetWindowSize(SDL_GetWindowFromID(1), static_cast<int>(state.range(0)),
                    static_cast<int>(state.range(1)));
  display.setGraphicsMode();
  host->present();
  int colour = 0;
  for (auto _ : state) {
    colour = (colour + 1) & 3;
    if (change == Change::EditCell) {
      display.graphics().framedBox({131, 71, 189, 129}, colour, std::nullopt);
    } else if (change == Change::WholeScreen) {
      display.graphics().framedBox({0, 0, 319, 199}, colour, std::nullopt);
    }
    host->present();
  }
  state.SetItemsProcessed(state.iterations());
}

void presentPlaybackFrame(benchmark::State& state) {
  presentFrame(state, Change::EditCell);
}
void presentWholeScreen(benchmark::State& state) {
  presentFrame(state, Change::WholeScreen);
}
void presentUnchanged(benchmark::State& state) {
  presentFrame(state, Change::Nothing);
}

BENCHMARK(presentPlaybackFrame)
    ->Args({960, 800})
    ->Args({1600, 1200})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(presentWholeScreen)->Args({960, 800})->Args({1600, 1200})->Unit(benchmark::kMicrosecond);
BENCHMARK(presentUnchanged)->Args({1600, 1200})->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace celwheel
