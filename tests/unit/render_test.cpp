#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/platform.h"
#include "platform/core/widgets.h"
#include "platform/core/world.h"
#include "platform/draw/art.h"
#include "platform/draw/frame_recorder.h"
#include "platform/draw/layer_cache.h"
#include "platform/draw/scene_draw.h"
#include "platform/draw/scene_renderer.h"
#include "platform/draw/sdl_painter.h"
#include "platform/services/advert_service.h"
#include "platform/store/sqlite_store.h"

namespace engine {
namespace {

struct Picture {
  std::vector<uint8_t> px;
  int w = 0, h = 0;
  // Truncates to a whole pixel and gives black outside the picture. The letterbox bars are black
  // too, so a check for black means something only at a point known to be inside.
  Color At(Vec2 p) const {
    int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
    if (x < 0 || y < 0 || x >= w || y >= h) return Color::RGB(0, 0.0f);
    // Rows are packed from the top at 4 bytes a pixel. The multiplication is widened first, so it
    // is done in size_t and not in int.
    const uint8_t* c = &px[(static_cast<std::size_t>(y) * w + x) * 4];
    return {c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, 1.0f};
  }
};

// Compares red, green and blue only; alpha is left out. The default tolerance of 0.03 allows a
// difference of about 7 steps in 255.
bool Near(Color a, Color b, float tol = 0.03f) {
  return std::fabs(a.r - b.r) <= tol && std::fabs(a.g - b.g) <= tol && std::fabs(a.b - b.b) <= tol;
}

constexpr Color kRed = Color::RGB(0xE53935);
constexpr Color kGreen = Color::RGB(0x43A047);
constexpr Color kBlue = Color::RGB(0x1E88E5);
constexpr Color kBlack = Color::RGB(0x000000);

// A world with no services but pictures, drawn the way the window draws it.
class RenderTest : public ::testing::Test {
 protected:
  // The world is built on platform_ before the services are filled in. Tests attach adverts or a
  // store later and still see them take effect.
  RenderTest() : world_(platform_) {
    platform_.art = &art_;
    // A circle as wide as its rectangle leaves the corners unpainted, which lets a test tell a
    // drawn picture from a plain filled rectangle.
    art_.Register("disc", [](Painter& p, Rect d, Color tint, float) { p.FillCircle(d.Center(), d.w * 0.5f, tint); });
  }

  GameObject& Canvas(int order = 0) {
    auto& o = world_.Create("Canvas");
    o.Add<engine::Canvas>().sortingOrder = order;
    return o;
  }
  Image& AddImage(GameObject& parent, Vec2 at, Vec2 size, Color c) {
    auto& o = world_.Create("Image", &parent);
    o.SetPosition(at);
    auto& img = o.Add<Image>();
    img.size = size;
    img.color = c;
    return img;
  }
  SpriteRenderer& AddSprite(Vec2 at, Color c, int order = 0) {
    auto& o = world_.Create("Sprite");
    o.SetPosition(at);
    auto& sr = o.Add<SpriteRenderer>();
    sr.color = c;
    sr.sortingOrder = order;
    return sr;
  }
  // Paints the world directly on `direct` and gives the largest difference of any channel
  // from what `shown` holds (256 when their sizes differ).
  int WorstAgainstDirect(OffscreenPicture& direct, OffscreenPicture& shown) {
    direct.painter().BeginFrame();
    scene_.Render(direct.painter(), world_);
    Picture want, got;
    want.px = direct.Pixels(want.w, want.h);
    got.px = shown.Pixels(got.w, got.h);
    if (got.px.size() != want.px.size()) return 256;
    int worst = 0;
    for (std::size_t i = 0; i < got.px.size(); ++i) worst = std::max(worst, std::abs(got.px[i] - want.px[i]));
    return worst;
  }
  Picture Render(int w, int h) {
    OffscreenPicture pic(w, h);
    EXPECT_TRUE(pic.Ok());
    Picture out;
    if (!pic.Ok()) return out;
    scene_.Render(pic.painter(), world_);
    out.px = pic.Pixels(out.w, out.h);
    return out;
  }

