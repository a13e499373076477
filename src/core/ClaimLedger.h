#pragma once
// A record's book of the rewards it has paid, so that a reward is paid exactly once across crashes
// and restarts. A claim has a stable id, "<feature>:<item>" ("gacha:17"). The paying record notes the
// id in the same atomic write as the payout; the feature's record marks its item afterwards, and at
// load an unmarked item whose id a ledger holds is marked without paying again. A claim that pays two
// records is paid into the profile first, with the other record's part noted beside the id; the other
// record then takes its part under the same id, and at load takes any noted part it lacks.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Json.h"
#include "engine/SaveFile.h"
#include "engine/Transcript.h"

namespace Vexlo {

/// One paid claim: its id and, for a claim that pays two records, the other record's part
/// ("<record> <field> <amount>", "" when the claim pays one record).
struct ClaimEntry {
  std::string id;
  std::string part;
  bool operator==(const ClaimEntry&) const = default;
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(ClaimEntry, id, part)
};

class ClaimLedger {
 public:
  /// Ids kept: far more claims than can be pending at once, so an old id leaving is never re-claimed.
  static constexpr size_t kCapacity = 256;

  /// The paid claims, oldest first.
  std::vector<ClaimEntry> paid;

  /// The id "<feature>:<item>".
  static std::string Id(std::string_view feature, int64_t item);
  /// The ledger holds the id.
  bool Holds(std::string_view id) const { return Find(id) != nullptr; }
  /// The entry of the id; nullptr when the ledger does not hold it.
  const ClaimEntry* Find(std::string_view id) const;
  /// Notes a paid id with its other part; past kCapacity the oldest entry leaves.
  void Note(std::string id, std::string part = {});
  bool operator==(const ClaimLedger&) const = default;

  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(ClaimLedger, paid)
};

/// Pays a claim into `record` once: false, and nothing changed, when `ledger` (the record's own)
/// holds the id; otherwise payout(record) runs, the id is noted with `part`, the record is written
/// once, before the writes saved after it, and the transcript says "claim paid <id>".
template <class Record, class Payout>
bool PayClaim(Record& record, ClaimLedger& ledger, const std::string& id, Payout&& payout, std::string part = {}) {
  if (ledger.Holds(id)) return false;
  // A frame's writes wait for its end: what was saved before the payment goes out first, the
  // payment next, and the marks saved after it last.
  engine::SaveFile::WriteWaiting();
  payout(record);
  ledger.Note(id, std::move(part));
  record.Save();
  engine::SaveFile::WriteWaiting();
  engine::Transcript::Write("claim", "paid " + id);
  return true;
}

/// The load-time mark of a feature's unmarked item: true, with "claim recovered <id>", when the
/// ledger holds its id (the item is then marked, not paid again).
bool RecoverClaim(const ClaimLedger& ledger, const std::string& id);

}  // namespace Vexlo
