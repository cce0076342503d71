// A small battle for behaviour tests: the inventory, the match controller and the
// launcher on a TestWorld, with a stand-in ball (a tagged object, no physics) so that the
// tests decide when balls come back.
#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "battle/Ballistic.h"
#include "battle/GameHelper.h"
#include "platform/core/describe.h"
#include "platform/core/world.h"
#include "progression/AchivHelper.h"
#include "progression/InvHelper.h"
#include "test_world.h"

namespace game::testing {

// Sets a described field (private scene values included) by name.
template <class T>
void SetField(engine::Behaviour& b, std::string_view name, T value) {
  engine::FieldList fields;
  b.Describe(fields);
  const auto* f = fields.FindField(name);
  ASSERT_NE(f, nullptr) << name;
  auto* const* p = std::get_if<T*>(&f->ref);
  ASSERT_NE(p, nullptr) << name;
  **p = value;
}

class BattleFixture : public ::testing::Test {
 protected:
  static constexpr float kLaunchY = -2.14f;

  void SetUp() override {
    engine::World& w = *tw.world;
    engine::GameObject& invObj = w.Create("InvHelper");
    invObj.SetTag("InvHelper");
    inv = &invObj.Add<InvHelper>();
    inv->BulletCount = 3;
    inv->Life = 3;
    inv->Mana = 2;
    inv->Game_State = 4;

    achiv = &tw.Spawn<AchivHelper>("AchivHelper");
    gh = &tw.Spawn<GameHelper>("GameHelper");
    gh->SpeedBoostTimeConst = 8;

    player = &w.Create("Player");
    player->SetPosition({0.0f, kLaunchY});
    launcher = &player->Add<Ballistic>();
    SetField(*launcher, "offset", -90.0f);
    launcher->Player_Obj_Position = player;
    launcher->End_Position = {0.0f, kLaunchY};
    launcher->shotDir = &w.Create("shotDir", player);
    launcher->shotDir->SetPosition({0.0f, kLaunchY + 0.3f});
    launcher->FirstBallEndPosObj = &w.Create("Marker");
    launcher->FirstBallEndPosObj->SetActive(false);
    launcher->Default_Ball = {"Ball", [](engine::GameObject& o) { o.SetTag("Ball"); }};
    tw.Frame();  // late start-ups
  }

  engine::Vec2 Ui(engine::Vec2 world) { return tw.world->camera().WorldToUi(world); }

  // A touch lifted at a world position, as a finger on the field does; runs one frame.
  void ReleaseAt(engine::Vec2 world) {
    auto& in = tw.world->input();
    in.FeedDown(Ui(world), true);
    in.FeedUp(Ui(world), true);
    tw.Frame();
  }

  // A release aimed at `degrees` from straight up (positive: to the right).
  void ReleaseAimed(float degrees) {
    const float r = degrees * engine::kDeg2Rad;
    ReleaseAt({std::sin(r) * 2.0f, kLaunchY + std::cos(r) * 2.0f});
  }

  void Seconds(float s) { tw.Frame(static_cast<int>(std::lround(s * 60.0f))); }

  TestWorld tw;
  InvHelper* inv = nullptr;
  AchivHelper* achiv = nullptr;
  GameHelper* gh = nullptr;
  Ballistic* launcher = nullptr;
  engine::GameObject* player = nullptr;
};

}  // namespace game::testing
