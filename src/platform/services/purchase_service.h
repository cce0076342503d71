// In-app purchases. On desktop the store is simulated in-game: Begin() puts up the
// platform's purchase sheet (the product, its price text, Buy and Cancel); the player's
// choice is delivered as one result. A confirmed purchase is "processed" for
// kProcessSeconds of unscaled time and then completes (or fails when failures are on).
//
// Ownership: the engine owns the one PurchaseService for the whole run. A caller keeps the
// PurchaseId that Begin() returns and must Forget() it when it goes away before the result,
// because its handler usually captures the caller.
// Thread and clock: main thread only. Time advances only through Update(unscaledSeconds),
// once per frame. Handlers are never run from inside a call: a cancelled or failed result
// is queued and delivered from the next Update(); a paid one is delivered from the Update()
// in which the payment completes, before its sheet closes, exactly once per purchase.
//
// Orders: like a platform store, the service keeps every paid order in its own ledger (a
// JSON file beside the save, written before the order is delivered) until the game
// acknowledges it, so an order the game did not make its own (it died first) is offered
// again at the next start (Unacknowledged). Orders of permanent products stay on the
// ledger as owned (Owned), for a restore after the save was lost or erased.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Log;

enum class PurchaseId : uint32_t { kNone = 0 };

enum class PurchaseResult : uint8_t {
  kPurchased,  // paid: credit the product once
  kCancelled,  // the player closed the sheet
  kFailed,     // the store refused (no payment was taken)
};

class PurchaseService {
 public:
  static constexpr double kProcessSeconds = 1.0;

  struct Order {
    std::string id;       // unique for this ledger, never reused
    std::string product;
    bool permanent = false;
  };
  using Done = std::function<void(PurchaseResult, const Order&)>;

  // Without a ledger file the orders live in memory only (tests).
  PurchaseService() = default;
  PurchaseService(std::filesystem::path ledger, Log& log);

  struct Sheet {
    PurchaseId id = PurchaseId::kNone;
    std::string product;  // the product id (a setting)
    std::string title;    // what the sheet names
    std::string price;    // the price text, shown as it is
    bool processing = false;
    double processLeft = 0.0;
    bool permanent = false;
  };

  // Opens the sheet; kNone (and nothing happens) while another purchase is open, so a
  // second tap on a buy button cannot start a second purchase.
  PurchaseId Begin(std::string product, std::string title, std::string price,
                   std::function<void(PurchaseResult)> done);
  // The same for a buyer that keeps the order: `permanent` products stay owned.
  PurchaseId Begin(std::string product, std::string title, std::string price, bool permanent, Done done);

  // The game has made the order's credit its own (durably): it is not offered again.
  void Acknowledge(const std::string& orderId);
  // Paid orders not yet acknowledged, oldest first.
  std::vector<Order> Unacknowledged() const;
  // Every permanent product's order, acknowledged or not.
  std::vector<Order> Owned() const;
  // Drops the handler of an open purchase and closes its sheet without a result.
  void Forget(PurchaseId id);

  bool Showing() const { return sheet_.has_value(); }
  const Sheet* Current() const { return sheet_ ? &*sheet_ : nullptr; }

  // The sheet's buttons. False when there is no sheet, or (Confirm) it is already processing.
  bool Confirm();
  bool Cancel();

  void Update(double unscaledSeconds);

  // Simulation control for the driver and tests: confirmed purchases fail while this is on.
  void SetPurchasesFail(bool fail) { fail_ = fail; }
  // Purchases completed so far (a paid one counts once).
  int PurchasedCount() const { return purchased_; }

 private:
  void Finish(PurchaseResult r);
  void Pay();
  void Load();
  void Save();

  struct LedgerEntry {
    Order order;
    bool acknowledged = false;
  };

  std::optional<Sheet> sheet_;
  Done handler_;
  struct Due {
    PurchaseId id;
    Done handler;
    PurchaseResult result;
  };
  std::filesystem::path ledger_;
  Log* log_ = nullptr;
  std::vector<LedgerEntry> orders_;
  uint64_t nextOrder_ = 1;
  std::vector<Due> due_;
  uint32_t nextId_ = 1;
  bool fail_ = false;
  int purchased_ = 0;
};

}  // namespace engine
