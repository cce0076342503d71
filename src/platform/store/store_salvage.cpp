#include "platform/store/store_salvage.h"

#include <sqlite3.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace engine {

namespace {

// A store is a few hundred rows; a file far beyond this is not one worth reading whole.
constexpr std::streamoff kMaxFileBytes = 64 << 20;
constexpr size_t kHeaderBytes = 100;
// WITHOUT ROWID tables keep their rows in index b-trees, whose interior cells are rows too.
constexpr uint8_t kIndexLeaf = 0x0A, kIndexInterior = 0x02;
constexpr size_t kWalHeader = 32, kFrameHeader = 24;

using Bytes = std::vector<uint8_t>;

Bytes ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return {};
  const std::streamoff size = in.tellg();
  if (size <= 0 || size > kMaxFileBytes) return {};
  Bytes bytes(static_cast<size_t>(size));
  in.seekg(0);
  in.read(reinterpret_cast<char*>(bytes.data()), size);
  return in ? bytes : Bytes{};
}

uint32_t Be(const uint8_t* p, int n) {
  uint32_t v = 0;
  for (int i = 0; i < n; ++i) v = v << 8 | p[i];
  return v;
}

// SQLite's variable-length integer; the bytes it took, 0 if it runs past `end`.
size_t Varint(const uint8_t* p, const uint8_t* end, uint64_t& v) {
  v = 0;
  for (size_t i = 0; i < 9; ++i) {
    if (p + i >= end) return 0;
    if (i == 8) {
      v = v << 8 | p[i];
      return 9;
    }
    v = v << 7 | (p[i] & 0x7f);
    if (!(p[i] & 0x80)) return i + 1;
  }
  return 0;
}

// A record of exactly five columns (key, kind, i, f, t), or nothing.
std::optional<std::vector<StoreCell>> Record(const uint8_t* p, size_t n) {
  const uint8_t* end = p + n;
  uint64_t headerSize = 0;
  size_t used = Varint(p, end, headerSize);
  if (!used || headerSize < used || headerSize > n) return std::nullopt;
  const uint8_t* head = p + used;
  const uint8_t* body = p + headerSize;
  std::vector<StoreCell> cols;
  static constexpr size_t kIntBytes[] = {0, 1, 2, 3, 4, 6, 8};
  while (head < p + headerSize) {
    uint64_t type = 0;
    size_t m = Varint(head, p + headerSize, type);
    if (!m || cols.size() == 5) return std::nullopt;
    head += m;
    StoreCell c;
    size_t len = 0;
    if (type == 0) {
      c.type = SQLITE_NULL;
    } else if (type <= 6) {
      c.type = SQLITE_INTEGER;
      len = kIntBytes[type];
    } else if (type == 7) {
      c.type = SQLITE_FLOAT;
      len = 8;
    } else if (type == 8 || type == 9) {
      c.type = SQLITE_INTEGER;
      c.i = type == 9;
    } else if (type >= 12) {
      c.type = type % 2 ? SQLITE_TEXT : SQLITE_BLOB;
      len = static_cast<size_t>((type - (type % 2 ? 13 : 12)) / 2);
    } else {
      return std::nullopt;
    }
    if (len > static_cast<size_t>(end - body)) return std::nullopt;
    if (c.type == SQLITE_INTEGER && len > 0) {
      uint64_t u = body[0] & 0x80 ? ~uint64_t{0} : 0;  // sign-extended big-endian
      for (size_t i = 0; i < len; ++i) u = u << 8 | body[i];
      c.i = static_cast<int64_t>(u);
    } else if (c.type == SQLITE_FLOAT) {
      uint64_t u = 0;
      for (size_t i = 0; i < 8; ++i) u = u << 8 | body[i];
      std::memcpy(&c.f, &u, sizeof c.f);
    } else if (c.type == SQLITE_TEXT) {
      c.t.assign(reinterpret_cast<const char*>(body), len);
    }
    body += len;
    cols.push_back(std::move(c));
  }
  if (cols.size() != 5) return std::nullopt;
  return cols;
}

