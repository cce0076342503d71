// Lays out the active children of its object as a column: the first at `top`, each next
// one `pitch` lower, all at the object's x. Hidden children take no room, so a list whose
// rows come and go (the achievement chains) closes up by itself. Runs every frame; the
// children's own offsets along x are kept. Main thread only.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/object.h"

namespace game {

class RowStack : public engine::Behaviour {
 public:
  ENGINE_BEHAVIOUR(RowStack)
  float top = 0;     // y of the first row's centre, relative to this object
  float pitch = 100;

  void Layout() {
    float y = top;
    for (engine::GameObject* row : object().Children()) {
      if (!row->ActiveSelf()) continue;
      row->SetLocalPosition({row->LocalPosition().x, y});
      y -= pitch;
    }
  }
  void Start() override { Layout(); }
  void Update() override { Layout(); }
  void Describe(engine::Inspector& in) override {
    in.Field("top", top);
    in.Field("pitch", pitch);
  }
};

}  // namespace game
