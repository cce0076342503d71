#include "battle/BattleScene.h"

#include <algorithm>
#include <string>
#include <vector>

#include "battle/Ball.h"
#include "battle/BallTrail.h"
#include "battle/Ballistic.h"
#include "battle/BattleBackKey.h"
#include "battle/BattleEntry.h"
#include "battle/BattleText.h"
#include "battle/CameraRig.h"
#include "battle/ControlStates.h"
#include "battle/GameHelper.h"
#include "battle/LeftBorder.h"
#include "battle/LevelEndScreen.h"
#include "battle/ModeScreen.h"
#include "battle/MusicGameHelper.h"
#include "battle/PlayerFigure.h"
#include "battle/RightBorder.h"
#include "battle/ShotKinds.h"
#include "battle/ShotSetup.h"
#include "battle/SoundSwitch.h"
#include "battle/SpellKinds.h"
#include "battle/TutorialScreen.h"
#include "blocks/FieldSetup.h"
#include "blocks/PhysicsLayers.h"
#include "platform/audio/audio_source.h"
#include "platform/base/saturating_cast.h"
#include "platform/core/animator.h"
#include "platform/core/camera.h"
#include "platform/core/physics_body.h"
#include "platform/core/platform.h"
#include "platform/core/widgets.h"
#include "platform/core/world.h"
#include "platform/physics/physics.h"
#include "platform/text/localization.h"
#include "progression/AchivHelper.h"
#include "progression/BallLooks.h"
#include "progression/EnergyManagerHelper.h"
#include "progression/InvHelper.h"
#include "services/AnalyticsScript.h"
#include "ui/DestroyThisObj.h"
#include "ui/EffectPool.h"
#include "ui/FloatingNumbers.h"
#include "ui/Palette.h"
#include "ui/PooledEffect.h"
#include "ui/RewardNote.h"
#include "ui/ScreenKit.h"
#include "ui/ScreenShake.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::World;

// ---- the field, in world units ----
constexpr float kLaunchY = -2.14f;
// Measured from the centre line to a wall's face, so the full span is 3.9, about 0.557 for each of
// the seven cells.
constexpr float kWallInnerX = 1.95f;   // the field's inner width: seven block cells
constexpr float kWallInnerTop = 3.95f;
constexpr float kWallThickness = 0.9f;  // reaches past the screen edge

// ---- the battle screen, in design units (1080 x 1920, origin lower left) ----
constexpr float kTopBarY = 1840.0f;
constexpr float kProgressY = 1752.0f;
using screen::kTouch;
constexpr float kTouchPitch = kTouch + screen::kTouchGap;
constexpr float kControlsY = 100.0f;                // the spell buttons and the combo
constexpr float kStatusY = kControlsY + kTouchPitch;  // life, mana and the shot buttons
// The band under the field is laid on columns one touch pitch apart, counted from the
// right wall: the shots end in the wall's column and the speed buttons carry it on
// upwards over the bottom of the field (the two rows have no room for ten targets that
// far apart). The spells fill the columns from the left on the bottom row; the corner
// under the shots holds the combo.
constexpr float kRightColumnX = 1000.0f;
constexpr float kSpeedX = kRightColumnX, kSpeedBottomY = kStatusY + kTouchPitch;
constexpr float kComboX = 916.0f;  // the middle of the corner under the last two shots

// ---------------------------------------------------------------- building blocks

using screen::Node;

// The text starts empty and is filled by the caller or during the battle. Positions are canvas
// coordinates even when the parent is a button or a panel, so children repeat their parent's
// position instead of starting from zero.
engine::Text& TextAt(World& w, const std::string& name, GameObject* parent, Vec2 at, Vec2 size, float fontSize,
                     engine::Align align = engine::Align::Center, Color c = pal::kWhite) {
  engine::Text& t = screen::Label(w, name, parent, at, size, fontSize, "", c);
  t.align = align;
  return t;
}

// A square touch target with its picture.
engine::Button& ButtonAt(World& w, const std::string& name, GameObject* parent, Vec2 at, const std::string& sprite,
                         float side = kTouch) {
  return screen::PushButton(w, name, parent, at, {side, side}, sprite);
}

// Uses a camera with default settings, not the scene's own, so the result does not depend on Main
// Camera being built or shaking.
Vec2 WorldUnder(Vec2 ui) { return engine::Camera{}.UiToWorld(ui); }

// ---------------------------------------------------------------- templates

