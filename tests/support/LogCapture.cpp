/*
 * Keeps a sink registered with the engine log for as long as the object lives, and answers queries
 * by scanning the lines stored so far.
 */
#include "support/LogCapture.h"

#include <algorithm>

namespace testsupport {

LogCapture::LogCapture(engine::LogLevel minLevel)
    : token_(engine::Log::AddSink([this](engine::LogLevel level, const std::string& text) {
        lines_.emplace_back(level, text);
      }, minLevel)) {}

// The sink's lambda holds this object's address, so it must be unregistered before lines_ is
// destroyed.
LogCapture::~LogCapture() { engine::Log::RemoveSink(token_); }

bool LogCapture::Has(engine::LogLevel level, const std::string& text) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const auto& l) { return l.first == level && l.second.find(text) != std::string::npos; });
}

int LogCapture::Count(engine::LogLevel level) const {
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [level](const auto& l) { return l.first == level; }));
}

}  // namespace testsupport