  // Records the scene into `rec` and replays the recording on `pic`: what a window shows.
  Picture RecordAndReplay(OffscreenPicture& pic, FrameRecorder& rec) {
    rec.Begin(pic.painter());
    scene_.Render(rec, world_);
    pic.painter().BeginFrame();
    rec.Replay(pic.painter());
    Picture out;
    out.px = pic.Pixels(out.w, out.h);
    return out;
  }

  // The order of these members matters: they are built top to bottom and destroyed in reverse, so
  // the art and the platform outlive the world that uses them.
  ArtRegistry art_;
  Platform platform_;
  World world_;
  SceneRenderer scene_;
};

TEST(Letterbox, FitsTheDesignCentredWithBars) {
  struct Case {
    int w, h;
    float scale, offsetX, offsetY;
  };
  const Case cases[] = {
      {1080, 1920, 1.0f, 0, 0},     // exact
      {540, 960, 0.5f, 0, 0},       // the default window
      {1920, 1080, 0.5625f, 656, 0},  // wide: bars left and right
      {1080, 2400, 1.0f, 0, 240},   // tall: bars above and below
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    // The scale is the smaller of w / 1080 and h / 1920. At 1920 x 1080 that is 0.5625, so the
    // design is 607.5 pixels wide and 656.25 are left on each side; the expected 656 shows that
    // offsets are whole pixels.
    Letterbox lb = Letterbox::Fit(c.w, c.h);
    EXPECT_FLOAT_EQ(lb.scale, c.scale);
    EXPECT_FLOAT_EQ(lb.offsetX, c.offsetX);
    EXPECT_FLOAT_EQ(lb.offsetY, c.offsetY);
    // y-up design units, y-down pixels; the mapping round-trips.
    Vec2 top = lb.ToPixels({0, kDesignHeight});
    // The design's top left corner has the largest y but must land on the smallest pixel row, just
    // below any top bar.
    EXPECT_FLOAT_EQ(top.x, c.offsetX);
    EXPECT_FLOAT_EQ(top.y, c.offsetY);
    for (Vec2 p : {Vec2{0, 0}, Vec2{kDesignWidth, kDesignHeight}, Vec2{300, 700}}) {
      Vec2 back = lb.ToDesign(lb.ToPixels(p));
      EXPECT_NEAR(back.x, p.x, 1e-3);
      EXPECT_NEAR(back.y, p.y, 1e-3);
    }
  }
  Letterbox none = Letterbox::Fit(0, 0);  // a minimised window must not divide by zero
  EXPECT_GT(none.scale, 0.0f);
}

TEST(Letterbox, PointerOverABarLandsOutsideTheDesign) {
  Letterbox wide = Letterbox::Fit(1920, 1080);
  EXPECT_LT(wide.ToDesign({10, 540}).x, 0.0f);
  EXPECT_GT(wide.ToDesign({1910, 540}).x, kDesignWidth);
  Vec2 mid = wide.ToDesign({960, 540});
  // (960 - 656) / 0.5625 is about 540.4, so the tolerance of 1 covers the offset being a whole
  // pixel.
  EXPECT_NEAR(mid.x, 540.0f, 1.0f);
  EXPECT_NEAR(mid.y, 960.0f, 1.0f);

  Letterbox tall = Letterbox::Fit(1080, 2400);
  EXPECT_GT(tall.ToDesign({540, 10}).y, kDesignHeight);  // the top bar is above the design
  EXPECT_LT(tall.ToDesign({540, 2390}).y, 0.0f);
  // Pixel row 2160 is where the lower bar begins, which is the design's y 0.
  EXPECT_NEAR(tall.ToDesign({540, 2400 - 240}).y, 0.0f, 1e-3);
}

TEST_F(RenderTest, DrawsWorldAndCanvasInsideTheLetterbox) {
  auto& canvas = Canvas();
  AddImage(canvas, {540, 400}, {300, 200}, kRed);
  AddImage(canvas, {200, 200}, {200, 200}, kBlue).sprite.name = "disc";
  auto& label = world_.Create("Label", &canvas);
  label.SetPosition({540, 1700});
  auto& text = label.Add<Text>();
  text.text = "HI";
  text.fontSize = 160;
  text.size = {600, 240};
  AddSprite({0.0f, 2.0f}, kGreen);  // 1 x 1 world units at design (540, 1344)

  // A tall and a wide window. The first scales by 0.5 with bars of 120 pixels above and below, the
  // second by 0.28125 with bars of about 448 at the sides.
  for (auto [w, h] : {std::pair{540, 1200}, std::pair{1200, 540}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    Picture pic = Render(w, h);
    ASSERT_EQ(pic.w, w);
    Letterbox lb = Letterbox::Fit(w, h);
    // Picks a point in the middle of a bar, 5 pixels from the window's edge: the top bar when
    // tall, the left one when wide.
    Vec2 bar = h > w ? Vec2{static_cast<float>(w) / 2, 5} : Vec2{5, static_cast<float>(h) / 2};
    EXPECT_TRUE(Near(pic.At(bar), kBlack));
    EXPECT_TRUE(Near(pic.At(lb.ToPixels({900, 1000})), draw::kBackdrop));
    EXPECT_TRUE(Near(pic.At(lb.ToPixels({540, 400})), kRed));
    // The image is 300 x 200, so an offset of (140, 90) is just inside its corner, and 160 to the
    // right in the next check is just past its edge.
    EXPECT_TRUE(Near(pic.At(lb.ToPixels({540 + 140, 400 + 90})), kRed));
    EXPECT_TRUE(Near(pic.At(lb.ToPixels({540 + 160, 400})), draw::kBackdrop));
    EXPECT_TRUE(Near(pic.At(lb.ToPixels({540, 1344})), kGreen));
    // The picture painter draws a disc: its centre is blue, its rectangle's corner is not.
    EXPECT_TRUE(Near(pic.At(lb.ToPixels({200, 200})), kBlue));
    // This is 92 from the disc's centre on both axes, about 130 away, so it lies outside the
    // radius of 100 but inside the 200 x 200 rectangle.
    EXPECT_TRUE(Near(pic.At(lb.ToPixels({108, 108})), draw::kBackdrop));

    OffscreenPicture probe(8, 8);
    // Without fonts no text is drawn, so the count of white pixels below is skipped and the other
    // checks still stand.
    if (!probe.painter().FontsLoaded()) continue;
    int white = 0, stray = 0;
    for (int y = 0; y < pic.h; ++y)
      for (int x = 0; x < pic.w; ++x) {
        // The half moves the sample to the pixel's centre before it is mapped back to design
        // units.
        Vec2 d = lb.ToDesign({x + 0.5f, y + 0.5f});
        bool inLabel = std::fabs(d.x - 540) < 300 && std::fabs(d.y - 1700) < 120;
        if (Near(pic.At({static_cast<float>(x), static_cast<float>(y)}), Color::RGB(0xFFFFFF), 0.1f))
          (inLabel ? white : stray)++;
      }
    EXPECT_GT(white, 200);
    // The label is the only white thing in the scene, so white outside its 600 x 240 box would be
    // text drawn in the wrong place.
    EXPECT_EQ(stray, 0);
  }
}

TEST_F(RenderTest, LayersFollowSortingOrderThenCreation) {
  auto& front = Canvas(5);
  AddImage(front, {300, 960}, {200, 200}, kRed);
  auto& back = Canvas(1);  // made later but lower: underneath
  AddImage(back, {300, 960}, {200, 200}, kBlue);
  AddImage(back, {800, 960}, {200, 200}, kBlue);
  AddImage(back, {800, 960}, {100, 100}, kGreen);  // same canvas: later draws on top

  // The sprite with the higher order is made first, so drawing by creation alone would leave blue
  // on top and fail the check.
  AddSprite({0.0f, -3.0f}, kRed, 3);
  AddSprite({0.0f, -3.0f}, kBlue, 0);

  auto& hidden = world_.Create("Hidden", &front);
  AddImage(hidden, {540, 1500}, {200, 200}, kGreen);
  hidden.SetActive(false);

  Picture pic = Render(540, 960);
  Letterbox lb = Letterbox::Fit(540, 960);
  EXPECT_TRUE(Near(pic.At(lb.ToPixels({300, 960})), kRed));
  EXPECT_TRUE(Near(pic.At(lb.ToPixels({800, 960})), kGreen));
  // 80 from the centre is outside the green square's half width of 50 and inside the blue one's
  // 100.
  EXPECT_TRUE(Near(pic.At(lb.ToPixels({800 + 80, 960})), kBlue));
  Vec2 sprite = lb.ToPixels(world_.camera().WorldToUi({0.0f, -3.0f}));
  EXPECT_TRUE(Near(pic.At(sprite), kRed));
  EXPECT_TRUE(Near(pic.At(lb.ToPixels({540, 1500})), draw::kBackdrop));
}

TEST_F(RenderTest, ImageFillsCoverTheirShare) {
  // Offsets have y up. Horizontal 0.5 covers the left 200 of 400, and vertical 0.25 the lowest
  // 100, so -150 is filled and 0 is not. Radial 0.75 runs from the top through the right and the
  // bottom, leaving only the upper left quarter empty.
  struct Case {
    Image::Fill fill;
    float amount;
    Vec2 filled, empty;  // offsets from the centre, design units, in a 400 x 400 image
  };
  const Case cases[] = {
      {Image::Fill::None, 0.3f, {-150, -150}, {999, 999}},  // no fill: all of it
      {Image::Fill::Horizontal, 0.5f, {-100, 0}, {100, 0}},
      {Image::Fill::Vertical, 0.25f, {0, -150}, {0, 0}},
      {Image::Fill::Radial, 0.25f, {100, 100}, {-100, -100}},  // clockwise from the top
      {Image::Fill::Radial, 0.75f, {-100, -100}, {-100, 100}},
  };
  auto& canvas = Canvas();
  Image& img = AddImage(canvas, {540, 960}, {400, 400}, kRed);
  Letterbox lb = Letterbox::Fit(540, 960);
  for (const auto& c : cases) {
    // Packs fill and amount into one number, with the amount in the last two digits.
    SCOPED_TRACE(static_cast<int>(c.fill) * 100 + static_cast<int>(c.amount * 100));
    img.fill = c.fill;
    img.fillAmount = c.amount;
    Picture pic = Render(540, 960);
    EXPECT_TRUE(Near(pic.At(lb.ToPixels(Vec2{540, 960} + c.filled)), kRed));
    // The row without a fill has no empty part; its 999 marks that there is nothing to check.
    if (c.empty.x < 500) {
      EXPECT_TRUE(Near(pic.At(lb.ToPixels(Vec2{540, 960} + c.empty)), draw::kBackdrop));
    }
  }
}

TEST_F(RenderTest, ButtonTintShowsItsState) {
  auto& canvas = Canvas();
  Image& img = AddImage(canvas, {540, 960}, {400, 200}, kBlue);
  auto& button = img.object().Add<Button>();
  button.size = img.size;
  Letterbox lb = Letterbox::Fit(540, 960);
  Vec2 at = lb.ToPixels({540, 960});

  EXPECT_TRUE(Near(Render(540, 960).At(at), kBlue));

  world_.input().FeedDown({540, 960});
  // Fed input reaches the button when the world runs a frame, so Pressed() and the darker tint are
  // checked only after it.
  world_.Frame(1.0f / 60.0f);
  ASSERT_TRUE(button.Pressed());
  Color pressed = Render(540, 960).At(at);
  EXPECT_LT(pressed.b, kBlue.b - 0.1f);  // darker
  // Release and run another frame, so the disabled tint below is not mixed with the pressed one.
  world_.input().FeedUp({540, 960});
  world_.Frame(1.0f / 60.0f);

  button.interactable = false;
  Color grey = Render(540, 960).At(at);
  // The gap between the strongest and weakest channel, which is 0 for a pure grey. kBlue has about
  // 0.78, so the disabled button must stay under about 0.47.
  auto spread = [](Color c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}); };
  EXPECT_LT(spread(grey), spread(kBlue) * 0.6f);  // washed out towards grey
}

TEST_F(RenderTest, AdvertTakesThePointerUntilClosed) {
  AdvertService ads;
  platform_.adverts = &ads;
  using P = SceneRenderer::Phase;
  using R = SceneRenderer::Route;
  ads.Initialize();
  AdvertId id = ads.Create("unit");
  // The test supplies the service's clock itself: one Update before Load is asked for, and one at
  // 1.0 before the advert must count as loaded.
  ads.Update(0.0);
  ASSERT_TRUE(ads.Load(id));
  ads.Update(1.0);
  ASSERT_TRUE(ads.IsLoaded(id));

  // A press the game had before the advert came up still ends in the game.
  EXPECT_EQ(scene_.Pointer(world_, P::Down, {540, 960}), R::Game);
  ASSERT_TRUE(ads.Show(id));
  // Moves are kept from the game once the advert is up, but the release still goes through, or the
  // game would be left with a press that never ends.
  EXPECT_EQ(scene_.Pointer(world_, P::Move, {560, 960}), R::Consumed);
  EXPECT_EQ(scene_.Pointer(world_, P::Up, {560, 960}), R::Game);

  // Presses on the advert go nowhere; the close button closes it.
  EXPECT_EQ(scene_.Pointer(world_, P::Down, {540, 960}), R::Consumed);
  EXPECT_EQ(scene_.Pointer(world_, P::Up, {540, 960}), R::Consumed);
  // Back counts as handled while the advert shows, so the game does not act on it, but it does not
  // close the advert.
  EXPECT_TRUE(scene_.Back(world_));
  EXPECT_TRUE(ads.Showing());
  EXPECT_EQ(scene_.Pointer(world_, P::Down, {1000, 1848}), R::Consumed);
  EXPECT_EQ(scene_.Pointer(world_, P::Up, {1000, 1848}), R::Consumed);
  EXPECT_FALSE(ads.Showing());

  EXPECT_EQ(scene_.Pointer(world_, P::Down, {540, 960}), R::Game);
  EXPECT_EQ(scene_.Pointer(world_, P::Up, {540, 960}), R::Game);
  // With the advert gone the renderer has no use for Back, and false leaves it to the caller.
  EXPECT_FALSE(scene_.Back(world_));
}

// The store's notice shows while progress cannot be saved, goes when a commit lands, and
// never takes the pointer from the game.
TEST_F(RenderTest, StoreNoticeShowsWhileSavingFails) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(::testing::TempDir()) / ("notice-" + std::to_string(::getpid()));
  // The directory must be missing at first, so leftovers from an earlier run are cleared before
  // the store is opened.
  fs::remove_all(dir);
  Log log(false);
  SqliteStoreOptions o;
  // Zero delays let the notice appear at once and let the next Commit try the file again, so the
  // test needs no waiting.
  o.reopenEvery = o.noticeAfter = std::chrono::milliseconds(0);
  auto store = SqliteStore::Open((dir / "store.sqlite").string(), log, o);
  platform_.store = store.get();
  const Vec2 onPill = Letterbox::Fit(540, 960).ToPixels({540, 1650});
  // What the pixel looks like without the notice; the later pictures are judged against it.
  const Color plain = Render(540, 960).At(onPill);

