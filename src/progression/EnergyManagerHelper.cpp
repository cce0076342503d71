#include "progression/EnergyManagerHelper.h"

#include <string>

#include "platform/core/platform.h"
#include "platform/core/world.h"
#include "platform/store/store.h"

namespace game {

namespace {
constexpr std::string_view kFirstStartKey = "FirstStartBool";
// The reset clears what an earlier install left behind, not the language the player chose
// on the boot scene moments before (else the language panel returns at the next start).
constexpr std::string_view kLanguageOfferedKey = "LanguageFistStart";
constexpr std::string_view kLanguageKey = "Language";
}

void EnergyManagerHelper::FirstStartEnergy() {
  auto& store = *world().platform().store;
  if (store.HasKey(kFirstStartKey)) FirstStartBool = store.GetFloat(kFirstStartKey);
  if (FirstStartBool != 1) return;
  const bool offered = store.HasKey(kLanguageOfferedKey);
  const float offeredValue = store.GetFloat(kLanguageOfferedKey);
  const bool chosen = store.KindOf(kLanguageKey) == engine::StoreKind::Text;
  const std::string language = store.GetString(kLanguageKey);
  store.DeleteAll();
  if (offered) store.SetFloat(kLanguageOfferedKey, offeredValue);
  if (chosen) store.SetString(kLanguageKey, language);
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
