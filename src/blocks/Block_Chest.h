// A chest in the field: silent and without numbers, it shows its wear and pays gold when
// it breaks.
#pragma once

#include "blocks/BlockKind.h"

namespace game {

class InvHelper;

class Block_Chest : public BlockKind {
 public:
  ENGINE_BEHAVIOUR(Block_Chest)

  float GoldValue = 50;

  void BlockDamage() override;
  void Awake() override;
  void Describe(engine::Inspector& in) override;

 protected:
  const engine::Template* BreakEffect() const override { return nullptr; }

 private:
  InvHelper* _InvHelper = nullptr;
};

}  // namespace game
