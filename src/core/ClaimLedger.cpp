/*
 * Keeps the paid ids in payment order, searched from the oldest, and answers at load whether a
 * claim was already paid.
 */
#include "core/ClaimLedger.h"

#include <cstddef>

namespace Vexlo {

std::string ClaimLedger::Id(std::string_view feature, int64_t item) {
  return std::string(feature) + ":" + std::to_string(item);
}

const ClaimEntry* ClaimLedger::Find(std::string_view id) const {
  for (const ClaimEntry& entry : paid)
    if (entry.id == id) return &entry;
  return nullptr;
}

void ClaimLedger::Note(std::string id, std::string part) {
  paid.push_back({std::move(id), std::move(part)});
  // Also trims a longer list that came from a file: 300 entries lose the first 44, leaving 256.
  if (paid.size() > kCapacity)
    paid.erase(paid.begin(), paid.begin() + static_cast<std::ptrdiff_t>(paid.size() - kCapacity));
}

bool RecoverClaim(const ClaimLedger& ledger, const std::string& id) {
  if (!ledger.Holds(id)) return false;
  engine::Transcript::Write("claim", "recovered " + id);
  return true;
}

}  // namespace Vexlo
