// Special shots, spells and mana on the match controller: the charges of a match, arming
// a shot, casting spells, the locks by level and the mana offer.
#include <gtest/gtest.h>

#include "inventory_readback.h"
#include "battle/TestRay.h"
#include "blocks/Frost_Wall.h"
#include "shots_fixture.h"
#include "ui/ManaLifeText.h"

namespace game::testing {
namespace {

// Checks what a press on a shot or spell button does to the match controller: the charge or mana
// it takes, the flags, pictures and preview reach it sets, and the achievement counters it raises.
// SetUp adds the buttons, labels, pictures, frost wall and aim preview to the match that
// ShotsFixture builds. The tests call the button handlers directly instead of feeding touches.
// Where a new turn is needed they call the launcher's ButtonsOn, which makes the locked buttons
// usable again.
class SpellsTest : public ShotsFixture {
 protected:
  void SetUp() override {
    // Comes first because the controller, launcher and inventory used below are set up by the base
    // fixture.
    ShotsFixture::SetUp();
    engine::World& w = *tw.world;
    auto button = [&](const char* name) { return &w.Create(name).Add<engine::Button>(); };
    auto object = [&](const char* name, bool on) {
      engine::GameObject* o = &w.Create(name);
      o->SetActive(on);
      return o;
    };
    auto text = [&](const char* name) { return &w.Create(name).Add<engine::Text>(); };
    gh->BulletButton_1 = button("BulletButton_1");
    gh->BulletButton_2 = button("BulletButton_2");
    gh->BulletButton_3 = button("BulletButton_3");
    gh->SpellButton_1 = button("SpellButton_1");
    gh->SpellButton_2 = button("SpellButton_2");
    gh->SpellButton_3 = button("SpellButton_3");
    gh->SpellButton_4 = button("SpellButton_4");
    gh->Bullet_Text_1 = text("Bullet_Text_1");
    gh->Bullet_Text_2 = text("Bullet_Text_2");
    gh->Bullet_Text_3 = text("Bullet_Text_3");
    gh->BulletEffect_1 = object("BulletEffect_1", false);
    gh->BulletEffect_2 = object("BulletEffect_2", false);
    gh->BulletEffect_3 = object("BulletEffect_3", false);
    gh->SpellActive_1 = object("SpellActive_1", false);
    gh->SpellActive_2 = object("SpellActive_2", false);
    gh->SpellActive_3 = object("SpellActive_3", false);
    gh->SpellActive_4 = object("SpellActive_4", false);
    // The default picture starts visible and the other two hidden, matching a match that begins
    // with the default shot armed.
    gh->BulletDefaultSprite = object("BulletDefaultSprite", true);
    gh->FireBallSprite = object("FireBallSprite", false);
    gh->BombSprite = object("BombSprite", false);
    gh->ObjSkill_2 = object("ObjSkill_2", true);
    gh->ObjSkill_3 = object("ObjSkill_3", true);
    gh->ObjSkill_4 = object("ObjSkill_4", true);
    gh->LockSkill_1 = object("LockSkill_1", false);
    gh->LockSkill_2 = object("LockSkill_2", false);
    gh->LockSkill_3 = object("LockSkill_3", false);
    gh->ManaAds_Panel = object("ManaAds_Panel", false);
    gh->Mana_GUI = object("Mana_GUI", true);
    // A name and a builder instead of a finished object: each cast makes its own floating text
    // from it, and a test later finds these texts by this name.
    gh->ManaTextObj = {"ManaText", [](engine::GameObject& root) {
                         root.Add<ManaLifeText>().ThisText = &root.Add<engine::TextMesh>();
                       }};
    gh->Frost_Wall_Obj = &BuildFrostWall(w);
    gh->Boom_Skill_Obj = shots.lightning;
    ray = &BuildAimPreview(w, *launcher);
    // What each spell costs in mana: 1, 2, 2 and 1. The mana sums in the tests below rest on
    // these.
    inv->Skill_1 = 1;
    inv->Skill_2 = 2;
    inv->Skill_3 = 2;
    inv->Skill_4 = 1;
    gh->Start();  // the controller's start-up again, now that everything is there
    tw.Frame();
  }

  // A missing key reads as -1, so a value that was never written cannot pass for a stored 0.
  float Stored(const char* key) { return tw.store.HasKey(key) ? tw.store.GetFloat(key) : -1.0f; }