  store->SetFloat("Gold", 1);
  EXPECT_FALSE(store->Commit());  // the directory is not there
  EXPECT_FALSE(Near(Render(540, 960).At(onPill), plain));
  EXPECT_EQ(scene_.Pointer(world_, SceneRenderer::Phase::Down, {540, 1680}), SceneRenderer::Route::Game);
  EXPECT_EQ(scene_.Pointer(world_, SceneRenderer::Phase::Up, {540, 1680}), SceneRenderer::Route::Game);

  fs::create_directories(dir);
  EXPECT_TRUE(store->Commit());
  EXPECT_TRUE(Near(Render(540, 960).At(onPill), plain));
  // The fixture's platform outlives the local store, so the pointer is cleared before the store is
  // destroyed.
  platform_.store = nullptr;
  store.reset();
  fs::remove_all(dir);
}

// A save found damaged is told about on screen for a while, then the notice goes.
TEST_F(RenderTest, DamagedSaveNoticeShowsForAWhile) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(::testing::TempDir()) / ("salvage-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string path = (dir / "store.sqlite").string();
  Log log(false);
  SqliteStoreOptions o;
  o.checkpoint = StoreCheckpoint::InCommit;
  { SqliteStore::Open(path, log, o)->SetInt("Gold", 5); }
  const Vec2 onPill = Letterbox::Fit(540, 960).ToPixels({540, 1650});
  const Color plain = Render(540, 960).At(onPill);
  std::fstream(path, std::ios::binary | std::ios::in | std::ios::out) << "not a header any more";
  auto store = SqliteStore::Open(path, log, o);
  ASSERT_EQ(store->Salvaged(), 1);
  EXPECT_EQ(store->GetInt("Gold"), 5);
  platform_.store = store.get();
  EXPECT_FALSE(Near(Render(540, 960).At(onPill), plain));
  for (int i = 0; i < 20; ++i) world_.Frame(0.25f);  // 5 s
  EXPECT_FALSE(Near(Render(540, 960).At(onPill), plain));
  for (int i = 0; i < 20; ++i) world_.Frame(0.25f);
  EXPECT_TRUE(Near(Render(540, 960).At(onPill), plain));
  platform_.store = nullptr;
  store.reset();
  fs::remove_all(dir);
}

