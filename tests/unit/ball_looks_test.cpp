// Ball looks: what the store's two keys read back as, whatever they hold; the Looks panel
// selling, dimming and choosing through the inventory's gold; the look worn in battle by
// every ball and by the ball on the launcher; and the trail's cut of the path behind a ball.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "battle/Ballistic.h"
#include "battle/BallTrail.h"
#include "battle/BattleScene.h"
#include "battle/GameHelper.h"
#include "menu/BallLookShop.h"
#include "menu/MenuPanel.h"
#include "menu/MenuScene.h"
#include "platform/core/widgets.h"
#include "platform/store/store.h"
#include "progression/BallLooks.h"
#include "progression/InvHelper.h"
#include "test_world.h"
#include "ui/RewardNote.h"
#include "ui/SceneIds.h"

namespace game::testing {
namespace {

using engine::Vec2;

// Looks an id up for the tests. An unknown id fails the test but still returns the default look,
// so the callers always hold a usable reference. The check can't be an ASSERT, because those only
// work in functions that return void. CardOf also relies on the reference pointing into the table
// that BallLooks::All() returns.
const BallLook& Look(std::string_view id) {
  const BallLook* l = BallLooks::Find(id);
  EXPECT_NE(l, nullptr) << id;
  return l ? *l : BallLooks::Default();
}

// Settings with prices for three looks only. Contrast has one although it is free, and comet has
// none, so the price test can cover both cases.
nlohmann::json Prices() { return {{"looks", {{"prices", {{"ember", 600}, {"frost", 1000}, {"contrast", 900}}}}}}; }

TEST(BallLooks, TheChosenLookReadsBackAsOneThatExistsAndIsOwned) {
  EXPECT_EQ(BallLooks::Default().id, "classic");
  EXPECT_TRUE(BallLooks::Default().free);
  EXPECT_FALSE(BallLooks::HasTrail(BallLooks::Default())) << "the default ball draws as it always did";
  EXPECT_EQ(BallLooks::Sprite(BallLooks::Default()), "ball");
  const BallLook& contrast = Look("contrast");
  EXPECT_TRUE(contrast.free && contrast.highContrast && BallLooks::HasTrail(contrast));

  // Each case fills a store of its own through a plain function pointer, which is why the lambdas
  // capture nothing.
  struct Case {
    const char* what;
    void (*fill)(engine::KeyValueStore&);
    const char* chosen;
  };
  const Case cases[] = {
      {"nothing stored", [](engine::KeyValueStore&) {}, "classic"},
      {"a free look, nothing bought", [](engine::KeyValueStore& s) { s.SetString("BallLook", "contrast"); }, "contrast"},
      {"a bought look", [](engine::KeyValueStore& s) {
         s.SetString("BallLook", "frost");
         s.SetString("BallLooksOwned", "ember,frost");
       }, "frost"},
      {"a look that is not owned", [](engine::KeyValueStore& s) {
         s.SetString("BallLook", "frost");
         s.SetString("BallLooksOwned", "ember");
       }, "classic"},
      {"an id that no longer exists", [](engine::KeyValueStore& s) {
         // The id is in the owned set as well, so it is the missing look, not missing ownership,
         // that sends the choice back to classic.
         s.SetString("BallLook", "rainbow");
         s.SetString("BallLooksOwned", "rainbow");
       }, "classic"},
      {"the id as a number", [](engine::KeyValueStore& s) { s.SetFloat("BallLook", 2); }, "classic"},
      {"an empty id", [](engine::KeyValueStore& s) { s.SetString("BallLook", ""); }, "classic"},
      {"the owned set as a number", [](engine::KeyValueStore& s) {
         // An owned set of the wrong type counts as owning nothing, so ember is refused although
         // the choice itself is well formed.
         s.SetString("BallLook", "ember");
         s.SetInt("BallLooksOwned", 1);
       }, "classic"},
      {"an id only part of an owned one", [](engine::KeyValueStore& s) {
         // Both entries contain the text "ember", so a plain substring search would wrongly find
         // it owned. Only a whole entry between commas counts.
         s.SetString("BallLook", "ember");
         s.SetString("BallLooksOwned", "embers,xember");
       }, "classic"},
  };
  for (const Case& c : cases) {
    engine::MemoryStore store;
    c.fill(store);
    EXPECT_EQ(BallLooks::Chosen(store).id, c.chosen) << c.what;
  }
}

TEST(BallLooks, BuyingKeepsWhatTheOwnedSetHeldAndChoosingNeedsTheLook) {
  engine::MemoryStore store;
  // Ember isn't free and the store is still empty, so the choice must be refused.
  EXPECT_FALSE(BallLooks::Choose(store, Look("ember")));
  EXPECT_FALSE(store.HasKey("BallLook")) << "a refused choice stores nothing";
  store.SetString("BallLooksOwned", "future,ember");  // a look of a newer build stays
  BallLooks::AddOwned(store, Look("frost"));
  // Ember is already in the set, so adding it again must neither repeat it nor move it. Only frost
  // is appended, after the entries that were there.
  BallLooks::AddOwned(store, Look("ember"));
  EXPECT_EQ(store.GetString("BallLooksOwned"), "future,ember,frost");
  EXPECT_TRUE(BallLooks::Choose(store, Look("frost")));
  EXPECT_EQ(store.GetString("BallLook"), "frost");
  store.SetFloat("BallLooksOwned", 3);  // damaged: starts again
  BallLooks::AddOwned(store, Look("meadow"));
  EXPECT_EQ(store.GetString("BallLooksOwned"), "meadow");
}

TEST(BallLooks, PricesComeFromTheSettingsAndFreeLooksCostNothing) {
  TestWorld tw(Prices());
  EXPECT_EQ(BallLooks::Price(&tw.values, Look("ember")), 600);
  EXPECT_EQ(BallLooks::Price(&tw.values, Look("contrast")), 0) << "free for everyone, whatever the file says";
  EXPECT_EQ(BallLooks::Price(&tw.values, Look("comet")), 0) << "absent: a gift";
  // Without any settings a look costs 0, the same as one whose price is absent.
  EXPECT_EQ(BallLooks::Price(nullptr, Look("ember")), 0);
}

// The real menu scene with the Looks panel open.
class LooksPanelTest : public ::testing::Test {
 protected:
  // Both keys go into the store before Load, so they are already there when the menu scene is
  // built.
  void SetUp() override {
    tw.store.SetFloat("FirstStartBool", 0);
    tw.store.SetFloat("TrainingCount", 3);
    Load();
  }
  // Builds the menu, finds the inventory and opens the panel, with a frame after each step so the
  // objects can react before they are searched. A failed ASSERT leaves only this function: gtest
  // then skips the test body when the call came from SetUp, but a test that called Restart carries
  // on.
  void Load() {
    tw.world->RegisterScene(kMenuScene, "menu", BuildMenuScene);
    tw.world->LoadSceneNow(kMenuScene);
    tw.Frame();
    inv = tw.world->FindObjectOfType<InvHelper>();
    ASSERT_NE(inv, nullptr);
    tw.world->Find("SkinPanel")->Get<MenuPanel>()->Open();
    tw.Frame();
    shop = tw.world->FindObjectOfType<BallLookShop>();
    ASSERT_NE(shop, nullptr);
  }
  // A new start of the game on the same store.
  void Restart() {
    // Only the world is replaced; the platform and the store in tw live on, which is what makes
    // this a restart. The old inv, shop and any card references dangle from here, and Load finds
    // only the first two again.
    tw.world = std::make_unique<engine::World>(tw.platform);
    Load();
  }
  // Finds the card by the look's position in the table, so the panel must keep its cards in the
  // same order as BallLooks::All().
  const BallLookShop::Card& CardOf(std::string_view id) {
    return shop->cards[static_cast<std::size_t>(&Look(id) - BallLooks::All().data())];
  }
  // A null widget counts as not shown, so a card may lack a button without the check crashing.
  // Visibility depends on the parents too, not just on the object's own switch.
  static bool Shown(const engine::Behaviour* b) { return b && b->object().ActiveInHierarchy(); }
  static bool Shown(const engine::GameObject* o) { return o && o->ActiveInHierarchy(); }
  // A tap in the middle of the button, through the real input path.
  void Tap(engine::Button* b) {
    // The press and the release each get a frame of their own, so the button sees a down followed
    // by an up. The point is taken once, so both land on the same spot even if the layout changes
    // in between.
    const Vec2 at = b->ScreenRect().Center();
    tw.world->input().FeedDown(at);
    tw.Frame();
    tw.world->input().FeedUp(at);
    tw.Frame();
  }

