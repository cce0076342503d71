// The next start's view of the inventory: a second inventory, loaded from the same store,
// must hold every stored field as the running one holds it in memory. A prize credited
// under a wrong key, or never written, shows here as the field it lost.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>

#include "platform/core/platform.h"
#include "platform/core/world.h"
#include "progression/InvHelper.h"

namespace game::testing {

inline void ExpectInventoryReadBack(const InvHelper& running, engine::Platform& platform) {
  engine::World next(platform);
  const InvHelper& loaded = InvHelper::Ensure(next);
  for (const auto& r : StoredFields<InvHelper>::rows)
    EXPECT_EQ(loaded.*r.field, running.*r.field) << r.key << " after a restart";
}

// The same for the named fields only, where a test set others in memory alone.
inline void ExpectInventoryReadBack(const InvHelper& running, engine::Platform& platform,
                                    std::initializer_list<InvField> fields) {
  engine::World next(platform);
  const InvHelper& loaded = InvHelper::Ensure(next);
  for (const InvField& f : fields) EXPECT_EQ(f.of(loaded), f.of(running)) << f.key() << " after a restart";
}

}  // namespace game::testing
