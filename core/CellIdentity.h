// Who a row or column is, apart from where it stands: an inserted or deleted
// row moves the indexes of the rows below it, and REAPER's undo moves them
// back, but each keeps its identity, which the saved state stores with it.
// A load into a running instance finds a recording's cell again by it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gridlark {

class CellIdentity {
 public:
  // A new identity, unlike any other this process made or is likely to read.
  static CellIdentity makeNew();
  // Sixteen hexadecimal digits; anything else is no identity.
  static std::optional<CellIdentity> fromText(std::string_view text);
  std::string toText() const;

  bool operator==(const CellIdentity& other) const = default;

 private:
  explicit CellIdentity(std::uint64_t value) : value(value) {}
  std::uint64_t value;
};

// A slot's cell by the identities of its row and column.
struct CellPlace {
  CellIdentity scene;
  CellIdentity group;
};

}  // namespace gridlark
