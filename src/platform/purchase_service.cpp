#include "platform/purchase_service.h"

#include <algorithm>
#include <utility>

namespace engine {

PurchaseId PurchaseService::Begin(std::string product, std::string title, std::string price,
                                  std::function<void(PurchaseResult)> done) {
  if (sheet_) return PurchaseId::kNone;
  Sheet s;
  s.id = static_cast<PurchaseId>(nextId_++);
  s.product = std::move(product);
  s.title = std::move(title);
  s.price = std::move(price);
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
  if (r == PurchaseResult::kPurchased) ++purchased_;
  due_.push_back({sheet_->id, std::move(handler_), r});
  handler_ = nullptr;
  sheet_.reset();
}

void PurchaseService::Update(double unscaledSeconds) {
  // Results queued before this frame are delivered first, so a result always arrives in the
  // frame after the choice that caused it.
  std::vector<Due> ready;
  ready.swap(due_);
  if (sheet_ && sheet_->processing) {
    sheet_->processLeft -= unscaledSeconds;
    if (sheet_->processLeft <= 0.0) Finish(fail_ ? PurchaseResult::kFailed : PurchaseResult::kPurchased);
  }
  for (auto& d : ready)
    if (d.handler) d.handler(d.result);
}

}  // namespace engine