TEST_F(RenderTest, DraggingAScrollViewMovesItsContentWithinBounds) {
  using P = SceneRenderer::Phase;
  using R = SceneRenderer::Route;
  auto& canvas = Canvas();
  auto& viewObj = world_.Create("View", &canvas);
  viewObj.SetPosition({540, 960});
  auto& view = viewObj.Add<ScrollView>();
  view.size = {800, 600};  // y 660 .. 1260
  // The content is 1800 high, so with its centre at 360 its top is at 1260, level with the view's
  // top.
  auto& content = AddImage(viewObj, {540, 360}, {800, 1800}, kBlue).object();  // top at the view's top
  view.content = &content;

  // A tap is a tap.
  EXPECT_EQ(scene_.Pointer(world_, P::Down, {540, 900}), R::Game);
  EXPECT_EQ(scene_.Pointer(world_, P::Up, {540, 905}), R::Game);
  EXPECT_FLOAT_EQ(content.Position().y, 360.0f);

  // A drag scrolls from where it passed the threshold, and its release clicks nothing.
  scene_.Pointer(world_, P::Down, {540, 900});
  // Passing the threshold only sets the starting point at 1000 and moves nothing. The next move,
  // to 1200, then shifts the content by 200, from 360 to 560, so it does not jump when scrolling
  // begins.
  scene_.Pointer(world_, P::Move, {540, 1000});
  EXPECT_FLOAT_EQ(content.Position().y, 360.0f);
  scene_.Pointer(world_, P::Move, {540, 1200});
  EXPECT_FLOAT_EQ(content.Position().y, 560.0f);
  scene_.Pointer(world_, P::Move, {540, 9000});
  // At a centre of 1560 the content's lower edge is 1560 - 900 = 660, the lower edge of the view.
  EXPECT_FLOAT_EQ(content.Position().y, 1560.0f);  // the content's bottom reaches the view's
  scene_.Pointer(world_, P::Move, {540, -9000});
  EXPECT_FLOAT_EQ(content.Position().y, 360.0f);  // and its top
  EXPECT_EQ(scene_.Pointer(world_, P::Up, {540, -9000}), R::GameNoClick);

  // Content gone: the view is left alone.
  world_.Destroy(&content);
  world_.Frame(1.0f / 60.0f);
  EXPECT_EQ(scene_.Pointer(world_, P::Down, {540, 900}), R::Game);
  // The same pointer travel scrolled earlier; with no content to move, it stays with the game.
  EXPECT_EQ(scene_.Pointer(world_, P::Move, {540, 1200}), R::Game);
}

