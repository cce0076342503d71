// The field's layout as the scene-values file describes it: where the generator stands,
// the physics layers of blocks, and which kind and shape each row template and boss
// template has (their hit points are template values of their own). Plus the geometry
// every template shares.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "blocks/PhysicsLayers.h"
#include "platform/base/math.h"

namespace engine {
class SceneValues;
}

namespace game {

enum class FieldKind { Block, Common, Brick, Triangle, Shield, TriangleShield, Mag, Boss, TNT, Chest };
// Triangles are named by the corner that holds their right angle.
enum class FieldShape { Square, TriangleDL, TriangleDR, TriangleUL, TriangleUR, Boss };

struct FieldEntry {
  std::string name;  // the template's name (its scene values are found under it)
  FieldKind kind = FieldKind::Block;
  FieldShape shape = FieldShape::Square;
  std::string look;  // a picture family; empty: the kind's own
};

struct FieldConfig {
  engine::Vec2 origin{-1.65f, 3.6f};  // centre of the top-left cell
  float pitch = 0.55f;
  float cellSize = 0.5f;
  int blockLayer = kBlockLayer;
  int shieldLayer = kShieldLayer;
  int layerMask = static_cast<int>(LayerBit(kBlockLayer));
  int tntLayerMask = static_cast<int>(LayerBit(kExplosiveLayer));
  std::vector<FieldEntry> rows;
  std::vector<FieldEntry> bosses;
  std::vector<FieldEntry> tutorialBosses;  // the tutorial battle's own (weak) boss
};

class FieldLayout {
 public:
  // Reads settings "field"; without it (or without values at all) a field of plain
  // blocks and one boss. An unknown kind or shape, or an entry that is no object, is the
  // values' error (it stops the game); the entry then reads as a plain square.
  static FieldConfig Read(const engine::SceneValues* values);

  static FieldKind KindNamed(std::string_view name);
  static FieldShape ShapeNamed(std::string_view name);
  static std::string_view NameOf(FieldKind kind);

  // The picture family of an entry ("block_square", "block_brick", ...).
  static std::string LookOf(const FieldEntry& e);
  static std::vector<engine::Vec2> TrianglePoints(FieldShape shape, float half);
  // Where the number sits: the centre, or towards the right angle of a triangle.
  static engine::Vec2 NumberOffset(FieldShape shape, float half);
  // The shield's outline around a block of half size `half`: the lower half and the sides.
  static std::vector<engine::Vec2> ShieldPoints(float half);
};

}  // namespace game
