#pragma once
// The base of every saved record. A record class X derives from SavedRecord<X> (core/LocalData.h),
// lists its persisted fields in one JSON field table, and is kept once per run by the save store.
#include <string>
#include <vector>

#include "core/ObserverProvider.h"

namespace Vexlo {

class UserData : public IObservable {
 public:
  /// Included in unforced saves when set (nothing in the game sets it). Not persisted.
  bool dirty = false;

  /// Runs once, when the record is created because no usable file existed.
  virtual void OnInit() {}
  /// Runs after every load or creation.
  virtual void OnLoad() {}
  /// The file identifier: the class name without namespace.
  virtual std::string Identifier() const = 0;
  /// The persisted fields as compact JSON text.
  virtual std::string ToJsonText() const = 0;

  /// Writes this record's file now.
  void Save();
  /// Adds the observer under the scopes, then notifies it at once with this record.
  void Subcribe(IObserver* observer, const std::vector<std::string>& scopes);
  void Unsubcribe(IObserver* observer);
  /// Notifies the observers of the scopes (and of "") with this record.
  void Notify(const std::vector<std::string>& scopes);
  /// Save, then Notify.
  void SaveAndNotify(const std::vector<std::string>& scopes);

 private:
  ObserverProvider provider_;
};

}  // namespace Vexlo