// The window draws a frame only when its recording differs from the one on screen; the
// replay must paint exactly what painting directly would.
TEST_F(RenderTest, ARecordedFrameReplaysPixelForPixelAndTellsAChange) {
  GameObject& canvas = Canvas();
  Image& img = AddImage(canvas, {540, 960}, {400, 300}, kRed);
  img.cornerRadius = 40.0f;
  auto& label = world_.Create("Label", &canvas);
  label.SetPosition({540, 1400});
  label.Add<engine::Text>().text = "Level - 12";
  AddSprite({0.5f, 0.5f}, kGreen).sprite = {"disc"};
  const Picture direct = Render(270, 480);

  OffscreenPicture pic(270, 480);
  ASSERT_TRUE(pic.Ok());
  FrameRecorder first, second;
  EXPECT_EQ(RecordAndReplay(pic, first).px, direct.px);

  second.Begin(pic.painter());
  scene_.Render(second, world_);
  EXPECT_TRUE(second.SameAs(first)) << "nothing changed";
  for (auto change : std::vector<std::function<void()>>{
           [&] { img.object().SetPosition({541, 960}); },  // a transform
           [&] { label.Get<engine::Text>()->text = "Level - 13"; },  // a text
           [&] { img.color = kBlue; },  // a colour
           [&] { img.object().SetActive(false); }}) {  // something hidden
    change();
    second.Begin(pic.painter());
    scene_.Render(second, world_);
    EXPECT_FALSE(second.SameAs(first));
    first.Begin(pic.painter());
    scene_.Render(first, world_);
  }
}

