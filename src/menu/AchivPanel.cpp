/*
 * Shows the achievements, pays their gold and remembers what was claimed, all driven by one table
 * of rows. A row's index is its slot, and the same index picks its flag, button, text, exclamation
 * mark and completion panel. Start loads the saved flags and chain steps before it draws, because
 * both drawing paths read them: Ready paints one slot from its counter and flag, and ShowChain
 * picks which entries of a chain are visible. Claim takes a slot from claimable to claimed, saves
 * that, moves its chain on and redraws what changed.
 */
#include "menu/AchivPanel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "menu/MenuSetting.h"
#include "menu/ServiceIds.h"
#include "platform/core/platform.h"
#include "platform/core/world.h"
#include "platform/store/store.h"
#include "platform/text/localization.h"
#include "platform/text/number_format.h"
#include "progression/InvHelper.h"

namespace game {

namespace {

using C = AchivChain;
using H = AchivHelper;

// The order matters twice: the position is the slot number, and within a chain the rows must run
// from the first goal to the last, because ValidStep counts claimed rows from the front. The flag
// keys are the names under which claims are saved, so a renamed key makes a claimed row payable
// again. The star chain has three rows, the block and mission chains four each.
constexpr std::array<AchivRow, AchivPanel::kCount> kRows{{
    {&H::Achiv_Mob, 10, 1, "AchivMobText_10", "AchivMobButton_10", "Ready_AchivMob_10", "Click_Achiv_Mob_10",
     "IsAchivMob_10", C::Block, "achievement_break_10_block", "Achiv.Mob_10"},
    {&H::Achiv_Mob, 100, 2, "AchivMobText_100", "AchivMobButton_100", "Ready_AchivMob_100", "Click_Achiv_Mob_100",
     "IsAchivMob_100", C::Block, "achievement_break_100_block", "Achiv.Mob_100"},
    {&H::Achiv_Mob, 1000, 3, "AchivMobText_1000", "AchivMobButton_1000", "Ready_AchivMob_1000",
     "Click_Achiv_Mob_1000", "IsAchivMob_1000", C::Block, "achievement_break_1000_block", "Achiv.Mob_1000"},
    {&H::Achiv_Mob, 10000, 4, "AchivMobText_10000", "AchivMobButton_10000", "Ready_AchivMob_10000",
     "Click_Achiv_Mob_10000", "IsAchivMob_10000", C::Block, "achievement_break_10000_block", "Achiv.Mob_10000"},
    {&H::AchivLife, 2, 1, "AchivFullText_Life", "AchivFullButton_Life", "Ready_AchivFull_Life",
     "Click_Achiv_Full_Life", "IsAchivFull_Life", C::None, "achievement_increase_lives", "Achiv.Full_Life"},
    {&H::AchivMana, 2, 1, "AchivFullText_Mana", "AchivFullButton_Mana", "Ready_AchivFull_Mana",
     "Click_Achiv_Full_Mana", "IsAchivFull_Mana", C::None, "achievement_increase_mana", "Achiv.Full_Mana"},
    {&H::AchivMission, 10, 1, "AchivMissionText_10", "AchivMissionlButton_10", "Ready__AchivMission_10",
     "Click_AchivMission_10", "IsAchivMission_10", C::Mission, "achievement_complete_10_missions",
     "Achiv.Mission_10"},
    {&H::AchivMission, 25, 2, "AchivMissionText_25", "AchivMissionlButton_25", "Ready__AchivMission_25",
     "Click_AchivMission_25", "IsAchivMission_25", C::Mission, "achievement_complete_25_missions",
     "Achiv.Mission_25"},
    {&H::AchivMission, 50, 3, "AchivMissionText_50", "AchivMissionlButton_50", "Ready__AchivMission_50",
     "Click_AchivMission_50", "IsAchivMission_50", C::Mission, "achievement_complete_50_missions",
     "Achiv.Mission_50"},
    {&H::AchivMission, 100, 4, "AchivMissionText_100", "AchivMissionlButton_100", "Ready__AchivMission_100",
     "Click_AchivMission_100", "IsAchivMission_100", C::Mission, "achievement_complete_100_missions",
     "Achiv.Mission_100"},
    {&H::AchivStar, 50, 1, "AchivStarText_50", "AchivStarButton_50", "Ready_IsAchivStar_50", "Click_AchivStar_50",
     "IsAchivStar_50", C::Star, "achievement_get_50_stars", "Achiv.Star_50"},
    {&H::AchivStar, 150, 3, "AchivStarText_150", "AchivStarButton_150", "Ready_IsAchivStar_150",
     "Click_AchivStar_150", "IsAchivStar_150", C::Star, "achievement_get_150_stars", "Achiv.Star_150"},
    {&H::AchivStar, 300, 4, "AchivStarText_300", "AchivStarButton_300", "Ready_IsAchivStar_300",
     "Click_AchivStar_300", "IsAchivStar_300", C::Star, "achievement_get_300_stars", "Achiv.Star_300"},
    {&H::AchivBullet_25, 25, 1, "AchivBulletText_25", "AchivBulletButton_25", "Ready_AchivBullet_25",
     "Click_AchivBullet_25", "IsAchivBullet_25", C::None, "achievement_use_25_balls", "Achiv.Bullet_25"},
    {&H::AchivSpell_25, 25, 1, "AchivSpellText_25", "AchivSpellButton_25", "Ready_AchivSpell_25",
     "Click_AchivSpell_25", "IsAchivSpell_25", C::None, "achievement_use_25_skills", "Achiv.Spell_25"},
    // The text's first C is the Cyrillic Es (U+0421); the button's is Latin.
    {&H::AchivCombo_Max, 100, 2, "AchivСomboText_100", "AchivComboButton_100", "Ready_AchivCombo_100",
     "Click_AchivCombo_100", "IsAchivCombo_100", C::None, "achievement_make_x100_combo", "Achiv.Combo_100"},
}};

// A widget the scene did not supply is passed over, so callers need no checks of their own.
void SetActive(engine::GameObject* o, bool on) {
  if (o) o->SetActive(on);
}

}  // namespace

std::span<const AchivRow, AchivPanel::kCount> AchivPanel::Rows() { return kRows; }

// LoadSaveAchiv has to come first: with the flags still unread, rows claimed in an earlier run
// would be drawn as claimable.
void AchivPanel::Start() {
  _achivHelper = world().FindObjectOfType<AchivHelper>();
  _invHelper = world().FindObjectOfType<InvHelper>();
  _MenuSetting = world().FindObjectOfType<MenuSetting>();
  LoadSaveAchiv();
  AchivProgreesCheck();
  ReadyAchivMob();
  ReadyAchivLevel();
  ReadyAchivStar();
  AchivProgressSlider();
  // Written once: Update does not touch the reward texts, so a tier changed later does not show
  // here.
  for (std::size_t k = 0; k < kCount; ++k)
    if (RewardTexts[k]) RewardTexts[k]->text = engine::FormatNumber(Reward(kRows[k].tier), "+#");
  // Noting the language now keeps the first Update from writing the same texts again.
  if (auto* l10n = world().platform().l10n) shownLanguage_ = l10n->Language();
}

// The texts written here follow a change of language.
void AchivPanel::Update() {
  auto* l10n = world().platform().l10n;
  if (!l10n || l10n->Language() == shownLanguage_) return;
  shownLanguage_ = l10n->Language();
  AchivProgreesCheck();
}

void AchivPanel::LoadSaveAchiv() {
  const engine::KeyValueStore& store = *world().platform().store;
  for (std::size_t k = 0; k < kCount; ++k) {
    const std::string_view key = kRows[k].flagKey;
    // A missing key leaves the flag as it is, so a row never claimed stays open.
    if (!store.HasKey(key)) continue;
    // Only this panel writes the flag, and only at a claim: a flag of another kind is
    // taken as claimed, so a damaged store never pays twice.
    Flags[k] = store.KindOf(key) == engine::StoreKind::Text ? 1.0f : store.GetFloat(key, 1.0f);
  }
  // The steps are taken as stored, even when damaged; ValidStep checks them before they are used.
  for (auto [key, field] : {std::pair{"KillMobAchivCurrent", &KillMobAchivCurrent},
                            std::pair{"LevelCurrent", &LevelCurrent}, std::pair{"StarCurrent", &StarCurrent}})
    if (store.HasKey(key)) *field = store.GetFloat(key, *field);
}

// Without the helper every counter reads 0, and as all thresholds are above 0 nothing can then be
// claimed. The slot is not checked here, so callers must keep it below kCount.
float AchivPanel::Counter(std::size_t slot) const { return _achivHelper ? _achivHelper->*kRows[slot].counter : 0.0f; }

// The slot test stands first because the other two index arrays with it. Slot 0 needs 10: a
// counter of 9 gives false, 10 gives true, and once its flag is set the answer is false for good,
// however far the counter climbs.
bool AchivPanel::Claimable(std::size_t slot) const {
  return slot < kCount && Counter(slot) >= kRows[slot].threshold && Flags[slot] == 0;
}

bool AchivPanel::AnyClaimable() const {
  for (std::size_t k = 0; k < kCount; ++k)
    if (Claimable(k)) return true;
  return false;
}

float AchivPanel::Reward(int tier) const {
  switch (tier) {
    case 1: return RewardTier_1;
    case 2: return RewardTier_2;
    case 3: return RewardTier_3;
    default: return RewardTier_4;
  }
}

// Paints a slot in one of three states: claimable, claimed, or still counting. It can switch the
// shared badge on but never off, since one slot cannot speak for the others; ShowBadge settles
// that.
void AchivPanel::Ready(std::size_t slot) {
  if (slot >= kCount) return;
  const AchivRow& row = kRows[slot];
  engine::Button* button = Buttons[slot];
  engine::Text* text = Texts[slot];
  auto* l10n = world().platform().l10n;
  const std::string complete = l10n ? l10n->Get("Achiv.Complete") : "Complete";
  if (Claimable(slot)) {
    if (button) button->interactable = true;
    if (text) text->text = complete;
    SetActive(ExclamImg, true);
    SetActive(ExObjs[slot], true);
    SetActive(CompletePanel[slot], false);
    return;
  }
  if (button) button->interactable = false;
  SetActive(ExObjs[slot], false);
  if (Flags[slot] != 0) {
    SetActive(CompletePanel[slot], true);
    if (text) text->text = complete;
    return;
  }
  // Zero gets its own pattern because # prints no digit for it, which would leave a bare "/10". A
  // count of 7 reads "7/10".
  const float c = Counter(slot);
  if (text) text->text = engine::FormatNumber(c, c == 0 ? "0" : "#") + engine::FormatNumber(row.threshold, "/#");
}

void AchivPanel::AchivProgreesCheck() {
  for (std::size_t k = 0; k < kCount; ++k) Ready(k);
  ShowBadge();
}

void AchivPanel::ShowBadge() { SetActive(ExclamImg, AnyClaimable()); }

// The guard makes a repeated tap harmless: the flag is set before the gold is added, so a second
// call returns at once.
void AchivPanel::Claim(std::size_t slot) {
  if (!Claimable(slot)) return;
  const AchivRow& row = kRows[slot];
  const engine::Platform& p = world().platform();
  Flags[slot] = 1;
  if (_invHelper) _invHelper->Add(&InvHelper::Gold, Reward(row.tier));
  if (_MenuSetting) _MenuSetting->GoldRewardSound();
  p.store->SetFloat(row.flagKey, 1.0f);
  if (Buttons[slot]) Buttons[slot]->interactable = false;
  SetActive(ExObjs[slot], false);
  SetActive(CompletePanel[slot], true);
  if (Texts[slot]) Texts[slot]->text = p.l10n ? p.l10n->Get("Achiv.Complete") : "Complete";
  if (_invHelper && p.values) _invHelper->GetAchiv(ServiceIds::Id(*p.values, row.serviceId));
  // Counted before the slider is redrawn, so the bar already includes this claim.
  if (_achivHelper) _achivHelper->Add(&AchivHelper::AchivProgress, 1);
  AchivProgressSlider();
  // Rows outside a chain must not get further: Step has no case for None and would hand back the
  // star chain's step.
  if (row.chain != C::None) {
    float& step = Step(row.chain);
    step = ValidStep(row.chain) + 1;
    p.store->SetFloat(row.chain == C::Block ? "KillMobAchivCurrent" : row.chain == C::Mission ? "LevelCurrent" : "StarCurrent",
                      step);
    ShowChain(row.chain);
  }
  // The badge stays while something else is still to claim.
  ShowBadge();
}

// Returns a reference, so writing to the result changes the member itself.
float& AchivPanel::Step(AchivChain c) {
  return c == C::Block ? KillMobAchivCurrent : c == C::Mission ? LevelCurrent : StarCurrent;
}

// A valid step is a whole number from 0 to the number of rows in the chain, where the top value
// means all are claimed. Anything else is replaced by the count of claimed rows before the first
// open one: flags 1, 1, 0, 1 with a step of 7 give 2. The repair goes to the member, not to the
// store.
float AchivPanel::ValidStep(AchivChain c) {
  float& step = Step(c);
  std::size_t entries = 0, claimed = 0;
  bool leading = true;
  for (std::size_t k = 0; k < kCount; ++k) {
    if (kRows[k].chain != c) continue;
    ++entries;
    // Stays false after the first open row, so later claims are not counted.
    leading = leading && Flags[k] != 0;
    if (leading) ++claimed;
  }
  // Written as a negated whole so that NaN and infinity also end in the repair.
  if (!(std::isfinite(step) && step >= 0 && step <= static_cast<float>(entries) && step == std::floor(step)))
    step = static_cast<float>(claimed);
  return step;
}

// Normally shows the one entry whose index equals the step. With a last index of 3, step 1 shows
// entry 1 alone, and step 4, past the end, keeps entry 3 in view so that a finished chain does not
// vanish. Step 3 differs: the block chain shows entry 3 only, the other two show everything.
void AchivPanel::ShowChain(AchivChain c) {
  const std::vector<engine::GameObject*>& entries =
      c == C::Block ? KillMobAchivs : c == C::Mission ? LevelAchivs : StarAchivs;
  const float last = c == C::Block ? MaxKillMobIndex : c == C::Mission ? MaxLevelIndex : MaxStarIndex;
  const float s = ValidStep(c);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const float fi = static_cast<float>(i);
    bool on = s == fi;
    if (c == C::Block && s > last && fi == last) on = true;
    // The mission and star chains show all their entries while the last step is the next.
    if (c != C::Block && s == last) on = true;
    if (c != C::Block && s > last && fi == last) on = true;
    SetActive(entries[i], on);
  }
}

