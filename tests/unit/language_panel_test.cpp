// The language panel for any number of languages: its rows stay on the card, apart from
// each other, below the title and above Continue; the boot scene makes one row for each
// language the game ships.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "game/GameScenes.h"
#include "menu/LanguageChoice.h"
#include "menu/LanguagePanelLayout.h"
#include "platform/app/app.h"
#include "platform/core/widgets.h"
#include "platform/core/world.h"

namespace game {
namespace {

TEST(LanguagePanelLayout, EveryCountFitsTheCard) {
  constexpr float kTitleBottom = 80.0f + 55.0f;  // below the card's top edge (panel::Title)
  constexpr float kContinueHalf = 70.0f;
  for (int n = 1; n <= 24; ++n) {
    SCOPED_TRACE(n);
    const auto l = LanguagePanelLayout::For(n);
    const float top = l.cardHeight * 0.5f, side = LanguagePanelLayout::kCardWidth * 0.5f;
    const engine::Vec2 half{l.buttonWidth * 0.5f, l.buttonHeight * 0.5f};
    EXPECT_LE(l.cardHeight, 1920.0f - 120.0f);
    EXPECT_GE(l.continueY - kContinueHalf, -top);
    EXPECT_GE(l.buttonHeight, 90.0f) << "a button a finger can still hit";
    for (int i = 0; i < n; ++i) {
      const engine::Vec2 a = l.Offset(i);
      EXPECT_LE(a.y + half.y, top - kTitleBottom) << i;
      EXPECT_GE(a.y - half.y, l.continueY + kContinueHalf) << i;
      EXPECT_LE(std::abs(a.x) + half.x, side - 60.0f) << i;
      for (int j = 0; j < i; ++j) {
        const engine::Vec2 b = l.Offset(j);
        EXPECT_TRUE(std::abs(a.x - b.x) >= 2 * half.x + 10.0f || std::abs(a.y - b.y) >= 2 * half.y + 20.0f)
            << i << " overlaps " << j;
      }
    }
  }
  // Two languages: the card as drawn.
  const auto two = LanguagePanelLayout::For(2);
  EXPECT_EQ(two.cardHeight, 980.0f);
  EXPECT_EQ(two.pitch, 190.0f);
  EXPECT_EQ(two.firstY, 170.0f);
  EXPECT_EQ(two.continueY, -330.0f);
}

TEST(LanguagePanel, HasARowForEachShippedLanguageNamedInItsOwnWords) {
  const auto dir = std::filesystem::temp_directory_path() / ("bs_langs_" + std::to_string(::getpid()));
  engine::AppOptions o;
  o.headless = true;
  o.autoplay = true;  // keeps the log off the terminal
  o.dataDir = dir.string();
  o.clock = "2026-01-01 12:00:00";
  {
    engine::App app(o, MakeGameHooks());
    std::string error;
    ASSERT_TRUE(app.Init(error)) << error;
    engine::World& w = app.world();
    w.LoadSceneNow(w.SceneIndexOf("boot"));
    const auto shipped = ShippedLanguages();
    ASSERT_FALSE(shipped.empty());
    int rows = 0;
    for (engine::GameObject* card = w.Find("LanguagePanel/Card"); const auto& child : card->Children())
      rows += child->Name().rfind("LanguageButton_", 0) == 0;
    EXPECT_EQ(rows, static_cast<int>(shipped.size()));
    for (const auto& language : shipped) {
      engine::GameObject* row = w.Find("LanguageButton_" + language.code);
      ASSERT_NE(row, nullptr) << language.code;
      EXPECT_EQ(row->Child("Name")->Get<engine::Text>()->text, language.name);
    }
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace game
