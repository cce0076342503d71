// The effect pool: an effect that has played out is used again for the next hit of its
// kind, whichever copy of the template that hit holds (each ball has its own copies).
#include <gtest/gtest.h>

#include "test_world.h"
#include "ui/EffectPool.h"
#include "ui/PooledEffect.h"

namespace game::testing {
namespace {

engine::Template Spark(const std::string& name) {
  return {name, [](engine::GameObject& root) { root.Add<PooledEffect>(); }};
}

TEST(EffectPool, AKindIsKnownByItsNameNotByTheCopyOfItsTemplate) {
  TestWorld tw;
  auto& pool = tw.Spawn<EffectPool>("EffectPool");
  const engine::Template first = Spark("HitHp"), second = Spark("HitHp");
  EffectPool::Show(*tw.world, first, {0, 0});
  tw.Frame(30);  // played out and switched off
  // Another ball's copy: the faded spark plays again.
  EffectPool::Show(*tw.world, second, {1, 0});
  EXPECT_EQ(pool.Made(), 1);
  // A kind of its own never takes another kind's effect.
  EffectPool::Show(*tw.world, Spark("HitShield"), {2, 0});
  EXPECT_EQ(pool.Made(), 2);
}

}  // namespace
}  // namespace game::testing