void AchivPanel::ReadyAchivMob() { ShowChain(C::Block); }
void AchivPanel::ReadyAchivLevel() { ShowChain(C::Mission); }
void AchivPanel::ReadyAchivStar() { ShowChain(C::Star); }

void AchivPanel::AchivProgressSlider() {
  const float done = _achivHelper ? _achivHelper->AchivProgress : 0.0f;
  if (AchivBarImg) {
    // A maximum of 0 would divide by zero, so the bar stays empty instead. With a maximum of 16, 4
    // claims fill a quarter.
    const float share = MaxAchiv > 0 ? done / MaxAchiv : 0.0f;
    // Clamping alone would let NaN through, hence the finite test before it.
    AchivBarImg->fillAmount = std::isfinite(share) ? std::clamp(share, 0.0f, 1.0f) : 0.0f;
  }
  if (Achiv_Progress_Text)
    Achiv_Progress_Text->text = engine::FormatNumber(done, done == 0 ? "0" : "#") + engine::FormatNumber(MaxAchiv, "/#");
}

void AchivPanel::Describe(engine::Inspector& in) {
  in.Field("MaxAchiv", MaxAchiv, {1, 1000});
  in.Field("RewardTier_1", RewardTier_1, {0, 1000000});
  in.Field("RewardTier_2", RewardTier_2, {0, 1000000});
  in.Field("RewardTier_3", RewardTier_3, {0, 1000000});
  in.Field("RewardTier_4", RewardTier_4, {0, 1000000});
  in.Field("KillMobAchivCurrent", KillMobAchivCurrent);
  in.Field("MaxKillMobIndex", MaxKillMobIndex, {0, 100});
  in.Field("LevelCurrent", LevelCurrent);
  in.Field("MaxLevelIndex", MaxLevelIndex, {0, 100});
  in.Field("StarCurrent", StarCurrent);
  in.Field("MaxStarIndex", MaxStarIndex, {0, 100});
  for (std::size_t k = 0; k < kCount; ++k) in.Field(kRows[k].flagKey, Flags[k]);
  claimableView_ = AnyClaimable();  // a snapshot: field lists outlive this call
  in.Field("AnyClaimable", claimableView_);
  // The slot is captured by value because these operations run after the loop variable is gone.
  // They call the same Ready and Claim as the panel, so a claim made here obeys the same guard and
  // pays only once.
  for (std::size_t k = 0; k < kCount; ++k) {
    in.Op(kRows[k].ready, [this, k] { Ready(k); });
    in.Op(kRows[k].claim, [this, k] { Claim(k); });
  }
  in.Op("LoadSaveAchiv", [this] { LoadSaveAchiv(); });
  in.Op("AchivProgreesCheck", [this] { AchivProgreesCheck(); });
  in.Op("ReadyAchivMob", [this] { ReadyAchivMob(); });
  in.Op("ReadyAchivLevel", [this] { ReadyAchivLevel(); });
  in.Op("ReadyAchivStar", [this] { ReadyAchivStar(); });
  in.Op("AchivProgressSlider", [this] { AchivProgressSlider(); });
}

}  // namespace game
