// The platform's own screens over the game: the simulated advert break, the purchase sheet
// and the game service's achievements screen (desktop stand-ins for what a phone shows),
// and the store's notice that progress cannot be saved right now.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/base/saturating_cast.h"
#include "platform/core/platform.h"
#include "platform/core/world.h"
#include "platform/draw/scene_draw.h"
#include "platform/draw/scene_renderer.h"
#include "platform/services/advert_service.h"
#include "platform/services/game_services.h"
#include "platform/services/purchase_service.h"
#include "platform/store/store.h"
#include "platform/text/localization.h"

namespace engine {

namespace {

using namespace draw;

constexpr Color kNight = Color::RGB(0x2B1B5A);
constexpr Vec2 kAdvertClose{1000.0f, 1848.0f};
// Larger than the drawn discs (radius 42 and 46), so a tap just beside a close button still
// counts.
constexpr float kCloseReach = 72.0f;  // generous: a fingertip, not a cursor

constexpr Rect kCard{80.0f, 260.0f, 920.0f, 1400.0f};
constexpr float kHeader = 180.0f;
// Drawing and hit testing share this point, so moving the button here moves both. It is the middle
// of the header's height, 1570.
constexpr Vec2 kCardClose{920.0f, kCard.y + kCard.h - kHeader * 0.5f};
// Spans y from 300 to 1450, which leaves 30 below the header's lower edge at 1480.
constexpr Rect kList{120.0f, 300.0f, 840.0f, kCard.h - kHeader - 70.0f};
constexpr float kRow = 150.0f, kRowGap = 18.0f;

// The player's words for `key`; English without a language table (bare tests).
std::string Say(const World& world, const char* key, const char* english) {
  const Localization* l10n = world.platform().l10n;
  return l10n && l10n->Has(key) ? l10n->Get(key) : std::string(english);
}

// A size at which `text` takes at most `width`: long translations shrink, never spill.
float Fit(RenderSurface& s, const std::string& text, float size, float width) {
  // One scaling step is enough as long as text width grows in proportion to size: 1200 wide at
  // size 60 with 900 allowed gives 45. The test for w > 0 guards the division.
  const float w = s.TextWidth(text, size);
  return w > width && w > 0 ? size * width / w : size;
}

// Turns an id into a readable fallback name: "first_win" becomes "First win". Only an ASCII first
// letter is raised; other characters stay as they are.
std::string PrettyName(std::string id) {
  for (char& c : id)
    if (c == '_' || c == '-') c = ' ';
  if (!id.empty() && id[0] >= 'a' && id[0] <= 'z') id[0] = static_cast<char>(id[0] - 'a' + 'A');
  return id;
}

void Brick(RenderSurface& s, const Affine& d2p, Vec2 c, Vec2 size, float angle, Color col) {
  // The brick's transform stays set on return, so the caller must set its own before drawing
  // anything else.
  s.SetTransform(d2p * Affine::About(c, angle, {1, 1}));
  Rect r{c.x - size.x * 0.5f, c.y - size.y * 0.5f, size.x, size.y};
  s.FillRoundRect({r.x, r.y - 8, r.w, r.h}, 18, Color::RGB(0x000000, 0.18f));
  s.FillRoundRect(r, 18, col);
  s.FillRoundRect({r.x + 12, r.y + r.h * 0.55f, r.w - 24, r.h * 0.28f}, 10, kWhite.WithAlpha(0.35f));
}

// The advert's star: a bouncing ball with a face.
void Mascot(RenderSurface& s, const Affine& d2p, float t) {
  constexpr float kGround = 640.0f, kRadius = 150.0f;
  float ph = std::fmod(t * 1.4f, 1.0f);
  // A parabola that is 0 at both ends of a bounce and 1 halfway, so the ball slows towards the
  // top. One bounce takes 1 / 1.4, about 0.71 seconds.
  float lift = 4.0f * ph * (1.0f - ph);
  // Flattening starts only in the lowest tenth of the lift and reaches 0.22 at the ground: there
  // the ball is scaled to 1.22 of its width and 0.78 of its height.
  float squash = lift < 0.1f ? (0.1f - lift) * 2.2f : 0.0f;
  Vec2 c{540.0f, kGround + kRadius * (1.0f - squash) + 280.0f * lift};
  // The shadow is a circle flattened about the ground point. It shrinks as the ball rises, to 0.55
  // of its width at the top.
  s.SetTransform(d2p * Affine::About({540, kGround}, 0, {1.0f - lift * 0.45f, 0.22f * (1.0f - lift * 0.45f)}));
  s.FillCircle({540, kGround}, kRadius, Color::RGB(0x3B1E6E, 0.22f));
  s.SetTransform(d2p * Affine::About({c.x, kGround}, 0, {1.0f + squash, 1.0f - squash}));
  s.FillCircle(c, kRadius, Color::RGB(0xFF9F1C));
  s.FillCircle(c, kRadius - 14, Color::RGB(0xFFE14D));
  s.FillCircle(c + Vec2{-40, 50}, 46, kWhite.WithAlpha(0.35f));
  float look = std::sin(t * 2.0f) * 8.0f;
  for (float side : {-1.0f, 1.0f}) {
    Vec2 eye = c + Vec2{side * 52.0f, 28.0f};
    s.FillCircle(eye, 30, kWhite);
    s.FillCircle(eye + Vec2{look, -4}, 15, Color::RGB(0x2A1F3D));
    s.FillCircle(eye + Vec2{look + 5, 1}, 5, kWhite);
    s.FillCircle(c + Vec2{side * 92.0f, -26.0f}, 20, Color::RGB(0xFF6B8B, 0.55f));
  }
  std::vector<Vec2> smile;
  for (int i = 0; i <= 12; ++i) {
    // The arc runs from 200 to 340 degrees through 270, its lowest point since y grows upwards, so
    // the corners of the mouth point up.
    float a = (200.0f + 140.0f * static_cast<float>(i) / 12.0f) * kDeg2Rad;
    smile.push_back(c + Vec2{std::cos(a) * 70.0f, std::sin(a) * 62.0f - 4.0f});
  }
  Polyline(s, smile, 14, Color::RGB(0x2A1F3D), false);
}

}  // namespace

// Paints back to front: gradient, rays, bricks, mascot, words, then the label, countdown and close
// button. Brick, Mascot and the title change the transform, so each part that follows sets the one
// it needs.
void SceneRenderer::DrawAdvert(RenderSurface& s, World& world, const Affine& d2p) {
  AdvertService* ads = world.platform().adverts;
  if (!ads || !ads->Showing()) return;
  const float t = static_cast<float>(world.time().unscaledTime);
  s.SetTransform(d2p);
  s.SetOpacity(1.0f);
  s.SetBold(true);

  constexpr int kBands = 40;
  const Color top = Color::RGB(0x6A5CFF), mid = Color::RGB(0xFF5FA2), bottom = Color::RGB(0xFFC75A);
  for (int i = 0; i < kBands; ++i) {
    float k = (static_cast<float>(i) + 0.5f) / kBands;  // 0 at the bottom
    // The lower half blends bottom to mid and the upper half mid to top, each over its own 0..1:
    // band 19 (k = 0.4875) is 0.975 of the way to mid, band 20 (k = 0.5125) 0.025 past it.
    Color c = k < 0.5f ? Mix(bottom, mid, k * 2.0f) : Mix(mid, top, k * 2.0f - 1.0f);
    float h = kDesignHeight / kBands;
    // The extra half unit makes neighbouring bands overlap, so no seam shows between them after
    // scaling.
    s.FillRect({0, h * static_cast<float>(i), kDesignWidth, h + 0.5f}, c);
  }
  const Vec2 sun{540.0f, 1000.0f};
  for (int i = 0; i < 18; ++i) {
    // Rays are 10 degrees wide and start 20 degrees apart, so beams and gaps are equal. They turn
    // 10 degrees a second, and the picture repeats every two seconds.
    float a0 = (static_cast<float>(i) * 20.0f + t * 10.0f) * kDeg2Rad, a1 = a0 + 10.0f * kDeg2Rad;
    Vec2 ray[3] = {sun, sun + Vec2{std::cos(a0), std::sin(a0)} * 1800.0f, sun + Vec2{std::cos(a1), std::sin(a1)} * 1800.0f};
    s.FillPolygon(ray, kWhite.WithAlpha(0.12f));
  }
  const uint32_t colours[] = {0xFF6B6B, 0xFFD93D, 0x6BCB77, 0x4D96FF, 0xC77DFF, 0xFF9F43, 0x2EC4B6};
  // The count must match the length of `colours`. The phase offset `fi` keeps the bricks from
  // swaying in step.
  for (int i = 0; i < 7; ++i) {
    float fi = static_cast<float>(i);
    Vec2 c{120.0f + fi * 140.0f, 330.0f + static_cast<float>(i % 3) * 70.0f + std::sin(t * 2.0f + fi) * 16.0f};
    Brick(s, d2p, c, {124, 66}, std::sin(t * 1.3f + fi * 0.9f) * 10.0f, Color::RGB(colours[i]));
  }
  Mascot(s, d2p, t);
  s.SetTransform(d2p);
  const Color outline = Color::RGB(0x3B1E6E);
  float wobble = 1.0f + 0.03f * std::sin(t * 4.0f);
  s.SetTransform(d2p * Affine::About({540, 1440}, std::sin(t * 1.7f) * 2.5f, {wobble, wobble}));
  constexpr float kTextWidth = 960.0f;
  const std::string title = Say(world, "Engine.AdvertTitle", "Bounce & Break!");
  s.Text(title, {540, 1440}, Fit(s, title, 100, kTextWidth), kWhite, Align::Center, outline);
  // Ends the title's swing and pulse, so the remaining lines lie straight.
  s.SetTransform(d2p);
  const std::string slogan = Say(world, "Engine.AdvertSlogan", "Brick by brick, spell by spell");
  s.Text(slogan, {540, 1320}, Fit(s, slogan, 46, kTextWidth), kWhite, Align::Center, outline.WithAlpha(0.6f));
  const std::string hint = Say(world, "Engine.AdvertHint", "Watch to the end for your reward");
  s.Text(hint, {540, 170}, Fit(s, hint, 40, kTextWidth), kWhite, Align::Center, outline.WithAlpha(0.6f));

  // The platform's chrome: the label, the countdown and the close button; the pill takes
  // the label's width in any language.
  const std::string label = Say(world, "Engine.Advert", "Advert");
  // A label 100 wide would give 160 and is raised to 200; one 500 wide is held at 420, and Fit
  // then shrinks the text to 380. The clock is placed from this width and moves along with it.
  const float pillW = std::clamp(s.TextWidth(label, 40) + 60.0f, 200.0f, 420.0f);
  s.FillRoundRect({40, 1810, pillW, 76}, 38, kNight.WithAlpha(0.55f));
  s.Text(label, {40 + pillW * 0.5f, 1848}, Fit(s, label, 40, pillW - 40.0f), kWhite);
  double left = ads->SecondsLeft();
  float share = static_cast<float>(std::clamp(left / AdvertService::kAdvertSeconds, 0.0, 1.0));
  const Vec2 clock{40 + pillW + 60.0f, 1848};
  s.FillCircle(clock, 42, kNight);
  if (share > 0.0f) {
    std::vector<Vec2> pie{clock};
    // A full circle gets 64 steps and a quarter 16; the minimum of three keeps a thin slice a
    // proper shape.
    int steps = std::max(3, SaturatingCast<int>(64 * share));
    for (int i = 0; i <= steps; ++i) {
      // Starts at twelve o'clock and runs clockwise: with a quarter left the slice covers 90 down
      // to 0 degrees.
      float a = kPi * 0.5f - 2.0f * kPi * share * static_cast<float>(i) / steps;
      pie.push_back(clock + Vec2{std::cos(a), std::sin(a)} * 37.0f);
    }
    s.FillPolygon(pie, kWhite);
  }
  // Covers the middle of the pie, which leaves a ring from radius 30 to 37 with the number inside.
  s.FillCircle(clock, 30, kNight);
  // Rounded up, so 0.2 seconds left still reads 1.
  s.Text(std::to_string(SaturatingCast<int>(std::ceil(left))), clock, 34, kWhite);
  s.FillCircle(kAdvertClose, 42, kNight.WithAlpha(advertClosePressed_ ? 0.85f : 0.55f));
  CloseGlyph(s, kAdvertClose, 30, 8, kWhite);
}

// The last row has no gap after it, hence the subtraction. Ten rows give 10 * 168 - 18 = 1662,
// less the list's 1150, so 512; an empty or short list comes out negative and is raised to 0.
float SceneRenderer::AchievementsMaxScroll(World& world) const {
  GameServicesClient* gs = world.platform().gameServices;
  std::size_t n = gs ? gs->Achievements().size() : 0;
  float content = static_cast<float>(n) * (kRow + kRowGap) - kRowGap;
  return std::max(0.0f, content - kList.h);
}

void SceneRenderer::DrawAchievements(RenderSurface& s, World& world, const Affine& d2p) {
  GameServicesClient* gs = world.platform().gameServices;
  if (!gs || !gs->AchievementsScreenRequested()) return;
  s.SetTransform(d2p);
  s.SetOpacity(1.0f);
  s.SetBold(true);
  s.FillRect({0, 0, kDesignWidth, kDesignHeight}, Color::RGB(0x0B1022, 0.62f));
  s.FillRoundRect({kCard.x, kCard.y - 12, kCard.w, kCard.h}, 56, Color::RGB(0x000000, 0.25f));
  s.FillRoundRect(kCard, 56, kWhite);
  float headerY = kCard.y + kCard.h - kHeader;
  s.FillRoundRect({kCard.x, headerY, kCard.w, kHeader}, 56, kAccent);
  // Squares off the header's lower rounded corners, so only those along the card's top stay round.
  s.FillRect({kCard.x, headerY, kCard.w, 60}, kAccent);
  s.Text(Say(world, "Engine.Achievements", "Achievements"), {520, headerY + kHeader * 0.5f}, 64, kWhite);
  s.FillCircle(kCardClose, 46, kWhite.WithAlpha(achievementsClosePressed_ ? 0.4f : 0.22f));
  CloseGlyph(s, kCardClose, 30, 9, kWhite);

  const auto& list = gs->Achievements();
  if (list.empty()) {
    s.Text(Say(world, "Engine.NoAchievements", "No achievements yet"), {540, 1000}, 52, kInk);
    s.SetBold(false);
    s.Text(Say(world, "Engine.EarnFirst", "Play to earn your first one!"), {540, 910}, 40, kMuted);
    s.SetBold(true);
    return;
  }
  // Clamped here as well as while dragging, because the list may have changed length since the
  // last pointer event.
  achievementsScroll_ = std::clamp(achievementsScroll_, 0.0f, AchievementsMaxScroll(world));
  s.PushClip(kList);
  // At scroll 0 the first row's top meets the list's top edge; a larger scroll lifts all rows,
  // which brings later ones into view.
  float top = kList.y + kList.h + achievementsScroll_;
  for (const auto& [id, progress] : list) {
    Rect row{kList.x, top - kRow, kList.w, kRow};
    // Moved on before the visibility test, so a skipped row still takes up its place.
    top -= kRow + kRowGap;
    if (row.y > kList.y + kList.h || row.y + row.h < kList.y) continue;
    bool done = progress >= 100.0;
    float cy = row.Center().y;
    s.FillRoundRect(row, 32, Color::RGB(0xF2F4FA));
    Vec2 medal{row.x + 80, cy};
    s.FillCircle(medal, 50, done ? kGold : Color::RGB(0xD5DAE5));
    s.FillRing(medal, 42, 5, kWhite.WithAlpha(0.55f));
    s.Text("\u2605", medal, 54, kWhite);
    float x = row.x + 155;
    const std::string nameKey = "Engine.Achievement." + id;
    const std::string name = Say(world, nameKey.c_str(), PrettyName(id).c_str());
    s.Text(name, {x, cy + 28}, Fit(s, name, 42, row.x + row.w - 36 - x), kInk, Align::Left);
    const float barW = 430;
    s.FillRoundRect({x, cy - 44, barW, 22}, 11, kTrack);
    float share = static_cast<float>(std::clamp(progress / 100.0, 0.0, 1.0));
    if (share > 0) s.FillRoundRect({x, cy - 44, barW * share, 22}, 11, done ? kGold : kGo);
    std::string label = done ? Say(world, "Engine.Unlocked", "Unlocked") : std::to_string(SaturatingCast<int>(progress)) + "%";
    s.Text(label, {row.x + row.w - 36, cy - 33}, 34, done ? kGo : kMuted, Align::Right);
  }
  s.PopClip();
}

// Chooses one message, a save failure ahead of a salvage report, and draws nothing when neither
// applies. The eight seconds of the salvage message therefore start only once the failure message
// is not in the way.
void SceneRenderer::DrawStoreNotice(RenderSurface& s, World& world, const Affine& d2p) {
  const Platform& p = world.platform();
  if (!p.store) return;
  std::string text;
  if (p.store->CannotSave()) {
    text = Say(world, "Engine.CannotSave", "Progress cannot be saved right now");
  } else if (const int salvaged = p.store->Salvaged(); salvaged >= 0) {
    // A damaged save is told about once, for a while, from the first frame drawn.
    constexpr double kSalvageNoticeSeconds = 8.0;
    const double now = world.time().unscaledTime;
    // A negative value means the message has not been shown yet. The start time is not reset here,
    // so the message does not return after it has run out.
    if (salvageNoticeSince_ < 0) salvageNoticeSince_ = now;
    if (now - salvageNoticeSince_ < kSalvageNoticeSeconds) {
      text = salvaged > 0 ? Say(world, "Engine.SaveSalvaged", "The save was damaged: {0} values were recovered")
                          : Say(world, "Engine.SaveLost", "The save was damaged and nothing could be recovered");
      // Replaced after translation, so each language can put the number where its grammar wants
      // it; a text without the marker is left as it is.
      if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(salvaged));
    }
  }
  if (text.empty()) return;
  constexpr float kSize = 38.0f, kHeight = 84.0f, kY = 1640.0f, kMargin = 40.0f, kMarkRoom = 150.0f;
  s.SetTransform(d2p);
  s.SetOpacity(1.0f);
  s.SetBold(true);
  const float size = Fit(s, text, kSize, kDesignWidth - 2 * kMargin - kMarkRoom);
  // The text starts 98 from the pill's left edge, so of the 150 added for the mark 52 remain as
  // the right margin. The cap matches the width Fit was given.
  const float width = std::min(kDesignWidth - 2 * kMargin, s.TextWidth(text, size) + kMarkRoom);
  const Rect pill{(kDesignWidth - width) * 0.5f, kY, width, kHeight};
  s.FillRoundRect({pill.x, pill.y - 6, pill.w, pill.h}, kHeight * 0.5f, Color::RGB(0x000000, 0.25f));
  s.FillRoundRect(pill, kHeight * 0.5f, kNight.WithAlpha(0.88f));
  const Vec2 mark{pill.x + 54.0f, pill.y + kHeight * 0.5f};
  s.FillCircle(mark, 24, kGold);
  s.Text("!", mark, 34, kNight);
  s.Text(text, {mark.x + 44.0f, mark.y}, size, kWhite, Align::Left);
}

