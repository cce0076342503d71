// A self-displaying energy keeper: counts in floats, gives a point back every 30 s and
// writes its own energy and timer texts. It shares "Next_Energy_Time" and
// "Last_Added_Time" with EnergyManagerHelper but stores "Total_Energy" as a float.
#pragma once

#include <cstdint>
#include <tuple>

#include "platform/core/widgets.h"
#include "platform/text/text_cache.h"
#include "progression/EnergyRegen.h"

namespace game {

class EnergyHelper : public EnergyRegen<float> {
 public:
  ENGINE_BEHAVIOUR(EnergyHelper)

  EnergyHelper() : EnergyRegen<float>(30.0f) {}

  engine::Text* Energy_Text = nullptr;
  engine::Text* Timer_Text = nullptr;

  // Energy_Text: the energy as a plain number.
  void UpdateEnergy();
  // Timer_Text: "Full" at or above the maximum, else the time left as HH:MM:SS.
  void UpdateTimer() override;

  void Awake() override;
  void Describe(engine::Inspector& in) override;

 protected:
  void RefreshTexts(bool timerToo) override;

 private:
  engine::TextCache<float> energyText_;
  engine::TextCache<std::tuple<int64_t, int, int>> timerText_;  // hours, minutes, seconds left
};

}  // namespace game
