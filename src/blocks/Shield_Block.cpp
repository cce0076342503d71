/*
 * Finds the match at start and reports each hit by a ball to it; without one, nothing happens.
 */
#include "blocks/Shield_Block.h"

#include "blocks/FieldMatch.h"

namespace game {

void Shield_Block::Start() { _GameHelper = world().FindObjectOfType<FieldMatch>(); }

void Shield_Block::OnCollisionEnter(engine::GameObject& other, const engine::Contact&) {
  if (_GameHelper && other.Tag() == "Ball") _GameHelper->ShieldContact();
}

}  // namespace game
