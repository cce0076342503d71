// The battle sounds the field plays. The battle's sound board implements it; the field
// finds it with World::FindObjectOfType<FieldSounds>() at start-up (null in a scene
// without sound board: the field then stays silent). Main thread only.
#pragma once

namespace game {

class FieldSounds {
 public:
  virtual void Play_Block_Damage_Sound() = 0;  // restarts
  virtual void Play_Life_Damage_Sound() = 0;   // once
  virtual void ExplosionSound(int index) = 0;  // restarts

 protected:
  FieldSounds() = default;
  FieldSounds(const FieldSounds&) = default;
  FieldSounds& operator=(const FieldSounds&) = default;
  // Not deleted through this interface: the sound board is a behaviour owned by its object.
  virtual ~FieldSounds() = default;
};

}  // namespace game
