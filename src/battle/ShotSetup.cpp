/*
 * Builds the objects behind the special shots, spells and pick-ups. Projectiles, the strike and
 * pick-ups become templates: recipes whose lambdas run later, on a fresh root object, so they
 * capture sizes, masks and effects by value. The frost wall and the aim preview are created at
 * once, with their hidden parts switched off. Layers set on the objects take their meaning from
 * SetShotLayers, which turns off the unwanted pairs in the physics world, so a new layer needs an
 * entry there as well as on its template.
 */
#include "battle/ShotSetup.h"

#include <string>

#include "battle/Ball_Bonus.h"
#include "battle/Ballistic.h"
#include "battle/BattleScene.h"
#include "battle/Bomb_Bullet.h"
#include "battle/Fire_Ball.h"
#include "battle/TestRay.h"
#include "blocks/Frost_Wall.h"
#include "blocks/Life_Bonus.h"
#include "blocks/LightningSpell.h"
#include "blocks/Mana_Bonus.h"
#include "blocks/PhysicsLayers.h"
#include "platform/core/animator.h"
#include "platform/core/physics_body.h"
#include "platform/core/widgets.h"
#include "platform/physics/physics.h"
#include "ui/DestroyThisObj.h"
#include "ui/Palette.h"
#include "ui/ScreenKit.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Template;
using engine::Vec2;

// ---- sizes and places, in world units ----
constexpr float kFireBallRadius = 0.12f;
constexpr float kBombRadius = 0.12f;
// The trigger is 0.36 across and the picture 0.42, so a ball must overlap the drawn edge slightly
// before it counts as a touch.
constexpr float kBonusRadius = 0.18f;
constexpr float kBonusPicture = 0.42f;
// The frost wall spans the field just under the muzzle (-1.82 minus a ball's radius), so
// a fresh volley never touches it and every ball falling back meets it.
constexpr Vec2 kFrostWallAt{0.0f, -1.98f};
// Half sizes: the wall is 3.9 wide and 0.08 thick. Its top edge lies at -1.98 + 0.04 = -1.94,
// which is 0.12 below the muzzle height, so a ball starting there clears it only while its radius
// is under 0.12.
constexpr Vec2 kFrostWallHalf{1.95f, 0.04f};
constexpr float kAimLead = 0.5f;  // firePosition ahead of the muzzle

// An effect that grows, fades and removes itself.
Template Flash(std::string name, std::string picture, Vec2 size, float duration) {
  // Both tweens and the removal share one duration, so the object goes just as the fade ends.
  // Change them together, or the effect vanishes early or lingers unseen.
  return {std::move(name), [picture, size, duration](GameObject& root) {
            screen::SpriteAt(root, picture, size, 21);
            auto& anim = root.Add<engine::Animator>();
            anim.Play({engine::TweenKind::Grow, duration, 0.3f});
            anim.Play({engine::TweenKind::Fade, duration, 1.0f});
            root.Add<DestroyThisObj>().DestroyTime = duration;
          }};
}

// The strike: a bolt from the top of the field into a ring as wide as its reach.
// Drawn for a reach of 1; the strike scales it to its own.
Template LightningFlash() {
  // The ring is 2 across, a radius of 1, so scaling the root by the reach makes the ring fit it.
  // The bolt is 4.4 tall and centred 2.2 up, which puts its foot at the root's own position.
  return {"Fx_Lightning", [](GameObject& root) {
            const float duration = 0.45f;
            GameObject& bolt = root.world().Create("Bolt", &root);
            bolt.SetLocalPosition({0.0f, 2.2f});
            screen::SpriteAt(bolt, "lightning_bolt", {0.7f, 4.4f}, 22);
            bolt.Add<engine::Animator>().Play({engine::TweenKind::Fade, duration, 1.0f});
            GameObject& ring = root.world().Create("Ring", &root);
            screen::SpriteAt(ring, "lightning_flash", {2.0f, 2.0f}, 21);
            auto& anim = ring.Add<engine::Animator>();
            anim.Play({engine::TweenKind::Grow, duration, 0.15f});
            anim.Play({engine::TweenKind::Fade, duration, 1.0f});
            root.Add<DestroyThisObj>().DestroyTime = duration;
          }};
}