// A ball's hit spark: from the scene's effect pool, used again once it has faded.
engine::Template EffectTemplate(const std::string& name, const std::string& sprite, float size) {
  // Sprite name and size are captured by copy, because the template is run long after this
  // function has returned.
  return {name, [sprite, size](GameObject& root) {
            auto& picture = screen::SpriteAt(root, sprite, {size, size}, 20);
            // PooledEffect gets the picture that was just added, so the two have to be created in
            // this order.
            root.Add<PooledEffect>().Picture = &picture;
          }};
}

// A celebration that pops open, holds and fades, then removes itself.
void Celebrate(GameObject& root, float duration) {
  // Both tweens and the removal share one duration, so the object goes away when its animation is
  // over.
  auto& anim = root.Add<engine::Animator>();
  anim.Play({engine::TweenKind::Grow, duration, 0.2f});
  anim.Play({engine::TweenKind::Fade, duration, 1.0f});
  root.Add<DestroyThisObj>().DestroyTime = duration;
}

engine::Template FireworkTemplate(const std::string& name, const std::string& sprite, float size) {
  return {name, [sprite, size](GameObject& root) {
            // Layer 25 puts fireworks over the hit sparks (20) and under the "perfect" text (30).
            screen::SpriteAt(root, sprite, {size, size}, 25);
            Celebrate(root, 1.0f);
          }};
}

// The field cleared in one volley.
engine::Template PerfectTextTemplate() {
  return {"PerfectTextObj", [](GameObject& root) {
            auto& t = root.Add<engine::TextMesh>();
            // The wording is looked up when the text object is created, not when the template is
            // made.
            t.text = BattleText(root.world(), "Battle.Perfect");
            t.size = 0.5f;
            t.color = pal::kGold;
            t.outline = pal::kInk.WithAlpha(0.9f);
            t.sortingOrder = 30;
            // Stays 0.4 s longer than the fireworks, which last 1 s.
            Celebrate(root, 1.4f);
          }};
}

// Every ball of the volley wears the player's look; the classic one has no trail.
engine::Template BallTemplate(engine::Template hitHp, engine::Template hitShield, const BallLook& look) {
  return {"Ball", [hitHp, hitShield, &look](GameObject& root) {
            root.SetTag("Ball");
            root.SetLayer(kBallLayer);
            MovingBody(root, Ball::kRadius, false);
            auto& ball = root.Add<Ball>();
            ball.HitHp = hitHp;
            ball.HitShield = hitShield;
            screen::SpriteAt(root, std::string(BallLooks::Sprite(look)), {2 * Ball::kRadius, 2 * Ball::kRadius}, 15);
            if (BallLooks::HasTrail(look)) BallTrail::Attach(root, look.trail, 2 * Ball::kRadius, 14);
          }};
}

// ---------------------------------------------------------------- the world

void BuildCamera(World& w, ScreenShake& shake) {
  // ScreenShake must already exist, since it receives the camera's animator at the end. The
  // "Shake" tween is only bound here and plays later.
  GameObject& cam = Node(w, "Main Camera", nullptr, {0, 0});
  cam.Add<CameraRig>();
  auto& anim = cam.Add<engine::Animator>();
  anim.Bind("Shake", {engine::TweenKind::Shake, 0.3f, 0.08f});
  shake.ShakeCamera = &anim;
}

// The half size goes to the body as it is, while the picture needs the full size; that is why it
// is doubled for the sprite.
void BuildWall(World& w, const std::string& name, Vec2 at, Vec2 half) {
  GameObject& o = Node(w, name, nullptr, at);
  o.SetTag("Wall");
  o.SetLayer(kWallLayer);
  WallBody(o, half);
  screen::SpriteAt(o, "wall", {half.x * 2, half.y * 2}, 2);
}

// The chosen level's background: "field_1" to "field_5"; any other value (the tutorial's 0)
// the plain field.
std::string FieldPicture(float background) {
  if (background >= 1 && background <= 5) return "field_" + std::to_string(engine::SaturatingCast<int>(background));
  return "field";
}

