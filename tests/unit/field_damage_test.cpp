// Hit points and damage: the tier bonus, the number and damage pictures, a ball breaking
// a block, the bottom and alert lines, and explosive blocks bursting in chains.
#include <algorithm>
#include <array>

#include "battle/MusicGameHelper.h"
#include "blocks/Block.h"
#include "blocks/BlockKind.h"
#include "blocks/PhysicsLayers.h"
#include "field_fixture.h"
#include "platform/audio/audio_source.h"
#include "platform/core/animator.h"
#include "platform/core/widgets.h"
#include "ui/FloatingNumbers.h"
#include "ui/ScreenShake.h"

namespace game::test {
namespace {

constexpr int kPlain = 0, kBrick = 11, kTnt = 6, kGolem = 100;

// A field with no opening rows, so that each test places its own blocks.
struct EmptyField : FieldWorld {
  explicit EmptyField(float tier = 1, uint64_t seed = 17) : FieldWorld(seed, tier, /*campaign=*/false) {
    auto& cam = world->Create("Camera");
    auto& anim = cam.Add<engine::Animator>();
    cam.Add<ScreenShake>().ShakeCamera = &anim;
    shakeAnim = &anim;
    auto& board = world->Create("MusicGameHelper");
    sounds = &board.Add<MusicGameHelper>();
    auto source = [&](const char* name) { return &world->Create(name, &board).Add<engine::AudioSource>(); };
    sounds->Block_Damage_Sound = source("Hit");
    sounds->Block_Damage_Clip = "hit";
    sounds->Explosion_Sound = source("Explosion");
    sounds->Explosion_Clip = {"boom"};
    gh->PlayerLife = 5;
    Frames(1);
  }
  Health_Block& HpOf(engine::GameObject& o) { return *o.GetInChildren<Health_Block>(); }
  std::string Picture(engine::GameObject& o) { return HpOf(o).spriteRenderer->sprite.name; }
  std::string Number(engine::GameObject& o) { return HpOf(o).Hp_Block_Text->text; }
  engine::Animator* shakeAnim = nullptr;
  MusicGameHelper* sounds = nullptr;
};

TEST(FieldDamage, TierBonusIsDrawnPerBlock) {
  struct Case {
    float tier;
    int lo, hi;  // bonus range, both ends
  };
  // The template's own hit points, whatever the tuning: a tier outside 1..5 adds nothing.
  EmptyField plain(0);
  const int base = static_cast<int>(plain.HpOf(plain.Place(kBrick, {0, 0})).Hp_Block);
  for (const Case c : std::array{Case{1, 0, 1}, Case{2, 1, 4}, Case{3, 3, 5}, Case{4, 4, 7}, Case{5, 5, 9}, Case{0, 0, 0}}) {
    EmptyField f(c.tier);
    int seenLo = 99, seenHi = -1;
    for (int i = 0; i < 80; ++i) {
      auto& hb = f.HpOf(f.Place(kBrick, {0, 0}));
      int bonus = static_cast<int>(hb.Hp_Block) - base;
      EXPECT_EQ(hb.MaxBlockLife, hb.Hp_Block);
      seenLo = std::min(seenLo, bonus);
      seenHi = std::max(seenHi, bonus);
    }
    EXPECT_EQ(seenLo, c.lo) << "tier " << c.tier;
    EXPECT_EQ(seenHi, c.hi) << "tier " << c.tier;
  }
}

TEST(FieldDamage, DamagePictureFollowsTheShareLeft) {
  EmptyField f;
  auto& block = f.Place(kPlain, {0, 0});
  auto& hb = f.HpOf(block);
  hb.MaxBlockLife = 100;
  struct Case {
    float hp;
    const char* picture;
  };
  for (const Case c : std::array{Case{100, "block_square_2"}, Case{90, "block_square_2"}, Case{89, "block_square_1"},
                                 Case{50, "block_square_1"}, Case{49, "block_square_0"}, Case{-5, "block_square_0"}}) {
    hb.Hp_Block = c.hp;
    hb.UpdateVisualState();
    EXPECT_EQ(f.Picture(block), c.picture) << c.hp;
  }
  // The explosion's check leaves a broken block's picture alone.
  hb.Hp_Block = 95;
  hb.UpdateVisualState();
  hb.Hp_Block = 0;
  hb.Health_Block_Check();
  EXPECT_EQ(f.Picture(block), "block_square_2");
}

TEST(FieldDamage, NumberReadsNothingAtZeroAndShowsNegatives) {
  EmptyField f;
  auto& block = f.Place(kPlain, {0, 0});
  block.Get<BlockKind>()->SetEnabled(false);  // keep it in the field at 0 and below
  auto& hb = f.HpOf(block);
  for (auto [hp, text] : std::array{std::pair{7.0f, "7"}, std::pair{0.0f, ""}, std::pair{-3.0f, "-3"}}) {
    hb.Hp_Block = hp;
    f.Frames(1);
    EXPECT_EQ(f.Number(block), text);
  }
}

TEST(FieldDamage, BallBreaksALastHitPointBlockOnce) {
  EmptyField f;
  auto& block = f.Place(kPlain, {0, 0});
  f.HpOf(block).Hp_Block = 1;
  f.Frames(1);
  f.gh->Box_Count = 3;
  f.gh->DeleteTime = 0;
  auto& ball = f.MakeBall();
  block.Get<BlockKind>()->OnCollisionEnter(ball, {});
  EXPECT_EQ(f.gh->Combo_Count, 1);
  EXPECT_EQ(f.gh->DeleteTime, f.gh->DeleteTimeConst);
  EXPECT_TRUE(block.Destroyed());
  EXPECT_EQ(block.Get<engine::Animator>()->TriggerCount("Block_Hit"), 1);
  f.Frames(1);  // its break check still runs in this frame
  EXPECT_EQ(f.gh->Combo_Count, 2);
  EXPECT_EQ(f.gh->Box_Count, 2);
  EXPECT_EQ(f.Count("DamageTextObj"), 1u);
  EXPECT_EQ(f.Count("Fx_Poof"), 1u);
  EXPECT_EQ(f.sounds->Block_Damage_Sound->PlayCount(), 2);  // the hit and the break
  EXPECT_TRUE(f.Blocks().empty());
  auto texts = f.world->FindObjectsOfType<engine::TextMesh>();
  EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](auto* t) { return t->text == "1"; }));
}

