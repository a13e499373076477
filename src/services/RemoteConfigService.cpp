/*
 * Fetches key-value settings from a web address or a file, and serves them over a set of defaults.
 * Fetch works on a background task and posts its outcome to the main thread, where Complete stores
 * the values and tells the callers. Fetched values stay aside until Activate makes them current,
 * so getters do not change in the middle of a session. Values are held as text and converted at
 * each read.
 */
#include "services/RemoteConfigService.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/Paths.h"
#include "services/HttpClient.h"
#include "services/Worker.h"

namespace services {

using Values = std::map<std::string, std::string>;

namespace {
// What a fetch produced on its worker: values, or why there are none.
struct Outcome {
  FetchResult result;
  Values values;
};

Outcome Fail(FetchFailure failure, std::string error) {
  return {{FetchStatus::Failure, failure, std::move(error)}, {}};
}

// Turns the top-level object into text values: {"a":5,"b":null} gives "5" for a and "" for b. One
// failed check refuses the whole document, so no partial set gets out.
Outcome ParseValues(const std::string& text) {
  if (text.size() > RemoteConfigService::kMaxValuesBytes) return Fail(FetchFailure::BadData, "remote values too large");
  engine::JsonResult<engine::Json> parsed = engine::ParseJson(text);
  if (!parsed.ok()) return Fail(FetchFailure::BadData, "remote values refused: " + parsed.error);
  if (!parsed.value.is_object()) return Fail(FetchFailure::BadData, "remote values are not a JSON object");
  Outcome out{{FetchStatus::Success, FetchFailure::None, {}}, {}};
  for (auto& [key, value] : parsed.value.items()) out.values[key] = RemoteConfigService::ValueText(value);
  return out;
}

Outcome ReadFile(const std::string& path) {
  std::error_code ec;
  // The size is checked before reading so that a huge file is not loaded; ParseValues checks the
  // text again, which covers a file that grew in between.
  auto size = std::filesystem::file_size(path, ec);
  if (ec) return Fail(FetchFailure::Unreachable, "remote values file not found");
  if (size > RemoteConfigService::kMaxValuesBytes) return Fail(FetchFailure::BadData, "remote values too large");
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in) return Fail(FetchFailure::Unreachable, "remote values file unreadable");
  return ParseValues(text.str());
}

Outcome Download(const std::string& url, double timeout) {
  HttpRequest request;
  request.url = url;
  request.timeoutSeconds = timeout;
  request.maxBodyBytes = RemoteConfigService::kMaxValuesBytes;
  HttpResponse response = HttpClient::Fetch(request);
  // Must come first: a time-out also carries ConnectionError and would otherwise be reported as
  // Unreachable.
  if (response.timedOut) return Fail(FetchFailure::TimedOut, "timed out");
  if (response.result == HttpResult::DataProcessingError) return Fail(FetchFailure::BadData, response.error);
  if (!response.ok()) return Fail(FetchFailure::Unreachable, response.error);
  return ParseValues(response.body);
}

bool IsAddress(const std::string& source) {
  return source.rfind("http://", 0) == 0 || source.rfind("https://", 0) == 0;
}

// "scheme://..." of another kind than http(s): never read as a file name.
bool HasOtherScheme(const std::string& source) {
  size_t colon = source.find("://");
  if (colon == std::string::npos || colon == 0) return false;
  return std::all_of(source.begin(), source.begin() + static_cast<std::ptrdiff_t>(colon), [](unsigned char c) {
    return std::isalnum(c) || c == '+' || c == '-' || c == '.';
  });
}

// The order matters: HasOtherScheme also matches "https", so web addresses have to be taken out
// first.
Outcome FetchFrom(const std::string& source, double timeout) {
  if (IsAddress(source)) return Download(source, timeout);
  if (HasOtherScheme(source)) return Fail(FetchFailure::UnsupportedScheme, "remote values address is not http(s)");
  return ReadFile(source);
}

std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

// A leading "+" is allowed before a number, but not before a second sign.
std::string WithoutPlus(std::string s) {
  // std::from_chars does not accept a leading plus. "+5" becomes "5", while "+-5" keeps its plus
  // and so fails to parse instead of reading as -5.
  if (s.size() > 1 && s[0] == '+' && s[1] != '-' && s[1] != '+') s.erase(0, 1);
  return s;
}

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

}  // namespace

// Shared ownership lets a pending fetch hold a weak reference, so the service can be destroyed
// while its fetch is still running.
struct RemoteConfigService::State {
  Values defaults;
  Values active;
  // Empty when nothing awaits activation, which differs from a fetch that succeeded with no keys.
  std::optional<Values> fetched;
  std::string source;
  double timeout = kDefaultFetchTimeout;
  FetchResult last;
  int nextToken = 1;
  std::vector<std::pair<int, FetchCallback>> listeners;
  void Complete(Outcome outcome, const FetchCallback& done);
};

// Runs on the main thread when a fetch ends. A failure leaves fetched as it was, so values from an
// earlier success can still be activated.
void RemoteConfigService::State::Complete(Outcome outcome, const FetchCallback& done) {
  // Values that arrived but were refused are worth a warning; a missing or silent source is not.
  if (outcome.result.status == FetchStatus::Success) fetched = std::move(outcome.values);
  else if (outcome.result.failure == FetchFailure::BadData) engine::Log::Warn("Remote values not used: " + outcome.result.error);
  else engine::Log::Info("Remote values not fetched: " + outcome.result.error);
  last = outcome.result;
  // Listeners may add or remove listeners while they run.
  auto snapshot = listeners;
  // A local copy, because a callback may start another Fetch, which sets last back to Pending
  // before the remaining listeners have run.
  FetchResult result = last;
  if (done) done(result);
  for (auto& [token, listener] : snapshot) listener(result);
}