void BuildField(World& w, float background) {
  GameObject& bg = Node(w, "Field", nullptr, {0, 0.9f});
  // The picture reaches from -2.2 to 4.0, slightly past the top wall's face at 3.95; the wall, on
  // a higher layer, covers the excess.
  screen::SpriteAt(bg, FieldPicture(background), {2 * kWallInnerX, 6.2f}, -10);

  // Walls are placed by their centre, so half the thickness is added outward to keep the inner
  // face on the field's edge: the left wall is centred at -2.4 and spans -2.85 to -1.95.
  const float h = kWallThickness * 0.5f;
  BuildWall(w, "LeftWall", {-kWallInnerX - h, 0.0f}, {h, 5.0f});
  BuildWall(w, "RightWall", {kWallInnerX + h, 0.0f}, {h, 5.0f});
  // The top wall is wide enough to reach the outer faces of the side walls, so no gap is left in
  // the corners. No wall closes the field at the bottom.
  BuildWall(w, "TopWall", {0.0f, kWallInnerTop + h}, {kWallInnerX + kWallThickness, h});
  // BuildWall returns nothing, so the walls are fetched by name. The result is used without a
  // check, so these names must match the ones given above.
  GameObject& left = *w.Find("LeftWall");
  GameObject& right = *w.Find("RightWall");
  left.Add<LeftBorder>().leftBorder_Obj_Position = &left;
  right.Add<RightBorder>().RightBorder_Obj_Position = &right;

  // BuildAlerts places its warning band at this same height of -1.5; a change here has to be made
  // there as well.
  GameObject& alert = Node(w, "AlertLine", nullptr, {0.0f, -1.5f});
  screen::SpriteAt(alert, "line_alert", {2 * kWallInnerX, 0.025f}, 1);
  GameObject& bottom = Node(w, "BottomLine", nullptr, {0.0f, kLaunchY - 0.16f});
  screen::SpriteAt(bottom, "line_bottom", {2 * kWallInnerX, 0.03f}, 1);
}

Ballistic& BuildLauncher(World& w) {
  GameObject& player = Node(w, "Player_Obj_Position", nullptr, {0.0f, kLaunchY});
  screen::SpriteAt(player, "launcher", {0.46f, 0.62f}, 12);
  auto& launcher = player.Add<Ballistic>();
  launcher.Player_Obj_Position = &player;
  // The end position starts at the launch point, so the launcher has a valid place before the
  // first volley.
  launcher.End_Position = {0.0f, kLaunchY};
  // A child of the launcher, so it turns with it. At 0.32 above the centre it sits just past the
  // top of the picture, which is 0.62 high.
  GameObject& muzzle = Node(w, "shotDir", &player, {0.0f, kLaunchY + 0.32f});
  launcher.shotDir = &muzzle;

  // The marker has no parent, so it does not turn or move with the launcher.
  GameObject& marker = Node(w, "FirstBallEndPosObj", nullptr, {0.0f, kLaunchY});
  screen::SpriteAt(marker, "launch_marker", {0.34f, 0.34f}, 11);
  marker.SetActive(false);
  launcher.FirstBallEndPosObj = &marker;
  return launcher;
}

GameObject& BuildGirl(World& w, GameObject& launcher) {
  GameObject& girl = Node(w, "Girl_Obj", nullptr, launcher.Position() + Vec2{0.0f, -0.5f});
  // Above the ball on the muzzle: a launcher turned down never draws it over the figure.
  screen::SpriteAt(girl, "girl", {0.62f, 0.72f}, 16);
  // The offset is the same as the starting position's above; if the two differed, the figure would
  // begin in one place and be kept in another.
  auto& follow = girl.Add<PlayerFigure>();
  follow.target = &launcher;
  follow.offset = {0.0f, -0.5f};
  auto& anim = girl.Add<engine::Animator>();
  // Other code plays these animations by name, so the strings must stay as they are.
  anim.Bind("Girl_Attack", {engine::TweenKind::Punch, 0.25f, 0.18f});
  anim.Bind("Girl_Skill", {engine::TweenKind::Spin, 0.45f, 1.0f});
  anim.Bind("Girl_Hit", {engine::TweenKind::Flicker, 0.5f, 0.0f});
  return girl;
}

// The armed-shot pictures ride on the muzzle.
void BuildArmedShot(World& w, GameHelper& gh, GameObject& muzzle, const BallLook& look) {
  auto make = [&](const std::string& name, const std::string& sprite, bool on) {
    GameObject& o = Node(w, name, &muzzle, muzzle.Position());
    screen::SpriteAt(o, sprite, {0.2f, 0.2f}, 14);
    o.SetActive(on);
    return &o;
  };
  gh.BulletDefaultSprite = make("BulletDefaultSprite", std::string(BallLooks::Sprite(look)), true);
  gh.FireBallSprite = make("FireBallSprite", "shot_fire", false);
  gh.BombSprite = make("BombSprite", "shot_bomb", false);
}

