/*
 * Keeps the catalogue of fixed store keys as one constant array, hands it out as a read-only span
 * and looks up single rows by exact name. Nothing here reads or writes the store itself: the rows
 * only describe keys, and their order matters to loaders that walk them. The per-level star keys
 * are built on demand from a number instead of being listed, so looking one of them up finds no
 * row. The data is constant, so the functions can be called in any order.
 */
#include "progression/StoreKeys.h"

#include <array>

#include "platform/text/number_format.h"

namespace game {

namespace {

using engine::StoreKind;
// Short names for the store kinds keep a table row compact. F covers flags and counters as well as
// amounts: FirstStartBool and MenuCounter are both floats.
constexpr StoreKind F = StoreKind::Float;
// Integer is a separate kind from float, and the meaning of a value does not tell which one
// applies: AudioPause is I, while the flag-like BigPackActivate is F.
constexpr StoreKind I = StoreKind::Int;
// Text also carries the ids of ball looks, so a T row is not necessarily a moment that StoredTime
// can read.
constexpr StoreKind T = StoreKind::Text;

// A row gives key, kind, loader, writers and, for a key written in two kinds, the second kind;
// only Total_Energy fills that last column. The size is spelled out, so a new row means raising
// 83: one row too many does not build, but a size too large builds and leaves blank rows at the
// end, which a lookup of an empty key would match. The inventory rows must stay in step with
// StoredFields<InvHelper>::rows, and keys must stay unique because a lookup stops at the first
// match.
constexpr std::array<StoreKey, 83> kKeys{{
    // Inventory, in its load order.
    {"Gold", F, "InvHelper",
     "level end, chest blocks, inventory, upgrades, achievements, wheel, timed chest, shop"},
    {"Life", F, "InvHelper", "upgrades"},
    {"Mana", F, "InvHelper", "upgrades"},
    {"TrainingCount", F, "InvHelper", "tutorial (at its last step only)"},
    {"NoAdsShop", F, "InvHelper", "shop"},
    {"ASDvalue", F, "InvHelper", "settings"},
    {"LikeProverka", F, "InvHelper", "menu rating prompt"},
    {"Bullet_1", F, "InvHelper", "special shots, upgrades, wheel, shop"},
    {"Bullet_2", F, "InvHelper", "special shots, upgrades, wheel, shop"},
    {"Bullet_3", F, "InvHelper", "special shots, upgrades, wheel, shop"},
    {"Skill_1", F, "InvHelper", ""},
    {"Skill_2", F, "InvHelper", ""},
    {"Skill_3", F, "InvHelper", ""},
    {"Skill_4", F, "InvHelper", ""},
    {"StarForBox", F, "InvHelper", "level end (adds), menu star box (subtracts)"},
    {"Campaigning_Complete_Level", F, "InvHelper", "level end"},
    {"Next_Game_State", F, "InvHelper", "level end"},
    {"BulletCount", F, "InvHelper", "level select, upgrades, wheel, shop"},
    {"BulletBuy", F, "InvHelper", "upgrades"},
    {"BulletBuyMax", F, "InvHelper", ""},
    // Campaign.
    {"RewardLevel4_Bool", F, "level select", "level select"},
    // The endless and classic modes' bests.
    {kEndlessBestKey, F, "level select", "mode run"},
    {kClassicBestKey, F, "level select", "mode run"},
    // Energy. "Total_Energy" is an int for EnergyManagerHelper and a float for EnergyHelper.
    {"Total_Energy", I, "EnergyManagerHelper", "energy", F},
    {"Next_Energy_Time", T, "EnergyManagerHelper", "energy"},
    {"Last_Added_Time", T, "EnergyManagerHelper", "energy"},
    {"FirstStartBool", F, "EnergyManagerHelper", "energy"},
    // Achievement counters, in AchivHelper's load order.
    {"Achiv_Mob", F, "AchivHelper", "block counter"},
    {"AchivCombo_Max", F, "AchivHelper", "combo"},
    {"AchivLife", F, "AchivHelper", "upgrades"},
    {"AchivMana", F, "AchivHelper", "upgrades"},
    {"AchivMission", F, "AchivHelper", "level end"},
    {"AchivStar", F, "AchivHelper", "level end"},
    {"AchivBullet_25", F, "AchivHelper", "special shots, upgrades"},
    {"AchivSpell_25", F, "AchivHelper", "spells"},
    {"AchivProgress", F, "AchivHelper", "achievements panel"},
    // Claimed flags and chain steps of the achievements panel, in its load order.
    {"IsAchivMob_10", F, "AchivPanel", "achievements panel"},
    {"IsAchivMob_100", F, "AchivPanel", "achievements panel"},
    {"IsAchivMob_1000", F, "AchivPanel", "achievements panel"},
    {"IsAchivMob_10000", F, "AchivPanel", "achievements panel"},
    {"IsAchivFull_Life", F, "AchivPanel", "achievements panel"},
    {"IsAchivFull_Mana", F, "AchivPanel", "achievements panel"},
    {"IsAchivMission_10", F, "AchivPanel", "achievements panel"},
    {"IsAchivMission_25", F, "AchivPanel", "achievements panel"},
    {"IsAchivMission_50", F, "AchivPanel", "achievements panel"},
    {"IsAchivMission_100", F, "AchivPanel", "achievements panel"},
    {"IsAchivStar_50", F, "AchivPanel", "achievements panel"},
    {"IsAchivStar_150", F, "AchivPanel", "achievements panel"},
    {"IsAchivStar_300", F, "AchivPanel", "achievements panel"},
    {"IsAchivBullet_25", F, "AchivPanel", "achievements panel"},
    {"IsAchivSpell_25", F, "AchivPanel", "achievements panel"},
    {"IsAchivCombo_100", F, "AchivPanel", "achievements panel"},
    {"KillMobAchivCurrent", F, "AchivPanel", "achievements panel"},
    {"LevelCurrent", F, "AchivPanel", "achievements panel"},
    {"StarCurrent", F, "AchivPanel", "achievements panel"},
    // Menu.
    {"LanguageFistStart", F, "boot", "boot"},
    {"MenuCounter", F, "menu", "menu"},
    {"LastFreeTurnTimeTicks", T, "wheel", "wheel"},
    {"FirstSpin", I, "wheel", "wheel"},
    {"TimedSpin", T, "wheel", "wheel"},
    {"BallReceived", F, "wheel", "wheel"},
    {"IsChest", I, "chest", "chest"},
    {"ProfitChest", T, "chest", "chest"},
    {"SaleActivator", F, "sale offer", "sale offer"},
    {"PremiumSale", F, "sale offer", "sale offer"},
    {"SalePanelCount", F, "sale offer", "sale offer"},
    {"ProfitSale", T, "sale offer", "sale offer"},
    {"ProfitNoSale", T, "sale offer", "sale offer"},
    {"GuaranteeSaleTime", T, "sale offer", "sale offer"},
    {"BigPackActivate", F, "shop", "shop"},
    {"AudioPause", I, "settings", "settings"},
    {"Haptics", I, "settings", "settings"},
    {"MusicVolume", I, "settings", "comfort settings"},
    {"EffectsVolume", I, "settings", "comfort settings"},
    {"ReducedMotion", I, "settings", "comfort settings"},
    {"TextSize", I, "settings", "comfort settings"},
    {"KeepSpeed", I, "settings", "comfort settings"},
    {"InstaCount", F, "settings", "settings"},
    {"TwitterCount", F, "settings", "settings"},
    {"Promo_MorvelAfloat", F, "settings", "settings"},
    {"Promo_SkerrowDash", F, "settings", "settings"},
    // The ball looks: the chosen one's id and the bought ones' ids (BallLooks).
    {"BallLook", T, "looks", "looks panel"},
    {"BallLooksOwned", T, "looks", "looks panel"},
}};

}  // namespace

// The span points straight at the constant array, so callers may keep it for the whole run.
std::span<const StoreKey> StoreKeys() { return kKeys; }

// Scans from the top, with at most 83 comparisons. The match is exact and case-sensitive: "Gold"
// gives the first row, "gold" gives null.
const StoreKey* FindStoreKey(std::string_view key) {
  // The loop variable must stay a reference: its address is returned, and the address of a copy
  // would dangle.
  for (const auto& k : kKeys)
    if (k.key == key) return &k;
  // Null is also the answer for the per-level family: "Stars_Level12" is a key in use but has no
  // row, so callers must check the result.
  return nullptr;
}

// The prefix becomes a std::string first so that + can append the number's text to it.
std::string StarsLevelKey(float level) { return std::string(kStarsLevelPrefix) + engine::FormatGeneral(level); }

}  // namespace game