// The window keeps the layers that stand as on screen in textures: what it composes from
// them (an opaque one under, a translucent one over a layer that changes) must look as
// painting the whole frame directly does, and the textures must really be used.
TEST_F(RenderTest, CachedLayersComposeWhatPaintingDirectlyGives) {
  art_.Register("stripes", [](Painter& p, Rect d, Color tint, float) {
    for (int i = 0; i < 60; ++i)  // enough shapes to be worth a texture
      p.FillRoundRect({d.x, d.y + d.h * i / 60.0f, d.w, d.h / 90.0f}, 4.0f, tint.WithAlpha(0.2f + 0.01f * i));
  });
  GameObject& canvas = Canvas();
  AddImage(canvas, {540, 960}, {1000, 1800}, kBlue).sprite = {"stripes"};
  Image& moving = AddImage(canvas, {300, 900}, {200, 200}, kRed);
  AddImage(canvas, {600, 1000}, {700, 900}, kGreen.WithAlpha(0.7f)).sprite = {"stripes"};

  OffscreenPicture direct(270, 480), window(270, 480);
  ASSERT_TRUE(direct.Ok() && window.Ok());
  LayerCache cache(window.Renderer(), window.painter());
  FrameRecorder frames[2];
  int shown = -1;
  for (int step = 0; step < 4; ++step) {
    moving.object().SetPosition({300.0f + 40.0f * step, 900});
    FrameRecorder& now = frames[step % 2];
    now.Begin(window.painter());
    scene_.Render(now, world_);
    cache.Draw(now, shown < 0 ? nullptr : &frames[shown]);
    shown = step % 2;

    EXPECT_LE(WorstAgainstDirect(direct, window), 3) << "step " << step;
  }
  EXPECT_EQ(cache.Built(), 2) << "the layers under and over the moving one, each made once";
  EXPECT_EQ(cache.Reused(), 6);
}