  TestRay* ray = nullptr;
};

TEST_F(SpellsTest, AMatchMayUseOneChargeOfEachKindOwned) {
  inv->Bullet_1 = 5;
  inv->Bullet_2 = 0;
  inv->Bullet_3 = 1;
  // The match gets the smaller of one and the number owned: 5 gives 1, 0 gives 0 and 1 gives 1.
  gh->BulletCountCalc();
  gh->BulletTextUpdate();
  EXPECT_EQ(gh->BulletCount_1, 1);
  EXPECT_EQ(gh->BulletCount_2, 0);
  EXPECT_EQ(gh->BulletCount_3, 1);
  EXPECT_EQ(gh->Bullet_Text_1->text, "x1");
  EXPECT_EQ(gh->Bullet_Text_2->text, "x0");

  // Arming takes the charge at once, before any ball is fired: the inventory drops from 5 to 4 and
  // the match's count from 1 to 0.
  gh->Bullet_Active_1();
  EXPECT_EQ(inv->Bullet_1, 4);
  EXPECT_EQ(Stored("Bullet_1"), 4);
  ExpectInventoryReadBack(*inv, tw.platform, {&InvHelper::Bullet_1});
  EXPECT_EQ(gh->BulletCount_1, 0);
  EXPECT_EQ(gh->Bullet_Text_1->text, "x0");
  EXPECT_EQ(achiv->AchivBullet_25, 1);
  EXPECT_EQ(Stored("AchivBullet_25"), 1);

  // The next turn: the buttons are back, but the match's charge is spent.
  launcher->ButtonsOn();
  // Puts the default shot back by hand, as after firing, so that a second arming would show in the
  // flags. Four charges are still owned, so it is the match's own count that refuses it.
  gh->Bool_Bullet_1 = false;
  gh->Bool_Default_Bullet = true;
  gh->Bullet_Active_1();
  EXPECT_EQ(inv->Bullet_1, 4);
  EXPECT_TRUE(gh->Bool_Default_Bullet);
  gh->Bullet_Active_2();  // none owned
  EXPECT_TRUE(gh->Bool_Default_Bullet);
  EXPECT_EQ(achiv->AchivBullet_25, 1);
}

TEST_F(SpellsTest, ArmingAShotSetsItsFlagPictureAndPreviewAndLocksTheOtherShots) {
  struct Case {
    int k;
    // The preview's reflection count after arming, starting from 1: shots 1 and 2 cut it to 0,
    // shot 3 leaves it at 1.
    float reach;
    bool GameHelper::*flag;
    engine::GameObject* GameHelper::*effect;
    engine::GameObject* GameHelper::*sprite;
  };
  const Case cases[] = {
      {1, 0, &GameHelper::Bool_Bullet_1, &GameHelper::BulletEffect_1, &GameHelper::FireBallSprite},
      {2, 0, &GameHelper::Bool_Bullet_2, &GameHelper::BulletEffect_2, &GameHelper::BombSprite},
      {3, 1, &GameHelper::Bool_Bullet_3, &GameHelper::BulletEffect_3, &GameHelper::BulletDefaultSprite},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.k);
    // Every case starts with charges for all three shots, because the case before spent one and
    // left the buttons locked.
    inv->Bullet_1 = inv->Bullet_2 = inv->Bullet_3 = 2;
    gh->BulletCountCalc();
    launcher->ButtonsOn();
    ray->maximumReflectionCount = 1;
    gh->Bool_Default_Bullet = true;
    gh->Bool_Bullet_1 = gh->Bool_Bullet_2 = gh->Bool_Bullet_3 = false;
    (c.k == 1 ? gh->Bullet_Active_1() : c.k == 2 ? gh->Bullet_Active_2() : gh->Bullet_Active_3());
    EXPECT_EQ(ray->maximumReflectionCount, c.reach);
    EXPECT_TRUE(gh->*c.flag);
    // The flags add up as 0 or 1, so a sum of 1 means exactly one shot is armed, whichever it is.
    EXPECT_EQ(gh->Bool_Default_Bullet + gh->Bool_Bullet_1 + gh->Bool_Bullet_2 + gh->Bool_Bullet_3, 1);
    EXPECT_TRUE((gh->*c.effect)->ActiveSelf());
    for (auto* s : {gh->BulletDefaultSprite, gh->FireBallSprite, gh->BombSprite})
      EXPECT_EQ(s->ActiveSelf(), s == gh->*c.sprite) << s->Name();
    // The pressed button is locked along with the other two, so a turn takes one special shot at
    // most.
    for (auto* b : {gh->BulletButton_1, gh->BulletButton_2, gh->BulletButton_3}) EXPECT_FALSE(b->interactable);
    EXPECT_TRUE(gh->SpellButton_1->interactable) << "spells stay available";
    (gh->*c.effect)->SetActive(false);
  }
}

TEST_F(SpellsTest, ASpellWithoutEnoughManaOpensTheOfferPausesAndCastsNothing) {
  gh->PlayerMana = 0;
  gh->Skill_Active_1();
  EXPECT_TRUE(gh->ManaAds_Panel->ActiveSelf());
  EXPECT_TRUE(gh->PauseBool);
  EXPECT_EQ(tw.world->TimeScale(), 0.0f);
  EXPECT_FALSE(gh->Frost_Wall_Obj->ActiveSelf());
  EXPECT_FALSE(gh->SpellActive_1->ActiveSelf());
  EXPECT_TRUE(gh->SpellButton_1->interactable);
  EXPECT_EQ(achiv->AchivSpell_25, 0);

  // The refill and the closing are separate calls: the first raises the mana to the inventory's
  // full amount, the second hides the panel and lets time run again. Neither casts the spell that
  // was refused.
  gh->ManaAdd();  // what the advert's reward does
  gh->ManaPanel_False();
  EXPECT_EQ(gh->PlayerMana, inv->Mana);
  EXPECT_FALSE(gh->ManaAds_Panel->ActiveSelf());
  EXPECT_FALSE(gh->PauseBool);
  EXPECT_EQ(tw.world->TimeScale(), 1.0f);
  EXPECT_FALSE(gh->Frost_Wall_Obj->ActiveSelf()) << "the spell must be pressed again";
}

TEST_F(SpellsTest, TwoDifferentSpellsInOneTurnEachOnce) {
  inv->Mana = 5;
  gh->PlayerMana = 3;
  gh->Skill_Active_1();
  gh->Skill_Active_4();
  // Two spells at 1 mana each leave 3 - 1 - 1 = 1.
  EXPECT_EQ(gh->PlayerMana, 1);
  EXPECT_TRUE(gh->Frost_Wall_Obj->ActiveSelf());
  EXPECT_EQ(gh->Frost_Wall_Obj->Get<Frost_Wall>()->Life_Wall, 3);
  // The fourth spell lengthens the aim preview to three reflections.
  EXPECT_EQ(ray->maximumReflectionCount, 3);
  EXPECT_TRUE(gh->SpellActive_1->ActiveSelf());
  EXPECT_TRUE(gh->SpellActive_4->ActiveSelf());
  EXPECT_FALSE(gh->SpellButton_1->interactable);
  EXPECT_FALSE(gh->SpellButton_4->interactable);
  // Each cast locks its own button alone, so a spell not yet used stays available in the same
  // turn.
  EXPECT_TRUE(gh->SpellButton_2->interactable);
  EXPECT_EQ(achiv->AchivSpell_25, 2);
  EXPECT_EQ(Stored("AchivSpell_25"), 2);
  // The cost floats up from the mana counter.
  std::vector<std::string> costs;
  // Each cast leaves a text object of its own, so two casts at 1 mana give two entries.
  for (auto* o : tw.world->Objects())
    if (o->Name() == "ManaText") costs.push_back(o->Get<engine::TextMesh>()->text);
  EXPECT_EQ(costs, (std::vector<std::string>{"- 1", "- 1"}));
}

TEST_F(SpellsTest, ExplosiveBlocksAndTheLightningStrike) {
  Health_Block& near = BlockAt({0.2f, 0.2f}, 10);
  Health_Block& far = BlockAt({1.6f, 2.0f}, 10);
  // Exactly the price of both spells, 2 + 2: mana equal to the cost is enough, and nothing is left
  // over.
  gh->PlayerMana = 4;
  gh->Skill_Active_2();
  EXPECT_TRUE(gh->TNT_Skill);
  gh->Skill_Active_3();
  EXPECT_EQ(gh->PlayerMana, 0);
  // The strike's damage is checked after a frame has run. The near block loses 3 of its 10 hit
  // points, and the far one is out of reach.
  tw.Frame();
  EXPECT_EQ(near.Hp_Block, 7);
  EXPECT_EQ(far.Hp_Block, 10);
  EXPECT_TRUE(gh->SpellActive_3->ActiveSelf());
}

TEST_F(SpellsTest, ACastOnAStandingFrostWallRestoresItsStrength) {
  inv->Mana = 5;
  gh->PlayerMana = 2;
  gh->Skill_Active_1();
  engine::GameObject& ball = tw.world->Create("Ball");
  ball.SetTag("Ball");
  auto* wall = gh->Frost_Wall_Obj->Get<Frost_Wall>();
  // Contacts are handed to the wall directly, without physics. Two of them take it from 3 down to
  // 1, so the 3 expected after the second cast cannot be left over from the first.
  wall->OnCollisionEnter(ball, {});
  wall->OnCollisionEnter(ball, {});
  launcher->ButtonsOn();  // a later turn
  gh->Skill_Active_1();
  EXPECT_EQ(wall->Life_Wall, 3);
  EXPECT_EQ(wall->LifeWallText->text, "3");
}

// The values' wall for measuring a held volley: up from the start, at the strength given,
// and the same strength again after a cast. The shipped default stays three.
TEST_F(SpellsTest, AWallStandingFromTheStartTakesTheStrengthTheValuesGive) {
  auto* wall = gh->Frost_Wall_Obj->Get<Frost_Wall>();
  EXPECT_FALSE(gh->Frost_Wall_Obj->ActiveSelf());
  // Has to be set before Start runs again, since Start raises the wall and gives it this strength.
  wall->Full_Strength = 7;
  gh->Frost_Wall_At_Start = true;
  gh->Start();
  ASSERT_TRUE(gh->Frost_Wall_Obj->ActiveSelf());
  EXPECT_EQ(wall->Life_Wall, 7);
  engine::GameObject& ball = tw.world->Create("Ball");
  ball.SetTag("Ball");
  // Six contacts leave 7 - 6 = 1, and the frame after them gives a wall that was used up the
  // chance to disappear.
  for (int i = 0; i < 6; ++i) wall->OnCollisionEnter(ball, {});
  tw.Frame();
  EXPECT_TRUE(gh->Frost_Wall_Obj->ActiveSelf()) << "six of seven contacts leave it standing";
  inv->Mana = 5;
  gh->PlayerMana = 2;
  gh->Skill_Active_1();
  // The cast goes back to the given 7 and not to the usual 3.
  EXPECT_EQ(wall->Life_Wall, 7);
}

TEST_F(SpellsTest, SpellLocksByLevel) {
  struct Case {
    float level;
    // Lock 1 belongs to spell 2, lock 2 to spell 3 and lock 3 to spell 4. Each spell opens at the
    // level of its own number, and its lock and its button are never shown together. Spell 1 has
    // no lock.
    bool lock1, lock2, lock3, spell2, spell3, spell4;
  };
  const Case cases[] = {
      {1, true, true, true, false, false, false},  {2, false, true, true, true, false, false},
      {3, false, false, true, true, true, false},  {4, false, false, false, true, true, true},
      {9, false, false, false, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    inv->Game_State = c.level;
    gh->LockSpellCheck();
    EXPECT_EQ(gh->LockSkill_1->ActiveSelf(), c.lock1);
    EXPECT_EQ(gh->LockSkill_2->ActiveSelf(), c.lock2);
    EXPECT_EQ(gh->LockSkill_3->ActiveSelf(), c.lock3);
    EXPECT_EQ(gh->ObjSkill_2->ActiveSelf(), c.spell2);
    EXPECT_EQ(gh->ObjSkill_3->ActiveSelf(), c.spell3);
    EXPECT_EQ(gh->ObjSkill_4->ActiveSelf(), c.spell4);
  }
  // The loop ended on level 9 with everything open, so treating 0 as a level below 2 would show up
  // as closed locks.
  inv->Game_State = 0;  // not a level: nothing changes
  gh->LockSpellCheck();
  EXPECT_TRUE(gh->ObjSkill_4->ActiveSelf());
  EXPECT_FALSE(gh->LockSkill_1->ActiveSelf());
}

TEST_F(SpellsTest, TutorialStepsRunWhetherOrNotTheShotOrSpellWentThrough) {
  inv->TrainingCount = 1;
  gh->PlayerMana = 0;
  gh->Skill_Active_2();
  EXPECT_EQ(inv->TrainingCount, 2);
  // The refused spell opened the mana offer and paused the match; closing it lifts the pause
  // before the shot is tried.
  gh->ManaPanel_False();
  inv->Bullet_1 = 0;
  // The match's charges were counted at the start, so the emptied inventory has to be counted
  // again before the shot is really refused.
  gh->BulletCountCalc();
  gh->Bullet_Active_1();
  EXPECT_EQ(inv->TrainingCount, 3);
  EXPECT_TRUE(gh->Bool_Default_Bullet);
}

}  // namespace
}  // namespace game::testing
