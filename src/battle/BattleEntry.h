// Which battle the battle scene opens. A new player gets the tutorial battle (its own small
// level); anyone else plays the campaign level chosen in the menu, and only with energy.
// A battle opened without a choice (a relaunch, a direct open of the scene) or without
// energy does not start: it goes back to the menu. Pure rules over the inventory.
#pragma once

namespace engine {
class SceneValues;
}

namespace game {

class InvHelper;

class BattleEntry {
 public:
  enum class Kind { Tutorial, Campaign, NoLevel, NoEnergy, Endless, Classic };

  // The tutorial is due until its last prompt is done or a level has been won.
  static bool TutorialDue(const InvHelper& inv);
  static bool TutorialDue(float trainingCount, float levelsWon) { return trainingCount < 3 && levelsWon < 1; }
  // The battle that the inventory's state asks for, before energy is known. An endless or
  // classic tab's choice needs no level.
  static Kind Planned(const InvHelper& inv);
  // What the battle does once the energy keeper has loaded: a planned battle without
  // energy is refused as well.
  static Kind Decide(const InvHelper& inv, int energy);
  static bool Starts(Kind k) {
    return k == Kind::Tutorial || k == Kind::Campaign || k == Kind::Endless || k == Kind::Classic;
  }

  // Writes the tutorial level into the inventory (level 0, its layout and wave count,
  // campaign mode), or the chosen level's own wave count (CampaignLevels). Scene building.
  static void Prepare(InvHelper& inv, const engine::SceneValues* values);
};

}  // namespace game