// The rows of one page of the table; cells that spill onto overflow pages or do not parse
// are skipped.
void ReadPage(const uint8_t* page, size_t usable, size_t headerAt, StoreChanges& rows) {
  if (usable < headerAt + 12 || (page[headerAt] != kIndexLeaf && page[headerAt] != kIndexInterior)) return;
  const bool interior = page[headerAt] == kIndexInterior;
  const size_t cells = Be(page + headerAt + 3, 2);
  const size_t pointers = headerAt + (interior ? 12 : 8);
  if (pointers + 2 * cells > usable) return;
  const size_t maxLocal = (usable - 12) * 64 / 255 - 23;
  for (size_t c = 0; c < cells; ++c) {
    const size_t at = Be(page + pointers + 2 * c, 2) + (interior ? 4 : 0);  // past the child's page number
    if (at < pointers + 2 * cells || at >= usable) continue;
    uint64_t payload = 0;
    const size_t m = Varint(page + at, page + usable, payload);
    if (!m || payload > maxLocal || at + m + payload > usable) continue;
    auto cols = Record(page + at + m, static_cast<size_t>(payload));
    StoreValue v;
    std::string why;
    if (!cols || (*cols)[0].type != SQLITE_TEXT || !StoreFile::RowValue((*cols)[1], (*cols)[2], (*cols)[3], (*cols)[4], v, why))
      continue;
    rows.emplace((*cols)[0].t, std::move(v));  // the first copy found is kept
  }
}

// Every row on the file's pages, read as if the page size were `pageSize`.
StoreChanges ReadPages(const Bytes& file, const Bytes& wal, size_t pageSize) {
  std::map<uint32_t, const uint8_t*> newest;  // page number -> the WAL's last committed copy
  if (wal.size() >= kWalHeader && (Be(wal.data(), 4) & ~1u) == 0x377f0682 && Be(wal.data() + 8, 4) == pageSize) {
    std::map<uint32_t, const uint8_t*> pending;
    for (size_t at = kWalHeader; at + kFrameHeader + pageSize <= wal.size(); at += kFrameHeader + pageSize) {
      const uint8_t* frame = wal.data() + at;
      if (std::memcmp(frame + 8, wal.data() + 16, 8) != 0) break;  // salts of another generation
      pending[Be(frame, 4)] = frame + kFrameHeader;
      if (Be(frame + 4, 4) != 0) {  // a commit: its pages count
        for (const auto& [n, data] : pending) newest[n] = data;
        pending.clear();
      }
    }
  }
  const uint32_t filePages = static_cast<uint32_t>(file.size() / pageSize);
  uint32_t pages = filePages;
  for (const auto& entry : newest) pages = std::max(pages, entry.first);
  auto page = [&](uint32_t n) -> const uint8_t* {
    if (n == 0 || n > pages) return nullptr;
    if (auto it = newest.find(n); it != newest.end()) return it->second;
    return n <= filePages ? file.data() + static_cast<size_t>(n - 1) * pageSize : nullptr;
  };

  const uint8_t* first = page(1);
  const bool header = first && std::memcmp(first, "SQLite format 3", 16) == 0;
  const size_t reserved = header ? first[20] : 0;
  if (reserved >= pageSize / 2) return {};
  const size_t usable = pageSize - reserved;
  std::set<uint32_t> free;
  if (header) {
    // The free list: its pages may still hold rows deleted long ago.
    uint32_t trunk = Be(first + 32, 4);
    while (trunk && page(trunk) && free.insert(trunk).second) {
      const uint8_t* t = page(trunk);
      const uint32_t leaves = Be(t + 4, 4);
      if (leaves > usable / 4 - 2) break;
      for (uint32_t i = 0; i < leaves; ++i) free.insert(Be(t + 8 + 4 * i, 4));
      trunk = Be(t, 4);
    }
  }
  StoreChanges rows;
  for (uint32_t n = 1; n <= pages; ++n)
    if (const uint8_t* p = page(n); p && !free.count(n)) ReadPage(p, usable, n == 1 ? kHeaderBytes : 0, rows);
  return rows;
}