// Gives the event to the first open screen in the order purchase sheet, advert, achievements;
// those behind it do not see it. `ui` must be in the design units the screens are laid out in.
void SceneRenderer::OverlayPointer(World& world, Phase phase, Vec2 ui) {
  Platform& p = world.platform();
  if (PurchasePointer(world, phase, ui)) return;
  if (p.adverts && p.adverts->Showing()) {
    bool onClose = Vec2::Distance(ui, kAdvertClose) <= kCloseReach;
    if (phase == Phase::Down) advertClosePressed_ = onClose;
    if (phase == Phase::Up) {
      // Both press and release must be on the button, so sliding off it before letting go cancels
      // the tap.
      if (advertClosePressed_ && onClose) p.adverts->CloseEarly();
      advertClosePressed_ = false;
    }
    return;
  }
  // An advert can end while its button is held; forgetting the press keeps it from counting
  // towards the next advert.
  advertClosePressed_ = false;
  GameServicesClient* gs = p.gameServices;
  if (!gs || !gs->AchievementsScreenRequested()) return;
  bool onClose = Vec2::Distance(ui, kCardClose) <= kCloseReach;
  switch (phase) {
    case Phase::Down:
      achievementsClosePressed_ = onClose;
      // A drag begins only inside the list, so moving from the header or the dimmed surroundings
      // does not scroll.
      achievementsDragging_ = !onClose && kList.Contains(ui);
      achievementsPressAt_ = ui;
      achievementsScrollStart_ = achievementsScroll_;
      break;
    case Phase::Move:
      // Measured from the press and not from the last move: pressed at y 600 with scroll 100, then
      // moved to 750, the scroll becomes 250 and the rows follow the finger.
      if (achievementsDragging_)
        achievementsScroll_ = std::clamp(achievementsScrollStart_ + (ui.y - achievementsPressAt_.y), 0.0f,
                                         AchievementsMaxScroll(world));
      break;
    case Phase::Up:
      if (achievementsClosePressed_ && onClose) {
        // Consuming the request is what closes the screen, since drawing and input both test it.
        // The scroll is reset so that the next opening starts at the top.
        gs->ConsumeAchievementsScreenRequest();
        achievementsScroll_ = 0.0f;
      }
      achievementsClosePressed_ = false;
      achievementsDragging_ = false;
      break;
  }
}

}  // namespace engine

