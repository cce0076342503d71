// What can still be read from a damaged store file, so that one bad page does not cost
// the player the whole save.
//
// Two readers, SQLite's own first:
//  - SQLite walks the table in key order from the front and from the back until each
//    meets the damage. What it reads is exact.
//  - The file's pages are then read one by one, as the file format lays them out (the
//    WAL's newest committed copy of a page in place of the main file's), skipping pages on
//    the free list and any page or cell that does not parse. A row found there counts only
//    for a key between the two points where SQLite stopped, so an old copy of a row left
//    on a page cannot bring back a key that SQLite read as gone.
// Only rows that are values we could have written are kept (StoreFile::RowValue).
#pragma once

#include <string>

#include "platform/store/sqlite_store_file.h"

namespace engine {

class StoreSalvage {
 public:
  // Reads the damaged file at `path` (its WAL, if any, at path + "-wal"), never writing.
  static StoreChanges Recover(const std::string& path);
};

}  // namespace engine