MusicGameHelper& BuildSoundBoard(World& w) {
  GameObject& board = Node(w, "MusicGameHelper", nullptr, {0, 0});
  auto& m = board.Add<MusicGameHelper>();
  auto source = [&](const std::string& name) {
    return &Node(w, name, &board, {0, 0}).Add<engine::AudioSource>();
  };
  m.MusicAudioSource = source("MusicAudioSource");
  m.MusicAudioSource->volume = 0.55f;
  m.MusicAudioSource->music = true;
  m.musicClips = {"music_battle_1", "music_battle_2", "music_battle_3"};
  m.Block_Damage_Sound = source("Block_Damage_Sound");
  m.Block_Damage_Clip = "block_hit";
  m.Life_Damage_Sound = source("Life_Damage_Sound");
  m.Life_Damage_Clip = "life_damage";
  m.Win_Sound = source("Win_Sound");
  m.Win_Clip = "win";
  m.Lose_Sound = source("Lose_Sound");
  m.Lose_Clip = "lose";
  m.Magic_Sound = source("Magic_Sound");
  m.Magic_Clip = {"magic_1", "magic_2", "magic_3", "magic_4"};
  m.Bullet_Sound = source("Bullet_Sound");
  m.Bullet_Clip = {"bullet_armed_1", "bullet_armed_2", "bullet_armed_3"};
  m.Explosion_Sound = source("Explosion_Sound");
  m.Explosion_Clip = {"explosion_1", "explosion_2"};
  m.Explosion_Bullet_Sound = source("Explosion_Bullet_Sound");
  m.Explosion_Bullet_Clip = {"explosion_bullet_1", "explosion_bullet_2"};
  m.Spawn_Bullet_Sound = source("Spawn_Bullet_Sound");
  m.Spawn_Bullet_Clip = "spawn_ball";
  m.Combo_Sound = source("Combo_Sound");
  m.Combo_Clip = "combo";
  return m;
}

// ---------------------------------------------------------------- the battle screen

void BuildTopBar(World& w, GameHelper& gh, GameObject& canvas, int waves, bool tutorial) {
  screen::Picture(w, "TopBar", &canvas, {540.0f, 1820.0f}, {1080.0f, 200.0f}, "hud_bar");

  auto& pause = ButtonAt(w, "PauseButton", &canvas, {88.0f, kTopBarY}, "icon_pause");
  pause.AddListener([&gh] { gh.PauseGame(); });
  gh.PauseButton = &pause.object();

  const auto* l10n = w.platform().l10n;
  auto& label = TextAt(w, "LevelLabel", &canvas, {400.0f, kTopBarY}, {240.0f, 70.0f}, 44.0f, engine::Align::Right);
  label.text = l10n ? l10n->Get("Game.Level") : "Level";
  gh.Stages_Level_Text = &TextAt(w, "Stages_Level_Text", &canvas, {610.0f, kTopBarY}, {120.0f, 70.0f}, 56.0f,
                                 engine::Align::Left, pal::kGold);
  if (tutorial) {
    // The tutorial's level 0 is no level of the campaign: the bar names the tutorial.
    label.object().SetPosition({505.0f, kTopBarY});
    label.size = {420.0f, 70.0f};
    label.align = engine::Align::Center;
    label.fontSize = 52.0f;
    label.color = pal::kGold;
    label.text = BattleText(w, "Battle.Tutorial");
    gh.Stages_Level_Text->object().SetActive(false);
  }

  screen::Picture(w, "EnergyIcon", &canvas, {800.0f, kTopBarY}, {64.0f, 64.0f}, "icon_energy");
  gh.Energy_Text = &TextAt(w, "Energy_Text", &canvas, {875.0f, kTopBarY + 14.0f}, {90.0f, 56.0f}, 44.0f);
  gh.Timer_Text = &TextAt(w, "Timer_Text", &canvas, {875.0f, kTopBarY - 34.0f}, {150.0f, 40.0f}, 30.0f,
                          engine::Align::Center, pal::kPale);

  // One mark per wave, centred on the bar, the wave text at its right end. A long level
  // draws its marks closer and narrower, so that the last one stays clear of the text.
  constexpr float kMarksSpan = 720.0f;  // from the first mark's centre to the last one's
  const float pitch = waves > 1 ? std::min(62.0f, kMarksSpan / static_cast<float>(waves - 1)) : 62.0f;
  const float markWidth = std::min(50.0f, pitch - 8.0f);
  const float first = 520.0f - pitch * static_cast<float>(waves - 1) * 0.5f;
  for (int i = 0; i < waves; ++i) {
    auto& mark = screen::Picture(w, "Progress_Img_" + std::to_string(i), &canvas,
                         {first + pitch * static_cast<float>(i), kProgressY}, {markWidth, 34.0f}, "progress_gray");
    gh.Progress_Img.push_back(&mark);
  }
  gh.Progress_Sprite_Gray = {"progress_gray"};
  gh.Progress_Sprite_Green = {"progress_green"};
  gh.Progress_Sprite_Yellow = {"progress_yellow"};
  gh.Stages_Text = &TextAt(w, "Stages_Text", &canvas, {985.0f, kProgressY}, {150.0f, 56.0f}, 40.0f);
}

