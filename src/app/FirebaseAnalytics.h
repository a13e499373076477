#pragma once
// The thin wrapper of the analytics service: turns a name-to-value map into typed parameters and
// adds the player's public address as "ip" when the player agreed to it.
#include <string>

#include "app/FirebaseAnalyticsController.h"

namespace Quorvix::Analytics {

/// An analytics back end.
class IAnalytic {
 public:
  virtual ~IAnalytic() = default;
  virtual bool InitSuccess() const = 0;
  virtual void SetInitSuccess(bool success) = 0;
  virtual void Init(const std::vector<std::string>& args) = 0;
  virtual void TrackEvent(const std::string& eventName) = 0;
  virtual void TrackEvent(const std::string& eventName, const Vexlo::AnalyticsValues& parameters) = 0;
  virtual void ApplicationOnPause(bool paused) = 0;
};

class FirebaseAnalytics : public IAnalytic {
 public:
  /// Adds "ip" (after the other entries, or in place) when the public address is known and the
  /// stored consent answer is yes; then sends the event through LogEventParams.
  static void Track(const std::string& eventName, Vexlo::AnalyticsValues parameters);
  static void Track(const std::string& eventName) { Track(eventName, {}); }
  /// The typed parameters of a map: texts stay text, floating-point numbers become floating-point,
  /// integers integer, anything else its text form.
  static std::vector<Vexlo::AnalyticsParameter> ToParameters(const Vexlo::AnalyticsValues& parameters);

  bool InitSuccess() const override { return initSuccess_; }
  void SetInitSuccess(bool success) override { initSuccess_ = success; }
  /// Nothing to set up.
  void Init(const std::vector<std::string>&) override {}
  /// Track with an empty map when the platform is ready; dropped otherwise.
  void TrackEvent(const std::string& eventName) override;
  void TrackEvent(const std::string& eventName, const Vexlo::AnalyticsValues& parameters) override {
    Track(eventName, parameters);
  }
  void ApplicationOnPause(bool) override {}

 private:
  bool initSuccess_ = false;
};

}  // namespace Quorvix::Analytics