// Still layers that would need more textures in one frame than the budget holds (four
// screen-sized ones, each kept apart by a layer that moves) are painted directly beyond it:
// the textures never hold more than the software renderer's budget, and the picture
// is still the one painting directly gives.
TEST_F(RenderTest, LayerTexturesKeepToTheirBudgetWithinAFrame) {
  art_.Register("stripes", [](Painter& p, Rect d, Color tint, float) {
    for (int i = 0; i < 60; ++i)
      p.FillRoundRect({d.x, d.y + d.h * i / 60.0f, d.w, d.h / 90.0f}, 4.0f, tint.WithAlpha(0.2f + 0.01f * i));
  });
  GameObject& canvas = Canvas();
  std::vector<Image*> moving;
  for (Color c : {kBlue, kGreen, kRed, kBlue}) {
    AddImage(canvas, {540, 960}, {1080, 1920}, c).sprite = {"stripes"};
    moving.push_back(&AddImage(canvas, {300, 900}, {200, 200}, kBlack));
  }
  OffscreenPicture direct(270, 480), window(270, 480);
  ASSERT_TRUE(direct.Ok() && window.Ok());
  LayerCache cache(window.Renderer(), window.painter());
  FrameRecorder frames[2];
  for (int step = 0; step < 3; ++step) {
    for (Image* m : moving) m->object().SetPosition({300.0f + 40.0f * step, 900});
    FrameRecorder& now = frames[step % 2];
    now.Begin(window.painter());
    scene_.Render(now, world_);
    cache.Draw(now, step == 0 ? nullptr : &frames[1 - step % 2]);
    EXPECT_LE(cache.Pixels(), LayerCache::kMaxScreensSoftware * 270L * 480) << "step " << step;

    EXPECT_LE(WorstAgainstDirect(direct, window), 3) << "step " << step;
  }
  EXPECT_GT(cache.Reused(), 0);
}