void BuildStatusRow(World& w, GameHelper& gh, GameObject& canvas, ControlStates& states) {
  // Each figure starts just right of its icon and has room for three digits (a classic
  // game's life of 100) before the next icon.
  constexpr float kLifeX = 70.0f, kManaX = 300.0f, kFigureLeft = 35.0f, kFigureWidth = 130.0f;
  const auto figureAt = [](float iconX) { return Vec2{iconX + kFigureLeft + kFigureWidth * 0.5f, kStatusY}; };
  screen::Picture(w, "LifeIcon", &canvas, {kLifeX, kStatusY}, {86.0f, 86.0f}, "icon_heart");
  gh.PlayerLife_Text = &TextAt(w, "PlayerLife_Text", &canvas, figureAt(kLifeX), {kFigureWidth, 80.0f}, 58.0f,
                               engine::Align::Left);
  screen::Picture(w, "ManaIcon", &canvas, {kManaX, kStatusY}, {80.0f, 80.0f}, "icon_mana");
  gh.ManaText = &TextAt(w, "ManaText", &canvas, figureAt(kManaX), {kFigureWidth, 80.0f}, 58.0f, engine::Align::Left);

  // Floating life and mana numbers rise from just above the bar over their icons, so they
  // never land on the figures of the bar ("-1" over a mana of 2 read "-12").
  gh.Life_GUI = &Node(w, "Life_GUI", nullptr, WorldUnder({kLifeX, 395.0f}));
  gh.Mana_GUI = &Node(w, "Mana_GUI", nullptr, WorldUnder({kManaX, 395.0f}));

  // The speed in force is lit (ControlStates).
  struct Speed {
    const char* name;
    const char* sprite;
    float y;
    void (GameHelper::*op)();
  };
  const Speed speeds[] = {{"SpeedButton_x05", "icon_speed_slow", kSpeedBottomY, &GameHelper::SpeedGame_x05},
                          {"SpeedButton_x1", "icon_speed_1", kSpeedBottomY + kTouchPitch, &GameHelper::ChooseSpeed_x1},
                          {"SpeedButton_x2", "icon_speed_2", kSpeedBottomY + 2 * kTouchPitch, &GameHelper::SpeedGame_x2}};
  for (std::size_t i = 0; i < std::size(speeds); ++i) {
    const Speed& s = speeds[i];
    const Vec2 at{kSpeedX, s.y};
    auto& light = screen::Picture(w, std::string(s.name) + "_On", &canvas, at, {kTouch + 26, kTouch + 26}, "glow");
    light.object().SetActive(i == 1);
    states.SpeedLights[i] = &light.object();
    ButtonAt(w, s.name, &canvas, at, s.sprite).AddListener([&gh, op = s.op] { (gh.*op)(); });
  }
}