const char* FetchFailureName(FetchFailure failure) {
  switch (failure) {
    case FetchFailure::None: return "";
    case FetchFailure::NoSource: return "no-source";
    case FetchFailure::Unreachable: return "unreachable";
    case FetchFailure::TimedOut: return "timeout";
    case FetchFailure::BadData: return "bad-data";
    case FetchFailure::UnsupportedScheme: return "unsupported-scheme";
  }
  return "";
}

RemoteConfigService::RemoteConfigService() : state_(std::make_shared<State>()) {}
RemoteConfigService::~RemoteConfigService() = default;

// Strings are returned without JSON quotes and other values in compact JSON, so true gives "true"
// and a list gives "[1,2]". The replace handler substitutes invalid UTF-8, where the default would
// throw.
std::string RemoteConfigService::ValueText(const nlohmann::json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_null()) return {};
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void RemoteConfigService::SetDefaults(const std::map<std::string, nlohmann::json>& defaults) {
  // The new defaults replace the old set entirely; keys absent from it are dropped.
  state_->defaults.clear();
  for (auto& [key, value] : defaults) state_->defaults[key] = ValueText(value);
}

void RemoteConfigService::SetSource(std::string source) { state_->source = std::move(source); }

void RemoteConfigService::SetFetchTimeout(double seconds) {
  // Zero, negative and non-finite values are ignored and the previous time-out stays.
  if (std::isfinite(seconds) && seconds > 0.0) state_->timeout = seconds;
}

double RemoteConfigService::FetchTimeout() const { return state_->timeout; }

// Each call reports through the posted Complete, even without a source, so done does not run
// inside Fetch. Overlapping fetches are not merged: the one that completes last determines the
// stored result.
void RemoteConfigService::Fetch(FetchCallback done) {
  std::string source = state_->source;
  if (source.empty()) source = engine::LaunchOptions::Get("remote-config").value_or("");
  state_->last = {FetchStatus::Pending, FetchFailure::None, {}};
  std::weak_ptr<State> weak = state_;
  auto finish = [weak](Outcome outcome, FetchCallback done) {
    engine::MainThread::Post([weak, outcome = std::move(outcome), done = std::move(done)]() mutable {
      // The lock drops the outcome, without calling done, if the service is gone. It also keeps
      // the state alive while the callbacks run, even if one of them destroys the service.
      if (auto s = weak.lock()) s->Complete(std::move(outcome), done);
    });
  };
  if (source.empty()) {
    finish(Fail(FetchFailure::NoSource, "no remote values source"), std::move(done));
    return;
  }
  double timeout = state_->timeout;
  // Source and time-out are captured as copies, so the worker does not touch State. The extra
  // second leaves room for the result to be posted after the time-out.
  RunInBackground(timeout + 1.0, [source, timeout, finish, done = std::move(done)]() mutable {
    finish(FetchFrom(source, timeout), std::move(done));
  });
}

bool RemoteConfigService::Activate() {
  if (!state_->fetched) return false;
  // Replaces the whole active set, so a key missing from the new values falls back to its default.
  state_->active = std::move(*state_->fetched);
  // A moved-from optional still holds a value; without the reset, a second Activate would replace
  // the active values with leftovers.
  state_->fetched.reset();
  return true;
}

FetchStatus RemoteConfigService::LastFetchStatus() const { return state_->last.status; }
const FetchResult& RemoteConfigService::LastFetchResult() const { return state_->last; }

int RemoteConfigService::AddFetchListener(FetchCallback listener) {
  int token = state_->nextToken++;
  state_->listeners.emplace_back(token, std::move(listener));
  return token;
}

void RemoteConfigService::RemoveFetchListener(int token) {
  auto& l = state_->listeners;
  l.erase(std::remove_if(l.begin(), l.end(), [token](auto& e) { return e.first == token; }), l.end());
}

// Looks in the same order as GetString, so it tells where that text comes from. A key whose remote
// value is empty still counts as Remote.
ConfigSource RemoteConfigService::GetSource(const std::string& key) const {
  if (state_->active.count(key)) return ConfigSource::Remote;
  if (state_->defaults.count(key)) return ConfigSource::Default;
  return ConfigSource::Static;
}

std::string RemoteConfigService::GetString(const std::string& key) const {
  if (auto it = state_->active.find(key); it != state_->active.end()) return it->second;
  if (auto it = state_->defaults.find(key); it != state_->defaults.end()) return it->second;
  return {};
}

// A missing key reads as empty text and gives false, unlike the number getters, which give
// nothing. " Yes " is trimmed and lowered to "yes" and gives true; "2" is in neither list and
// gives nothing.
std::optional<bool> RemoteConfigService::GetBool(const std::string& key) const {
  std::string text = Lower(Trim(GetString(key)));
  for (const char* t : {"1", "true", "t", "yes", "y", "on"})
    if (text == t) return true;
  for (const char* f : {"0", "false", "f", "no", "n", "off", ""})
    if (text == f) return false;
  return std::nullopt;
}

std::optional<int64_t> RemoteConfigService::GetLong(const std::string& key) const {
  std::string text = WithoutPlus(Trim(GetString(key)));
  int64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be consumed: "12.5" stops at the point and gives nothing, as does a number
  // too large for 64 bits.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<double> RemoteConfigService::GetDouble(const std::string& key) const {
  std::string text = WithoutPlus(Trim(GetString(key)));
  double value = 0.0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // std::from_chars accepts "inf" and "nan", so those are turned away here; "1e3" passes as 1000.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

}  // namespace services
