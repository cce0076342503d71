// No kind on the field is told apart by colour alone. The real battle draws one of every
// block kind, pick-up and projectile, all with the same hit points and, for the kinds
// coloured by their hit points, in the same band's colour; then each pair of kinds must
// still differ visibly under normal vision and simulated deuteranopia, protanopia and
// tritanopia (colour_vision.h). The measure is in docs/decisions.md ("Colour cues").
//
// BRICKSPELL_CUES_PICTURES=DIR writes the field as drawn and as each deficiency sees it
// into DIR (the README's pictures: field-cues*.png).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "battle/Ballistic.h"
#include "battle/GameHelper.h"
#include "battle/ShotSetup.h"
#include "blocks/BlockLook.h"
#include "blocks/BlockSpawner.h"
#include "blocks/Block_Mag.h"
#include "blocks/Health_Block.h"
#include "blocks/PhysicsLayers.h"
#include "colour_vision.h"
#include "game_on_screen.h"
#include "platform/core/widgets.h"
#include "platform/draw/picture_file.h"
#include "progression/BallLooks.h"

namespace game::testing {
namespace {

constexpr int kWidth = 540, kHeight = 960;  // the window's size: a small phone's pixels
constexpr float kPitch = 0.55f;             // the field's cell pitch (scene values)
constexpr float kSlot = 2.0f * kPitch;      // each item alone in a 2 x 2 cell square

// A pixel differs when its colours are this far apart (Delta E*ab): unmistakable, not a
// shade. A pair of kinds differs when at least kShareOfCell of one cell's pixels do.
constexpr float kDeltaE = 20.0f;
constexpr float kShareOfCell = 0.06f;

// The band colours of hit points, one a band.
constexpr float kBands[] = {0, 3, 5, 8, 12, 18, 28, 45};

struct Item {
  std::string name;
  engine::GameObject* object = nullptr;
  bool banded = false;  // coloured by its hit points
  std::vector<std::vector<Lab>> seen[4];  // per vision, per band (one entry if not banded)
};

class ColourCues : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(game.ok);
    game.CampaignBattle(4, 5, 3);
    engine::World& w = game.world();
    spawner = w.FindObjectOfType<BlockSpawner>();
    launcher = w.FindObjectOfType<Ballistic>();
    ASSERT_TRUE(spawner && launcher);
    // An empty field: the first rows go.
    for (const auto& ref : spawner->Spawned())
      if (ref) w.Destroy(ref.Get());
    game.Frames();
    w.SetTimeScale(0.0f);  // nothing moves while the pictures are taken
  }

  // The centre of slot k, snapped so that every slot sits on the same pixel grid.
  engine::Vec2 SlotCentre(int k) {
    const engine::Vec2 want{-1.65f + 0.5f * kPitch + kSlot * static_cast<float>(k % 3),
                            3.6f - 0.5f * kPitch - kSlot * static_cast<float>(k / 3)};
    const engine::Vec2 px = game.ToPixels(want, kWidth, kHeight);
    const engine::Vec2 unit = game.ToPixels(want + engine::Vec2{1, 1}, kWidth, kHeight) - px;
    return {want.x + (std::round(px.x) - px.x) / unit.x, want.y + (std::round(px.y) - px.y) / unit.y};
  }

  engine::GameObject& Place(const engine::Template& t, const std::string& name, engine::Vec2 offset = {}) {
    const int k = static_cast<int>(items.size());
    engine::GameObject& o = game.world().Instantiate(t, SlotCentre(k) - offset);
    items.push_back({name, &o, false, {}});
    return o;
  }

  const engine::Template& Row(const char* name) {
    for (const auto& t : spawner->BlockTemplates())
      if (t.name == name) return t;
    ADD_FAILURE() << "no row template " << name;
    return spawner->BlockTemplates().front();
  }

