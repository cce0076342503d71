// Floating numbers and effects: how they move, what they show and that they go away.
#include <algorithm>
#include <cmath>

#include "field_fixture.h"
#include "platform/core/widgets.h"
#include "ui/DamageTextShower.h"
#include "ui/DestroyEffect.h"
#include "ui/DestroyThisObj.h"
#include "ui/ManaLifeText.h"

namespace game::test {
namespace {

TEST(FieldTexts, DamageNumbersStayOrDriftLeftAndNeverRise) {
  FieldWorld f(31, 1, false, false);
  std::vector<engine::ObjectRef> texts;
  for (int i = 0; i < 200; ++i) {
    auto& o = f.world->Instantiate(f.fx.damageText, {0.0f, 1.0f});
    o.Get<DamageTextShower>()->TextDamage(static_cast<float>(i % 3));
    texts.emplace_back(&o);
  }
  EXPECT_EQ(texts[0]->Get<engine::TextMesh>()->text, "");  // 0 shows nothing
  EXPECT_EQ(texts[2]->Get<engine::TextMesh>()->text, "2");
  f.Frames(30);  // half a second
  int left = 0, still = 0;
  for (auto& t : texts) {
    engine::Vec2 p = t->Position();
    EXPECT_FLOAT_EQ(p.y, 1.0f);
    if (p.x == 0.0f)
      ++still;
    else if (std::abs(p.x + 0.3f * 29.0f / 60.0f) < 0.02f)
      ++left;
  }
  EXPECT_EQ(left + still, 200);
  EXPECT_NEAR(left, 100, 25);
  f.Frames(20);  // past 0.8 s
  EXPECT_TRUE(std::none_of(texts.begin(), texts.end(), [](auto& t) { return static_cast<bool>(t); }));
}

// Created at a world position beside the life indicator, the number lives on a layer of
// its own above the battle screen (the bottom bar would hide a world text), rises 0.3 world
// units a second, hides while time stands still and is gone after two seconds.
TEST(FieldTexts, LifeNumbersRiseAboveTheScreenShowTheLossAndLeaveAfterTwoSeconds) {
  FieldWorld f(31, 1, false, false);
  const engine::Camera& camera = f.world->camera();
  auto& o = f.world->Instantiate(f.fx.lifeText, {1.0f, -3.6f});
  o.Get<ManaLifeText>()->TextDamage(4);
  auto* text = o.Get<engine::Text>();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text, "- 4");
  auto* layer = o.Get<engine::Canvas>();
  ASSERT_NE(layer, nullptr);
  EXPECT_GT(layer->sortingOrder, 0);  // the battle screen's canvas is 0
  EXPECT_LT(layer->sortingOrder, 2);  // the tutorial prompts are 2, the results 10
  const engine::Vec2 start = camera.WorldToUi({1.0f, -3.6f});
  EXPECT_NEAR(o.Position().x, start.x, 1e-3f);
  EXPECT_NEAR(o.Position().y, start.y, 1e-3f);

  engine::ObjectRef ref(&o);
  f.Frames(61);
  ASSERT_TRUE(ref);
  EXPECT_NEAR(ref->Position().y, start.y + 0.3f * camera.Scale(), 0.02f * camera.Scale());
  EXPECT_FLOAT_EQ(ref->Position().x, start.x);
  EXPECT_GT(text->color.a, 0.9f);
  f.world->SetTimeScale(0);
  f.Frames(120);  // frozen: still there, but not shown
  ASSERT_TRUE(ref);
  EXPECT_EQ(text->color.a, 0.0f);
  f.world->SetTimeScale(1);
  f.Frames(1);
  EXPECT_GT(text->color.a, 0.5f);
  f.Frames(61);
  EXPECT_FALSE(ref);
}

TEST(FieldTexts, EffectsRemoveThemselves) {
  FieldWorld f(31, 1, false, false);
  struct Case {
    const engine::Template* t;
    float life;
  };
  for (const Case c : {Case{&f.fx.explosion, 0.6f}, Case{&f.fx.destroyEffect, 0.5f}, Case{&f.fx.ballPoof, 0.3f}}) {
    engine::ObjectRef ref(&f.world->Instantiate(*c.t, {0, 0}));
    int frames = 0;
    while (ref && frames < 200) {
      f.Frames(1);
      ++frames;
    }
    EXPECT_NEAR(frames / 60.0f, c.life, 0.05f) << c.t->name;
  }
  auto& byEvent = f.world->Create("Effect");
  byEvent.Add<DestroyEffect>().Destroy_Effect();
  EXPECT_TRUE(byEvent.Destroyed());
}

}  // namespace
}  // namespace game::test
