#pragma once
// The game's static log facade. Its first use switches the engine log's console echo off; its four
// text operations forward a line to the sink the app installs (the crash-report log); without one
// the line goes nowhere. The other overloads and the screen-view
// hooks exist for their callers and do nothing.
#include <functional>
#include <string>

namespace Vexlo {

class GameLog {
 public:
  /// The crash-log sampling switch (set by the boot and the crash-log holder; not read here).
  static bool IsEnableEmbraceLog();
  static void SetEnableEmbraceLog(bool on);
  /// Where the text operations write; the app installs the crash-report log at boot.
  static void SetSink(std::function<void(const std::string&)> sink);

  /// Forward text to the crash-report log.
  static void LogI(const std::string& text) { Forward(text); }
  static void LogW(const std::string& text) { Forward(text); }
  static void LogE(const std::string& text) { Forward(text); }
  static void LogC(const std::string& text) { Forward(text); }
  /// (tag, object) and (object, object) forms: no effect.
  template <class A, class B>
  static void LogI(const A&, const B&) { Touch(); }
  template <class A, class B>
  static void LogW(const A&, const B&) { Touch(); }
  template <class A, class B>
  static void LogE(const A&, const B&) { Touch(); }
  /// (format, args...) and (tag, format, args...) forms: no effect.
  template <class... A>
  static void LogIFormat(const A&...) { Touch(); }
  template <class... A>
  static void LogWFormat(const A&...) { Touch(); }
  template <class... A>
  static void LogEFormat(const A&...) { Touch(); }
  /// Screen-view hooks of the dialogs: no effect.
  static void StartView(const std::string&) { Touch(); }
  static void StopView(const std::string&) { Touch(); }

 private:
  /// The facade's first use switches the engine log's echo off.
  static void Touch();
  static void Forward(const std::string& text);
};

}  // namespace Vexlo
