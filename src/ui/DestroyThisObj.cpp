/*
 * Start launches a routine that waits DestroyTime seconds, then destroys the owning object.
 */
#include "ui/DestroyThisObj.h"

#include "platform/core/world.h"

namespace game {

void DestroyThisObj::Start() { StartRoutine(DestroyLater()); }

engine::Routine DestroyThisObj::DestroyLater() {
  co_await engine::Seconds{DestroyTime};
  world().Destroy(&object());
}

}  // namespace game