  TestWorld tw{Prices()};
  InvHelper* inv = nullptr;
  BallLookShop* shop = nullptr;
};

TEST_F(LooksPanelTest, BuyingTakesTheGoldKeepsTheLookAndPutsItOn) {
  inv->Gold = 700;
  // Gold was written straight into the field, so a frame has to pass before the card's buttons
  // reflect it.
  tw.Frame();
  const auto& ember = CardOf("ember");
  ASSERT_TRUE(Shown(ember.buy));
  EXPECT_EQ(ember.price->text, "600");
  EXPECT_TRUE(ember.buy->interactable);
  EXPECT_FALSE(Shown(ember.choose));
  Tap(ember.buy);
  // 700 less the price of 600 leaves 100, both in the inventory and in the store.
  EXPECT_EQ(inv->Gold, 100);
  EXPECT_EQ(tw.store.GetFloat("Gold"), 100);
  EXPECT_EQ(tw.store.GetString("BallLooksOwned"), "ember");
  EXPECT_EQ(tw.store.GetString("BallLook"), "ember");
  EXPECT_FALSE(Shown(ember.buy));
  EXPECT_TRUE(Shown(ember.chosenMark));
  EXPECT_TRUE(Shown(CardOf("classic").choose)) << "the look taken off can be chosen again";
  EXPECT_EQ(shop->Preview->sprite.name, "look_ember");
  EXPECT_FALSE(shop->Buy("ember")) << "bought once";
  EXPECT_EQ(inv->Gold, 100);
}

TEST_F(LooksPanelTest, GoldShortOfThePriceDimsTheButtonAndBuysNothing) {
  // 999 is one coin short of frost's 1000. NaN compares false with everything, so a test for gold
  // below the price would let it buy; only asking whether gold reaches the price refuses it.
  for (float gold : {999.0f, std::nanf("")}) {
    inv->Gold = gold;
    tw.Frame();
    const auto& frost = CardOf("frost");
    EXPECT_TRUE(Shown(frost.buy));
    EXPECT_FALSE(frost.buy->interactable) << gold;
    // Called directly, past the dimmed button: the purchase checks the gold itself.
    EXPECT_FALSE(shop->Buy("frost")) << gold;
    // A tap on the dimmed button buys nothing and says why.
    Tap(frost.buy);
    auto* note = tw.world->FindObjectOfType<RewardNote>();
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->Showing()) << gold;
    EXPECT_EQ(note->Words->text, "Note.GoldShort");  // this world has no language table: the key
    EXPECT_FALSE(tw.store.HasKey("BallLooksOwned"));
    EXPECT_FALSE(tw.store.HasKey("Gold"));
  }
  inv->Gold = 1000;  // exactly the price: all of it, and not a coin below 0
  tw.Frame();
  EXPECT_TRUE(CardOf("frost").buy->interactable);
  EXPECT_TRUE(shop->Buy("frost"));
  EXPECT_EQ(inv->Gold, 0);
  EXPECT_FALSE(shop->Buy("nothing"));
}

TEST_F(LooksPanelTest, TheChoiceAndTheBoughtLooksSurviveARestart) {
  // Enough for both looks: 600 and 1000 leave 400.
  inv->Gold = 2000;
  ASSERT_TRUE(shop->Buy("ember"));
  ASSERT_TRUE(shop->Buy("frost"));
  EXPECT_FALSE(shop->Choose("meadow")) << "not owned";
  Tap(CardOf("contrast").choose);  // free: chosen without buying
  EXPECT_EQ(tw.store.GetString("BallLook"), "contrast");
  Restart();
  EXPECT_EQ(BallLooks::Chosen(tw.store).id, "contrast");
  EXPECT_TRUE(Shown(CardOf("contrast").chosenMark));
  for (const char* id : {"ember", "frost", "classic"}) EXPECT_TRUE(Shown(CardOf(id).choose)) << id;
  EXPECT_TRUE(Shown(CardOf("meadow").buy));
  EXPECT_EQ(shop->Preview->sprite.name, "look_contrast");
}

// Every button of the panel, in each of its cards' states, is a whole touch target (48 dp:
// 144 units) and stands at least 8 dp (24 units) clear of every other.
TEST_F(LooksPanelTest, EveryButtonIsLargeAndClearOfTheOthers) {
  inv->Gold = 1000;
  ASSERT_TRUE(shop->Buy("ember"));  // cards now show all three states
  tw.Frame();
  // The card's buttons; the backdrop around the card is no target.
  const engine::GameObject* card = tw.world->Find("SkinPanel/Card");
  ASSERT_NE(card, nullptr);
  std::vector<const engine::Button*> buttons;
  for (auto* b : tw.world->FindObjectsOfType<engine::Button>(false)) {
    // Climbs the parents from the button itself, so a button counts at any depth inside the card.
    for (const engine::GameObject* o = &b->object(); o; o = o->Parent())
      if (o == card) {
        buttons.push_back(b);
        break;
      }
  }
  // Keeps the loops below from passing on an empty or short list: there must be at least one
  // button per look.
  ASSERT_GE(buttons.size(), BallLooks::All().size());
  for (const auto* a : buttons) {
    const engine::Rect r = a->ScreenRect();
    EXPECT_GE(std::min(r.w, r.h), 144.0f) << a->object().Path();
    for (const auto* b : buttons) {
      if (a == b) continue;
      const engine::Rect q = b->ScreenRect();
      // A gap is negative on an axis where the two overlap. Buttons side by side at x 0 to 144 and
      // 168 to 312 give gapX 24 and a negative gapY, so the larger of the two is the real
      // clearance.
      const float gapX = std::max(q.x - (r.x + r.w), r.x - (q.x + q.w));
      const float gapY = std::max(q.y - (r.y + r.h), r.y - (q.y + q.h));
      EXPECT_GE(std::max(gapX, gapY), 24.0f) << a->object().Path() << " and " << b->object().Path();
    }
  }
}

// The battle scene under the stored look.
class LookInBattleTest : public ::testing::Test {
 protected:
  // A null look leaves the key unset. The look has to be stored before the scene loads, so that
  // the scene is built with it.
  void Load(const char* look) {
    if (look) tw.store.SetString("BallLook", look);
    tw.world->RegisterScene(kBattleScene, "battle", BuildBattleScene);
    tw.world->LoadSceneNow(kBattleScene);
    tw.Frame();
    launcher = tw.world->FindObjectOfType<Ballistic>();
    ASSERT_NE(launcher, nullptr);
    tw.world->FindObjectOfType<GameHelper>()->PlayGame = false;
  }
  engine::GameObject& Shoot(float degrees) {
    // The ball is made directly instead of being fired by the launcher, so the launcher's count is
    // raised by hand.
    launcher->Ball_Count += 1;
    return tw.world->Instantiate(launcher->Default_Ball, {0.0f, -1.8f}, engine::Quat::FromDegrees(degrees));
  }
  std::string MuzzleSprite() {
    return tw.world->Find("BulletDefaultSprite")->Get<engine::SpriteRenderer>()->sprite.name;
  }

