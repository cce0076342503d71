/*
 * Keeps at most one purchase open and remembers how the last one ended. The pending id is the
 * lock: Buy sets it, and the result handler or OnDestroy clears it.
 */
#include "services/StorePurchase.h"

#include "platform/platform.h"
#include "platform/world.h"

namespace game {

bool StorePurchase::Buy(std::string product, std::string title, std::string price, std::function<void()> credit) {
  auto* shop = world().platform().purchases;
  if (!shop || Pending()) return false;
  pending_ = shop->Begin(std::move(product), std::move(title), std::move(price),
                         [this, credit = std::move(credit)](engine::PurchaseResult r) {
                           // Cleared before the credit runs, so the credit itself may call Buy
                           // again.
                           pending_ = engine::PurchaseId::kNone;
                           last_ = r;
                           if (r == engine::PurchaseResult::kPurchased && credit) credit();
                         });
  // If Begin gave no purchase id, this is false.
  return Pending();
}

void StorePurchase::OnDestroy() {
  // The handler captures this object.
  if (auto* shop = world().platform().purchases) shop->Forget(pending_);
  pending_ = engine::PurchaseId::kNone;
}

}  // namespace game