// Pick-ups differ only in name, picture and the Bonus component. The collider is a trigger, so a
// ball flies on through a pick-up instead of bouncing off it.
template <class Bonus>
Template BonusTemplate(std::string name, std::string picture) {
  return {std::move(name), [picture](GameObject& root) {
            root.SetTag("Bonus");
            root.SetLayer(kPickupLayer);
            auto& body = root.Add<engine::PhysicsBody>(engine::BodyType::Static);
            engine::ColliderDesc c;
            c.shape = engine::ColliderDesc::Shape::Circle;
            c.radius = kBonusRadius;
            c.trigger = true;
            body.AddCollider(c);
            screen::SpriteAt(root, picture, {kBonusPicture, kBonusPicture}, 3);
            root.Add<Bonus>();
          }};
}

}  // namespace

// Sets no velocity; whoever launches the object must do that. Continuous checking matters because
// a small, fast ball could otherwise step right over a wall as thin as the frost wall's 0.08.
engine::PhysicsBody& MovingBody(GameObject& o, float radius, bool trigger) {
  auto& body = o.Add<engine::PhysicsBody>(engine::BodyType::Dynamic);
  body.desc.bullet = true;
  body.desc.gravityScale = 0.0f;
  engine::ColliderDesc c;
  c.shape = engine::ColliderDesc::Shape::Circle;
  c.radius = radius;
  c.trigger = trigger;
  c.material = {0.0f, 1.0f, 1.0f};
  body.AddCollider(c);
  return body;
}

engine::PhysicsBody& WallBody(GameObject& o, Vec2 half) {
  auto& body = o.Add<engine::PhysicsBody>(engine::BodyType::Static);
  // The shape is left at the descriptor's default, the box that halfSize belongs to.
  engine::ColliderDesc c;
  c.halfSize = half;
  c.material = {0.0f, 1.0f, 1.0f};
  body.AddCollider(c);
  return body;
}

// The two effects are built first because the projectile recipes copy them; each projectile made
// then carries its own effect to leave behind.
ShotTemplates MakeShotTemplates(int blockLayerMask, int tntLayerMask) {
  ShotTemplates t;
  Template poof = Flash("Fx_FirePoof", "fx_fire_poof", {0.6f, 0.6f}, 0.35f);
  Template blast = Flash("Fx_BombBlast", "fx_explosion", {2.0f, 2.0f}, 0.5f);

  // A trigger body, so blocks do not deflect it. The picture is 3 * 0.12 = 0.36 across, wider than
  // the 0.24 collider.
  t.fireBall = {"Fire_Ball", [poof](GameObject& root) {
                  root.SetTag("Fire_Ball");
                  root.SetLayer(kFireBallLayer);
                  MovingBody(root, kFireBallRadius, true);
                  screen::SpriteAt(root, "fire_ball", {3.0f * kFireBallRadius, 3.0f * kFireBallRadius}, 16);
                  root.Add<Fire_Ball>().Poof_Obj = poof;
                }};
  // Unlike the fire ball this is a solid body, so it collides with what it meets. The masks are
  // handed on to the component, and the picture is 2.6 * 0.12 = 0.312 across.
  t.bomb = {"Bomb_Bullet", [blast, blockLayerMask, tntLayerMask](GameObject& root) {
              root.SetTag("Bomb");
              root.SetLayer(kBombLayer);
              MovingBody(root, kBombRadius, false);
              screen::SpriteAt(root, "bomb", {2.6f * kBombRadius, 2.6f * kBombRadius}, 16);
              auto& bomb = root.Add<Bomb_Bullet>();
              bomb.Destroy_Bomb_Effect = blast;
              bomb._LayerMask = blockLayerMask;
              bomb.TNT_LayerMask = tntLayerMask;
            }};
  // The strike has no body or picture of its own: the component gets the masks, and the flash is a
  // separate template.
  t.lightning = {"Boom_Skill", [blockLayerMask, tntLayerMask](GameObject& root) {
                   auto& strike = root.Add<LightningSpell>();
                   strike._LayerMask = blockLayerMask;
                   strike.TNT_LayerMask = tntLayerMask;
                   strike.Destroy_Bomb_Effect = LightningFlash();
                 }};
  t.bonuses = {BonusTemplate<Life_Bonus>("Life_Bonus", "bonus_life"),
               BonusTemplate<Mana_Bonus>("Mana_Bonus", "bonus_mana")};
  t.ballBonus = BonusTemplate<Ball_Bonus>("Ball_Bonus", "bonus_ball");
  return t;
}

