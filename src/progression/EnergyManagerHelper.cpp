/*
 * Settles the first-start reset before reading energy, so after a wipe the load keeps the scene's
 * energy count and takes both times as now.
 */
#include "progression/EnergyManagerHelper.h"

#include "platform/platform.h"
#include "platform/store.h"
#include "platform/world.h"

namespace game {

namespace {
constexpr std::string_view kFirstStartKey = "FirstStartBool";
}

void EnergyManagerHelper::FirstStartEnergy() {
  auto& store = *world().platform().store;
  if (store.HasKey(kFirstStartKey)) FirstStartBool = store.GetFloat(kFirstStartKey);
  if (FirstStartBool != 1) return;
  store.DeleteAll();
  // Stored only after DeleteAll, which would erase the flag too and let the next scene's keeper
  // wipe the store again.
  FirstStartBool = 0;
  store.SetFloat(kFirstStartKey, FirstStartBool);
}

void EnergyManagerHelper::Awake() {
  FirstStartEnergy();
  Load_Energy();
  // The routine starts in OnEnable, right after this.
}

void EnergyManagerHelper::Describe(engine::Inspector& in) {
  DescribeEnergy(in);
  in.Op("FirstStartEnergy", [this] { FirstStartEnergy(); });
}

}  // namespace game
