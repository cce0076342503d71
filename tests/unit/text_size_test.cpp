// The player's text size: read from the store and the command line, and honoured by the
// renderer in the frame it changes, labels growing only as far as their boxes allow.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/app/app.h"
#include "platform/core/comfort.h"
#include "platform/core/text_scale.h"
#include "platform/core/widgets.h"
#include "platform/draw/scene_renderer.h"
#include "platform/draw/sdl_painter.h"
#include "platform/draw/text_fit.h"
#include "platform/store/store.h"
#include "test_world.h"
#include "texts_drawn.h"

namespace game::testing {
namespace {

TEST(TextSizeTest, TheStoredChoiceIsOneOfTheThreeSizesOrNothing) {
  engine::MemoryStore store;
  EXPECT_EQ(engine::StoredTextScale(store), std::nullopt);
  const struct {
    const char* what;
    void (*put)(engine::MemoryStore&);
    std::optional<float> scale;
  } cases[] = {
      {"125 as an int", [](engine::MemoryStore& s) { s.SetInt("TextSize", 125); }, 1.25f},
      {"150 as a float", [](engine::MemoryStore& s) { s.SetFloat("TextSize", 150.0f); }, 1.5f},
      {"100", [](engine::MemoryStore& s) { s.SetInt("TextSize", 100); }, 1.0f},
      {"a size not offered", [](engine::MemoryStore& s) { s.SetInt("TextSize", 300); }, std::nullopt},
      {"zero", [](engine::MemoryStore& s) { s.SetInt("TextSize", 0); }, std::nullopt},
      {"a text", [](engine::MemoryStore& s) { s.SetString("TextSize", "150"); }, std::nullopt},
  };
  for (const auto& c : cases) {
    engine::MemoryStore s;
    c.put(s);
    EXPECT_EQ(engine::StoredTextScale(s), c.scale) << c.what;
  }
}

TEST(TextSizeTest, TheCommandLineTakesOnlyTheSizesOffered) {
  auto parse = [](const char* value, std::string& error) {
    const char* argv[] = {"brickspell", "--headless", "--text-size", value};
    return engine::AppOptions::Parse(4, const_cast<char**>(argv), error);
  };
  std::string error;
  auto o = parse("150", error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->textSize, 150);
  for (const char* bad : {"140", "-125", "big", ""}) {
    EXPECT_FALSE(parse(bad, error)) << bad;
    EXPECT_NE(error.find("--text-size"), std::string::npos) << error;
  }
}

TEST(TextSizeTest, TheScaleInForceIsHeldToTheSizesOffered) {
  engine::Platform p;
  EXPECT_EQ(engine::TextScaleOf(p), 1.0f);  // no comfort record: the authored size
  engine::Comfort c;
  p.comfort = &c;
  for (auto [set, read] : {std::pair{1.25f, 1.25f}, {0.5f, 1.0f}, {4.0f, 1.5f}, {std::nanf(""), 1.0f}}) {
    c.textScale = set;
    EXPECT_EQ(engine::TextScaleOf(p), read) << set;
  }
}

class TextSizeRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(pic.Ok());
    if (!pic.painter().FontsLoaded()) GTEST_SKIP() << "no DejaVu fonts";
    engine::GameObject& canvas = tw.world->Create("Canvas");
    canvas.Add<engine::Canvas>();
    roomy = &Label(canvas, "Roomy", {540, 1500}, {600, 200});
    roomy->text = "Roomy";
    tight = &Label(canvas, "Tight", {540, 1200}, {600, 45});
    tight->text = "Tight";
    // A word already wider than its box at its own size is left at that size.
    wide = &Label(canvas, "Wide", {540, 900}, {60, 200});
    wide->text = "Overflowing";
    engine::GameObject& number = tw.world->Create("Number");
    mesh = &number.Add<engine::TextMesh>();
    mesh->text = "7";
    mesh->size = 0.3f;
    // A block's number: larger text stays within its block.
    engine::GameObject& hp = tw.world->Create("Hp");
    blockHp = &hp.Add<engine::TextMesh>();
    blockHp->text = "888";
    blockHp->size = 0.3f;
    pic.painter().SetBold(true);
    blockHp->maxWidth = pic.painter().TextWidth("888", 0.3f) * 1.2f;
  }
  engine::Text& Label(engine::GameObject& canvas, const char* name, engine::Vec2 at, engine::Vec2 box) {
    engine::GameObject& o = tw.world->Create(name, &canvas);
    o.SetPosition(at);
    auto& t = o.Add<engine::Text>();
    t.size = box;
    t.fontSize = 40.0f;
    return t;
  }
  void Render() { renderer.Render(drawn, *tw.world); }

  engine::OffscreenPicture pic{64, 64};
  TestWorld tw;
  engine::SceneRenderer renderer;
  TextsDrawn drawn{pic.painter()};
  engine::Text *roomy = nullptr, *tight = nullptr, *wide = nullptr;
  engine::TextMesh *mesh = nullptr, *blockHp = nullptr;
};

TEST_F(TextSizeRenderTest, LabelsGrowAsFarAsTheirBoxesAllowAndFloatingNumbersInFull) {
  Render();
  for (const char* t : {"Roomy", "Tight", "Overflowing"}) EXPECT_FLOAT_EQ(drawn.SizeOf(t), 40.0f) << t;
  EXPECT_FLOAT_EQ(drawn.SizeOf("7"), 0.3f);
  EXPECT_FLOAT_EQ(drawn.SizeOf("888"), 0.3f);

  tw.comfort.textScale = 1.5f;
  Render();
  EXPECT_FLOAT_EQ(drawn.SizeOf("Roomy"), 60.0f);
  // The tight box holds 45: the label grows to that and no further.
  EXPECT_GT(drawn.SizeOf("Tight"), 44.0f);
  EXPECT_LE(drawn.SizeOf("Tight"), 45.0f);
  EXPECT_FLOAT_EQ(drawn.SizeOf("Overflowing"), 40.0f);
  EXPECT_FLOAT_EQ(drawn.SizeOf("7"), 0.45f);
  EXPECT_NEAR(drawn.SizeOf("888"), 0.36f, 1e-4f);

  // A new text in the same box is fitted again; a long one wraps at the larger size.
  roomy->text = "Roomy and a good deal longer than its box is wide";
  Render();
  const float longer = drawn.SizeOf("Roomy and");
  EXPECT_GT(longer, 40.0f);
  EXPECT_TRUE(engine::TextFits(pic.painter(), roomy->text, longer, {600, 200}, 0.0f));

  // Back to the authored size in the very next frame.
  tw.comfort.textScale = 1.0f;
  Render();
  EXPECT_FLOAT_EQ(drawn.SizeOf("Tight"), 40.0f);
  EXPECT_FLOAT_EQ(drawn.SizeOf("7"), 0.3f);
}

}  // namespace
}  // namespace game::testing
