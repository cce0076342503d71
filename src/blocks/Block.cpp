/*
 * Runs a block that is either plain or explosive, with TNT_Activate choosing which damage routine
 * a hit or a break goes through. Update first makes the switch when the spell is on, then checks
 * for a break, so a block converted and broken in the same frame already goes off as explosive.
 */
#include "blocks/Block.h"

#include "blocks/FieldMatch.h"
#include "blocks/Health_Block.h"
#include "blocks/PhysicsLayers.h"
#include "platform/core/physics_body.h"
#include "platform/physics/physics.h"

namespace game {

void Block::Awake() {
  BlockKind::Awake();
  if (!spriteRenderer) spriteRenderer = object().Get<engine::SpriteRenderer>();
}

void Block::Struck() {
  if (TNT_Activate == 1.0f)
    TNT_BlockDamage();
  else
    BlockDamage();
}

void Block::TNT_BlockDamage() { ExplosiveDamage(*this); }

void Block::Update() {
  if (_GameHelper && _GameHelper->TNT_Skill && Is_TNT_Activate) {
    TNT_Activate = 1;
    object().SetLayer(kExplosiveLayer);
    // Move the body at once too, so a blast later this frame already finds it there.
    if (auto* body = object().Get<engine::PhysicsBody>(); body && body->Id().valid())
      world().physics().SetLayer(body->Id(), kExplosiveLayer);
    if (spriteRenderer) spriteRenderer->sprite = TNT_Sprite;
    // Lets the conversion run once only; TNT_Activate stays 1 after the spell ends.
    Is_TNT_Activate = false;
  }
  if (TNT_Activate == 0.0f && Broken()) BlockDamage();
  if (TNT_Activate == 1.0f && Broken()) TNT_BlockDamage();
}

void Block::Describe(engine::Inspector& in) {
  BlockKind::Describe(in);
  in.Field("TNT_Sprite", TNT_Sprite.name);
  DescribeBlast(in, engine::kDefaultRange);
  in.Field("TNT_Activate", TNT_Activate);
  in.Field("Is_TNT_Activate", Is_TNT_Activate);
  in.Op("TNT_BlockDamage", [this] { TNT_BlockDamage(); });
  DescribeExplosionText(in);
}

}  // namespace game
