/*
 * Sets the toggle from the inventory, then passes its changes through Mute to the audio device,
 * the store and the inventory.
 */
#include "battle/SoundSwitch.h"

#include "platform/audio/audio_device.h"
#include "platform/core/platform.h"
#include "platform/core/world.h"
#include "platform/store/store.h"
#include "progression/InvHelper.h"

namespace game {

void SoundSwitch::Start() {
  if (!toggle) return;
  const InvHelper* inv = world().FindObjectOfType<InvHelper>();
  // Set silently and before the listener is added, so opening the scene writes nothing. With no
  // inventory the switch shows on.
  toggle->SetIsOnWithoutNotify(!inv || inv->AudioBool);
  toggle->AddListener([this](bool on) { Mute(on); });
}

void SoundSwitch::Mute(bool soundOn) {
  engine::Platform& p = world().platform();
  if (p.audio) p.audio->SetPaused(!soundOn);
  // The stored value is inverted: 1 means muted.
  if (p.store) p.store->SetInt("AudioPause", soundOn ? 0 : 1);
  if (auto* inv = world().FindObjectOfType<InvHelper>()) inv->AudioBool = soundOn;
}

void SoundSwitch::Describe(engine::Inspector& in) {
  // Only the exact word "false" mutes; no argument turns sound on.
  in.Op("Mute", engine::Operation([this](engine::OpArgs a) { Mute(a.empty() || a[0] != "false"); }));
}

}  // namespace game
