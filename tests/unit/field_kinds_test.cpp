// The block kinds: who repaints on a hit, the chest's gold, the boss's kill, the mage's
// countdown and shot, and the shield.
#include <array>

#include "blocks/BlockKind.h"
#include "blocks/BlockLook.h"
#include "blocks/Block_Mag.h"
#include "blocks/Block_Mag_Bullet.h"
#include "field_fixture.h"
#include "inventory_readback.h"
#include "platform/core/animator.h"
#include "platform/core/widgets.h"
#include "ui/ScreenShake.h"

namespace game::test {
namespace {

using game::testing::ExpectInventoryReadBack;

struct KindField : FieldWorld {
  KindField() : FieldWorld(23, 1, /*campaign=*/false) {
    auto& cam = world->Create("Camera");
    auto& anim = cam.Add<engine::Animator>();
    cam.Add<ScreenShake>().ShakeCamera = &anim;
    shakeAnim = &anim;
    gh->PlayerLife = 5;
    Frames(1);
  }
  // Places a block and lets it start, as every block in play has.
  engine::GameObject& Ready(int index, engine::Vec2 at = {0, 0}) {
    auto& o = Place(index, at);
    Frames(1);
    return o;
  }
  static Health_Block& HpOf(engine::GameObject& o) { return *o.GetInChildren<Health_Block>(); }
  static BlockKind& KindOf(engine::GameObject& o) { return *o.GetInChildren<BlockKind>(); }
  engine::Animator* shakeAnim = nullptr;
};

TEST(FieldKinds, OnlyBrickCommonMageAndChestRepaintOnABallHit) {
  struct Case {
    int index;
    bool repaints;
  };
  // plain, common, triangle, brick, chest, explosive, shield, mage, triangle shield, boss
  const std::array cases{Case{0, false}, Case{1, true},  Case{2, false}, Case{4, true},  Case{5, true},
                         Case{6, false}, Case{7, false}, Case{8, true},  Case{10, false}, Case{100, false}};
  for (const auto& c : cases) {
    KindField f;
    auto& block = f.Ready(c.index);
    auto& hb = f.HpOf(block);
    hb.Hp_Block = hb.MaxBlockLife = 10;
    std::string before = hb.spriteRenderer->sprite.name;
    f.gh->Bullet_Damage = 5;
    f.KindOf(block).OnCollisionEnter(f.MakeBall(), {});
    EXPECT_EQ(hb.Hp_Block, 5) << c.index;
    EXPECT_EQ(hb.spriteRenderer->sprite.name != before, c.repaints) << c.index << " " << before;
  }
}

TEST(FieldKinds, ChestPaysOnceSilentlyAndLeavesNoTrace) {
  KindField f;
  auto& chest = f.Ready(5);
  f.HpOf(chest).Hp_Block = 1;
  f.gh->Box_Count = 2;
  f.inv->Gold = 10;
  std::size_t before = f.world->Objects().size();
  f.KindOf(chest).OnCollisionEnter(f.MakeBall(), {});
  f.Frames(1);  // the break check of the same frame must not pay again
  EXPECT_EQ(f.inv->Gold, 60);
  EXPECT_EQ(f.store.GetFloat("Gold"), 60);
  ExpectInventoryReadBack(*f.inv, f.platform, {&InvHelper::Gold});
  EXPECT_EQ(f.gh->Box_Count, 1);
  EXPECT_EQ(f.Count("DamageTextObj"), 0u);
  EXPECT_EQ(f.world->Objects().size(), before + 1 - 2);  // the ball came, the chest and its number went
  EXPECT_EQ(f.world->Find("Row05"), nullptr);
}

TEST(FieldKinds, KillingTheBossLastIsNoPerfectClear) {
  for (int index : {100, 0}) {
    KindField f;
    f.gh->PerfectTextObj = {"Perfect", [](engine::GameObject&) {}};
    auto& block = f.Ready(index);
    f.HpOf(block).Hp_Block = 1;
    f.gh->Box_Count = 1;
    f.KindOf(block).OnCollisionEnter(f.MakeBall(), {});
    EXPECT_EQ(f.gh->Kill_Boss, index == 100);
    EXPECT_EQ(f.Count("Perfect"), index == 100 ? 0u : 1u);
    EXPECT_EQ(f.gh->Box_Count, 0);
  }
}

TEST(FieldKinds, BossShowsItsOwnHitAndNumbers) {
  KindField f;
  auto& boss = f.Ready(100);
  EXPECT_EQ(boss.Tag(), "BossBlock");
  auto* look = boss.Child("Body")->Get<engine::Animator>();
  f.KindOf(boss).OnCollisionEnter(f.MakeBall(), {});
  EXPECT_EQ(look->TriggerCount("Block_Hit"), 1);
  auto* number = f.world->Find("DamageTextObj");
  ASSERT_NE(number, nullptr);
  float dx = number->Position().x - boss.Position().x;
  EXPECT_GE(dx, 0.0f);
  EXPECT_LE(dx, 0.5f);
}

// Mage created at wave 1: 3, 2 at wave 2, 1 at wave 3, the shot at 4, then 3 again.
TEST(FieldKinds, MageCountsDownAndShootsEveryThirdTurn) {
  for (bool shooting : {true, false}) {
    KindField f;
    f.gh->Mag_Shooting = shooting;
    auto& mage = f.Ready(8);
    auto& timer = *mage.Get<Block_Mag>()->Timer_Text;
    const std::array<std::pair<float, const char*>, 6> waves{
        {{1, "3"}, {2, "2"}, {3, "1"}, {4, ""}, {4, shooting ? "3" : ""}, {5, shooting ? "2" : ""}}};
    for (auto [wave, text] : waves) {
      f.gh->Stages_Count = wave;
      f.Frames(1);
      EXPECT_EQ(timer.text, text) << "wave " << wave << (shooting ? " shooting" : " quiet");
    }
    EXPECT_EQ(f.Count("Mag_Bullet"), shooting ? 1u : 0u);
    if (shooting) f.gh->Stages_Count = 7;
    f.Frames(1);
    EXPECT_EQ(f.Count("Mag_Bullet"), shooting ? 2u : 0u);
  }
}

TEST(FieldKinds, MageShotFliesDownAndCostsOneLifeOnce) {
  KindField f;
  f.gh->Mag_Shooting = true;
  f.gh->Stages_Count = 1;
  auto& mage = f.Ready(8, {0.0f, 1.0f});
  f.gh->Stages_Count = 4;
  f.Frames(1);
  auto* shot = f.world->Find("Mag_Bullet");
  ASSERT_NE(shot, nullptr);
  engine::ObjectRef ref(shot);
  f.world->Destroy(&mage);  // the shot flies on without its mage
  int frames = 0;
  while (ref && frames < 240) {
    EXPECT_LT(ref->Position().y, 1.0f + 1e-4f);
    f.Frames(1);
    ++frames;
  }
  EXPECT_FALSE(ref);
  EXPECT_GT(frames, 30);  // about a second from y 1 down to the line at 3 units per second
  EXPECT_EQ(f.gh->PlayerLife, 4);
  EXPECT_EQ(f.shakeAnim->TriggerCount("Shake"), 1);

  // After the player's life is gone a shot costs nothing.
  f.gh->PlayerLife = 0;
  f.world->Instantiate(*&f.Place(8, {5, 5}).Get<Block_Mag>()->Mag_Bullet_Obj, {0.0f, -2.5f});
  f.Frames(2);
  EXPECT_EQ(f.gh->PlayerLife, 0);
  EXPECT_EQ(f.Count("Mag_Bullet"), 0u);
}

TEST(FieldKinds, ShieldRefillsTheStallTimerAndFallsWithItsBlock) {
  for (int index : {7, 10}) {
    KindField f;
    auto& group = f.Ready(index);
    auto* shield = group.Child("Shield");
    ASSERT_NE(shield, nullptr);
    EXPECT_EQ(shield->Tag(), "Shield");
    auto& hb = f.HpOf(group);
    float hp = hb.Hp_Block;
    f.gh->DeleteTime = 1;
    for (const auto& b : shield->Behaviours()) b->OnCollisionEnter(f.MakeBall(), {});
    EXPECT_EQ(f.gh->DeleteTime, f.gh->DeleteTimeConst);
    EXPECT_EQ(hb.Hp_Block, hp);

    hb.Hp_Block = 1;
    f.KindOf(group).OnCollisionEnter(f.MakeBall(), {});
    EXPECT_TRUE(group.Destroyed());
    EXPECT_TRUE(shield->Destroyed());
  }
}

// Balls bouncing between a shield and a wall hit nothing that breaks: the shield keeps a
// volley alive only a few times until a block is hit again, so the stall timer runs out.
TEST(FieldKinds, ShieldRefillsTheStallTimerOnlyAFewTimesBetweenBlockHits) {
  KindField f;
  auto& group = f.Ready(7);
  auto* shield = group.Child("Shield");
  ASSERT_NE(shield, nullptr);
  auto touch = [&] {
    f.gh->DeleteTime = 1;
    for (const auto& b : shield->Behaviours()) b->OnCollisionEnter(f.MakeBall(), {});
    return f.gh->DeleteTime == f.gh->DeleteTimeConst;
  };
  f.gh->ShieldRefills = 0;
  for (int i = 0; i < FieldMatch::kMaxShieldRefills; ++i) EXPECT_TRUE(touch()) << i;
  EXPECT_FALSE(touch());
  EXPECT_FALSE(touch());
  f.KindOf(group).OnCollisionEnter(f.MakeBall(), {});  // a block hit: the count starts again
  EXPECT_TRUE(touch());
}

}  // namespace
}  // namespace game::test

namespace game {
namespace {

// Block colours come in bands: the same colour within a band, a different one across.
TEST(BlockLookBands, OneColourPerBandOfHitPoints) {
  auto same = [](float a, float b) {
    const engine::Color x = BlockLook::ColorForHp(a), y = BlockLook::ColorForHp(b);
    return x.r == y.r && x.g == y.g && x.b == y.b;
  };
  const std::pair<float, float> sameBand[] = {{1, 2}, {3, 4}, {5, 7}, {8, 11}, {12, 17}, {18, 27}, {28, 44}, {45, 90}};
  for (auto [a, b] : sameBand) EXPECT_TRUE(same(a, b)) << a << " and " << b;
  const float firsts[] = {1, 3, 5, 8, 12, 18, 28, 45};
  for (std::size_t i = 1; i < std::size(firsts); ++i)
    EXPECT_FALSE(same(firsts[i - 1], firsts[i])) << firsts[i - 1] << " and " << firsts[i];
}

}  // namespace
}  // namespace game