// A picture turned as one is recorded with its turn, so the window sees it move, and a
// surface that paints it turned (the software renderer) gives the same pixels replayed.
TEST_F(RenderTest, APictureTurnedAsOneReplaysAndTellsItsTurn) {
  art_.Register("wedge", [](Painter& p, Rect d, Color tint, float) {
    const std::array<Vec2, 3> w{d.Center(), Vec2{d.x + d.w, d.y + d.h * 0.6f}, Vec2{d.x + d.w, d.y + d.h}};
    p.FillPolygon(w, tint);
  });
  GameObject& canvas = Canvas();
  Image& img = AddImage(canvas, {540, 960}, {900, 900}, kGreen.WithAlpha(0.5f));
  img.sprite = {"wedge"};
  img.turnAsOne = true;
  img.object().SetLocalEulerZ(30.0f);
  const Picture direct = Render(270, 480);
  // The wedge spans 11..45 degrees from the centre; turned, 41..75: 60 degrees is in it, 20 no longer.
  EXPECT_FALSE(Near(direct.At({135 + 25, 240 - 43}), direct.At({135 + 47, 240 - 17}))) << "turned counter-clockwise";

  OffscreenPicture pic(270, 480);
  ASSERT_TRUE(pic.Ok());
  FrameRecorder first, second;
  EXPECT_EQ(RecordAndReplay(pic, first).px, direct.px);
  img.object().SetLocalEulerZ(31.0f);
  second.Begin(pic.painter());
  scene_.Render(second, world_);
  EXPECT_FALSE(second.SameAs(first));
}

TEST_F(RenderTest, AShimmeringPictureStandsStillWhileTheGameIsPaused) {
  art_.Register("pulse", [](Painter& p, Rect d, Color tint, float time) {
    // The radius swings between 0.3 and 0.5 of the width with the time handed to the painter, so
    // two recordings match only if that time stood still.
    p.FillCircle(d.Center(), d.w * (0.4f + 0.1f * std::sin(time * 7.0f)), tint);
  });
  AddSprite({0.5f, 0.5f}, kGreen).sprite = {"pulse"};
  OffscreenPicture pic(270, 480);
  ASSERT_TRUE(pic.Ok());
  FrameRecorder before, after;
  // Records the scene before and after one world frame and tells whether the recordings are the
  // same.
  auto twoFrames = [&] {
    before.Begin(pic.painter());
    scene_.Render(before, world_);
    world_.Frame(1.0f / 60.0f);
    after.Begin(pic.painter());
    scene_.Render(after, world_);
    return after.SameAs(before);
  };
  EXPECT_FALSE(twoFrames()) << "it shimmers while the game runs";
  // At a tenth of the speed a frame advances the phase by only about 0.012 instead of 0.117, and
  // that must still count as a change.
  world_.SetTimeScale(0.1f);
  EXPECT_FALSE(twoFrames()) << "and at the slowest speed, at its own pace";
  world_.SetTimeScale(0);
  EXPECT_TRUE(twoFrames()) << "a paused screen paints the same frame";
}

TEST(SdlPainter, TextCacheStaysWithinItsCap) {
  OffscreenPicture pic(200, 100);
  ASSERT_TRUE(pic.Ok());
  SdlPainter& p = pic.painter();
  if (!p.FontsLoaded()) GTEST_SKIP() << "no DejaVu fonts";
  // Text positions and sizes are given in design units, so the painter needs the letterbox mapping
  // before it draws.
  p.SetTransform(Letterbox::Fit(200, 100).DesignToPixels());
  p.Text("Score", {540, 960}, 100, Color::RGB(0xFFFFFF));
  p.Text("Score", {540, 960}, 100, Color::RGB(0xFF0000));  // colour is applied when drawn
  // Two colours of the same text share one entry, so recolouring a label does not fill the cache.
  EXPECT_EQ(p.CachedTexts(), 1u);
  // A thousand different texts, as a running counter would produce; the cap has to hold however
  // many are drawn.
  for (int i = 0; i < 1000; ++i) p.Text(std::to_string(i), {540, 960}, 100, Color::RGB(0xFFFFFF));
  EXPECT_LE(p.CachedTexts(), SdlPainter::kTextCacheCap);
  // Width must depend on the letters themselves and not just on how many there are.
  EXPECT_GT(p.TextWidth("WWW", 100), p.TextWidth("iii", 100));
}

}  // namespace
}  // namespace engine