namespace engine {

namespace {
// The purchase sheet slides up from the bottom edge, as a phone's store sheet does.
constexpr Rect kSheet{0.0f, 0.0f, 1080.0f, 820.0f};
constexpr Rect kBuy{90.0f, 250.0f, 900.0f, 150.0f};
// Ends at y 210, 40 below the buy button, so the two areas cannot both contain a tap.
constexpr Rect kCancelRect{90.0f, 80.0f, 900.0f, 130.0f};
}  // namespace

void SceneRenderer::DrawPurchase(RenderSurface& s, World& world, const Affine& d2p) {
  PurchaseService* shop = world.platform().purchases;
  const PurchaseService::Sheet* sheet = shop ? shop->Current() : nullptr;
  if (!sheet) return;
  constexpr float kLeft = 90.0f, kRight = 990.0f, kWidth = kRight - kLeft;
  const float t = static_cast<float>(world.time().unscaledTime);
  s.SetTransform(d2p);
  s.SetOpacity(1.0f);
  s.SetBold(true);
  s.FillRect({0, 0, kDesignWidth, kDesignHeight}, Color::RGB(0x05070F, 0.55f));
  // Reaches 60 below the bottom edge, as far as the corner radius, so only the upper corners look
  // round.
  s.FillRoundRect({kSheet.x, kSheet.y - 60, kSheet.w, kSheet.h + 60}, 60, Color::RGB(0xF4F6FB));
  s.FillRoundRect({480, kSheet.h - 40, 120, 14}, 7, kTrack);
  s.SetBold(false);
  const std::string store = Say(world, "Engine.Store", "Store");
  s.Text(store, {kLeft, kSheet.h - 100}, Fit(s, store, 40, kWidth), kMuted, Align::Left);
  s.SetBold(true);
  // Measured before the title is drawn, because the title gets what the price leaves: a price 200
  // wide leaves 900 - 200 - 40 = 660.
  const float priceWidth = s.TextWidth(sheet->price, 60);
  s.Text(sheet->title, {kLeft, kSheet.h - 190}, Fit(s, sheet->title, 60, kWidth - priceWidth - 40), kInk, Align::Left);
  s.Text(sheet->price, {kRight, kSheet.h - 190}, 60, kInk, Align::Right);
  s.SetBold(false);
  const std::string note = Say(world, "Engine.OneTimePurchase", "One-time purchase. Paid with the account's saved card.");
  s.Text(note, {kLeft, kSheet.h - 290}, Fit(s, note, 34, kWidth), kMuted, Align::Left);
  s.Text(sheet->product, {kLeft, kSheet.h - 350}, Fit(s, sheet->product, 28, kWidth), kMuted, Align::Left);
  s.SetBold(true);
  Color buy = sheet->processing ? Color::RGB(0x2A9D63) : kGo;
  // Comes after the processing colour, so a held button looks pressed in either state.
  if (purchasePressed_ == 1) buy = Color::RGB(0x28A065);
  s.FillRoundRect(kBuy, 75, buy);
  if (sheet->processing) {
    // A spinner while the payment goes through, left of its word.
    const std::string processing = Say(world, "Engine.Processing", "Processing…");
    const float size = Fit(s, processing, 52, kBuy.w - 260);
    const float half = s.TextWidth(processing, size) * 0.5f;
    // The word's middle is 40 right of the button's, so this centre lies 60 left of its first
    // letter. The dots reach 38 from it, which leaves 22 between them.
    Vec2 c{kBuy.Center().x - half - 20, kBuy.Center().y};
    for (int i = 0; i < 8; ++i) {
      float a = (static_cast<float>(i) * 45.0f - t * 360.0f) * kDeg2Rad;
      // Opacity climbs from 0.3 to 0.93 round the ring; without that difference the turning, once
      // a second, would hardly show.
      s.FillCircle(c + Vec2{std::cos(a), std::sin(a)} * 30.0f, 8, kWhite.WithAlpha(0.3f + 0.09f * static_cast<float>(i)));
    }
    s.Text(processing, kBuy.Center() + Vec2{40, 0}, size, kWhite);
  } else {
    const std::string buyText = Say(world, "Engine.Buy", "Buy");
    s.Text(buyText, kBuy.Center(), Fit(s, buyText, 60, kBuy.w - 80), kWhite);
  }
  s.FillRoundRect(kCancelRect, 65, purchasePressed_ == 2 ? Color::RGB(0xC9CFDC) : Color::RGB(0xE2E6EF));
  const std::string cancel = Say(world, "Engine.Cancel", "Cancel");
  s.Text(cancel, kCancelRect.Center(), Fit(s, cancel, 50, kCancelRect.w - 80), sheet->processing ? kMuted : kInk);
}

// Returns true for each event while the sheet is open, even one that hits nothing, so that
// OverlayPointer passes none to the screens behind it.
bool SceneRenderer::PurchasePointer(World& world, Phase phase, Vec2 ui) {
  PurchaseService* shop = world.platform().purchases;
  if (!shop || !shop->Showing()) {
    purchasePressed_ = 0;
    return false;
  }
  // 1 is buy, 2 cancel and 0 anywhere else; DrawPurchase reads the same codes to shade the held
  // button.
  int on = kBuy.Contains(ui) ? 1 : kCancelRect.Contains(ui) ? 2 : 0;
  if (phase == Phase::Down) purchasePressed_ = on;
  if (phase == Phase::Up) {
    // A button acts only when press and release are both on it. Dismissing from above needs a
    // press that began on neither button and a release above y 860, 40 clear of the sheet's edge,
    // so a slip off a button does not close the sheet.
    if (purchasePressed_ != 0 && purchasePressed_ == on) {
      if (on == 1) shop->Confirm();
      else shop->Cancel();
    } else if (purchasePressed_ == 0 && on == 0 && ui.y > kSheet.h + 40) {
      shop->Cancel();  // a tap above the sheet dismisses it
    }
    purchasePressed_ = 0;
  }
  return true;
}

}  // namespace engine
