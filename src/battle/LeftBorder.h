// The left wall's scene values; nothing reads them at run time.
#pragma once

#include "platform/core/behaviour.h"

namespace game {

class LeftBorder : public engine::Behaviour {
 public:
  ENGINE_BEHAVIOUR(LeftBorder)
  engine::GameObject* leftBorder_Obj_Position = nullptr;
  float leftBorder = 0;
  void Describe(engine::Inspector& in) override { in.Field("leftBorder", leftBorder); }
};

}  // namespace game
