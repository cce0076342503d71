/*
 * Waits for the shot to sink below its bottom line, then takes one life, if any is left, and
 * removes the shot.
 */
#include "blocks/Block_Mag_Bullet.h"

#include "blocks/FieldMatch.h"
#include "blocks/FieldSounds.h"
#include "ui/ScreenShake.h"

namespace game {

void Block_Mag_Bullet::Start() {
  _gameHelper = world().FindObjectOfType<FieldMatch>();
  _ScreenShake = world().FindObjectOfType<ScreenShake>();
  _MusicGameHelper = world().FindObjectOfType<FieldSounds>();
}

void Block_Mag_Bullet::Update() {
  if (object().LocalPosition().y >= MinimumYPosition) return;
  if (_gameHelper && _gameHelper->PlayerLife > 0 && !Damage_Bool) {
    if (_MusicGameHelper) _MusicGameHelper->Play_Life_Damage_Sound();
    if (_ScreenShake) _ScreenShake->Shake();
    _gameHelper->PlayerLife -= 1;
    _gameHelper->LifeTextSpawn(1);
    // Should Update run again before the object is gone, this keeps a second life from being
    // taken.
    Damage_Bool = true;
  }
  world().Destroy(&object());
}

}  // namespace game
