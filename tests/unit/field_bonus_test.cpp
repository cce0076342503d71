// Pick-ups in the level generator's rows: where they come from, that they step down with
// the field, and that they are never counted as blocks, so a level stays winnable.
#include <gtest/gtest.h>

#include "battle/ShotSetup.h"
#include "battle_fixture.h"
#include "blocks/FieldBonus.h"
#include "field_fixture.h"

namespace game::test {
namespace {

std::vector<engine::GameObject*> Bonuses(engine::World& w) {
  std::vector<engine::GameObject*> out;
  for (auto* b : w.FindObjectsOfType<FieldBonus>())
    if (!b->object().Destroyed()) out.push_back(&b->object());
  return out;
}

void WithBonuses(FieldWorld& f, float everyRows) {
  f.spawner->SetBonusTemplates(MakeShotTemplates(1 << 8, 1 << 10).bonuses);
  testing::SetField(*f.spawner, "Bonus_Every_Rows", everyRows);
}

TEST(FieldBonus, PickUpsTakeFreeCellsWithoutChangingTheRowsOfASeed) {
  FieldWorld plain(11);
  FieldWorld with(11);
  WithBonuses(with, 1);
  plain.Frames(1);
  with.Frames(1);
  ASSERT_EQ(Bonuses(*with.world).size(), 3u) << "one in each opening row";
  EXPECT_TRUE(Bonuses(*plain.world).empty());
  // The same blocks in the same places: placing pick-ups draws no random numbers.
  auto places = [](FieldWorld& f) {
    std::vector<engine::Vec2> out;
    for (auto* b : f.Blocks()) out.push_back(b->Position());
    return out;
  };
  EXPECT_EQ(places(plain), places(with));
  // ...and never on a block.
  for (auto* bonus : Bonuses(*with.world))
    for (auto* block : with.Blocks()) EXPECT_GT((bonus->Position() - block->Position()).Length(), 0.1f);
  EXPECT_EQ(with.gh->Box_Count, static_cast<float>(with.Blocks().size()));
}

TEST(FieldBonus, PickUpsStepDownWithTheRows) {
  FieldWorld f(5);
  WithBonuses(f, 1);
  f.Frames(1);
  engine::GameObject* bonus = Bonuses(*f.world).front();
  const float y = bonus->Position().y;
  f.gh->PlayGame = true;
  f.gh->LevelComplete = true;
  f.spawner->SpawnRowOfBlocks();
  f.Frames(30);
  EXPECT_NEAR(bonus->Position().y, y - f.spawner->RowPitch(), 0.01f);
}

TEST(FieldBonus, APickUpLeftInTheFieldNeverHoldsUpTheVictory) {
  FieldWorld f(3);
  WithBonuses(f, 1);
  f.Frames(1);
  ASSERT_FALSE(Bonuses(*f.world).empty());
  for (auto* h : f.world->FindObjectsOfType<Health_Block>()) h->Hp_Block = 0;
  f.Frames(2);
  EXPECT_TRUE(f.Blocks().empty());
  EXPECT_EQ(f.gh->Box_Count, 0);
  EXPECT_FALSE(Bonuses(*f.world).empty()) << "the pick-ups are still there";
  f.gh->Kill_Boss = true;
  f.Frames(1);
  EXPECT_TRUE(f.gh->Level_End);
}

}  // namespace
}  // namespace game::test
