// The reward note: what it says in the player's language, and that it goes by itself in
// unscaled time, also while the game stands still (a paused battle, a menu at scale 0).
#include <gtest/gtest.h>

#include <string>

#include "platform/text/localization.h"
#include "test_world.h"
#include "ui/RewardNote.h"

namespace game::testing {
namespace {

TEST(RewardNote, SaysEachGainWithItsWordInThePlayersLanguage) {
  TestWorld tw;
  engine::Localization l10n(tw.log);
  tw.platform.l10n = &l10n;
  RewardNote& note = RewardNote::Build(*tw.world, nullptr, 1560.0f);
  const struct {
    const char* language;
    float gold, charges;
    const char* said;
  } cases[] = {
      {"en", 2500, 10, "+2500 gold, +10 of every special shot"},
      {"ru", 2500, 10, "+2500 золота, +10 каждого особого выстрела"},
      {"en", 0, 3, "+0 gold, +3 of every special shot"},
      {"en", 12.6f, 1, "+13 gold, +1 of every special shot"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(l10n.Load(std::string(BRICKSPELL_DATA_DIR) + "/lang", c.language));
    EXPECT_EQ(note.Say({{c.gold, "Note.Gold"}, {c.charges, "Note.Charges"}}), c.said);
  }
  // Without language tables the amount still says what it gave.
  tw.platform.l10n = nullptr;
  EXPECT_EQ(note.Say({{1, "Note.Ball"}}), "+1");
}

TEST(RewardNote, GoesByItselfEvenWhileTheGameStandsStill) {
  TestWorld tw;
  RewardNote& note = RewardNote::Build(*tw.world, nullptr, 1560.0f);
  tw.Frame();
  ASSERT_FALSE(note.Pill->ActiveSelf());
  tw.world->SetTimeScale(0.0f);
  note.Show("prize_gold", {{500, "Note.Gold"}});
  EXPECT_TRUE(note.Pill->ActiveSelf());
  EXPECT_EQ(note.Picture->sprite.name, "prize_gold");
  tw.Frame(static_cast<int>(note.Duration * 60.0f) - 2);
  EXPECT_TRUE(note.Pill->ActiveSelf());
  // A second note replaces the first and starts its own time.
  note.Show("prize_ball", {{1, "Note.Ball"}});
  tw.Frame(static_cast<int>(note.Duration * 60.0f) - 2);
  EXPECT_TRUE(note.Pill->ActiveSelf());
  EXPECT_EQ(note.Picture->sprite.name, "prize_ball");
  tw.Frame(4);
  EXPECT_FALSE(note.Pill->ActiveSelf());
  EXPECT_FALSE(note.Showing());
}

}  // namespace
}  // namespace game::testing
