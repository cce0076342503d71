// Drawing the menu with its settings panel open, offscreen at the window's 540 x 960, at
// each text size the player may choose (the argument, in percent): what the fitted sizes
// cost once they are known, and in the frame after the size changed, when every label is
// fitted again.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_world.h"
#include "menu/MenuPanel.h"
#include "menu/MenuScene.h"
#include "platform/core/comfort.h"
#include "platform/core/world.h"
#include "platform/draw/scene_renderer.h"
#include "platform/draw/sdl_painter.h"
#include "platform/text/localization.h"
#include "ui/SceneIds.h"

namespace {

struct MenuOnScreen {
  bench::BenchWorld b{1};
  engine::Localization l10n{b.log};
  engine::Comfort comfort;
  engine::OffscreenPicture pic{540, 960};
  engine::SceneRenderer renderer;

  MenuOnScreen() {
    l10n.Load(std::string(BRICKSPELL_DATA_DIR) + "/lang", "en");
    b.platform.l10n = &l10n;
    b.platform.comfort = &comfort;
    b.store.SetFloat("FirstStartBool", 0);
    b.store.SetFloat("TrainingCount", 3);
    b.world->RegisterScene(game::kMenuScene, "menu", game::BuildMenuScene);
    b.world->LoadSceneNow(game::kMenuScene);
    b.world->Frame(1.0f / 60.0f);
    if (auto* o = b.world->Find("SettingPanel"))
      if (auto* p = o->Get<game::MenuPanel>()) p->Open();
    b.world->Frame(1.0f / 60.0f);
  }
  void Draw() { renderer.Render(pic.painter(), *b.world); }
};

void BM_MenuDrawAtTextSize(benchmark::State& state) {
  MenuOnScreen m;
  if (!m.pic.Ok() || !m.pic.painter().FontsLoaded()) {
    state.SkipWithError("no offscreen picture or fonts");
    return;
  }
  m.comfort.textScale = static_cast<float>(state.range(0)) / 100.0f;
  m.Draw();
  for (auto _ : state) m.Draw();
}
BENCHMARK(BM_MenuDrawAtTextSize)->Arg(100)->Arg(125)->Arg(150)->Unit(benchmark::kMicrosecond);

// Every frame at another size: 125 and 150 in turn.
void BM_MenuDrawChangingTextSize(benchmark::State& state) {
  MenuOnScreen m;
  if (!m.pic.Ok() || !m.pic.painter().FontsLoaded()) {
    state.SkipWithError("no offscreen picture or fonts");
    return;
  }
  bool larger = false;
  for (auto _ : state) {
    m.comfort.textScale = (larger = !larger) ? 1.5f : 1.25f;
    m.Draw();
  }
}
BENCHMARK(BM_MenuDrawChangingTextSize)->Unit(benchmark::kMicrosecond);

}  // namespace
