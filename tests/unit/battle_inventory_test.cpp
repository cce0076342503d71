// The inventory and the counters: the key registry, load order, write-through, the
// periodic gold save and the surviving single copy.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "progression/AchivHelper.h"
#include "progression/InvHelper.h"
#include "progression/StoreKeys.h"
#include "test_world.h"
#include "ui/SceneIds.h"

namespace game::testing {
namespace {

// Records the keys read, in order.
class SpyStore final : public engine::KeyValueStore {
 public:
  bool HasKey(std::string_view key) const override { return inner.HasKey(key); }
  engine::StoreKind KindOf(std::string_view key) const override { return inner.KindOf(key); }
  int GetInt(std::string_view key, int fallback) const override { return inner.GetInt(key, fallback); }
  float GetFloat(std::string_view key, float fallback) const override {
    // Only float reads are logged, since the inventory's fields are floats. Key checks and the
    // other kinds pass through unrecorded.
    reads.emplace_back(key);
    return inner.GetFloat(key, fallback);
  }
  std::string GetString(std::string_view key, std::string_view fallback) const override {
    return inner.GetString(key, fallback);
  }
  void SetInt(std::string_view key, int v) override { inner.SetInt(key, v); }
  void SetFloat(std::string_view key, float v) override { inner.SetFloat(key, v); }
  void SetString(std::string_view key, std::string_view v) override { inner.SetString(key, v); }
  void DeleteKey(std::string_view key) override { inner.DeleteKey(key); }
  void DeleteAll() override { inner.DeleteAll(); }

