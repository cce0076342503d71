// Label texts formatted only when the shown value changes.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/core/widgets.h"
#include "platform/text/number_format.h"
#include "platform/text/text_cache.h"
#include "platform/time/wall_clock.h"

namespace {

TEST(TextCache, TextFollowsItsValueAndFormatsOnlyOnChange) {
  engine::TextCache<float> cache;
  engine::Text label;
  int made = 0;
  // value shown, text expected, formatting so far
  const struct {
    float value;
    const char* text;
    int made;
  } steps[] = {{3, "3", 1}, {3, "3", 1}, {2, "2", 2}, {2, "2", 2}, {3, "3", 3}, {0, "", 4}, {0, "", 4}, {3, "3", 5}};
  for (const auto& s : steps) {
    cache.Show(&label, s.value, [&] {
      ++made;
      return engine::FormatNumber(s.value, "#");
    });
    EXPECT_EQ(label.text, s.text) << s.value;
    EXPECT_EQ(made, s.made) << s.value;
  }
  // Another writer's text is replaced on the next show, without formatting again.
  label.text = "Full";
  cache.Show(&label, 3.0f, [&] { return ++made, std::string("?"); });
  EXPECT_EQ(label.text, "3");
  EXPECT_EQ(made, 5);
  cache.Show(static_cast<engine::Text*>(nullptr), 4.0f, [&] { return ++made, std::string("?"); });
  EXPECT_EQ(made, 5);  // no label, no work
}

TEST(TextCache, CountdownIsFormattedOncePerShownSecond) {
  engine::TextCache<std::pair<int64_t, int>> cache;
  std::string label;
  int made = 0;
  // 62.5 s down to 59.5 s in 60 frames a second: 62, 61, 60, 59 whole seconds shown.
  const int64_t frame = engine::kTicksPerSecond / 60;
  std::string previous;
  int changes = 0;
  for (int64_t t = 62 * engine::kTicksPerSecond + engine::kTicksPerSecond / 2; t > 59 * engine::kTicksPerSecond;
       t -= frame) {
    const engine::TimeSpan left{t};
    const std::pair<int64_t, int> shown{static_cast<int64_t>(left.TotalMinutes()), left.Seconds()};
    cache.Show(label, shown, [&] {
      ++made;
      return engine::FormatNumbers("{0:D2}:{1:D2}", {static_cast<double>(shown.first), static_cast<double>(shown.second)});
    });
    EXPECT_EQ(label, engine::FormatNumbers("{0:D2}:{1:D2}", {static_cast<double>(shown.first),
                                                            static_cast<double>(shown.second)}));
    if (label != previous) ++changes, previous = label;
  }
  EXPECT_EQ(previous, "00:59");
  EXPECT_EQ(made, 4);  // 01:02, 01:01, 01:00, 00:59
  EXPECT_EQ(changes, 4);
}

}  // namespace
