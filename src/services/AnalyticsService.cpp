/*
 * Writes analytics events and crash lines to text files in the data folder. An event passes from
 * LogEvent through FormatLine to AppendLine, which crash lines reach too; the id comes from a
 * small file of its own. Initialize has to run, and its delayed call has to fire, before LogEvent
 * writes or RequestInstanceId hands over a real id.
 */
#include "services/AnalyticsService.h"

#include <cstdio>
#include <fstream>
#include <mutex>
#include <random>

#include "engine/FileIO.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/Paths.h"
#include "engine/SaveFile.h"
#include "engine/Time.h"

namespace services {
namespace {
constexpr const char* kInstanceIdFile = "analytics-instance-id";

// One mutex serves both log files. As a function-local static it is built on first use, so it
// exists however early a line is written.
std::mutex& FileMutex() {
  static std::mutex m;
  return m;
}

void AppendLine(std::string_view fileName, const std::string& line) {
  std::string path = engine::Paths::DataDir() + "/" + std::string(fileName);
  // Declared before the stream, so the stream is destroyed, and the file closed, while the lock is
  // still held.
  std::lock_guard lock(FileMutex());
  std::ofstream out(path, std::ios::app | std::ios::binary);
  out << line << '\n';
  if (!out) engine::Log::Error("Cannot append to " + std::string(fileName));
}

// Indent -1 keeps the JSON on one line, which the one-event-per-line file needs. The replace
// handler swaps invalid UTF-8 for the replacement character, where the default handler would
// throw.
template <class Json>
std::string Dump(const Json& j) {
  return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string Stamp(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", seconds);
  return text;
}

// Upper-case digits pass isxdigit, so isupper turns them away: the form accepted here is the one
// InstanceId makes.
bool IsInstanceId(const std::string& id) {
  if (id.size() != 32) return false;
  for (unsigned char c : id)
    if (!std::isxdigit(c) || std::isupper(c)) return false;
  return true;
}

// The id of this installation: read from the data folder, or made and kept there. A damaged id
// file is set aside as a damaged record is, never overwritten.
std::string InstanceId() {
  std::string path = engine::Paths::DataDir() + "/" + kInstanceIdFile;
  std::string id;
  // A missing or empty file leaves id empty, which fails the check below and leads to a new id.
  std::ifstream(path) >> id;
  if (IsInstanceId(id)) return id;
  // If the damaged file cannot be moved away, the caller gets "" and the file stays as it was.
  if (engine::FileIO::Exists(path) && !engine::SaveFile::SetAside(kInstanceIdFile)) return {};
  std::random_device device;
  static const char* hex = "0123456789abcdef";
  id.clear();
  for (int i = 0; i < 32; ++i) id.push_back(hex[device() % 16]);
  std::ofstream(path, std::ios::trunc) << id << '\n';
  return id;
}
}  // namespace

AnalyticsService::AnalyticsService(std::string service) : service_(std::move(service)) {}

// The delayed call captures this, so it must not outlive the object.
AnalyticsService::~AnalyticsService() { readyCall_.Kill(); }

void AnalyticsService::Initialize(float delaySeconds, std::function<void()> onReady) {
  if (ready_) return;
  readyCall_.Kill();
  readyCall_ = engine::DelayedCall(delaySeconds, [this, onReady = std::move(onReady)] {
    // Set before onReady runs, so the callback can already log events.
    ready_ = true;
    if (onReady) onReady();
  });
}

bool AnalyticsService::LogEvent(std::string_view name, const nlohmann::ordered_json& params) {
  if (!ready_) return false;
  AppendLine(kFileName, FormatLine(engine::Time::unscaledTime, service_, name, params));
  return true;
}

void AnalyticsService::RequestInstanceId(std::function<void(const std::string& id)> done) const {
  std::string id = ready_ ? InstanceId() : std::string();
  // Captures the id and the callback by value and not this, so the service may be gone when the
  // call runs.
  engine::MainThread::Post([done = std::move(done), id] {
    if (done) done(id);
  });
}

std::string AnalyticsService::FormatLine(double seconds, std::string_view service, std::string_view event,
                                         const nlohmann::ordered_json& params) {
  // Keys and strings go through Dump for quoting and escaping. For example 1.5, "analytics",
  // "start" and {"level": 3} give {"t": 1.500, "service": "analytics", "event": "start", "params":
  // {"level": 3}}.
  std::string line = "{\"t\": " + Stamp(seconds) + ", \"service\": " + Dump(nlohmann::json(service)) +
                     ", \"event\": " + Dump(nlohmann::json(event)) + ", \"params\": {";
  if (params.is_object()) {
    bool first = true;
    for (auto& [key, value] : params.items()) {
      if (!first) line += ", ";
      first = false;
      line += Dump(nlohmann::json(key)) + ": " + Dump(value);
    }
  }
  return line + "}}";
}

void CrashLog::Write(std::string_view text) {
  std::string line = "[";
  line.append(Stamp(engine::Time::unscaledTime)).append("] ").append(text);
  for (char& c : line)
    if (c == '\n' || c == '\r') c = ' ';
  AppendLine(kFileName, line);
}

}  // namespace services