void SetShotLayers(engine::World& world) {
  engine::PhysicsWorld& physics = world.physics();
  // This loop pairs each projectile with the balls and with its own kind only; the fire ball
  // against the bomb needs its own call below.
  for (int projectile : {kFireBallLayer, kBombLayer}) {
    physics.SetLayerCollision(projectile, kBallLayer, false);
    physics.SetLayerCollision(projectile, projectile, false);
  }
  physics.SetLayerCollision(kFireBallLayer, kBombLayer, false);
  // The frost wall turns back balls only: a bomb it turned back up an empty column would
  // bounce between it and the top for ever, and the turn would never end. The bomb has
  // nothing to collect.
  for (int projectile : {kFireBallLayer, kBombLayer}) physics.SetLayerCollision(projectile, kFrostWallLayer, false);
  // Only the bomb is cut off from pick-ups; the fire ball's pair with them is left as it was.
  physics.SetLayerCollision(kBombLayer, kPickupLayer, false);
}

// Returned switched off, so the caller should keep the reference to switch it on later, as
// BuildShotsAndSpells does in Frost_Wall_Obj.
GameObject& BuildFrostWall(engine::World& world) {
  GameObject& wall = world.Create("Frost_Wall");
  wall.SetPosition(kFrostWallAt);
  wall.SetTag("Frost_Wall");
  wall.SetLayer(kFrostWallLayer);
  WallBody(wall, kFrostWallHalf);
  screen::SpriteAt(wall, "frost_wall", {2.0f * kFrostWallHalf.x, 2.0f * kFrostWallHalf.y}, 4);
  auto& frost = wall.Add<Frost_Wall>();

  // A child of the wall, so the count shows, hides and moves with it. It sits at 1.95 - 0.3 =
  // 1.65, near the right end, and sorts above the wall's picture.
  GameObject& count = world.Create("LifeWallText", &wall);
  count.SetLocalPosition({kFrostWallHalf.x - 0.3f, 0.02f});
  auto& text = count.Add<engine::TextMesh>();
  text.size = 0.24f;
  text.color = Color::RGB(0xE8FBFF);
  text.outline = Color::RGB(0x0E4A6E, 1.0f);
  text.sortingOrder = 12;
  frost.LifeWallText = &text;
  wall.SetActive(false);
  return wall;
}

// Everything hangs under the launcher's object and so turns with it. Without a shotDir the
// launcher's own position stands in for the muzzle.
TestRay& BuildAimPreview(engine::World& world, Ballistic& launcher) {
  GameObject& player = launcher.object();
  const Vec2 muzzle = launcher.shotDir ? launcher.shotDir->Position() : player.Position();
  GameObject& origin = world.Create("TestRay", &player);
  origin.SetPosition(muzzle);
  auto& ray = origin.Add<TestRay>();
  ray.rayLayerMask = kDefaultRayLayers;
  GameObject& ahead = world.Create("firePosition", &origin);
  // Placed in world space along the launcher's up direction: from a muzzle at (0, -1.82) pointing
  // straight up, this gives (0, -1.32).
  ahead.SetPosition(muzzle + player.Up() * kAimLead);
  ray.firePosition = &ahead;

  // Makes a line on its own child object, switched off, so each can be shown separately.
  auto line = [&](const std::string& name, float width, Color colour, bool dashed, int order) {
    GameObject& o = world.Create(name, &origin);
    auto& lr = o.Add<engine::LineRenderer>();
    lr.width = width;
    lr.color = colour;
    lr.dashed = dashed;
    lr.sortingOrder = order;
    o.SetActive(false);
    return &lr;
  };
  ray.lineRenderer = line("AimPath", 0.03f, pal::kWhite.WithAlpha(0.45f), true, 6);
  // The preview holds both the line component and its object: one to draw with, one to switch on
  // and off.
  ray._lineRenderer = &ray.lineRenderer->object();
  for (int k = 0; k < TestRay::kLegs; ++k) {
    const std::string n = std::to_string(k + 1);
    // The legs fade with distance, so the first bounce reads as the one that matters.
    const float alpha = 0.9f - 0.15f * static_cast<float>(k);
    // Names count from 1 and the arrays from 0. Alpha runs 0.9, 0.75, 0.6, 0.45; a seventh leg
    // would reach 0.
    ray.lineRenderer_[k] = line("lineRenderer_" + n, 0.05f, Color::RGB(0xBFF4FF, alpha), false, 7);
    ray.GO_lineRenderer_[k] = &ray.lineRenderer_[k]->object();
    GameObject& marker = world.Create("Aim_Obj_" + n, &origin);
    screen::SpriteAt(marker, "aim_marker", {0.2f, 0.2f}, 17);
    marker.SetActive(false);
    ray.Aim_Obj_[k] = &marker;
  }
  return ray;
}

}  // namespace game