// The shot and spell buttons with their charges and costs; what they arm is wired by the
// special-shot feature.
void BuildControls(World& w, GameHelper& gh, GameObject& canvas, ControlStates& states) {
  struct Control {
    std::string name;
    const char* sprite;
    Vec2 at;
    engine::Button** button;
    GameObject** glow;
    engine::Text** label;
    std::string labelName;
    GameObject** lock;
    std::string lockName;
    const char* nameKey;
    int number;  // spell or shot number
    bool shot;
  };
  // The spells from the left along the bottom row, the shots up to the wall's column on
  // the row above it; the first shot stands over the last spell.
  const float shotRight = kRightColumnX;
  const float spellLeft = kRightColumnX - kTouchPitch * static_cast<float>(SpellKinds().size() + 1);
  std::vector<Control> controls;
  for (std::size_t i = 0; i < SpellKinds().size(); ++i) {
    const SpellKind& s = SpellKinds()[i];
    const std::string k = std::to_string(i + 1);
    controls.push_back({"SpellButton_" + k, s.art, {spellLeft + kTouchPitch * static_cast<float>(i), kControlsY},
                        &(gh.*s.button),
                        &(gh.*s.marker), &(gh.*s.costText), "Skill_Text_" + k, s.lock ? &(gh.*s.lock) : nullptr,
                        "LockSkill_" + std::to_string(i), s.nameKey, static_cast<int>(i) + 1, false});
  }
  for (std::size_t i = 0; i < SpecialShots().size(); ++i) {
    const ShotKind& s = SpecialShots()[i];
    const std::string k = std::to_string(i + 1);
    const float x = shotRight - kTouchPitch * static_cast<float>(SpecialShots().size() - 1 - i);
    controls.push_back({"BulletButton_" + k, s.owned->art, {x, kStatusY}, &(gh.*s.button), &(gh.*s.effect), &(gh.*s.chargeText),
                        "Bullet_Text_" + k, nullptr, "", s.nameKey, static_cast<int>(i) + 1, true});
  }
  for (const Control& c : controls) {
    const Vec2 at = c.at;
    auto& b = ButtonAt(w, c.name, &canvas, at, c.sprite);
    *c.button = &b;
    auto& glow = screen::Picture(w, "Glow", &b.object(), at, {kTouch + 16, kTouch + 16}, "glow");
    glow.object().SetActive(false);
    *c.glow = &glow.object();
    screen::Picture(w, "Badge", &b.object(), at + Vec2{0, -46}, {92, 42}, "cost_badge");
    *c.label = &TextAt(w, c.labelName, &b.object(), at + Vec2{0, -46}, {92, 42}, 32.0f);
    // Every control says what it is, at the top of its own face: a name over the button
    // would run into the row above or over the field's edge.
    TextAt(w, "Name", &b.object(), at + Vec2{0, 50}, {kTouch - 14, 34}, 26.0f).text = BattleText(w, c.nameKey);
    if (c.shot) b.AddListener([&states, k = c.number] { states.ShotPressed(k); });  // before arming
    if (c.lock) {
      // A locked spell: its slot dimmed, a padlock on it and the level that opens it.
      auto& lock = screen::Picture(w, c.lockName, &b.object(), at, {kTouch, kTouch}, c.sprite, Color::RGB(0x5A6078, 0.85f));
      lock.object().Add<engine::Button>().size = {kTouch, kTouch};
      lock.object().Get<engine::Button>()->AddListener([&states, k = c.number] { states.LockPressed(k); });
      screen::Picture(w, "Padlock", &lock.object(), at + Vec2{0, 10}, {76, 76}, "lock");
      screen::Picture(w, "Badge", &lock.object(), at + Vec2{0, -46}, {92, 42}, "cost_badge");
      TextAt(w, "LockLevel", &lock.object(), at + Vec2{0, -46}, {120, 42}, 28.0f).text =
          BattleText(w, "Battle.LevelShort") + " " + std::to_string(OpensAtLevel(c.number));
      lock.object().SetActive(false);
      *c.lock = &lock.object();
    }
  }
}

void BuildAlerts(World& w, GameHelper& gh, GameObject& canvas) {
  const float lineY = engine::Camera{}.WorldToUi({0.0f, -1.5f}).y;
  auto& alert = screen::Picture(w, "Alert_Panel", &canvas, {540.0f, lineY}, {750.0f, 56.0f}, "alert_panel");
  alert.object().SetActive(false);
  gh.Alert_Panel = &alert.object();

  auto& boss = screen::Picture(w, "BossAlert_Panel", &canvas, {540.0f, 1640.0f}, {520.0f, 110.0f}, "boss_alert");
  TextAt(w, "BossAlertText", &boss.object(), {540.0f, 1640.0f}, {500.0f, 90.0f}, 64.0f).text = BattleText(w, "Battle.Boss");
  boss.object().SetActive(false);
  gh.BossAlert_Panel = &boss.object();

  // The combo has a place of its own on the bottom bar, in the corner under the shot
  // buttons: it never covers blocks or banners. Its flame burns behind it.
  auto& flame =
      screen::Picture(w, "Combo_Flame_Anim", &canvas, {kComboX, kControlsY + 6.0f}, {110.0f, 110.0f}, "combo_flame");
  flame.object().SetActive(false);
  gh.Combo_Flame_Anim = &flame.object();
  auto& combo = TextAt(w, "Combo_Count_Text", &canvas, {kComboX, kControlsY}, {220.0f, 90.0f}, 62.0f,
                       engine::Align::Center, pal::kGold);
  auto& anim = combo.object().Add<engine::Animator>();
  anim.Bind("ComboFlame", {engine::TweenKind::Pulse, 0.5f, 0.2f, {0, 1}, true});
  gh.Combo_Count_Text = &combo;
}

