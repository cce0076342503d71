// The battle scene's part of the special shots and spells: the shot and spell buttons
// bound to the controller, the padlocks beside the spells, the armed-shot pictures on the
// muzzle, the mana offer with its advert, and the objects and templates of ShotSetup.
#include <string>

#include "battle/Ballistic.h"
#include "battle/BattleText.h"
#include "battle/GameHelper.h"
#include "battle/ShotKinds.h"
#include "battle/ShotSetup.h"
#include "battle/SpellKinds.h"
#include "blocks/BlockSpawner.h"
#include "blocks/FieldLayout.h"
#include "blocks/FieldMode.h"
#include "platform/core/platform.h"
#include "platform/core/widgets.h"
#include "services/ManaAD.h"
#include "ui/ScreenKit.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

// The offer that a spell without enough mana opens: watch an advert for a full refill, or
// close it and play on. The match stands still while it is up.
void BuildManaOffer(engine::World& w, GameHelper& gh, GameObject& canvas) {
  auto& advert = screen::Node(w, "ManaAD", nullptr, {0, 0}).Add<ManaAD>();
  GameObject& panel = screen::Node(w, "ManaAds_Panel", &canvas, {540.0f, 960.0f});
  auto& dim = panel.Add<engine::Image>();
  dim.size = {1080.0f, 1920.0f};
  dim.color = Color::RGB(0x0B1020, 0.7f);
  dim.raycastTarget = true;  // the field behind takes no touches
  screen::Picture(w, "Card", &panel, {540.0f, 960.0f}, {760.0f, 620.0f}, "panel_mana_offer");
  screen::Picture(w, "ManaIcon", &panel, {540.0f, 1085.0f}, {130.0f, 130.0f}, "icon_mana");
  screen::Label(w, "Title", &panel, {540.0f, 1205.0f}, {700.0f, 80.0f}, 64.0f, BattleText(w, "Battle.OutOfMana"));
  screen::Label(w, "Hint", &panel, {540.0f, 975.0f}, {680.0f, 120.0f}, 40.0f, BattleText(w, "Battle.ManaHint"));
  auto& watch = screen::PushButton(w, "ManaWatchButton", &panel, {540.0f, 820.0f}, {420.0f, 130.0f}, "button_watch");
  watch.size.y = screen::kTouch;
  screen::Label(w, "Text", &watch.object(), {575.0f, 820.0f}, {320.0f, 100.0f}, 52.0f, BattleText(w, "Battle.Watch"));
  watch.AddListener([&advert] { advert.UserChoseToWatchAd(); });
  auto& close = screen::PushButton(w, "ManaCloseButton", &panel, {855.0f, 1215.0f}, {110.0f, 110.0f}, "button_close");
  close.size = {screen::kTouch, screen::kTouch};  // the cross is smaller than the finger
  close.AddListener([&gh] { gh.ManaPanel_False(); });
  panel.SetActive(false);
  gh.ManaAds_Panel = &panel;
}

void Bind(GameHelper& gh, engine::Button* button, void (GameHelper::*op)()) {
  if (button) button->AddListener([&gh, op] { (gh.*op)(); });
}

void BindButtons(GameHelper& gh) {
  for (const ShotKind& s : SpecialShots()) Bind(gh, gh.*s.button, s.arm);
  for (const SpellKind& s : SpellKinds()) Bind(gh, gh.*s.button, s.cast);
}

// A locked spell hides its button and shows its padlock in its place, so the padlock
// must not be a child of the button it stands for.
void SeparateLocks(GameHelper& gh, GameObject& canvas) {
  for (const SpellKind& s : SpellKinds())
    if (s.control)
      if (engine::Button* button = gh.*s.button) gh.*s.control = &button->object();
  for (const SpellKind& s : SpellKinds())
    if (s.lock)
      if (GameObject* lock = gh.*s.lock) lock->SetParent(&canvas, true);
}

// The armed shot rides on the muzzle: a flickering fire ball or a bomb with a lit fuse.
void ArmedShotPictures(GameHelper& gh) {
  for (const ShotKind& s : ShotKinds())
    if (GameObject* o = s.muzzleArt ? gh.*s.picture : nullptr)
      if (auto* r = o->Get<engine::SpriteRenderer>()) {
        r->sprite = {s.muzzleArt};
        r->size = {0.34f, 0.34f};
      }
}

}  // namespace

void BuildShotsAndSpells(engine::World& w, GameHelper& gh, Ballistic& launcher) {
  SetShotLayers(w);
  const FieldConfig field = FieldLayout::Read(w.platform().values);
  ShotTemplates t = MakeShotTemplates(field.layerMask, field.tntLayerMask);
  launcher.Ball_1 = t.fireBall;
  launcher.Ball_2 = t.bomb;
  gh.Boom_Skill_Obj = t.lightning;
  gh.Frost_Wall_Obj = &BuildFrostWall(w);
  BuildAimPreview(w, launcher);
  if (GameObject* spawner = w.Find("BlockSpawner"))
    if (auto* s = spawner->Get<BlockSpawner>()) {
      const auto* mode = w.FindObjectOfType<FieldMode>();
      if (mode && mode->kind == FieldMode::Kind::Classic) s->SetBonusTemplates({t.ballBonus});
      else s->SetBonusTemplates(std::move(t.bonuses));
    }
  ArmedShotPictures(gh);
  BindButtons(gh);
  if (GameObject* canvas = w.Find("Canvas")) {
    SeparateLocks(gh, *canvas);
    BuildManaOffer(w, gh, *canvas);
  }
}

}  // namespace game
