// A battle field without the battle screen: the inventory, the match controller, the
// launcher and the level generator with the shipped scene values, on a fixed seed.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/Ballistic.h"
#include "battle/GameHelper.h"
#include "blocks/BlockSpawner.h"
#include "blocks/FieldSetup.h"
#include "blocks/Health_Block.h"
#include "platform/base/log.h"
#include "platform/core/platform.h"
#include "platform/core/scene_values.h"
#include "platform/core/world.h"
#include "platform/store/store.h"
#include "platform/time/random.h"
#include "progression/InvHelper.h"

namespace game::test {

// Stands up a battle field in a world of its own, which a test then sets up through the public
// pointers and steps with Frames. The constructor fills the platform before creating the world on
// it, and sets the values hook before the first object exists. The platform and the hook hold
// pointers into this object, so it must stay where it was built.
class FieldWorld {
 public:
  // With withSpawner false, spawner stays null and Place must not be called.
  explicit FieldWorld(uint64_t seed = 7, float tier = 1, bool campaign = true, bool withSpawner = true)
      : random(seed) {
    std::string error;
    values = engine::SceneValues::Load(std::string(BRICKSPELL_DATA_DIR) + "/scene_values.json", error);
    // A failed load does not stop the constructor: the platform then gets null values and the hook
    // does nothing.
    EXPECT_TRUE(values) << error;
    platform.store = &store;
    platform.random = &random;
    platform.log = &log;
    platform.values = values ? &*values : nullptr;
    world = std::make_unique<engine::World>(platform);
    world->SetValuesHook([this](engine::World& w, std::string_view scope, engine::GameObject* root) {
      if (values) {
        std::string e = values->Apply(w, scope, root);
        EXPECT_EQ(e, "");
      }
    });
    inv = &world->Create("InvHelper").Add<InvHelper>();
    inv->Сampaign_Mode = campaign;
    inv->Level_Layout = tier;
    inv->Life = 5;
    gh = &world->Create("GameHelper").Add<GameHelper>();
    fx = MakeEffectTemplates();
    gh->DamageTextObj = fx.damageText;
    gh->ExplosionTextObj = fx.explosionText;
    gh->LifeTextObj = fx.lifeText;
    gh->Life_GUI = &world->Create("Life_GUI");
    launcher = &world->Create("Launcher").Add<Ballistic>();
    if (withSpawner) spawner = BuildBlockSpawner(*world).Get<BlockSpawner>();
  }

  // Steps are a fixed sixtieth of a second, so Frames(30) plays half a second.
  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) world->Frame(1.0f / 60.0f);
  }
  std::vector<engine::GameObject*> Tagged(std::string_view tag) const { return world->FindGameObjectsWithTag(tag); }
  // Every block root in the field: plain blocks, shield groups and bosses.
  std::vector<engine::GameObject*> Blocks() const {
    std::vector<engine::GameObject*> out;
    // Going through the health component leaves out pick-ups, and ThisBlockObject gives the root
    // even where the health sits on a child, as in a shield group.
    for (auto* h : world->FindObjectsOfType<Health_Block>())
      if (!h->object().Destroyed()) out.push_back(h->ThisBlockObject);
    return out;
  }
  std::size_t Count(std::string_view name) const {
    std::size_t n = 0;
    for (auto* o : world->Objects())
      if (!o->Destroyed() && o->Name() == name) ++n;
    return n;
  }
  // A row template (by index) or boss template (index from 100) placed by hand.
  engine::GameObject& Place(int index, engine::Vec2 at) {
    // Index 100 is the first boss, 7 the eighth row template; the index is not range-checked.
    const auto& t = index >= 100 ? spawner->BossTemplates()[static_cast<std::size_t>(index - 100)]
                                 : spawner->BlockTemplates()[static_cast<std::size_t>(index)];
    return world->Instantiate(t, at);
  }
  engine::GameObject& MakeBall(std::string tag = "Ball") {
    auto& b = world->Create(tag);
    // The tag is moved from only here, after Create has used it as the name.
    b.SetTag(std::move(tag));
    return b;
  }
  std::vector<std::string> LogLines() { return log.Drain(); }

  // Members are destroyed in reverse order, so the world goes before the platform, values, store,
  // random and log it uses.
  engine::Log log{false};
  engine::Random random;
  engine::MemoryStore store;
  std::optional<engine::SceneValues> values;
  engine::Platform platform;
  std::unique_ptr<engine::World> world;
  EffectTemplates fx;
  // The world owns these objects; the pointers only borrow them.
  InvHelper* inv = nullptr;
  GameHelper* gh = nullptr;
  Ballistic* launcher = nullptr;
  BlockSpawner* spawner = nullptr;
};

}  // namespace game::test
