#include "progression/EnergyHelper.h"

#include <algorithm>
#include <cstdint>

#include "platform/text/number_format.h"

namespace game {

void EnergyHelper::Awake() { Load_Energy(); }

void EnergyHelper::UpdateEnergy() {
  energyText_.Show(Energy_Text, Total_Energy, [this] { return engine::FormatGeneral(Total_Energy); });
}

void EnergyHelper::UpdateTimer() {
  if (!Timer_Text) return;
  if (Max_Energy <= Total_Energy) {
    Timer_Text->text = "Full";
    return;
  }
  // Between a due time passing and the routine's next step the span is briefly negative;
  // the timer then reads zero rather than a signed time.
  const engine::TimeSpan left{std::max<int64_t>(0, (Next_Energy_Time - Now()).ticks)};
  const std::tuple<int64_t, int, int> shown{left.ticks / engine::kTicksPerHour, left.Minutes(), left.Seconds()};
  timerText_.Show(Timer_Text->text, shown, [&] {
    const auto [hours, minutes, seconds] = shown;
    return engine::FormatNumbers("{0:D2}:{1:D2}:{2:D2}", {static_cast<double>(hours), static_cast<double>(minutes),
                                                         static_cast<double>(seconds)});
  });
}

void EnergyHelper::RefreshTexts(bool timerToo) {
  if (timerToo) UpdateTimer();
  UpdateEnergy();
}

void EnergyHelper::Describe(engine::Inspector& in) {
  DescribeEnergy(in);
  in.Op("UpdateEnergy", [this] { UpdateEnergy(); });
}

}  // namespace game
