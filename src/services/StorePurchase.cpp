/*
 * Carries a purchase from the shop's offer to a credit that survives a crash. Buy opens the sheet;
 * its result handler clears pending_ and passes a paid order to Deliver, which runs the credit,
 * notes the order id in the saved record and queues it for AcknowledgeCommitted. That step
 * acknowledges only after a commit succeeds, and Update repeats it each frame until one does.
 * Recover sends orders left open by an earlier run down the same path, so the record is what stops
 * a second credit.
 */
#include "services/StorePurchase.h"

#include <algorithm>

#include "platform/base/log.h"
#include "platform/core/platform.h"
#include "platform/core/world.h"
#include "platform/store/store.h"

namespace game {

void StorePurchase::Offer(std::string product, std::function<void()> credit, std::function<void()> restore) {
  products_[std::move(product)] = Product{std::move(credit), std::move(restore)};
  recovered_ = false;  // a product offered late has its open orders and restore looked at too
}

// Offers without a restore, so the purchase begins as not permanent.
bool StorePurchase::Buy(std::string product, std::string title, std::string price, std::function<void()> credit) {
  Offer(product, std::move(credit));
  return Buy(std::move(product), std::move(title), std::move(price));
}

bool StorePurchase::Buy(std::string product, std::string title, std::string price) {
  auto* shop = world().platform().purchases;
  auto it = products_.find(product);
  if (!shop || Pending() || it == products_.end()) return false;
  const bool permanent = static_cast<bool>(it->second.restore);
  pending_ = shop->Begin(std::move(product), std::move(title), std::move(price), permanent,
                         [this](engine::PurchaseResult r, const engine::PurchaseService::Order& order) {
                           pending_ = engine::PurchaseId::kNone;
                           last_ = r;
                           if (r == engine::PurchaseResult::kPurchased) Deliver(order);
                         });
  return Pending();
}

std::vector<std::string> StorePurchase::Records() const {
  std::vector<std::string> ids;
  const auto* st = world().platform().store;
  if (!st) return ids;
  const std::string text = st->GetString(kRecordKey);
  for (size_t at = 0; at < text.size();) {
    // find gives npos for the last id, and min turns that into the text's end; "a1  b2" yields a1
    // and b2, the empty piece between the two spaces being skipped.
    const size_t end = std::min(text.find(' ', at), text.size());
    if (end > at) ids.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return ids;
}

void StorePurchase::SetRecords(const std::vector<std::string>& ids) {
  auto* st = world().platform().store;
  if (!st) return;
  if (ids.empty()) {
    if (st->HasKey(kRecordKey)) st->DeleteKey(kRecordKey);
    return;
  }
  std::string text;
  for (const auto& id : ids) text += (text.empty() ? "" : " ") + id;
  st->SetString(kRecordKey, text);
}

void StorePurchase::Deliver(const engine::PurchaseService::Order& order) {
  auto it = products_.find(order.product);
  if (it == products_.end() || order.id.empty()) return;  // another shop's product: left to the store
  std::vector<std::string> records = Records();
  // An order already recorded is not credited again but is still queued, since the store holds it
  // open until acknowledged.
  if (std::find(records.begin(), records.end(), order.id) == records.end()) {
    if (it->second.credit) it->second.credit();
    records.push_back(order.id);
    SetRecords(records);
  }
  unacknowledged_.push_back(order.id);
  AcknowledgeCommitted();
}

void StorePurchase::AcknowledgeCommitted() {
  auto* shop = world().platform().purchases;
  auto* st = world().platform().store;
  if (unacknowledged_.empty() || !shop) return;
  // The credit and its record reach the file together, now, or the order stays open.
  if (st && !st->Commit()) return;
  std::vector<std::string> records = Records();
  for (const auto& id : unacknowledged_) {
    shop->Acknowledge(id);
    std::erase(records, id);
  }
  unacknowledged_.clear();
  SetRecords(records);  // dropped with the frame's commit; a stale one is pruned at start
}

void StorePurchase::Recover() {
  auto* shop = world().platform().purchases;
  if (!shop) return;
  const auto open = shop->Unacknowledged();
  // A record whose order the store no longer holds open was acknowledged already.
  std::vector<std::string> records = Records();
  // With records "a b" and only b open, a is dropped and b stays, so Deliver will not credit b
  // twice; the size check avoids a needless write.
  const size_t before = records.size();
  std::erase_if(records, [&open](const std::string& id) {
    return std::none_of(open.begin(), open.end(), [&id](const auto& o) { return o.id == id; });
  });
  if (records.size() != before) SetRecords(records);
  for (const auto& order : open) {
    // Products not offered yet are left open; a later Offer clears recovered_ and brings them back
    // here.
    if (!products_.contains(order.product)) continue;
    const bool credited = std::find(records.begin(), records.end(), order.id) != records.end();
    if (auto* log = world().platform().log)
      log->Write("purchases: " + engine::EscapeControls(order.id) + " (" + engine::EscapeControls(order.product) + ") " +
                 (credited ? "was credited; acknowledged now" : "credited at start"));
    Deliver(order);
  }
  // Runs again on the pass after a later Offer, so a restore must be harmless when repeated.
  for (const auto& order : shop->Owned()) {
    auto it = products_.find(order.product);
    if (it != products_.end() && it->second.restore) it->second.restore();
  }
}

void StorePurchase::Update() {
  // The flag is set before Recover, so an Offer made inside a credit or restore clears it again
  // and gets another pass next frame.
  if (!recovered_) {
    // After every Start of the scene, so the credits find the inventory and the shop.
    recovered_ = true;
    Recover();
  }
  AcknowledgeCommitted();
}

void StorePurchase::OnDestroy() {
  // The handler captures this object.
  if (auto* shop = world().platform().purchases) shop->Forget(pending_);
  pending_ = engine::PurchaseId::kNone;
}

}  // namespace game
