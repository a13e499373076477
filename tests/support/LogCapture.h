#pragma once
// Collects the engine log's lines while it lives (a test sink: it receives them with the echo off too).
#include <string>
#include <utility>
#include <vector>

#include "engine/Log.h"

namespace testsupport {

class LogCapture {
 public:
  explicit LogCapture(engine::LogLevel minLevel = engine::LogLevel::Info);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  /// Every line received, in order, with its level.
  const std::vector<std::pair<engine::LogLevel, std::string>>& lines() const { return lines_; }
  /// True when a line at level contains text.
  bool Has(engine::LogLevel level, const std::string& text) const;
  /// The number of lines at level.
  int Count(engine::LogLevel level) const;

 private:
  int token_;
  std::vector<std::pair<engine::LogLevel, std::string>> lines_;
};

}  // namespace testsupport
