/*
 * Turns the current aim into a bounced path and shows it as lines and markers. Update first asks
 * ShouldDraw; when that fails, everything is switched off and no ray is cast. Otherwise the path
 * is cast into reflectionPositions, copied into the fixed array Reflect_, and only then read by
 * the leg lines and markers, so the copy has to come before them.
 */
#include "battle/TestRay.h"

#include <string>

#include "battle/Ballistic.h"
#include "battle/GameHelper.h"
#include "platform/core/world.h"
#include "platform/physics/physics.h"

namespace game {

namespace {

// Markers sit this far off the surface along its normal, so the next ray starts outside.
constexpr float kSurfaceOffset = 0.00001f;
// However a scene sets the reach, a frame never casts more than this.
constexpr int kMaxCasts = 64;

void Show(engine::GameObject* o, bool on) {
  if (o) o->SetActive(on);
}

}  // namespace

void TestRay::Start() {
  _Ballistic = world().FindObjectOfType<Ballistic>();
  _gameHelper = world().FindObjectOfType<GameHelper>();
  // Start sets the reach to 1, so a value given earlier does not last past it. The list gets room
  // for five points: the start and the four casts of reach 3.
  maximumReflectionCount = 1;
  reflectionPositions.reserve(kLegs + 1);
}

// Looks for an exact pair of reach and point count; a pair without a row shows nothing. Reach 3
// with 4 points gives 3 legs, while reach 2, or a path of 1 point that hit nothing, gives 0.
int TestRay::ShownLegs(float reach, int pointCount) {
  struct Row {
    float reach;
    int points, legs;
  };
  static constexpr Row kTable[] = {{0, 2, 1}, {1, 2, 1}, {1, 3, 2}, {3, 2, 1}, {3, 3, 2}, {3, 4, 3}, {3, 5, 4}};
  for (const Row& r : kTable)
    if (r.reach == reach && r.points == pointCount) return r.legs;
  return 0;
}

bool TestRay::ShouldDraw() const {
  if (!_gameHelper || !_gameHelper->PlayGame || !_Ballistic || !_Ballistic->Player_Obj_Position) return false;
  const double z = static_cast<double>(_Ballistic->Player_Obj_Position->Rotation().z);
  if (z < -Ballistic::kFiringWindowZ || z > Ballistic::kFiringWindowZ) return false;
  return world().input().Held() && _Ballistic->PressAims();
}

void TestRay::HideAll() {
  Show(_lineRenderer, false);
  for (int k = 0; k < kLegs; ++k) {
    Show(GO_lineRenderer_[k], false);
    Show(Aim_Obj_[k], false);
  }
}

void TestRay::Update() {
  // Each part goes straight to this frame's state rather than hidden and shown again: a
  // switch off and on would make the next physics step sync every body in the field.
  if (!ShouldDraw()) {
    HideAll();
    return;
  }
  DrawCurrentTrajectory();
  Line_Coordinate_Calc();
  Show(_lineRenderer, true);
  ShowLegsAndMarkers();
  LineTR();
  AimSpawn();
}

void TestRay::DrawCurrentTrajectory() {
  reflectionPositions.clear();
  position = object().Position();
  direction = firePosition ? firePosition->Position() - position : object().Up();
  reflectionPositions.push_back(position);
  const engine::PhysicsWorld& physics = world().physics();
  // The comparison includes the limit, so reach 1 casts for k = 0 and k = 1 and yields at most 3
  // points: the start and two bounces.
  for (int k = 0; static_cast<float>(k) <= maximumReflectionCount && k < kMaxCasts; ++k) {
    auto hit = physics.RayCast(position, direction, maximumRayCastDistance, rayLayerMask);
    // A miss changes nothing, so the casts left would miss the same way.
    if (!hit) break;
    position = hit->point + hit->normal * kSurfaceOffset;
    direction = engine::Vec2::Reflect(direction, hit->normal);
    reflectionPositions.push_back(position);
  }
  Lr_positionCount = static_cast<int>(reflectionPositions.size());
  if (lineRenderer) lineRenderer->points.assign(reflectionPositions.begin(), reflectionPositions.end());
}

void TestRay::Line_Coordinate_Calc() {
  const int n = Lr_positionCount;
  // A path that does not fit leaves Reflect_ as it was, and a short one leaves the later entries
  // untouched. Neither shows, because ShownLegs has no row beyond five points and gives at most
  // one leg fewer than the points.
  if (n < 1 || n > kLegs + 1) return;
  for (int i = 0; i < n; ++i) Reflect_[i] = reflectionPositions[i];
}

void TestRay::ShowLegsAndMarkers() {
  const int legs = ShownLegs(maximumReflectionCount, Lr_positionCount);
  for (int k = 0; k < kLegs; ++k) {
    Show(GO_lineRenderer_[k], k < legs);
    Show(Aim_Obj_[k], k < legs);
  }
}

void TestRay::LineTR() {
  for (int k = 0; k < kLegs; ++k)
    if (lineRenderer_[k]) lineRenderer_[k]->points = {Reflect_[k], Reflect_[k + 1]};
}

void TestRay::AimSpawn() {
  for (int k = 0; k < kLegs; ++k) {
    // Leg k runs from point k to point k + 1, so its marker takes the far end.
    WhereToSpawn_Aim_[k] = Reflect_[k + 1];
    if (Aim_Obj_[k]) Aim_Obj_[k]->SetPosition(WhereToSpawn_Aim_[k]);
  }
}

void TestRay::Describe(engine::Inspector& in) {
  in.Field("maximumRayCastDistance", maximumRayCastDistance, {0.1, 100});
  in.Field("maximumReflectionCount", maximumReflectionCount);
  in.Field("position", position);
  in.Field("direction", direction);
  for (int k = 0; k <= kLegs; ++k) in.Field("Reflect_" + std::to_string(k), Reflect_[k]);
  for (int k = 0; k < kLegs; ++k) in.Field("WhereToSpawn_Aim_" + std::to_string(k + 1), WhereToSpawn_Aim_[k]);
  in.Field("Lr_positionCount", Lr_positionCount);
  in.Op("DrawCurrentTrajectory", [this] { DrawCurrentTrajectory(); });
  in.Op("Line_Coordinate_Calc", [this] { Line_Coordinate_Calc(); });
  in.Op("LineTR", [this] { LineTR(); });
  in.Op("AimSpawn", [this] { AimSpawn(); });
}

}  // namespace game
