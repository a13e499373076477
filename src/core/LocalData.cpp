/*
 * Holds the cached records in one function-local list and moves them to disk through
 * engine::SaveFile. A record's own Save passes through LocalData::Save to WriteFile, while the
 * periodic, focus, pause and quit callbacks walk the list through SaveAll. An unforced pass writes
 * just the records marked dirty; a forced pass ignores the mark. Where a callback also settles the
 * previous copies, it does so after writing, so that the copies match the newest save.
 */
#include "core/LocalData.h"

#include <algorithm>

#include "core/ListExt.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/WallClock.h"

namespace Vexlo {
namespace {

// The records outlive the store's component, so a pointer a caller holds stays valid for the run.
std::vector<std::unique_ptr<UserData>>& Records() {
  static std::vector<std::unique_ptr<UserData>> records;
  // Initialising this static registers the Reset hook once, on the first call. The hook destroys
  // the records, so a pointer obtained before a Reset must not be used after it.
  static const bool hooked = [] {
    engine::Engine::AddHook(engine::Engine::Hook::Reset, [] { records.clear(); });
    return true;
  }();
  (void)hooked;
  return records;
}

// The one member of the service settings the store reads.
struct SaveSettings {
  std::string savePassword;
  friend void from_json(const engine::Json& j, SaveSettings& s) {
    s.savePassword = engine::JsonGet<std::string>(j, "savePassword", "");
  }
};

}  // namespace

std::string FirstOutOfRange(std::initializer_list<CounterRange> counters) {
  for (const CounterRange& c : counters)
    if (c.value < c.min || c.value > c.max) return std::string(c.name) + " " + std::to_string(c.value) + " is out of range";
  return {};
}

void UserData::Save() { LocalData::Save(*this); }

void UserData::Subcribe(IObserver* observer, const std::vector<std::string>& scopes) {
  provider_.Subcribe(observer, scopes);
  // The observer is called back before this returns, so it starts from the record's current state
  // and must be ready for the call when it subscribes.
  observer->OnNotify(this, scopes);
}

void UserData::Unsubcribe(IObserver* observer) { provider_.Unsubcribe(observer); }

void UserData::Notify(const std::vector<std::string>& scopes) { provider_.Notify(this, scopes); }

void UserData::SaveAndNotify(const std::vector<std::string>& scopes) {
  // Saving comes first, so observers react to a state that has already been handed to the file.
  Save();
  Notify(scopes);
}

UserData* LocalData::Find(const std::string& id) {
  for (auto& r : Records())
    if (r->Identifier() == id) return r.get();
  return nullptr;
}

UserData* LocalData::Keep(std::unique_ptr<UserData> record) {
  Records().push_back(std::move(record));
  // The list owns the records through pointers, so its growth moves the pointers and leaves each
  // record at its address.
  return Records().back().get();
}

void LocalData::ReportUnreadable(const std::string& id) {
  engine::Log::Error("[LocalData] " + id + " could not be read from its file or its previous copy; "
                     "the file was set aside and a new record created");
}

void LocalData::Save(const UserData& record) {
  // Once the store is gone the request is dropped silently.
  if (Ins() != nullptr) WriteFile(record);
}

void LocalData::WriteFile(const UserData& record) {
  engine::SaveFile::Write(EncodeString(record.Identifier()), record.ToJsonText());
}

void LocalData::SaveAll(bool forced) {
  ListExt::ForEach(Records(), [forced](const std::unique_ptr<UserData>& r) {
    if (r->dirty || forced) WriteFile(*r);
  });
}

void LocalData::ForceSave() {
  SaveAll(true);
  LastSaveDataTime = UtcNow();
}

DateTime LocalData::UtcNow() { return DateTime::FromLocal(engine::WallClock::UtcNow()); }

void LocalData::Awake() {
  LastSaveDataTime = UtcNow();
  if (auto settings = engine::Resources::Load<SaveSettings>("GameAssets/ServiceSettings"))
    password_ = settings->savePassword;
}

void LocalData::LateUpdate() {
  DateTime now = UtcNow();
  // With the default of 5 minutes the check passes once more than 300 seconds have elapsed. The
  // timer then restarts even if no record was dirty.
  if ((now - LastSaveDataTime).TotalSeconds() <= FrequencySaveDataTime * 60.0) return;
  SaveAll(false);
  LastSaveDataTime = now;
}

void LocalData::OnApplicationFocus(bool hasFocus) {
  SaveAll(true);
  LastSaveDataTime = UtcNow();
  if (!hasFocus) SettleAll();
}

void LocalData::OnApplicationPause(bool paused) {
  if (!paused) return;
  // Unlike a focus change, a pause writes the dirty records only.
  SaveAll(false);
  LastSaveDataTime = UtcNow();
  SettleAll();
}

void LocalData::OnApplicationQuit() {
  SaveAll(true);
  SettleAll();
}

// The game may be ended at any moment once it leaves the screen: from there a damaged file falls
// back to a copy of its last save, not of the one before.
void LocalData::SettleAll() {
  ListExt::ForEach(Records(), [](const std::unique_ptr<UserData>& r) {
    engine::SaveFile::Settle(EncodeString(r->Identifier()));
  });
}

}  // namespace Vexlo
