#include "game/AutoplayBot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "battle/Ball.h"
#include "battle/Ballistic.h"
#include "battle/GameHelper.h"
#include "battle/SpellKinds.h"
#include "blocks/BlockSpawner.h"
#include "blocks/Block_Mag.h"
#include "blocks/Health_Block.h"
#include "blocks/PhysicsLayers.h"
#include "platform/core/widgets.h"
#include "platform/core/world.h"
#include "platform/physics/physics.h"
#include "progression/InvHelper.h"

namespace game {

namespace {

constexpr float kMuzzle = 0.32f;       // from the launcher's pivot to where balls appear
constexpr float kBallRadius = Ball::kRadius;
constexpr float kFieldTop = 3.6f;      // the row the generator lays first
constexpr float kMaxAngle = 78.0f;     // well inside the firing window
constexpr float kAngleStep = 1.5f;
constexpr int kMaxLegs = 8;
constexpr int kMaxHoldFrames = 120;
// Blocks, shields, explosive blocks and walls: what a ball bounces off.
constexpr uint32_t kBounceMask =
    LayerBit(kBlockLayer) | LayerBit(kShieldLayer) | LayerBit(kExplosiveLayer) | LayerBit(kWallLayer);

engine::Vec2 Direction(float degrees) {
  const float r = degrees * engine::kDeg2Rad;
  return {std::sin(r), std::cos(r)};
}

bool Shown(const engine::GameObject* o) { return o && o->ActiveInHierarchy(); }

bool Active(engine::World& w, const char* name) { return Shown(w.Find(name)); }

}  // namespace

bool AutoplayBot::StyleNamed(const std::string& name, Style& out) {
  if (name.empty() || name == "skilled") out = Style::Skilled;
  else if (name == "casual") out = Style::Casual;
  else return false;
  return true;
}

float AutoplayBot::Uniform(float lo, float hi) {
  rng_ = rng_ * 1664525u + 1013904223u;
  return lo + (hi - lo) * static_cast<float>(rng_ >> 8) / 16777216.0f;
}

bool AutoplayBot::FollowPrompt() {
  // The controller's own references: a search by name every frame would cost more than
  // the rest of the bot's looking.
  if (Shown(gh_->Training_1)) return Tap("Training_1/OkButton");
  if (Shown(gh_->Training_2)) return Tap("SpellButton_2");
  if (Shown(gh_->Training_3)) return Tap("BulletButton_1");
  return false;
}

template <class T>
T* AutoplayBot::Lookup(Cached<T>& cache) const {
  // Ids are never reused, so a live object under the kept id is the one found before.
  if (cache.item)
    if (const engine::GameObject* o = w_.FindById(cache.id); o && !o->Destroyed() && o->ActiveInHierarchy())
      return cache.item;
  cache.item = w_.FindObjectOfType<T>();
  cache.id = cache.item ? cache.item->object().Id() : 0;
  return cache.item;
}

bool AutoplayBot::Find() {
  gh_ = Helper();
  launcher_ = Lookup(launcherCache_);
  return gh_ && launcher_ && gh_->Started();
}

AutoplayBot::Outcome AutoplayBot::Result() const {
  auto* gh = Helper();
  if (!gh || !gh->Started()) return Outcome::Playing;
  // A defeat and a victory in the same frame both show; the victory counts.
  if (gh->Level_End) return Outcome::Won;
  if (gh->Energy_Lose_Bool && gh->PlayerLife <= 0) return Outcome::Lost;
  return Outcome::Playing;
}

float AutoplayBot::Stars() const {
  auto* gh = Helper();
  return gh && gh->Level_End ? gh->How_Level_Star : 0.0f;
}

void AutoplayBot::Press(engine::Vec2 ui, bool onField) {
  w_.input().FeedDown(ui, onField);
  pendingRelease_ = true;
  pendingUi_ = ui;
  pendingOnField_ = onField;
}

void AutoplayBot::Release() {
  if (pendingOnField_) w_.input().FeedMove(pendingUi_, true);  // the finger settles on its aim
  w_.input().FeedUp(pendingUi_, pendingOnField_);
  pendingRelease_ = false;
}

bool AutoplayBot::Tap(const std::string& name) {
  engine::GameObject* o = w_.Find(name);
  if (!o || !o->ActiveInHierarchy()) return false;
  auto* b = o->Get<engine::Button>();
  if (!b || !b->interactable) return false;
  Press(o->Position(), false);
  return true;
}

void AutoplayBot::Think() {
  if (waitFrames_ > 0) {
    --waitFrames_;
    return;
  }
  // Found anew every frame: a scene switch takes the old objects away.
  const bool found = Find();
  if (pendingRelease_) {
    // A finger on the field is held while the launcher's cool-down runs out (it only
    // counts down while the launcher points into the field), then lifted.
    if (found && pendingOnField_ && launcher_->timeShot > 0 && ++heldFrames_ < kMaxHoldFrames) return;
    heldFrames_ = 0;
    Release();
    waitFrames_ = 1;
    return;
  }
  if (!found) return;
  if (Shown(gh_->ManaAds_Panel) && Tap("ManaCloseButton")) return;
  if (FollowPrompt()) return;
  if (Result() != Outcome::Playing) {
    AfterMatch();
    return;
  }
  if (!gh_->PlayGame) {
    idleFrames_ = 0;
    // An impatient player: the volley runs at double speed.
    if (!hurried_ && w_.TimeScale() < 2.0f && Tap("SpeedButton_x2")) hurried_ = true;
    return;
  }
  ++idleFrames_;
  if (ReadyToAim()) Aim();
}

bool AutoplayBot::ReadyToAim() const {
  if (gh_->PauseBool || gh_->Level_End) return false;
  for (const engine::GameObject* o : w_.Objects())
    if (!o->Destroyed() && o->ActiveInHierarchy() && o->Tag() == "Ball") return false;
  // A person shoots a moment after the turn ends, while the launcher still walks and the
  // rows still sink.
  if (style_ == Style::Casual) return idleFrames_ >= 20;
  if (auto* spawner = Lookup(spawnerCache_); spawner && spawner->Step_Game) return false;
  const engine::Vec2 d = launcher_->object().Position() - launcher_->End_Position;
  return d.SqrLength() < 1e-6f;
}

float AutoplayBot::CasualAngle(engine::Vec2 from) {
  // A block to hit: one of the lowest row half the time (the danger), else any block;
  // the boss whenever it is there. Somewhere on it, not its centre.
  engine::Vec2 target{0.0f, 2.0f};
  const auto bosses = w_.FindGameObjectsWithTag("BossBlock");
  std::vector<engine::Vec2> all, low;
  float lowest = 1e9f;
  for (auto* hp : w_.FindObjectsOfType<Health_Block>()) {
    const engine::GameObject& o = hp->object();
    if (o.Tag() == "BossBlock") continue;
    all.push_back(o.Position());
    lowest = std::min(lowest, o.Position().y);
  }
  for (engine::Vec2 p : all)
    if (p.y < lowest + 0.3f) low.push_back(p);
  auto pick = [this](const std::vector<engine::Vec2>& v) {
    const auto i = static_cast<std::size_t>(Uniform(0, static_cast<float>(v.size())));
    return v[std::min(i, v.size() - 1)];
  };
  if (!bosses.empty() && Uniform(0, 1) < 0.6f) {
    target = bosses.front()->Position() + engine::Vec2{0.55f, 0.275f};
  } else if (!all.empty()) {
    target = pick(Uniform(0, 1) < 0.5f ? low : all);
  }
  target = target + engine::Vec2{Uniform(-0.25f, 0.25f), Uniform(-0.25f, 0.25f)};
  const engine::Vec2 to = target - from;
  float degrees = std::atan2(to.x, to.y) / engine::kDeg2Rad;
  // A few degrees off, and once in a while a clumsy shot.
  degrees += Uniform(0, 1) < 0.15f ? Uniform(-12.0f, 12.0f) : Uniform(-4.0f, 4.0f);
  return std::clamp(degrees, -kMaxAngle, kMaxAngle);
}

void AutoplayBot::Aim() {
  const engine::Vec2 from = launcher_->object().Position();
  if (style_ == Style::Casual) {
    float lowest = kFieldTop;
    for (auto* hp : w_.FindObjectsOfType<Health_Block>()) lowest = std::min(lowest, hp->object().Position().y);
    const bool boss = !w_.FindGameObjectsWithTag("BossBlock").empty();
    // Only the obvious: the frost wall when a row is about to cross, the fire ball at the boss.
    if (CastIf(1, lowest < -1.2f) || (gh_->Bool_Default_Bullet && ArmIf(1, gh_->BulletCount_1, boss))) return;
    Press(w_.camera().WorldToUi(from + Direction(CasualAngle(from)) * 2.0f), true);
    ++turns_;
    hurried_ = false;
    return;
  }
  const auto bosses = w_.FindGameObjectsWithTag("BossBlock");
  float lowest = kFieldTop;
  for (auto* hp : w_.FindObjectsOfType<Health_Block>()) lowest = std::min(lowest, hp->object().Position().y);
  const bool boss = !bosses.empty();

  // Spells when they pay, each at most once a turn: the frost wall when blocks come close,
  // explosive blocks in a crowded field, the lightning at the boss or in danger.
  if (CastIf(1, lowest < -0.8f) || CastIf(2, gh_->Box_Count >= 14) || CastIf(3, boss || lowest < -0.3f)) return;
  // Special shots, one a turn while charges last: the fire ball and the double volley for
  // the boss, the bomb into a crowd.
  if (gh_->Bool_Default_Bullet &&
      (ArmIf(1, gh_->BulletCount_1, boss) || ArmIf(3, gh_->BulletCount_3, boss && gh_->BulletCount_1 < 1) ||
       ArmIf(2, gh_->BulletCount_2, !boss && gh_->Box_Count >= 16 && lowest < 0.3f)))
    return;
  // The traced paths only when they decide the shot: a spell or a shot armed above waits
  // for the next frame's look, and an armed fire ball flies straight at the boss.
  float degrees = 0.0f;
  if (boss && gh_->Bool_Bullet_1) {
    const engine::Vec2 to = bosses.front()->Position() + engine::Vec2{0.27f, 0.27f} - from;
    degrees = std::clamp(std::atan2(to.x, to.y) / engine::kDeg2Rad, -kMaxAngle, kMaxAngle);
  } else {
    degrees = ChooseAngle(from);
  }

  const engine::Vec2 target = from + Direction(degrees) * 2.0f;
  // Finger down on the field this frame, lifted at the same spot the next.
  Press(w_.camera().WorldToUi(target), true);
  ++turns_;
  hurried_ = false;
}

std::optional<engine::RayHit> AutoplayBot::CastBall(engine::Vec2 centre, engine::Vec2 dir) const {
  // A ball is no ray: three parallel rays across its width, the nearest hit wins.
  const engine::Vec2 side{-dir.y * kBallRadius, dir.x * kBallRadius};
  std::optional<engine::RayHit> best;
  for (float k : {0.0f, -1.0f, 1.0f}) {
    auto hit = w_.physics().RayCast(centre + side * k, dir, 20.0f, kBounceMask);
    if (hit && (!best || hit->distance < best->distance)) best = hit;
  }
  return best;
}

const AutoplayBot::HitValue& AutoplayBot::ValueOf(engine::ObjectId id, HitValues& values) const {
  for (const HitValue& v : values)
    if (v.id == id) return v;
  HitValue v{id, false, 0.0f};
  if (engine::GameObject* o = w_.FindById(id); o && o->Get<Health_Block>()) {
    // Low blocks are the danger; the boss is the goal; a mage costs a life when its
    // countdown runs out, so the nearer its shot, the more it is worth.
    const float low = std::clamp((kFieldTop - o->Position().y) / 5.6f, 0.0f, 1.0f);
    float extra = o->Tag() == "BossBlock" ? 1.0f : 0.0f;
    if (const auto* mage = o->Get<Block_Mag>()) extra += 1.0f + (3.0f - std::clamp(mage->Timer_Count, 0.0f, 3.0f));
    v.block = true;
    v.value = 1.0f + 2.0f * low + extra;
  }
  return values.emplace_back(v);
}

float AutoplayBot::MostValue(HitValues& values) const {
  // Inactive blocks too: a bound too high only prunes less.
  float most = 0.0f;
  for (auto* hp : w_.FindObjectsOfType<Health_Block>(true))
    most = std::max(most, ValueOf(hp->object().Id(), values).value);
  return most;
}

float AutoplayBot::ScorePath(engine::Vec2 from, float degrees) const {
  HitValues values;
  return *TracePath(from, degrees, values, nullptr);
}

std::optional<float> AutoplayBot::TracePath(engine::Vec2 from, float degrees, HitValues& values,
                                            const Cutoff* cutoff) const {
  // The weights of the legs from each one on to the last, as the loop below makes them.
  static const std::array<float, kMaxLegs + 1> kWeightsFrom = [] {
    std::array<float, kMaxLegs + 1> rest{};
    float w = 1.0f;
    std::array<float, kMaxLegs> legs{};
    for (float& l : legs) l = w, w *= 0.85f;
    for (int leg = kMaxLegs - 1; leg >= 0; --leg) rest[leg] = rest[leg + 1] + legs[leg];
    return rest;
  }();
  engine::Vec2 dir = Direction(degrees);
  engine::Vec2 p = from + dir * kMuzzle;
  float score = 0.0f;
  float weight = 1.0f;
  for (int leg = 0; leg < kMaxLegs; ++leg) {
    if (cutoff) {
      // A generous margin over the rounding of the sums.
      const float bound = score + cutoff->tie + cutoff->most * kWeightsFrom[leg] * 1.001f + 1e-3f;
      if (bound < cutoff->beat) return std::nullopt;
    }
    auto hit = CastBall(p, dir);
    if (!hit) break;
    if (const HitValue& v = ValueOf(hit->user, values); v.block) score += weight * v.value;
    weight *= 0.85f;
    const engine::Vec2 n = hit->normal;
    p = p + dir * std::max(0.0f, hit->distance - 0.005f);  // the ball's centre at the touch
    dir = dir - n * (2.0f * (dir.x * n.x + dir.y * n.y));
    if (dir.y < 0.0f && p.y < from.y + 0.4f) break;  // on its way out at the bottom
  }
  return score;
}

bool AutoplayBot::CastIf(int spell, bool worthIt) {
  const InvHelper* inv = gh_->Inventory();
  if (!worthIt || !inv) return false;
  // Never into the mana offer: a careful player counts the mana first.
  if (gh_->PlayerMana < inv->*Spell(spell)->cost) return false;
  return Tap("SpellButton_" + std::to_string(spell));
}

bool AutoplayBot::ArmIf(int shot, float charges, bool worthIt) {
  return worthIt && charges >= 1 && Tap("BulletButton_" + std::to_string(shot));
}

float AutoplayBot::ChooseAngle(engine::Vec2 from) const {
  float best = 0.0f;
  float bestScore = -1.0f;
  uint32_t h = jitter_ * 2654435761u + static_cast<uint32_t>(turns_) * 40503u + 1u;
  HitValues values;
  const float most = MostValue(values);
  for (float a = -kMaxAngle; a <= kMaxAngle; a += kAngleStep) {
    h = h * 1664525u + 1013904223u;
    const float tie = static_cast<float>(h >> 24) / 256.0f * 0.05f;
    const Cutoff cutoff{bestScore, most, tie};
    const std::optional<float> score = TracePath(from, a, values, &cutoff);
    if (!score) continue;
    const float s = *score + tie;
    if (s > bestScore) {
      bestScore = s;
      best = a;
    }
  }
  return best;
}

void AutoplayBot::AfterMatch() {
  if (Result() == Outcome::Won) {
    if (afterStep_ == 0 && Active(w_, "ContinueButton") && Tap("ContinueButton")) afterStep_ = 1;
    else if (afterStep_ == 1 && Active(w_, "BoxReward_Panel") && Tap("BoxReward_Button_Gold")) afterStep_ = 2;
    else if (afterStep_ == 2) left_ = true;
  } else {
    // By path: the pause panel has a Leave button of the same name.
    if (afterStep_ == 0 && Tap("GameOver_Panel/LeaveButton")) afterStep_ = 2;
    else if (afterStep_ == 2) left_ = true;
  }
}

}  // namespace game