StoreChanges ReadAllPages(const std::string& path) {
  const Bytes file = ReadFile(path);
  const Bytes wal = ReadFile(path + "-wal");
  if (file.size() >= kHeaderBytes && std::memcmp(file.data(), "SQLite format 3", 16) == 0) {
    size_t size = Be(file.data() + 16, 2);
    if (size == 1) size = 65536;
    if (size >= 512 && size <= 65536 && (size & (size - 1)) == 0) return ReadPages(file, wal, size);
  }
  // No header to trust: the page size that reads the most rows.
  StoreChanges best;
  for (size_t size = 512; size <= 65536; size *= 2) {
    StoreChanges rows = ReadPages(file, wal, size);
    if (rows.size() > best.size()) best = std::move(rows);
  }
  return best;
}

// SQLite's own walk over the table in one direction, until the end or the damage.
struct Walk {
  StoreChanges rows;
  std::optional<std::string> last;  // the last key read
  bool complete = false;            // reached the end without trouble
};

Walk WalkTable(sqlite3* db, bool forward) {
  Walk w;
  sqlite3_stmt* stmt = nullptr;
  const char* sql = forward ? "SELECT key, kind, i, f, t FROM kv ORDER BY key" : "SELECT key, kind, i, f, t FROM kv ORDER BY key DESC";
  if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
    sqlite3_finalize(stmt);
    return w;
  }
  auto cell = [&](int col) {
    StoreCell c;
    c.type = sqlite3_column_type(stmt, col);
    if (c.type == SQLITE_INTEGER) c.i = sqlite3_column_int64(stmt, col);
    if (c.type == SQLITE_FLOAT) c.f = sqlite3_column_double(stmt, col);
    if (c.type == SQLITE_TEXT)
      c.t.assign(reinterpret_cast<const char*>(sqlite3_column_text(stmt, col)), static_cast<size_t>(sqlite3_column_bytes(stmt, col)));
    return c;
  };
  int rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    StoreCell key = cell(0);
    w.last = key.t;
    StoreValue v;
    std::string why;
    if (key.type == SQLITE_TEXT && StoreFile::RowValue(cell(1), cell(2), cell(3), cell(4), v, why))
      w.rows.emplace(std::move(key.t), std::move(v));
  }
  w.complete = rc == SQLITE_DONE;
  sqlite3_finalize(stmt);
  return w;
}

std::string Uri(const std::string& path, const char* query) {
  std::string out = "file:";
  for (char c : path) {
    if (c == '%' || c == '?' || c == '#') {
      static constexpr char kHex[] = "0123456789ABCDEF";
      out += '%';
      out += kHex[static_cast<unsigned char>(c) >> 4];
      out += kHex[c & 15];
    } else {
      out += c;
    }
  }
  return out + query;
}

}  // namespace

StoreChanges StoreSalvage::Recover(const std::string& path) {
  Walk front, back;
  // With the WAL first; if that cannot even be read, the main file alone. Without a WAL
  // the main file is read alone at once, so no side file is made beside it.
  const bool wal = StoreFile::HasJournal(path);
  for (const char* query : {"?mode=ro", "?immutable=1"}) {
    if (!wal && query[1] == 'm') continue;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(Uri(path, query).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
                        nullptr) == SQLITE_OK) {
      front = WalkTable(db, true);
      back = front.complete ? Walk{} : WalkTable(db, false);
    }
    sqlite3_close_v2(db);
    if (front.complete || !front.rows.empty() || !back.rows.empty()) break;
  }
  StoreChanges rows = std::move(front.rows);
  rows.merge(back.rows);
  if (front.complete) return rows;
  // The pages fill in what lies between the two points where SQLite stopped.
  for (auto& [key, value] : ReadAllPages(path)) {
    if ((front.last && key <= *front.last) || (back.last && key >= *back.last)) continue;
    rows.emplace(key, std::move(value));
  }
  return rows;
}

}  // namespace engine
