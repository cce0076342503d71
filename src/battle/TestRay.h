// The aim preview: while the finger is down in the aiming phase, a ray leaves the muzzle
// in the firing direction and is reflected at every surface it meets, up to the reach the
// armed shot or spell allows. The whole path is one polyline; its first legs are drawn
// separately and a marker sits at each bounce. Everything is hidden in a frame where the
// conditions fail and drawn while they hold. One per battle scene, a child of the
// launcher so that it turns with it.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/base/math.h"
#include "platform/core/behaviour.h"
#include "platform/core/widgets.h"

namespace game {

class Ballistic;
class GameHelper;

class TestRay : public engine::Behaviour {
 public:
  ENGINE_BEHAVIOUR(TestRay)

  static constexpr int kLegs = 4;

  engine::GameObject* firePosition = nullptr;  // a point ahead of the preview, same rotation
  float maximumRayCastDistance = 12;
  float maximumReflectionCount = 1;            // the ray is cast this + 1 times
  engine::LineRenderer* lineRenderer = nullptr;
  engine::GameObject* _lineRenderer = nullptr;
  std::array<engine::LineRenderer*, kLegs> lineRenderer_{};    // lineRenderer_1 .. _4
  std::array<engine::GameObject*, kLegs> GO_lineRenderer_{};   // GO_lineRenderer_1 .. _4
  std::array<engine::GameObject*, kLegs> Aim_Obj_{};           // Aim_Obj_1 .. _4
  engine::Vec2 position{};
  engine::Vec2 direction{};
  std::array<engine::Vec2, kLegs + 1> Reflect_{};              // Reflect_0 .. _4
  std::array<engine::Vec2, kLegs> WhereToSpawn_Aim_{};         // WhereToSpawn_Aim_1 .. _4
  int Lr_positionCount = 0;
  uint32_t rayLayerMask = 0xFFFFFFFFu;  // set by the scene: the default ray-cast layers

  void DrawCurrentTrajectory();
  void Line_Coordinate_Calc();
  void ShowLegsAndMarkers();
  void LineTR();
  void AimSpawn();

  // How many legs and markers a path of `pointCount` points shows at a reach.
  static int ShownLegs(float reach, int pointCount);
  // Whether the preview draws this frame.
  bool ShouldDraw() const;
  const std::vector<engine::Vec2>& Path() const { return reflectionPositions; }

  void Start() override;
  void Update() override;
  void Describe(engine::Inspector& in) override;

 private:
  void HideAll();

  Ballistic* _Ballistic = nullptr;
  GameHelper* _gameHelper = nullptr;
  std::vector<engine::Vec2> reflectionPositions;  // created once, cleared every frame
};

}  // namespace game
