// How the battle scene gets its special shots, spells and pick-ups: the templates of the
// fire ball, the bomb, the lightning strike and the two pick-ups, the frost wall and the
// aim preview, and the physics layers they need. Built by this feature, called by the
// battle scene builder (and by tests, which build the same objects).
#pragma once

#include <vector>

#include "platform/core/world.h"

namespace engine {
class PhysicsBody;
}  // namespace engine

namespace game {

class Ballistic;
class GameHelper;
class TestRay;

// The body every launched ball and shot flies with: dynamic, checked continuously, free of
// gravity, with a round collider of `radius` that has no friction and bounces perfectly
// (a trigger, passing through what it touches, when `trigger`). Template building only.
engine::PhysicsBody& MovingBody(engine::GameObject& o, float radius, bool trigger);
// The body of a wall they bounce off: static, a box of half size `half` with no friction
// and a perfect bounce. Template and scene building only.
engine::PhysicsBody& WallBody(engine::GameObject& o, engine::Vec2 half);

struct ShotTemplates {
  engine::Template fireBall;   // Ballistic::Ball_1
  engine::Template bomb;       // Ballistic::Ball_2
  engine::Template lightning;  // GameHelper::Boom_Skill_Obj
  std::vector<engine::Template> bonuses;  // life and mana pick-ups, for the level generator
  engine::Template ballBonus;             // classic's only pick-up
};

// The field's block masks decide what the bomb and the lightning hit.
ShotTemplates MakeShotTemplates(int blockLayerMask, int tntLayerMask);

// Who collides with whom among the new layers.
void SetShotLayers(engine::World& world);

// The frost wall, switched off until the spell switches it on.
engine::GameObject& BuildFrostWall(engine::World& world);

// The aim preview on the launcher's muzzle, with its polyline, four legs and four markers.
TestRay& BuildAimPreview(engine::World& world, Ballistic& launcher);

// Everything above put into the battle scene being built, with the shot and spell buttons
// bound to the controller and the mana offer (ShotControls.cpp).
void BuildShotsAndSpells(engine::World& world, GameHelper& gh, Ballistic& launcher);

}  // namespace game