  TestWorld tw;
  Ballistic* launcher = nullptr;
};

TEST_F(LookInBattleTest, TheClassicBallIsAsItWasWithoutATrail) {
  Load(nullptr);
  engine::GameObject& ball = Shoot(20.0f);
  tw.Frame(10);
  EXPECT_EQ(ball.Get<engine::SpriteRenderer>()->sprite.name, "ball");
  EXPECT_EQ(ball.Get<BallTrail>(), nullptr);
  EXPECT_EQ(ball.Get<engine::LineRenderer>(), nullptr);
  EXPECT_EQ(MuzzleSprite(), "ball");
}

TEST_F(LookInBattleTest, EveryBallWearsTheChosenLookWithATrailBehindIt) {
  Load("contrast");
  EXPECT_EQ(MuzzleSprite(), "ball_contrast") << "the ball on the launcher, which the aim starts from";
  // Two balls flying to opposite sides show that the look and trail belong to every ball, and that
  // each trail follows its own ball.
  engine::GameObject& ball = Shoot(20.0f);
  engine::GameObject& other = Shoot(-20.0f);
  tw.Frame(12);
  for (engine::GameObject* b : {&ball, &other}) {
    EXPECT_EQ(b->Get<engine::SpriteRenderer>()->sprite.name, "ball_contrast");
    const BallTrail* trail = b->Get<BallTrail>();
    ASSERT_NE(trail, nullptr);
    const Vec2 head = b->Position();
    const Vec2 back = -b->Up();  // no bounce yet: the ball flies along its up direction
    float length = 0.0f;
    for (const engine::LineRenderer* piece : trail->Pieces()) {
      ASSERT_GE(piece->points.size(), 2u);
      for (std::size_t i = 0; i + 1 < piece->points.size(); ++i)
        length += Vec2::Distance(piece->points[i], piece->points[i + 1]);
      // The dot product with the backward direction is positive only when the piece ends behind
      // the ball.
      const Vec2 end = piece->points.back() - head;
      EXPECT_GT(end.x * back.x + end.y * back.y, 0.0f) << "behind the ball";
      EXPECT_EQ(piece->sortingOrder, b->Get<engine::SpriteRenderer>()->sortingOrder - 1) << "under it";
    }
    // The lengths of all pieces together make the whole trail, kLength times 0.18. Twelve frames
    // of flight must be enough to fill it.
    EXPECT_NEAR(length, BallTrail::kLength * 2 * 0.09f, 1e-3f);
  }
}

TEST(BallTrail, CutsThePathBehindTheBallIntoEqualPieces) {
  struct Case {
    const char* what;
    Vec2 head;
    std::vector<Vec2> behind;
    float length;
    float covered;  // length of path the pieces cover
  };
  // The expected cover is the shorter of the trail and the path. The bounce has two legs of about
  // 0.283, so 0.566 of path is cut at 0.45, while the ball just fired has only 0.2 to show.
  const Case cases[] = {
      {"straight, longer than the trail", {0, 0}, {{0, -0.1f}, {0, -0.3f}, {0, -0.9f}}, 0.6f, 0.6f},
      {"round a bounce", {0.2f, 0}, {{0, -0.2f}, {0.2f, -0.4f}}, 0.45f, 0.45f},
      {"just fired: shorter than the trail", {0, 0.2f}, {{0, 0}}, 0.6f, 0.2f},
      {"a point kept twice", {0, 0}, {{0, 0}, {0, -0.3f}, {0, -0.3f}, {0, -0.6f}}, 0.6f, 0.6f},
      {"not moved yet", {0, 0}, {{0, 0}}, 0.6f, 0.0f},
      {"nothing behind", {0, 0}, {}, 0.6f, 0.0f},
  };
  for (const Case& c : cases) {
    const auto pieces = BallTrail::Cut(c.head, c.behind, c.length);
    // With no path to cover, each piece must be empty rather than hold a lone point.
    if (c.covered == 0.0f) {
      for (const auto& p : pieces) EXPECT_TRUE(p.empty()) << c.what;
      continue;
    }
    // Starts at the ball and moves to the end of each piece in turn. The comparison is exact, so
    // neighbouring pieces must share the very same point.
    Vec2 joint = c.head;
    for (const auto& p : pieces) {
      ASSERT_GE(p.size(), 2u) << c.what;
      EXPECT_EQ(p.front(), joint) << c.what << ": the pieces run on from each other";
      float len = 0.0f;
      for (std::size_t i = 0; i + 1 < p.size(); ++i) {
        // Repeated points, whether at the head or midway, must be dropped, or they would leave a
        // segment of length zero.
        EXPECT_GT(Vec2::Distance(p[i], p[i + 1]), 0.0f) << c.what << ": no empty segment";
        len += Vec2::Distance(p[i], p[i + 1]);
      }
      EXPECT_NEAR(len, c.covered / BallTrail::kPieces, 1e-5f) << c.what;
      joint = p.back();
    }
  }
  // Round the bounce the second piece bends with the path instead of cutting the corner.
  const auto bent = BallTrail::Cut({0.2f, 0}, std::vector<Vec2>{{0, -0.2f}, {0.2f, -0.4f}}, 0.45f);
  // The corner lies about 0.283 along the 0.45 that is cut, so it must appear among the points,
  // unchanged, for the exact comparison to find it.
  bool corner = false;
  for (const auto& p : bent)
    for (Vec2 q : p) corner = corner || q == Vec2{0, -0.2f};
  EXPECT_TRUE(corner);
}

}  // namespace
}  // namespace game::testing