// Leave for sure? Over the whole pause panel, so only its two answers take a touch.
void BuildLeaveConfirm(World& w, GameHelper& gh, GameObject& pausePanel) {
  GameObject& ask = Node(w, "LeaveConfirm", &pausePanel, {540.0f, 960.0f});
  auto& dim = ask.Add<engine::Image>();
  dim.size = {1080.0f, 1920.0f};
  dim.color = Color::RGB(0x0B1020, 0.55f);
  dim.raycastTarget = true;
  constexpr engine::Vec2 kCardAt{540.0f, 960.0f}, kCardSize{760.0f, 560.0f};
  screen::Picture(w, "Card", &ask, kCardAt, kCardSize, "panel_pause");
  const float titleY = kCardAt.y + kCardSize.y * (0.5f - 0.09f);
  TextAt(w, "Title", &ask, {540.0f, titleY}, {640.0f, 90.0f}, 60.0f).text = BattleText(w, "Battle.LeaveTitle");
  auto& note = TextAt(w, "Text", &ask, {540.0f, 1010.0f}, {660.0f, 170.0f}, 44.0f, engine::Align::Center, pal::kInk);
  note.outline = Color::RGB(0x000000, 0.0f);
  note.text = BattleText(w, "Battle.LeaveNote");
  auto answer = [&](const char* name, float x, const char* sprite, const char* key) -> engine::Button& {
    engine::Image& img = screen::Picture(w, name, &ask, {x, 800.0f}, {320.0f, 130.0f}, sprite);
    auto& b = img.object().Add<engine::Button>();
    b.size = {320.0f, kTouch};
    TextAt(w, "Caption", &img.object(), {x, 800.0f}, {290.0f, 100.0f}, 50.0f).text = BattleText(w, key);
    return b;
  };
  answer("StayButton", 355.0f, "button_green", "Battle.Stay").AddListener([&gh] { gh.StayInBattle(); });
  answer("ConfirmLeaveButton", 725.0f, "button_gold", "Battle.Leave").AddListener([&gh] { gh.LeaveBattle(); });
  ask.SetActive(false);
  gh.LeaveConfirm = &ask;
}

// Resume, leave the battle (back to the menu; the energy stays spent, so it asks first)
// and the sound.
void BuildPausePanel(World& w, GameHelper& gh, GameObject& canvas) {
  GameObject& panel = Node(w, "PausePanel", &canvas, {540.0f, 960.0f});
  auto& dim = panel.Add<engine::Image>();
  dim.size = {1080.0f, 1920.0f};
  dim.color = Color::RGB(0x0B1020, 0.7f);
  dim.raycastTarget = true;  // the field behind takes no touches while paused
  constexpr engine::Vec2 kCardAt{540.0f, 990.0f}, kCardSize{720.0f, 700.0f};
  screen::Picture(w, "Card", &panel, kCardAt, kCardSize, "panel_pause");
  // In the middle of the card's coloured top band (its upper 18 %).
  const float titleY = kCardAt.y + kCardSize.y * (0.5f - 0.09f);
  TextAt(w, "Title", &panel, {540.0f, titleY}, {600.0f, 90.0f}, 72.0f).text = BattleText(w, "Battle.Pause");
  auto wide = [&](const char* name, float y, const char* sprite, const char* key) -> engine::Button& {
    engine::Image& img = screen::Picture(w, name, &panel, {540.0f, y}, {460.0f, 130.0f}, sprite);
    auto& b = img.object().Add<engine::Button>();
    b.size = {460.0f, kTouch};
    TextAt(w, "Caption", &img.object(), {540.0f, y}, {420.0f, 100.0f}, 54.0f).text = BattleText(w, key);
    return b;
  };
  wide("ResumeButton", 1110.0f, "button_green", "Battle.Resume").AddListener([&gh] { gh.ResumeGame(); });
  wide("LeaveButton", 1110.0f - kTouchPitch, "button_gold", "Battle.Leave").AddListener([&gh] { gh.AskLeave(); });
  // Dark ink on the light card.
  auto& soundLabel = TextAt(w, "SoundLabel", &panel, {395.0f, 1110.0f - 2 * kTouchPitch}, {300.0f, 80.0f}, 50.0f, engine::Align::Right,
                            pal::kInk);
  soundLabel.outline = Color::RGB(0x000000, 0.0f);
  soundLabel.text = BattleText(w, "Battle.Sound");
  GameObject& sound = Node(w, "SoundToggle", &panel, {660.0f, 1110.0f - 2 * kTouchPitch});
  auto& toggle = sound.Add<engine::Toggle>();
  toggle.size = {190.0f, kTouch};
  sound.Add<SoundSwitch>().toggle = &toggle;
  BuildLeaveConfirm(w, gh, panel);
  panel.SetActive(false);
  gh.PausePanel = &panel;
}