  // Every kind the player meets on the field, each with 7 hit points.
  void PlaceEveryKind() {
    for (auto [row, name] : {std::pair{"Row00", "plain block"}, {"Row01", "common block"}, {"Row02", "triangle"},
                             {"Row04", "brick"}, {"Row05", "chest"}, {"Row06", "explosive block"},
                             {"Row07", "shielded block"}, {"Row08", "mage"}, {"Row10", "shielded triangle"}})
      Place(Row(row), name);
    // The boss stands on its lower-left corner: its body is centred up and to the right.
    Place(spawner->BossTemplates().front(), "boss", {kPitch, 0.5f * kPitch});
    const ShotTemplates shots = MakeShotTemplates(LayerBit(kBlockLayer), LayerBit(kExplosiveLayer));
    Place(shots.bonuses[0], "life pick-up");
    Place(shots.bonuses[1], "mana pick-up");
    Place(shots.ballBonus, "ball pick-up");
    auto* mage = game.world().FindObjectOfType<Block_Mag>();
    ASSERT_NE(mage, nullptr);
    Place(mage->Mag_Bullet_Obj, "mage's shot");
    Place(launcher->Default_Ball, "ball");
    for (auto* h : game.world().FindObjectsOfType<Health_Block>()) h->Hp_Block = h->MaxBlockLife = 7;
    game.Frames();  // the numbers show the new hit points
  }

  // Draws the field once per band and keeps each item's square as each vision sees it.
  void Look(std::vector<Shot>* shots = nullptr) {
    for (auto& item : items)
      item.banded = item.object->Get<BlockLook>() || HasBandedChild(*item.object);
    for (float band : kBands) {
      for (auto* look : game.world().FindObjectsOfType<BlockLook>())
        if (look->Renderer) look->Renderer->color = BlockLook::ColorForHp(band);
      Shot shot = game.Draw(kWidth, kHeight);
      ASSERT_EQ(shot.w, kWidth);
      for (auto& item : items) {
        if (!item.banded && !item.seen[0].empty()) continue;
        for (Vision v : kVisions) item.seen[static_cast<int>(v)].push_back(Square(shot, item, v));
      }
      if (shots) shots->push_back(std::move(shot));
    }
  }

  static bool HasBandedChild(engine::GameObject& o) {
    for (auto* child : o.Children())
      if (child->Get<BlockLook>()) return true;
    return false;
  }

  // The item's square, centred where it is drawn.
  std::vector<Lab> Square(const Shot& s, const Item& item, Vision v) {
    const int k = static_cast<int>(&item - items.data());
    const engine::Vec2 c = game.ToPixels(SlotCentre(k), kWidth, kHeight);
    const int half = SquareSide() / 2;
    std::vector<Lab> out;
    for (int y = -half; y < half; ++y)
      for (int x = -half; x < half; ++x) {
        const int px = static_cast<int>(std::lround(c.x)) + x, py = static_cast<int>(std::lround(c.y)) + y;
        const uint8_t* p = s.At(std::clamp(px, 0, s.w - 1), std::clamp(py, 0, s.h - 1));
        out.push_back(ColourVision::Seen(v, p[0], p[1], p[2]));
      }
    return out;
  }

  int SquareSide() {
    return static_cast<int>(std::lround(game.ToPixels({kSlot, 0}, kWidth, kHeight).x -
                                        game.ToPixels({0, 0}, kWidth, kHeight).x));
  }
  float CellPixels() {
    const float side = game.ToPixels({0.5f, 0}, kWidth, kHeight).x - game.ToPixels({0, 0}, kWidth, kHeight).x;
    return side * side;
  }

  // The share of one cell's area in which two squares differ unmistakably.
  float Difference(const std::vector<Lab>& a, const std::vector<Lab>& b) {
    int differ = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (DeltaE(a[i], b[i]) >= kDeltaE) ++differ;
    return static_cast<float>(differ) / CellPixels();
  }

  // The least difference of two items over the bands, under one vision: items coloured by
  // their hit points are compared in the same band, where only their drawing can tell.
  float LeastDifference(const Item& a, const Item& b, Vision v) {
    const auto& sa = a.seen[static_cast<int>(v)];
    const auto& sb = b.seen[static_cast<int>(v)];
    float least = 1e9f;
    for (std::size_t band = 0; band < std::size(kBands); ++band)
      least = std::min(least, Difference(sa[a.banded ? band : 0], sb[b.banded ? band : 0]));
    return least;
  }

  GameOnScreen game{3};
  BlockSpawner* spawner = nullptr;
  Ballistic* launcher = nullptr;
  std::vector<Item> items;
};

