/*
 * Turns scene settings into a FieldConfig and supplies the picture names and geometry that belong
 * to each kind and shape. Read starts from the config's defaults, overrides them with the
 * settings, then fills empty row and boss lists so that both hold at least one entry. The name
 * tables serve the lookups as well as the lists of accepted names passed along while reading, so
 * the two cannot drift apart.
 */
#include "blocks/FieldLayout.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/core/scene_values.h"

namespace game {

namespace {

// The declared size must match the entries: a larger one would leave an empty name paired with the
// enum's zero value.
constexpr std::array<std::pair<std::string_view, FieldKind>, 10> kKinds{{
    {"Block", FieldKind::Block},
    {"Block_Common", FieldKind::Common},
    {"Block_Brick", FieldKind::Brick},
    {"Block_Triangle", FieldKind::Triangle},
    {"Block_Shield", FieldKind::Shield},
    {"Block_Triangle_Shield", FieldKind::TriangleShield},
    {"Block_Mag", FieldKind::Mag},
    {"Boss_Block", FieldKind::Boss},
    {"TNT_Block", FieldKind::TNT},
    {"Block_Chest", FieldKind::Chest},
}};

constexpr std::array<std::pair<std::string_view, FieldShape>, 6> kShapes{{
    {"square", FieldShape::Square},
    {"triangleDL", FieldShape::TriangleDL},
    {"triangleDR", FieldShape::TriangleDR},
    {"triangleUL", FieldShape::TriangleUL},
    {"triangleUR", FieldShape::TriangleUR},
    {"boss", FieldShape::Boss},
}};

template <class T, std::size_t N>
constexpr std::array<std::string_view, N> NamesOf(const std::array<std::pair<std::string_view, T>, N>& table) {
  // The views point at string literals, which live as long as the program, so copying them out of
  // the table is enough.
  std::array<std::string_view, N> out{};
  for (std::size_t i = 0; i < N; ++i) out[i] = table[i].first;
  return out;
}
constexpr auto kKindNames = NamesOf(kKinds);
constexpr auto kShapeNames = NamesOf(kShapes);

// Where the field may stand and how big its cells may be: within the walls' reach, and
// far from sizes the physics cannot handle.
constexpr engine::ValueRange kOriginRange{-10, 10};
constexpr engine::ValueRange kPitchRange{0.1, 2};
constexpr engine::ValueRange kCellRange{0.05, 2};
constexpr engine::ValueRange kLayerRange{0, 31};
// The upper bound is the largest 32-bit signed int, which keeps a mask non-negative.
constexpr engine::ValueRange kMaskRange{0, 2147483647};
// Longer lists are cut to their first 64 entries, which bounds the work a scene can ask for.
constexpr std::size_t kMaxEntries = 64;

std::vector<FieldEntry> ReadEntries(const engine::SceneValues& values, const std::string& list) {
  std::vector<FieldEntry> out;
  const std::size_t n = std::min(values.SettingObjects(list), kMaxEntries);
  for (std::size_t i = 0; i < n; ++i) {
    // Builds the path of one entry, such as "field.rows.2", to which the setting names are
    // appended.
    const std::string at = list + "." + std::to_string(i);
    FieldEntry e;
    // Each pass adds one entry, so out.size() equals i here and an unnamed third entry becomes
    // "Row2", in the boss lists too.
    e.name = values.SettingText(at + ".template", "Row" + std::to_string(out.size()));
    e.kind = FieldLayout::KindNamed(values.SettingName(at + ".kind", "Block", kKindNames));
    e.shape = FieldLayout::ShapeNamed(values.SettingName(at + ".shape", "square", kShapeNames));
    e.look = values.SettingText(at + ".look");
    out.push_back(std::move(e));
  }
  return out;
}

}  // namespace

FieldKind FieldLayout::KindNamed(std::string_view name) {
  for (const auto& [n, k] : kKinds)
    if (n == name) return k;
  // An unknown name becomes a plain block instead of failing; ShapeNamed falls back to a square in
  // the same way.
  return FieldKind::Block;
}

FieldShape FieldLayout::ShapeNamed(std::string_view name) {
  for (const auto& [n, s] : kShapes)
    if (n == name) return s;
  return FieldShape::Square;
}

std::string_view FieldLayout::NameOf(FieldKind kind) {
  for (const auto& [n, k] : kKinds)
    if (k == kind) return n;
  return "Block";
}

// A null pointer is allowed and gives the default field with the fallback lists below.
FieldConfig FieldLayout::Read(const engine::SceneValues* values) {
  FieldConfig c;
  if (values) {
    // The current value goes in as the fallback, so a missing setting leaves the config's own
    // default in place.
    c.origin = values->SettingPair("field.origin", c.origin, kOriginRange);
    c.pitch = static_cast<float>(values->SettingNumber("field.pitch", c.pitch, kPitchRange));
    c.cellSize = static_cast<float>(values->SettingNumber("field.cellSize", c.cellSize, kCellRange));
    c.blockLayer = values->SettingInt("field.blockLayer", c.blockLayer, kLayerRange);
    c.shieldLayer = values->SettingInt("field.shieldLayer", c.shieldLayer, kLayerRange);
    c.layerMask = values->SettingInt("field.layerMask", c.layerMask, kMaskRange);
    c.tntLayerMask = values->SettingInt("field.tntLayerMask", c.tntLayerMask, kMaskRange);
    c.rows = ReadEntries(*values, "field.rows");
    c.bosses = ReadEntries(*values, "field.bosses");
    c.tutorialBosses = ReadEntries(*values, "field.tutorialBosses");
  }
  // Also reached when settings exist but list no rows: the result is seventeen plain squares, Row0
  // to Row16. The tutorial bosses get no such fallback and may stay empty.
  if (c.rows.empty())
    for (int i = 0; i < 17; ++i) c.rows.push_back({"Row" + std::to_string(i), FieldKind::Block, FieldShape::Square, {}});
  if (c.bosses.empty()) c.bosses.push_back({"Boss", FieldKind::Boss, FieldShape::Boss, {}});
  return c;
}

// An explicit look wins, then the kind, then the shape. A brick is "block_brick" whatever its
// shape, while a TriangleShield of shape TriangleDL passes the first switch and gets
// "block_tri_dl".
std::string FieldLayout::LookOf(const FieldEntry& e) {
  if (!e.look.empty()) return e.look;
  switch (e.kind) {
    case FieldKind::Common: return "block_common";
    case FieldKind::Brick: return "block_brick";
    case FieldKind::Mag: return "block_mag";
    case FieldKind::Chest: return "chest";
    case FieldKind::TNT: return "block_tnt";
    case FieldKind::Boss: return "boss_golem";
    default: break;
  }
  switch (e.shape) {
    case FieldShape::TriangleDL: return "block_tri_dl";
    case FieldShape::TriangleDR: return "block_tri_dr";
    case FieldShape::TriangleUL: return "block_tri_ul";
    case FieldShape::TriangleUR: return "block_tri_ur";
    default: return "block_square";
  }
}

// Corners relative to the cell's centre, h being half a side, listed counter-clockwise for every
// shape; keep that winding when adding one. TriangleDL leaves out the upper right corner, so its
// right angle sits down-left.
std::vector<engine::Vec2> FieldLayout::TrianglePoints(FieldShape shape, float h) {
  switch (shape) {
    case FieldShape::TriangleDL: return {{-h, -h}, {h, -h}, {-h, h}};
    case FieldShape::TriangleDR: return {{-h, -h}, {h, -h}, {h, h}};
    case FieldShape::TriangleUL: return {{-h, -h}, {h, h}, {-h, h}};
    case FieldShape::TriangleUR: return {{h, -h}, {h, h}, {-h, h}};
    default: return {{-h, -h}, {h, -h}, {h, h}, {-h, h}};
  }
}

engine::Vec2 FieldLayout::NumberOffset(FieldShape shape, float h) {
  // A right triangle's centroid lies h/3 from the cell's centre on both axes; 0.36 puts the number
  // slightly beyond it, towards the right angle. For h = 0.25 the shift is 0.09.
  float k = h * 0.36f;
  switch (shape) {
    case FieldShape::TriangleDL: return {-k, -k};
    case FieldShape::TriangleDR: return {k, -k};
    case FieldShape::TriangleUL: return {-k, k};
    case FieldShape::TriangleUR: return {k, k};
    default: return {};
  }
}

std::vector<engine::Vec2> FieldLayout::ShieldPoints(float h) {
  // The shield stands 0.025 outside the block's edge. With h = 0.25 the points run from (-0.275,
  // 0.0375) down the left side, along y = -0.275 and up to (0.275, 0.0375), with none along the
  // top.
  float s = h + 0.025f;
  return {{-s, h * 0.15f}, {-s, -s}, {s, -s}, {s, h * 0.15f}};
}

}  // namespace game