  // Open to the tests so that they can fill the store directly.
  engine::MemoryStore inner;
  // Mutable because reading is const in the store interface, yet each float read has to be logged.
  mutable std::vector<std::string> reads;
};

InvHelper& SpawnInventory(TestWorld& tw) {
  // The tag goes on first because Add runs Awake at once, and Awake loads the stored values. A
  // test that wants values loaded must store them before calling this.
  engine::GameObject& o = tw.world->Create("InvHelper");
  o.SetTag("InvHelper");
  return o.Add<InvHelper>();
}

TEST(StoreKeys, RegistryHoldsEveryFixedKeyOnce) {
  std::set<std::string_view> seen;
  for (const auto& k : StoreKeys()) EXPECT_TRUE(seen.insert(k.key).second) << k.key;
  // The total is fixed on purpose: adding or removing a key means changing this number too.
  EXPECT_EQ(seen.size(), 83u);
  // This key is an Int that also has Float as its alternative kind.
  EXPECT_EQ(FindStoreKey("Total_Energy")->altKind, engine::StoreKind::Float);
  EXPECT_EQ(FindStoreKey("FirstSpin")->kind, engine::StoreKind::Int);
  // Every key that is not a float, by kind; all the others are floats.
  const std::set<std::string_view> ints = {"Total_Energy", "FirstSpin",     "IsChest",  "AudioPause", "Haptics",
                                           "MusicVolume",  "EffectsVolume", "TextSize", "KeepSpeed",  "ReducedMotion"};
  const std::set<std::string_view> texts = {"Next_Energy_Time", "Last_Added_Time", "LastFreeTurnTimeTicks",
                                            "TimedSpin",        "ProfitChest",     "ProfitSale",
                                            "ProfitNoSale",     "GuaranteeSaleTime", "BallLook",
                                            "BallLooksOwned"};
  for (const auto& k : StoreKeys()) {
    // Anything in neither set is expected to be a float, so a new int or text key must also be
    // added to its set above.
    const auto kind = ints.contains(k.key)    ? engine::StoreKind::Int
                      : texts.contains(k.key) ? engine::StoreKind::Text
                                              : engine::StoreKind::Float;
    EXPECT_EQ(k.kind, kind) << k.key;
  }
  // Star keys are built from the level number, so the registry of fixed keys does not know them.
  EXPECT_EQ(FindStoreKey("Stars_Level3"), nullptr);
  EXPECT_EQ(StarsLevelKey(3), "Stars_Level3");
  EXPECT_EQ(StarsLevelKey(12), "Stars_Level12");
}

TEST(InvHelper, LoadsItsTwentyKeysInOrderAndKeepsStartValuesOfMissingOnes) {
  TestWorld tw;
  SpyStore spy;
  // Must be in place before the component is added, because loading happens inside Add.
  tw.platform.store = &spy;
  const std::vector<std::string> order = {
      "Gold",     "Life",     "Mana",     "TrainingCount", "NoAdsShop",  "ASDvalue", "LikeProverka",
      "Bullet_1", "Bullet_2", "Bullet_3", "Skill_1",       "Skill_2",    "Skill_3",  "Skill_4",
      "StarForBox", "Campaigning_Complete_Level", "Next_Game_State", "BulletCount", "BulletBuy", "BulletBuyMax"};
  // Each key holds its position counted from 1, so a value landing in the wrong field shows up:
  // Skill_4 is fourteenth and must load 14, BulletBuyMax is last and must load 20.
  for (std::size_t i = 0; i < order.size(); ++i) spy.inner.SetFloat(order[i], static_cast<float>(i + 1));
  spy.inner.DeleteKey("Mana");
  spy.inner.SetFloat("Game_State", 9);  // not an inventory key: never loaded

  engine::GameObject& o = tw.world->Create("InvHelper");
  o.SetTag("InvHelper");
  auto& inv = o.Add<InvHelper>();  // start values are set before Awake by the scene
  std::vector<std::string> expected = order;
  // A missing key is not even read as a float, which is why it drops out of the log and Mana keeps
  // its start value of 0.
  expected.erase(expected.begin() + 2);  // "Mana" is absent
  EXPECT_EQ(spy.reads, expected);
  EXPECT_EQ(inv.Gold, 1);
  EXPECT_EQ(inv.Mana, 0);
  EXPECT_EQ(inv.Skill_4, 14);
  EXPECT_EQ(inv.BulletBuyMax, 20);
  EXPECT_EQ(inv.Game_State, 0);

  // Clearing the log separates the reads made on adding the component from those of its first
  // frame.
  spy.reads.clear();
  tw.Frame();
  EXPECT_EQ(spy.reads, std::vector<std::string>{"LikeProverka"}) << "read again when it starts";
  // The spy is declared after the world's owner and would be destroyed before it, so the world is
  // taken down while its store still exists.
  tw.world.reset();
}

// A field held in memory only has no key, so saving it does not build.
static_assert(InvField::KeyOf(&InvHelper::Game_State).empty());
static_assert(InvField::KeyOf(&InvHelper::Level_Layout).empty());
// Checked while building, so pairing this field with another key stops the build.
static_assert(InvField(&InvHelper::Bullet_2).key() == "Bullet_2");

TEST(InvHelper, WriteThroughStoresAFieldUnderItsOwnKey) {
  TestWorld tw;
  auto& inv = SpawnInventory(tw);
  inv.Gold = 42.5f;
  inv.Save(&InvHelper::Gold);
  EXPECT_EQ(tw.store.KindOf("Gold"), engine::StoreKind::Float);
  EXPECT_EQ(tw.store.GetFloat("Gold"), 42.5f);
  inv.Bullet_2 = 1;
  // Add changes the field and stores the result in one step: 1 + 3 gives 4 in memory and under the
  // key.
  inv.Add(&InvHelper::Bullet_2, 3);
  EXPECT_EQ(inv.Bullet_2, 4);
  EXPECT_EQ(tw.store.GetFloat("Bullet_2"), 4);
  // Saving is per field: a neighbour that was not saved gets no key.
  EXPECT_FALSE(tw.store.HasKey("Bullet_1"));
  EXPECT_THROW(inv.Save(InvField{}), std::logic_error) << "a row that stores nothing is a fault, not a no-op";
}

// The member tables hold each field to the key of its own name, in the registry's load
// order: a row pairing the fire ball's field with "Bullet_2" would lose the prize at the
// next start.
template <class Owner>
void ExpectStoredFieldsMatch(Owner& owner, std::string_view loader) {
  // Describe lists the fields by name with pointers to them, which gives a second source to check
  // the table against.
  engine::FieldList fields;
  owner.Describe(fields);
  std::vector<std::string_view> registry, rows;
  for (const auto& k : StoreKeys())
    if (k.loader == loader) registry.push_back(k.key);
  for (const auto& r : StoredFields<Owner>::rows) {
    rows.push_back(r.key);
    const auto* f = fields.FindField(r.key);
    // A failed ASSERT leaves only this helper, so the calling test goes on to its next check.
    ASSERT_NE(f, nullptr) << r.key;
    auto* const* p = std::get_if<float*>(&f->ref);
    ASSERT_NE(p, nullptr) << r.key;
    // Compares addresses, not values: many fields start out equal, so equal values would not
    // reveal a swapped row.
    EXPECT_EQ(*p, &(owner.*r.field)) << r.key << " is not the field of that name";
  }
  // For the counters only the set of keys matters, so both lists are sorted first. The inventory's
  // rows must match the registry's order exactly.
  if (loader == "AchivHelper") std::sort(registry.begin(), registry.end()), std::sort(rows.begin(), rows.end());
  EXPECT_EQ(rows, registry);
}

TEST(StoredFields, EveryMemberIsTheFieldOfItsKeyAndEveryKeyHasAMember) {
  TestWorld tw;
  ExpectStoredFieldsMatch(SpawnInventory(tw), "InvHelper");
  ExpectStoredFieldsMatch(tw.Spawn<AchivHelper>("AchivHelper"), "AchivHelper");
}

TEST(InvHelper, SecondCopyRemovesItselfAndTheFirstKeepsItsValues) {
  TestWorld tw;
  auto& first = SpawnInventory(tw);
  first.Gold = 77;
  // The stored 5 differs from the 77 held in memory, so reloading over the first copy, or keeping
  // the second, would show.
  tw.store.SetFloat("Gold", 5);
  SpawnInventory(tw);
  tw.Frame();
  ASSERT_EQ(tw.world->CountWithTag("InvHelper"), 1u);
  auto* survivor = tw.world->FindObjectOfType<InvHelper>();
  EXPECT_EQ(survivor, &first);
  EXPECT_EQ(survivor->Gold, 77);
  // Ensure hands back the copy already there instead of making another.
  EXPECT_EQ(&InvHelper::Ensure(*tw.world), &first);
}

TEST(InvHelper, SurvivesASceneChange) {
  TestWorld tw;
  // The boot scene creates a fresh inventory at each load, which is how a second copy comes about
  // when the game returns to it.
  tw.world->RegisterScene(kBootScene, "boot", [](engine::World& w) { w.Instantiate(InvHelper::MakeTemplate(), {}); });
  tw.world->RegisterScene(kMenuScene, "menu", [](engine::World&) {});
  tw.world->LoadSceneNow(kBootScene);
  auto* inv = tw.world->FindObjectOfType<InvHelper>();
  ASSERT_NE(inv, nullptr);
  // Set in memory and never saved, so finding 12 at the end proves that the object itself lived on
  // and was not rebuilt from the store.
  inv->Gold = 12;
  tw.world->LoadSceneNow(kMenuScene);
  tw.world->LoadSceneNow(kBootScene);  // the boot scene again: its new copy goes
  tw.Frame();
  EXPECT_EQ(tw.world->CountWithTag("InvHelper"), 1u);
  EXPECT_EQ(tw.world->FindObjectOfType<InvHelper>()->Gold, 12);
}

TEST(InvHelper, PeriodicGoldSaveRewritesGoldEveryTwentyFiveSeconds) {
  TestWorld tw;
  auto& inv = SpawnInventory(tw);
  tw.Frame();
  inv.Gold = 30;
  // Starts the periodic save. Gold was only set in memory, so the key can appear only once the
  // first period is over.
  inv.SaveInvHelper();
  tw.Frame(24 * 60);
  EXPECT_FALSE(tw.store.HasKey("Gold"));
  // 24 s plus 61 frames is one frame past 25 s, the moment of the first save.
  tw.Frame(61);
  EXPECT_EQ(tw.store.GetFloat("Gold"), 30);
  // Removing the key makes the second save visible, as the amount itself has not changed.
  tw.store.DeleteKey("Gold");
  tw.Frame(25 * 60);
  EXPECT_EQ(tw.store.GetFloat("Gold"), 30) << "saved again though unchanged";
  const auto lines = tw.log.Drain();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "SavedInv"), 2);
}

TEST(AchivHelper, LoadsTheNineCountersWhenItStarts) {
  TestWorld tw;
  tw.store.SetFloat("Achiv_Mob", 120);
  tw.store.SetFloat("AchivProgress", 3);
  tw.store.SetFloat("IsAchivMob_10", 1);  // a claimed flag belongs to the panel
  auto& a = tw.Spawn<AchivHelper>("AchivHelper");
  // Unlike the inventory, the counters load in the first frame and not on being added, so a value
  // set here is in place before loading.
  a.AchivStar = 4;  // a scene value stays where nothing is stored
  tw.Frame();
  EXPECT_EQ(a.Achiv_Mob, 120);
  EXPECT_EQ(a.AchivProgress, 3);
  EXPECT_EQ(a.AchivStar, 4);
  a.AchivSpell_25 = 1;
  // Raises 1 to 2 and stores it at once, as the inventory's Add does. An empty row throws here
  // too.
  a.Add(&AchivHelper::AchivSpell_25, 1);
  EXPECT_EQ(tw.store.GetFloat("AchivSpell_25"), 2);
  EXPECT_THROW(a.Save(AchivField{}), std::logic_error);
}

}  // namespace
}  // namespace game::testing