TEST(FieldDamage, OnlyBallsAndFireBallsStrike) {
  EmptyField f;
  auto& block = f.Place(kPlain, {0, 0});
  float hp = f.HpOf(block).Hp_Block;
  auto& kind = *block.Get<BlockKind>();
  kind.OnCollisionEnter(f.MakeBall("Wall"), {});
  kind.OnTriggerEnter(f.MakeBall("Ball"));
  EXPECT_EQ(f.HpOf(block).Hp_Block, hp);
  kind.OnTriggerEnter(f.MakeBall("Fire_Ball"));
  EXPECT_EQ(f.HpOf(block).Hp_Block, hp - 1);
}

TEST(FieldDamage, BottomLineCostsLifeAndTheBossAllOfIt) {
  struct Case {
    int index;
    float lifeBefore, lifeAfter;
    const char* lifeText;  // empty: no charge
    float boxesAfter;
  };
  for (const Case c : std::array{Case{kPlain, 5, 4, "- 1", 1}, Case{kGolem, 4, 0, "- 4", 1}, Case{kPlain, 0, 0, "", 2}}) {
    EmptyField f;
    f.gh->PlayerLife = c.lifeBefore;
    f.gh->Box_Count = 2;
    f.gh->AlertBool = true;
    engine::ObjectRef block = &f.Place(c.index, {0.0f, -2.01f});
    f.Frames(1);
    EXPECT_EQ(f.gh->PlayerLife, c.lifeAfter);
    EXPECT_EQ(f.gh->Box_Count, c.boxesAfter);
    EXPECT_FALSE(f.gh->AlertBool);
    EXPECT_FALSE(block);  // gone at the end of the frame
    EXPECT_EQ(f.shakeAnim->TriggerCount("Shake"), *c.lifeText ? 1 : 0);
    std::string shown;
    for (auto* o : f.world->Objects())
      if (o->Name() == "LifeTextObj") shown = o->Get<engine::Text>()->text;
    EXPECT_EQ(shown, c.lifeText);
  }
}

