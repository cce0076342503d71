// Pays for packs through the platform's store. The shop offers each product with its credit
// (and, for a permanent one, what a restore gives back); Buy() opens the purchase sheet, and
// the credit runs once when, and only when, the store reports the purchase paid. A
// cancelled or failed purchase credits nothing. While a sheet is open a second Buy() does
// nothing, so two quick taps buy once.
//
// A paid order is made durable before the sheet closes: its credit and a record of its
// order ("PurchasesCredited") go to the file in one commit, and only then is the order
// acknowledged to the store. At the first frame of the shop, orders the store still holds
// unacknowledged (the game died before, or its commit failed) are credited unless their
// record shows they already were, and every permanent product the store says was bought
// is restored (its restore gives only what the save lacks). Main thread only.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/services/purchase_service.h"

namespace game {

class StorePurchase : public engine::Behaviour {
 public:
  ENGINE_BEHAVIOUR(StorePurchase)
  static constexpr const char* kRecordKey = "PurchasesCredited";

  // What `product` credits; `restore` (permanent products only) gives back what a lost or
  // erased save no longer holds of it.
  void Offer(std::string product, std::function<void()> credit, std::function<void()> restore = nullptr);
  // False when no sheet could be opened (one is open already, there is no store, or the
  // product was never offered).
  bool Buy(std::string product, std::string title, std::string price);
  // Offers `product` with `credit` and buys it.
  bool Buy(std::string product, std::string title, std::string price, std::function<void()> credit);
  bool Pending() const { return pending_ != engine::PurchaseId::kNone; }
  // The last result delivered, for the shop's looks.
  engine::PurchaseResult LastResult() const { return last_; }

  void Update() override;
  void OnDestroy() override;

 private:
  struct Product {
    std::function<void()> credit, restore;
  };
  void Recover();
  void Deliver(const engine::PurchaseService::Order& order);
  void AcknowledgeCommitted();
  std::vector<std::string> Records() const;
  void SetRecords(const std::vector<std::string>& ids);

  std::map<std::string, Product, std::less<>> products_;
  std::vector<std::string> unacknowledged_;  // credited, waiting for a commit
  bool recovered_ = false;
  engine::PurchaseId pending_ = engine::PurchaseId::kNone;
  engine::PurchaseResult last_ = engine::PurchaseResult::kCancelled;
};

}  // namespace game
