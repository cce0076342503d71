// The right wall's scene values; nothing reads them at run time.
#pragma once

#include "platform/core/behaviour.h"

namespace game {

class RightBorder : public engine::Behaviour {
 public:
  ENGINE_BEHAVIOUR(RightBorder)
  engine::GameObject* RightBorder_Obj_Position = nullptr;
  float rightBorder = 0;
  void Describe(engine::Inspector& in) override { in.Field("rightBorder", rightBorder); }
};

}  // namespace game
