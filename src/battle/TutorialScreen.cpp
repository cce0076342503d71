#include "battle/TutorialScreen.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "battle/BattleText.h"
#include "battle/GameHelper.h"
#include "battle/ShotKinds.h"
#include "battle/SpellKinds.h"
#include "platform/core/animator.h"
#include "ui/Palette.h"
#include "ui/ScreenKit.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Rect;
using engine::Vec2;
using engine::World;
using namespace screen;

constexpr int kPromptOrder = 2;   // above the battle screen; ties with a lowered control layer
constexpr int kPointerOrder = 4;  // the pointing hands stay above everything they point at
constexpr float kScreenW = 1080.0f;
constexpr float kScreenH = 1920.0f;

// Moves the given controls onto a layer of their own, so a prompt can lift or sink them.
GameObject* ControlLayer(World& w, const char* name, const std::vector<engine::Button*>& controls) {
  GameObject* canvas = nullptr;
  for (auto* b : controls)
    if (b) canvas = b->object().Parent();
  if (!canvas) return nullptr;
  GameObject& layer = Layer(w, name, canvas, 0);
  for (auto* b : controls)
    if (b) b->object().SetParent(&layer);
  return &layer;
}

Rect AreaOf(const engine::Button& b, float pad) {
  const Vec2 c = b.object().Position();
  return {c.x - b.size.x * 0.5f - pad, c.y - b.size.y * 0.5f - pad, b.size.x + 2 * pad, b.size.y + 2 * pad};
}

// The prompt's text on a card.
void Card(World& w, GameObject& prompt, float y, const std::string& line1, const std::string& line2) {
  Picture(w, "Card", &prompt, {540.0f, y}, {900.0f, 220.0f}, "panel_pause");
  // Dark ink on the light card: white text with an outline is hard to read there.
  for (auto* t : {&Label(w, "Line1", &prompt, {540.0f, y + 40.0f}, {840.0f, 70.0f}, 48.0f, line1),
                  &Label(w, "Line2", &prompt, {540.0f, y - 40.0f}, {840.0f, 70.0f}, 48.0f, line2)}) {
    t->color = pal::kInk;
    t->outline = engine::Color::RGB(0x000000, 0.0f);
  }
}

// A hand that bobs towards `target` from the side `from` points to.
GameObject& Pointer(World& w, const std::string& name, Vec2 target, Vec2 from) {
  GameObject& layer = Layer(w, name, nullptr, kPointerOrder);
  const Vec2 at = target + from * 150.0f;
  auto& hand = Picture(w, "Hand", &layer, at, {150.0f, 150.0f}, "tutorial_hand");
  // The hand is drawn finger up; turn it so the finger faces the target.
  hand.object().SetEulerZ(std::atan2(-from.y, -from.x) * 57.29578f - 90.0f);
  auto& anim = hand.object().Add<engine::Animator>();
  anim.Bind("Bob", {engine::TweenKind::Slide, 0.8f, 40.0f, Vec2{-from.x, -from.y}, true});
  anim.SetBool("Bob", true);
  layer.SetActive(false);
  return layer;
}

// A veil over the whole screen but the rectangle `hole`, which stays touchable.
void VeilAround(World& w, GameObject& prompt, Rect hole) {
  const float top = hole.y + hole.h;
  const float right = hole.x + hole.w;
  Veil(w, "VeilBelow", &prompt, {0.0f, 0.0f, kScreenW, hole.y});
  Veil(w, "VeilAbove", &prompt, {0.0f, top, kScreenW, kScreenH - top});
  Veil(w, "VeilLeft", &prompt, {0.0f, hole.y, hole.x, hole.h});
  Veil(w, "VeilRight", &prompt, {right, hole.y, kScreenW - right, hole.h});
}

void BuildAimPrompt(World& w, GameHelper& gh) {
  // Aiming stays free: only the card and its button take touches.
  GameObject& prompt = Layer(w, "Training_1", nullptr, kPromptOrder);
  Card(w, prompt, 1060.0f, BattleText(w, "Battle.AimLine1"), BattleText(w, "Battle.AimLine2"));
  auto& ok = PushButton(w, "OkButton", &prompt, {540.0f, 880.0f}, {300.0f, 120.0f}, "button_green", BattleText(w, "Battle.Ok"));
  ok.size.y = screen::kTouch;
  ok.AddListener([&gh] { gh.TutorialStep1(); });
  const Vec2 launcher = w.camera().WorldToUi({0.0f, -2.14f});
  auto& hand = Picture(w, "Hand", &prompt, launcher + Vec2{40.0f, 150.0f}, {150.0f, 150.0f}, "tutorial_hand");
  auto& anim = hand.object().Add<engine::Animator>();
  anim.Bind("Drag", {engine::TweenKind::Slide, 1.4f, 320.0f, Vec2{0.6f, 0.8f}, true});
  anim.SetBool("Drag", true);
  prompt.SetActive(false);
  gh.Training_1 = &prompt;
}

void BuildSpellPrompt(World& w, GameHelper& gh) {
  if (!gh.SpellButton_2) return;
  GameObject& prompt = Layer(w, "Training_2", nullptr, kPromptOrder);
  VeilAround(w, prompt, AreaOf(*gh.SpellButton_2, 12.0f));
  Card(w, prompt, 1100.0f, BattleText(w, "Battle.SpellLine1"), BattleText(w, "Battle.SpellLine2"));
  prompt.SetActive(false);
  gh.Training_2 = &prompt;
  // From the side: from above the hand hid the spell's name and the mana number.
  gh.SkillCurs_1 = &Pointer(w, "SkillCurs_1", gh.SpellButton_2->object().Position(), {1.0f, 0.0f});
}

void BuildShotPrompt(World& w, GameHelper& gh) {
  if (!gh.BulletButton_1) return;
  // A whole veil: the shot layer is lifted above it, the spell layer left under it.
  GameObject& prompt = Layer(w, "Training_3", nullptr, kPromptOrder);
  Veil(w, "Veil", &prompt, {0.0f, 0.0f, kScreenW, kScreenH});
  Card(w, prompt, 1100.0f, BattleText(w, "Battle.ShotLine1"), BattleText(w, "Battle.ShotLine2"));
  // The other shots come up with the layer; a veil of their own keeps the eye on the fire
  // ball. Only a look: they still take a touch, as without the prompt.
  GameObject& dimmed = Layer(w, "OtherShots", &prompt, kPointerOrder);
  for (const ShotKind& s : SpecialShots().subspan(1))
    if (const engine::Button* b = gh.*s.button) Veil(w, "Veil", &dimmed, AreaOf(*b, 4.0f)).raycastTarget = false;
  prompt.SetActive(false);
  gh.Training_3 = &prompt;
  // From the side, over a shot that is veiled anyway, so the fire ball's name stays in view.
  gh.BulletCurs_1 = &Pointer(w, "BulletCurs_1", gh.BulletButton_1->object().Position(), {1.0f, 0.0f});
}

}  // namespace

void BuildTutorialScreen(World& w, GameHelper& gh) {
  std::vector<engine::Button*> spells, shots;
  for (const SpellKind& s : SpellKinds()) spells.push_back(gh.*s.button);
  for (const ShotKind& s : SpecialShots()) shots.push_back(gh.*s.button);
  gh.Training_Skill_1 = ControlLayer(w, "Training_Skill_1", spells);
  gh.Training_Bullet_1 = ControlLayer(w, "Training_Bullet_1", shots);
  BuildAimPrompt(w, gh);
  BuildSpellPrompt(w, gh);
  BuildShotPrompt(w, gh);
}

}  // namespace game
