// The battle fixture with a physical field: walls, blocks with hit points, and the
// templates of the special shots, spells and pick-ups as the battle scene builds them.
#pragma once

#include <string>

#include "battle/Ball.h"
#include "battle/BattleScene.h"
#include "battle/ShotSetup.h"
#include "battle_fixture.h"
#include "blocks/Block.h"
#include "blocks/Block_Common.h"
#include "blocks/Health_Block.h"
#include "blocks/PhysicsLayers.h"
#include "platform/core/physics_body.h"
#include "platform/core/widgets.h"
#include "ui/DamageTextShower.h"

namespace game::testing {

class ShotsFixture : public BattleFixture {
 protected:
  static constexpr int kBlockMask = static_cast<int>(LayerBit(kBlockLayer));
  static constexpr int kTntMask = static_cast<int>(LayerBit(kExplosiveLayer));

  void SetUp() override {
    BattleFixture::SetUp();
    SetShotLayers(*tw.world);
    shots = MakeShotTemplates(kBlockMask, kTntMask);
    gh->ExplosionTextObj = NumberTemplate("ExplosionText");
    gh->LightningTextObj = NumberTemplate("LightningText");
  }

  static engine::Template NumberTemplate(std::string name) {
    return {std::move(name), [](engine::GameObject& root) {
              root.Add<DamageTextShower>().ThisText = &root.Add<engine::TextMesh>();
            }};
  }

  engine::GameObject& Wall(engine::Vec2 at, engine::Vec2 half, const std::string& tag = "Wall", int layer = kWallLayer) {
    engine::GameObject& o = tw.world->Create(tag);
    o.SetPosition(at);
    o.SetTag(tag);
    o.SetLayer(layer);
    WallBody(o, half);
    return o;
  }

  // The field's side and top walls, inner faces at x ±1.95 and y 3.95.
  void SideAndTopWalls() {
    Wall({-2.4f, 0.0f}, {0.45f, 5.0f});
    Wall({2.4f, 0.0f}, {0.45f, 5.0f});
    Wall({0.0f, 4.4f}, {2.9f, 0.45f});
  }

  // A square block of 0.5 with `hp` hit points: a sturdy block by default, or a plain one
  // (which can turn explosive) on the explosive layer.
  Health_Block& BlockAt(engine::Vec2 at, float hp, bool explosive = false) {
    engine::GameObject& o = tw.world->Create("Block");
    o.SetPosition(at);
    o.SetTag("BlockHp");
    o.SetLayer(explosive ? kExplosiveLayer : kBlockLayer);
    auto& body = o.Add<engine::PhysicsBody>(engine::BodyType::Static);
    engine::ColliderDesc c;
    c.halfSize = {0.25f, 0.25f};
    c.material = {0.0f, 1.0f};
    body.AddCollider(c);
    auto& hb = o.Add<Health_Block>();
    hb.Hp_Block = hp;
    hb.MaxBlockLife = hp;
    o.Add<Block_Common>();
    return hb;
  }

  engine::GameObject* Live(const std::string& name) {
    for (auto* o : tw.world->Objects())
      if (o->Name() == name && !o->Destroyed()) return o;
    return nullptr;
  }

  std::vector<std::string> Numbers(const std::string& name) {
    std::vector<std::string> out;
    for (auto* o : tw.world->Objects())
      if (o->Name() == name && !o->Destroyed())
        if (auto* t = o->Get<engine::TextMesh>()) out.push_back(t->text);
    return out;
  }

  // An ordinary ball as the battle scene makes it.
  static engine::Template Ballish() {
    return {"Ball", [](engine::GameObject& root) {
              root.SetTag("Ball");
              root.SetLayer(kBallLayer);
              MovingBody(root, Ball::kRadius, false);
              root.Add<Ball>();
            }};
  }

  ShotTemplates shots;
};

}  // namespace game::testing
