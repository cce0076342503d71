#include "battle/ModeScreen.h"

#include "battle/BattleText.h"
#include "battle/GameHelper.h"
#include "battle/ModeRun.h"
#include "blocks/FieldMode.h"
#include "platform/core/widgets.h"
#include "platform/core/world.h"
#include "ui/Palette.h"
#include "ui/ScreenKit.h"

namespace game {

namespace {

constexpr engine::Vec2 kWaveLine{540.0f, 1752.0f};  // where the campaign's wave marks stand
constexpr engine::Vec2 kResultLine{540.0f, 815.0f};  // between the defeat panel's heart and button

}  // namespace

bool IsModeBattle(BattleEntry::Kind k) { return k == BattleEntry::Kind::Endless || k == BattleEntry::Kind::Classic; }

void BuildFieldMode(engine::World& w, BattleEntry::Kind k) {
  if (!IsModeBattle(k)) return;
  auto& mode = w.Create("FieldMode").Add<FieldMode>();
  mode.kind = k == BattleEntry::Kind::Classic ? FieldMode::Kind::Classic : FieldMode::Kind::Endless;
}

void BuildModeRun(engine::World& w, GameHelper& gh, BattleEntry::Kind k) {
  if (!IsModeBattle(k)) return;
  auto& run = w.Create("ModeRun").Add<ModeRun>();
  // The bar names the mode where the campaign names its level; the wave and the best
  // stand where the campaign's wave marks are.
  if (engine::GameObject* label = w.Find("LevelLabel"))
    if (auto* t = label->Get<engine::Text>()) {
      label->SetPosition({505.0f, label->Position().y});
      t->size = {420.0f, 70.0f};
      t->align = engine::Align::Center;
      t->fontSize = 52.0f;
      t->color = pal::kGold;
      t->text = BattleText(w, k == BattleEntry::Kind::Classic ? "Menu.ModeClassic" : "Menu.ModeEndless");
    }
  if (gh.Stages_Level_Text) gh.Stages_Level_Text->object().SetActive(false);
  if (gh.Stages_Text) gh.Stages_Text->object().SetActive(false);
  engine::GameObject* canvas = w.Find("Canvas");
  run.Wave_Text = &screen::Label(w, "Wave_Text", canvas, kWaveLine, {900.0f, 56.0f}, 40.0f);
  if (gh.GameOver_Panel)
    run.Result_Text = &screen::Label(w, "Result_Text", gh.GameOver_Panel, kResultLine, {760.0f, 64.0f}, 46.0f, "",
                                     pal::kGold);
}

}  // namespace game