TEST_F(ColourCues, EveryPairOfKindsDiffersInShapeUnderEachDeficiency) {
  PlaceEveryKind();
  std::vector<Shot> shots;
  Look(&shots);
  ASSERT_EQ(items.size(), 15u);
  for (Vision v : kVisions) {
    float least = 1e9f;
    std::string closest;
    for (std::size_t i = 0; i < items.size(); ++i)
      for (std::size_t j = i + 1; j < items.size(); ++j) {
        const float d = LeastDifference(items[i], items[j], v);
        EXPECT_GE(d, kShareOfCell) << items[i].name << " and " << items[j].name << " look alike with " << NameOf(v);
        if (d < least) {
          least = d;
          closest = items[i].name + " / " + items[j].name;
        }
      }
    std::printf("%s: closest pair %s, %.2f of a cell\n", NameOf(v), closest.c_str(), least);
  }

  if (const char* dir = std::getenv("BRICKSPELL_CUES_PICTURES")) {
    // The field in the yellow band, as drawn and as each deficiency sees it.
    Shot& s = shots[2];
    for (Vision v : kVisions) {
      std::vector<uint8_t> out(s.rgba);
      for (std::size_t i = 0; i + 3 < out.size(); i += 4) {
        const auto c = ColourVision::SeenRgb(v, out[i], out[i + 1], out[i + 2]);
        std::copy(c.begin(), c.end(), out.begin() + static_cast<std::ptrdiff_t>(i));
      }
      std::string error;
      const std::string name = v == Vision::Normal ? "field-cues" : std::string("field-cues-") + NameOf(v);
      EXPECT_TRUE(engine::WritePicture(std::string(dir) + "/" + name + ".png", out, s.w, s.h, error)) << error;
    }
  }
}

// Whatever look the player's balls wear, they never pass for the mage's shot coming down.
TEST_F(ColourCues, EveryBallLookStaysApartFromTheMagesShot) {
  Place(Row("Row08"), "mage");
  auto* mage = game.world().FindObjectOfType<Block_Mag>();
  ASSERT_NE(mage, nullptr);
  Place(mage->Mag_Bullet_Obj, "mage's shot");
  for (const BallLook& look : BallLooks::All()) {
    engine::GameObject& ball = Place(launcher->Default_Ball, "ball in the look " + std::string(look.id));
    auto* picture = ball.GetInChildren<engine::SpriteRenderer>();
    ASSERT_NE(picture, nullptr);
    picture->sprite = {std::string(BallLooks::Sprite(look))};
  }
  Look();
  for (std::size_t i = 2; i < items.size(); ++i)
    for (Vision v : kVisions)
      EXPECT_GE(LeastDifference(items[1], items[i], v), kShareOfCell)
          << items[i].name << " looks like the mage's shot with " << NameOf(v);
}

// The check itself: two kinds drawn alike in a red and a green that a deuteranope cannot
// tell apart (Delta E 70 for normal vision, under 1 with deuteranopia) are caught.
TEST_F(ColourCues, TwoKindsThatDifferOnlyByHueAreCaught) {
  Place(Row("Row00"), "red square");
  Place(Row("Row00"), "green square");
  Place(Row("Row00"), "the same red square");
  for (auto* h : game.world().FindObjectsOfType<Health_Block>()) h->Hp_Block = h->MaxBlockLife = 7;
  for (auto* look : game.world().FindObjectsOfType<BlockLook>()) look->SetEnabled(false);
  game.Frames();
  const uint32_t colour[] = {0xE0603A, 0x879B2D, 0xE0603A};
  for (std::size_t i = 0; i < items.size(); ++i)
    items[i].object->Get<engine::SpriteRenderer>()->color = engine::Color::RGB(colour[i]);
  Shot shot = game.Draw(kWidth, kHeight);
  for (auto& item : items)
    for (Vision v : kVisions) item.seen[static_cast<int>(v)].push_back(Square(shot, item, v));

  EXPECT_GE(LeastDifference(items[0], items[1], Vision::Normal), kShareOfCell);
  EXPECT_LT(LeastDifference(items[0], items[1], Vision::Deuteranopia), kShareOfCell);
  // The squares are compared where they are drawn: the same picture in another slot is the same.
  EXPECT_LT(LeastDifference(items[0], items[2], Vision::Normal), 0.01f);
}

}  // namespace
}  // namespace game::testing
