#pragma once
// The save store: one cached record per record class for the whole run, each in its own file
// named exactly as the class, in the persistent data folder. The first request for a class loads
// its file; a damaged file is never overwritten: it is set aside and the previous good copy is
// used, and only when neither can be read is a fresh record created (and the failure logged).
// Every cached record is written on every focus change and at quit; when the game leaves the screen
// or quits, each previous copy is brought up to the last save. Main thread only.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "core/DateTime.h"
#include "core/Singleton.h"
#include "core/TypeName.h"
#include "core/UserData.h"
#include "engine/SaveFile.h"

namespace Vexlo {

class LocalData : public SingletonMono<LocalData> {
 public:
  /// Encoding of the files; off, so the password setting never matters.
  static constexpr bool useEncode = false;
  static constexpr bool encodeInEditor = false;
  /// Minutes between two unforced periodic saves.
  float FrequencySaveDataTime = 5.0f;
  /// UTC time of the last periodic check (or forced save).
  DateTime LastSaveDataTime;
  /// Read and written by nothing.
  std::string UserMoney;
  int UserLevel = 0;

  /// The one record of class T: loaded, or created and written, on first use; nullptr once the
  /// application is quitting and the store is gone.
  template <class T>
  static T* Get() {
    LocalData* store = Ins();
    return store ? store->Load<T>() : nullptr;
  }
  /// Writes the record's file now (under its runtime class name).
  static void Save(const UserData& record);
  /// Writes every cached record now and restarts the periodic timer.
  void ForceSave();

  /// Reads the save settings and starts the periodic timer.
  void Awake() override;
  /// The periodic check, after the frame's updates.
  void LateUpdate() override;
  void OnApplicationFocus(bool hasFocus) override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  template <class T>
  T* Load() {
    const std::string id = EncodeString(std::string(TypeName<T>::Short()));
    if (UserData* cached = Find(id)) return static_cast<T*>(cached);
    const bool hadFile = engine::SaveFile::Exists(id);
    std::unique_ptr<T> record;
    if (auto loaded = engine::SaveFile::LoadRecord<T>(id)) {
      record = std::make_unique<T>(std::move(*loaded));
    } else {
      if (hadFile) ReportUnreadable(id);
      record = std::make_unique<T>();
      record->OnInit();
      WriteFile(*record);
    }
    record->OnLoad();
    return static_cast<T*>(Keep(std::move(record)));
  }
  static UserData* Find(const std::string& id);
  static UserData* Keep(std::unique_ptr<UserData> record);
  static void ReportUnreadable(const std::string& id);
  static void WriteFile(const UserData& record);
  void SaveAll(bool forced);
  /// Brings every cached record's previous copy up to its last write (SaveFile::Settle).
  static void SettleAll();
  static std::string EncodeString(std::string id) { return id; }
  static DateTime UtcNow();

  /// The save password setting; read from the service settings, never logged.
  [[maybe_unused]] std::string password_;
};

/// A saved counter and the range play can bring it to, for a record's OutOfRange check.
struct CounterRange {
  const char* name;
  int64_t value;
  int64_t min;
  int64_t max;
};
/// "<name> <value> is out of range" for the first counter outside its range; empty when all fit.
std::string FirstOutOfRange(std::initializer_list<CounterRange> counters);

/// The base of a record class T: its identifier, its JSON text and its static accessor.
template <class T>
class SavedRecord : public UserData {
 public:
  /// The store's record of this class (LocalData::Get).
  static T* Ins() { return LocalData::Get<T>(); }
  std::string Identifier() const override { return std::string(TypeName<T>::Short()); }
  std::string ToJsonText() const override { return engine::ToJsonText(static_cast<const T&>(*this)); }
};

}  // namespace Vexlo
