// Pays for one pack through the platform's store: Buy() opens the purchase sheet, and the
// pack's credit runs once when, and only when, the store reports the purchase as paid. A
// cancelled or failed purchase credits nothing. While a sheet is open a second Buy() does
// nothing, so two quick taps buy once. Main thread only.
#pragma once

#include <functional>
#include <string>

#include "platform/behaviour.h"
#include "platform/purchase_service.h"

namespace game {

class StorePurchase : public engine::Behaviour {
 public:
  ENGINE_BEHAVIOUR(StorePurchase)

  // False when no sheet could be opened (one is open already, or there is no store).
  bool Buy(std::string product, std::string title, std::string price, std::function<void()> credit);
  bool Pending() const { return pending_ != engine::PurchaseId::kNone; }
  // The last result delivered, for the shop's looks.
  engine::PurchaseResult LastResult() const { return last_; }

  void OnDestroy() override;

 private:
  engine::PurchaseId pending_ = engine::PurchaseId::kNone;
  engine::PurchaseResult last_ = engine::PurchaseResult::kCancelled;
};

}  // namespace game
