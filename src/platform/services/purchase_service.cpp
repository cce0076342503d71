#include "platform/services/purchase_service.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/base/log.h"

namespace engine {

using json = nlohmann::json;

PurchaseService::PurchaseService(std::filesystem::path ledger, Log& log) : ledger_(std::move(ledger)), log_(&log) {
  Load();
}

PurchaseId PurchaseService::Begin(std::string product, std::string title, std::string price,
                                  std::function<void(PurchaseResult)> done) {
  return Begin(std::move(product), std::move(title), std::move(price), false,
               [done = std::move(done)](PurchaseResult r, const Order&) {
                 if (done) done(r);
               });
}

PurchaseId PurchaseService::Begin(std::string product, std::string title, std::string price, bool permanent,
                                  Done done) {
  if (sheet_) return PurchaseId::kNone;
  Sheet s;
  s.id = static_cast<PurchaseId>(nextId_++);
  s.product = std::move(product);
  s.title = std::move(title);
  s.price = std::move(price);
  s.permanent = permanent;
  sheet_ = std::move(s);
  handler_ = std::move(done);
  return sheet_->id;
}

void PurchaseService::Forget(PurchaseId id) {
  if (id == PurchaseId::kNone) return;
  std::erase_if(due_, [id](const Due& d) { return d.id == id; });
  if (sheet_ && sheet_->id == id) {
    sheet_.reset();
    handler_ = nullptr;
  }
}

bool PurchaseService::Confirm() {
  if (!sheet_ || sheet_->processing) return false;
  sheet_->processing = true;
  sheet_->processLeft = kProcessSeconds;
  return true;
}

bool PurchaseService::Cancel() {
  // A payment being processed can no longer be called back.
  if (!sheet_ || sheet_->processing) return false;
  Finish(PurchaseResult::kCancelled);
  return true;
}

void PurchaseService::Finish(PurchaseResult r) {
  due_.push_back({sheet_->id, std::move(handler_), r});
  handler_ = nullptr;
  sheet_.reset();
}

void PurchaseService::Pay() {
  ++purchased_;
  const Order order{"order-" + std::to_string(nextOrder_++), sheet_->product, sheet_->permanent};
  orders_.push_back({order, false});
  Save();  // on the ledger before the buyer hears of it
  Done handler = std::move(handler_);
  handler_ = nullptr;
  // The buyer credits (and keeps its credit) while the sheet still shows the payment.
  if (handler) handler(PurchaseResult::kPurchased, order);
  sheet_.reset();
}

void PurchaseService::Acknowledge(const std::string& orderId) {
  bool changed = false;
  for (auto it = orders_.begin(); it != orders_.end();) {
    if (it->order.id != orderId || it->acknowledged) {
      ++it;
      continue;
    }
    changed = true;
    if (it->order.permanent) {
      it->acknowledged = true;
      ++it;
    } else {
      it = orders_.erase(it);  // a consumed product is forgotten
    }
  }
  if (changed) Save();
}

std::vector<PurchaseService::Order> PurchaseService::Unacknowledged() const {
  std::vector<Order> out;
  for (const auto& e : orders_)
    if (!e.acknowledged) out.push_back(e.order);
  return out;
}

std::vector<PurchaseService::Order> PurchaseService::Owned() const {
  std::vector<Order> out;
  for (const auto& e : orders_)
    if (e.order.permanent) out.push_back(e.order);
  return out;
}

void PurchaseService::Update(double unscaledSeconds) {
  // Results queued before this frame are delivered first, so a cancelled or failed result
  // always arrives in the frame after the choice that caused it.
  std::vector<Due> ready;
  ready.swap(due_);
  if (sheet_ && sheet_->processing) {
    sheet_->processLeft -= unscaledSeconds;
    if (sheet_->processLeft <= 0.0) {
      if (fail_) Finish(PurchaseResult::kFailed);
      else Pay();
    }
  }
  for (auto& d : ready)
    if (d.handler) d.handler(d.result, Order{});
}

// The ledger is read without exceptions; entries of the wrong shape are skipped.
void PurchaseService::Load() {
  if (ledger_.empty()) return;
  std::ifstream in(ledger_, std::ios::binary);
  if (!in) return;  // nothing bought yet
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  json j = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!j.is_object()) {
    if (log_) log_->Write("purchases: unreadable ledger " + EscapeControls(ledger_.string()));
    return;
  }
  if (auto it = j.find("next"); it != j.end() && it->is_number_unsigned()) nextOrder_ = it->get<uint64_t>();
  auto orders = j.find("orders");
  if (orders == j.end() || !orders->is_array()) return;
  for (const auto& o : *orders) {
    if (!o.is_object()) continue;
    auto text = [&o](const char* key) {
      auto it = o.find(key);
      return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    auto flag = [&o](const char* key) {
      auto it = o.find(key);
      return it != o.end() && it->is_boolean() && it->get<bool>();
    };
    LedgerEntry e{{text("order"), text("product"), flag("permanent")}, flag("acknowledged")};
    if (e.order.id.empty() || e.order.product.empty()) continue;
    orders_.push_back(std::move(e));
  }
  // Ids are never given twice, even by a ledger whose counter was damaged.
  for (const auto& e : orders_) {
    const std::string& id = e.order.id;
    if (id.rfind("order-", 0) != 0) continue;
    uint64_t n = 0;
    bool digits = id.size() > 6 && id.size() <= 24;  // at most 18 digits: no wrap
    for (size_t i = 6; i < id.size() && digits; ++i) {
      digits = id[i] >= '0' && id[i] <= '9';
      n = n * 10 + static_cast<uint64_t>(id[i] - '0');
    }
    if (digits && n >= nextOrder_) nextOrder_ = n + 1;
  }
}

// Written to a side file and renamed over the ledger, so a kill mid-write keeps the old one.
void PurchaseService::Save() {
  if (ledger_.empty()) return;
  json orders = json::array();
  for (const auto& e : orders_)
    orders.push_back({{"order", e.order.id},
                      {"product", e.order.product},
                      {"permanent", e.order.permanent},
                      {"acknowledged", e.acknowledged}});
  const json j = {{"next", nextOrder_}, {"orders", std::move(orders)}};
  std::filesystem::path tmp = ledger_;
  tmp += ".tmp";
  bool ok = false;
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << j.dump(2, ' ', false, json::error_handler_t::replace) << '\n';
    out.flush();
    ok = static_cast<bool>(out);
  }
  std::error_code ec;
  if (ok) std::filesystem::rename(tmp, ledger_, ec);
  if (!ok || ec) {
    std::filesystem::remove(tmp, ec);
    if (log_) log_->Write("purchases: cannot write " + EscapeControls(ledger_.string()));
  }
}

}  // namespace engine