TEST(FieldDamage, ShieldGroupLeavesTheFieldWhole) {
  EmptyField f;
  auto& group = f.Place(7, {0.0f, -1.9f});
  f.Frames(1);
  EXPECT_TRUE(f.gh->AlertBool);
  group.SetPosition({0.0f, -2.2f});
  f.Frames(1);
  EXPECT_EQ(f.gh->PlayerLife, 4);
  EXPECT_EQ(f.world->Find("Row07"), nullptr);
  EXPECT_TRUE(f.Tagged("Shield").empty());
}

TEST(FieldDamage, AlertWhileABlockStandsBelowItsLine) {
  EmptyField f;
  auto& block = f.Place(kPlain, {0.0f, -1.4f});
  f.Frames(1);
  EXPECT_FALSE(f.gh->AlertBool);
  block.SetPosition({0.0f, -1.6f});
  f.Frames(1);
  EXPECT_TRUE(f.gh->AlertBool);
}

// Three converted plain blocks in a line, each only within reach of the next. The far one
// comes first in update order, so the chain runs one frame per link.
TEST(FieldDamage, ConvertedBlocksBurstInAChainOneFrameApart) {
  EmptyField f;
  auto& c = f.Place(kPlain, {1.65f, 0.0f});
  auto& b = f.Place(kPlain, {0.55f, 0.0f});
  auto& a = f.Place(kPlain, {0.0f, 0.0f});
  auto& plainNeighbour = f.Place(kBrick, {-0.55f, 0.0f});
  engine::ObjectRef refB(&b), refC(&c);
  f.gh->Box_Count = 4;
  f.gh->TNT_Skill = true;
  f.Frames(2);  // convert, and let the physics see the new layer
  f.gh->TNT_Skill = false;
  for (auto* o : {&a, &b, &c}) {
    EXPECT_EQ(o->Layer(), kExplosiveLayer);
    EXPECT_EQ(f.Picture(*o), "block_tnt");
  }
  EXPECT_EQ(plainNeighbour.Layer(), kBlockLayer);  // other kinds never convert
  f.HpOf(a).Hp_Block = 1;
  f.HpOf(a).MaxBlockLife = 5;
  f.HpOf(b).Hp_Block = f.HpOf(b).MaxBlockLife = 3;
  f.HpOf(c).Hp_Block = f.HpOf(c).MaxBlockLife = 2;
  f.HpOf(plainNeighbour).Hp_Block = f.HpOf(plainNeighbour).MaxBlockLife = 10;

  a.Get<BlockKind>()->OnCollisionEnter(f.MakeBall(), {});
  EXPECT_EQ(f.HpOf(b).Hp_Block, -2);
  EXPECT_EQ(f.HpOf(c).Hp_Block, 2);  // out of a's reach
  EXPECT_EQ(f.HpOf(plainNeighbour).Hp_Block, 5);  // a's full 5, half the brick's
  EXPECT_EQ(f.Picture(plainNeighbour), "block_brick_1");
  f.Frames(1);
  EXPECT_FALSE(refB);
  ASSERT_TRUE(refC);
  EXPECT_EQ(f.HpOf(c).Hp_Block, -1);
  f.Frames(1);
  EXPECT_FALSE(refC);
  EXPECT_EQ(f.gh->Box_Count, 1);
  EXPECT_EQ(f.Count("Fx_Explosion"), 3u);
  EXPECT_GE(f.Count("ExplosionTextObj"), 4u);  // b, the brick, the burst itself, c ...

  // Blocks created after the spell stay plain.
  auto& later = f.Place(kPlain, {0.0f, 1.0f});
  f.Frames(1);
  EXPECT_EQ(later.Layer(), kBlockLayer);
}

