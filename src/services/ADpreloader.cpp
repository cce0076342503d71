/*
 * Creates and loads one advert per placement at start, keeps the ids and destroys them with the
 * object. A missing advert service makes both ends do nothing.
 */
#include "services/ADpreloader.h"

#include <string>

#include "platform/core/platform.h"
#include "platform/core/scene_values.h"
#include "platform/core/world.h"

namespace game {

engine::AdvertId ADpreloader::Request(const char* placement) {
  auto* service = world().platform().adverts;
  if (!service) return engine::AdvertId::kNone;
  std::string unit;
  // Without scene values the unit stays empty, and the advert is still created with it.
  if (const auto* values = world().platform().values) unit = values->SettingText(std::string("adverts.") + placement);
  engine::AdvertId id = service->Create(unit);
  service->Load(id);
  return id;
}

void ADpreloader::Start() {
  DoubleGoldChestADRequst();
  DoubleGoldFinishADRequst();
  DoubleGoldStarChestADRequst();
  LuckySpinADRequst();
  EnergyADRequst();
  ManaADRequst();
}

void ADpreloader::OnDestroy() {
  auto* service = world().platform().adverts;
  if (!service) return;
  // Placements requested without a service hold kNone and are skipped.
  for (engine::AdvertId id : {DoubleGoldChestAD, DoubleGoldFinishAD, DoubleGoldStarChestAD, LuckySpinAD, EnergyAD, ManaAD})
    if (id != engine::AdvertId::kNone) service->Destroy(id);
}

}  // namespace game