void BuildScreen(World& w, GameHelper& gh, int waves, bool tutorial) {
  GameObject& canvas = Node(w, "Canvas", nullptr, {0, 0});
  canvas.Add<engine::Canvas>();
  auto& states = Node(w, "ControlStates", nullptr, {0, 0}).Add<ControlStates>();
  screen::Picture(w, "BottomBar", &canvas, {540.0f, 175.0f}, {1080.0f, 350.0f}, "hud_bar");
  BuildTopBar(w, gh, canvas, waves, tutorial);
  BuildStatusRow(w, gh, canvas, states);
  BuildControls(w, gh, canvas, states);
  // Why a control did nothing, for a moment, just above the bar.
  auto& backing = screen::Picture(w, "Hint_Panel", &canvas, {540.0f, 420.0f}, {860.0f, 84.0f}, "", Color::RGB(0x0B1020, 0.8f));
  backing.cornerRadius = 40.0f;
  states.Hint_Text = &TextAt(w, "Hint_Text", &backing.object(), {540.0f, 420.0f}, {820.0f, 64.0f}, 42.0f);
  backing.object().SetActive(false);
  GameObject& volley = Node(w, "VolleyCount", nullptr, {0.45f, kLaunchY});
  auto& count = volley.Add<engine::TextMesh>();
  count.size = 0.24f;
  count.color = pal::kWhite;
  count.outline = pal::kInk.WithAlpha(0.9f);
  count.sortingOrder = 17;
  states.VolleyCount = &count;
  BuildAlerts(w, gh, canvas);
  BuildPausePanel(w, gh, canvas);
  RewardNote::Build(w, nullptr, 1560.0f);
}

}  // namespace

void BuildBattleScene(World& w) {
  InvHelper& inv = InvHelper::Ensure(w);
  BattleEntry::Prepare(inv, w.platform().values);
  const BattleEntry::Kind kind = BattleEntry::Planned(inv);
  const bool tutorial = kind == BattleEntry::Kind::Tutorial;
  w.physics().SetLayerCollision(kBallLayer, kBallLayer, false);

  GameObject& controller = Node(w, "GameHelper", nullptr, {0.0f, 1.0f});
  auto& gh = controller.Add<GameHelper>();
  controller.Add<BattleBackKey>();
  Node(w, "EffectPool", nullptr, {0, 0}).Add<EffectPool>();
  Node(w, "FloatingNumbers", nullptr, {0, 0}).Add<FloatingNumbers>();

  auto& shake = Node(w, "ScreenShake", nullptr, {0, 0}).Add<ScreenShake>();
  BuildCamera(w, shake);
  BuildField(w, inv.BackgroundGame);

  Ballistic& launcher = BuildLauncher(w);
  const BallLook& look = BallLooks::Chosen(*w.platform().store);
  launcher.Default_Ball = BallTemplate(EffectTemplate("HitHp", "hit_spark", 0.28f),
                                       EffectTemplate("HitShield", "hit_shield", 0.3f), look);
  BuildArmedShot(w, gh, *launcher.shotDir, look);
  gh.Girl_Obj = &BuildGirl(w, launcher.object());
  gh.Firework_SpawnPosition = &Node(w, "Firework_SpawnPosition", nullptr, {0.0f, 1.6f});
  gh.FireworkYellowCluster = FireworkTemplate("FireworkYellowCluster", "firework_yellow", 2.2f);
  gh.FireworkCluster = FireworkTemplate("FireworkCluster", "firework", 3.0f);
  gh.PerfectTextObj = PerfectTextTemplate();

  BuildFieldMode(w, kind);
  BuildBlockSpawner(w, tutorial);
  const EffectTemplates fx = MakeEffectTemplates();
  gh.DamageTextObj = fx.damageText;
  gh.ExplosionTextObj = fx.explosionText;
  gh.LightningTextObj = fx.lightningText;
  gh.LifeTextObj = fx.lifeText;
  gh.ManaTextObj = fx.manaText;
  gh.BallPoofDelete = fx.ballPoof;

  BuildSoundBoard(w);
  Node(w, "AchivHelper", nullptr, {0, 0}).Add<AchivHelper>();
  Node(w, "EnergyManagerHelper", nullptr, {0, 0}).Add<EnergyManagerHelper>();
  Node(w, "AnalyticsScript", nullptr, {0, 0}).Add<AnalyticsScript>();
  // A run without end has no wave marks to fill.
  BuildScreen(w, gh, IsModeBattle(kind) ? 0 : engine::SaturatingCast<int>(inv.Wave_Counter), tutorial);
  BuildShotsAndSpells(w, gh, launcher);
  if (GameObject* title = w.Find("ManaAds_Panel/Title"))
    if (auto* states = w.FindObjectOfType<ControlStates>()) states->ManaOffer_Title = title->Get<engine::Text>();
  // Last: the prompts and result panels lift the controls and modal panels built above.
  BuildTutorialScreen(w, gh);
  BuildLevelEndScreen(w, gh);
  BuildModeRun(w, gh, kind);
}

}  // namespace game