// With the battle's pool, a chain shows one number per block: the hits of the ball and
// of the bursts add up on it instead of piling up into numbers that read "23" or "33".
TEST(FieldDamage, AChainShowsOneNumberPerBlockAddingUpItsDamage) {
  EmptyField f;
  auto& pool = f.world->Create("FloatingNumbers").Add<FloatingNumbers>();
  auto& b = f.Place(kPlain, {0.55f, 0.0f});
  auto& a = f.Place(kPlain, {0.0f, 0.0f});
  auto& brick = f.Place(kBrick, {-0.55f, 0.0f});
  f.gh->Box_Count = 3;
  f.gh->TNT_Skill = true;
  f.Frames(2);
  f.gh->TNT_Skill = false;
  f.HpOf(a).Hp_Block = 1;
  f.HpOf(a).MaxBlockLife = 5;
  f.HpOf(b).Hp_Block = f.HpOf(b).MaxBlockLife = 3;
  const engine::Vec2 at[] = {a.Position(), b.Position(), brick.Position()};

  a.Get<BlockKind>()->OnCollisionEnter(f.MakeBall(), {});
  f.Frames(3);  // b bursts in its next frame, on itself and on a's place
  std::vector<std::string> texts;
  for (auto* o : f.world->Objects()) {
    if (o->Destroyed() || !o->ActiveSelf()) continue;
    if (o->Name() != "DamageTextObj" && o->Name() != "ExplosionTextObj") continue;
    texts.push_back(o->Get<engine::TextMesh>()->text);
    int near = 0;
    for (engine::Vec2 p : at) near += (o->Position() - p).SqrLength() < 0.5f * 0.5f;
    EXPECT_EQ(near, 1) << "a number between blocks at " << o->Position().x;
  }
  std::sort(texts.begin(), texts.end());
  // a: the ball's 1 and its own burst's 5; b: a's 5 and its own 3; the brick: a's 5 and b's 3.
  EXPECT_EQ(texts, (std::vector<std::string>{"6", "8", "8"}));
  EXPECT_EQ(pool.Showing(), 3);
}

TEST(FieldDamage, ExplosiveBlockAlwaysBurstsWithItsFullHitPoints) {
  EmptyField f;
  auto& tnt = f.Place(kTnt, {0.0f, 0.0f});
  auto& near = f.Place(kBrick, {0.55f, 0.0f});
  auto& far = f.Place(kBrick, {1.65f, 0.0f});
  f.Frames(1);
  f.HpOf(tnt).Hp_Block = 1;
  float full = f.HpOf(tnt).MaxBlockLife;
  float nearHp = f.HpOf(near).Hp_Block, farHp = f.HpOf(far).Hp_Block;
  tnt.Get<BlockKind>()->OnCollisionEnter(f.MakeBall(), {});
  EXPECT_EQ(f.HpOf(near).Hp_Block, nearHp - full);
  EXPECT_EQ(f.HpOf(far).Hp_Block, farHp);
  EXPECT_EQ(f.Count("Fx_Explosion"), 1u);
  f.Frames(1);  // its break check of the frame bursts no second time
  EXPECT_EQ(f.Count("Fx_Explosion"), 1u);
  EXPECT_EQ(f.sounds->Explosion_Sound->PlayCount(), 1);
  EXPECT_EQ(f.sounds->Block_Damage_Sound->PlayCount(), 1);  // the hit only
}

}  // namespace
}  // namespace game::test
