/*
 * Provides small helpers for colours, texts, numbers, grids, UI layout, hierarchy walks and screen
 * tests, plus a coroutine that probes the network. The one piece of state kept here is the
 * currency format, created on first use. The helpers build on one another: the tag and layer walks
 * use the child lists, world placement uses the outermost canvas, and the visibility tests count
 * corners inside a rectangle read from the current screen size. The two layout routines wait for
 * the end of the frame and then run the plain functions.
 */
#include "core/Utils.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>

#include "core/DateTime.h"
#include "core/GameMode.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/JsonFields.h"
#include "engine/Layout.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/UiWidgets.h"
#include "engine/WallClock.h"
#include "services/HttpClient.h"

namespace Vexlo::Utils {

namespace {
/// What the currency text is made of: the en-US number format without symbol and decimals.
struct CurrencyFormat {
  std::string groupSeparator = ",";
  std::string negativeSign = "-";
  std::string currencySymbol;
  int32_t currencyDecimalDigits = 0;
};
std::optional<CurrencyFormat> s_currencyFormat;

/// The probe address of CheckInternet, in assets/GameAssets/ServiceSettings.json.
struct InternetCheckSettings {
  std::string checkInternetUrl;
  VEXLO_JSON_READ_FIELDS(InternetCheckSettings, checkInternetUrl)
};

/// The probe gives up after this many seconds of frames while the request has not got halfway.
constexpr float kProbeGiveUpSeconds = 3.0f;

std::string TwoDigits(int64_t value) {
  std::string text = std::to_string(value);
  if (value <= 9) text.insert(0, 1, '0');
  return text;
}

/// "K"/"M" text of value / divisor with at most two decimals, no trailing zeros (value >= 0).
std::string ScaledText(int64_t value, int64_t divisor, const char* unit) {
  // Works in whole hundredths, without floating point: 12340 over 1000 becomes (1234000 + 500) /
  // 1000 = 1234, shown as "12.34K".
  int64_t hundredths = (value * 100 + divisor / 2) / divisor;  // half away from zero
  std::string text = std::to_string(hundredths / 100);
  int64_t fraction = hundredths % 100;
  // TwoDigits keeps the zero of 5 hundredths, giving ".05", and 50 hundredths lose theirs, giving
  // ".5". One pop is enough because a non-zero fraction cannot consist of two zeros.
  if (fraction != 0) {
    text += '.';
    text += TwoDigits(fraction);
    if (text.back() == '0') text.pop_back();
  }
  return text + unit;
}

std::string FormatF2(engine::Vector3 v) {
  char text[96];
  std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
  return text;
}

engine::Rect ScreenRect() {
  return engine::Rect(0, 0, static_cast<float>(engine::Screen::width), static_cast<float>(engine::Screen::height));
}

// Leaves the component enabled even when it was disabled before; an object without the component
// is passed over.
template <class T>
void Toggle(const engine::GameObject& object) {
  if (T* c = object.GetComponent<T>()) {
    c->SetEnabled(false);
    c->SetEnabled(true);
  }
}
}  // namespace

engine::Color ZeroAlpha(engine::Color c) {
  c.a = 0.0f;
  return c;
}

engine::Color FullAlpha(engine::Color c) {
  c.a = 1.0f;
  return c;
}

engine::Color CustomAlpha(engine::Color c, float alpha) {
  if (alpha < 0.0f || alpha > 1.0f) {
    engine::Log::Error("Invalid alpha value!");
    return c;
  }
  c.a = alpha;
  return c;
}

engine::Color RGB2Grayscale(engine::Color c) {
  float l = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
  return {l, l, l, 1.0f};
}

engine::Color RGB2Grayscale(engine::Color32 c, float grayIntensity) {
  float r = c.r / 255.0f, g = c.g / 255.0f, b = c.b / 255.0f;
  float l = engine::Mathf::Clamp01((0.299f * r + 0.587f * g + 0.114f * b) * grayIntensity);
  return {l, l, l, 1.0f};
}

void InitCurrencyFormat() {
  if (!s_currencyFormat) s_currencyFormat = CurrencyFormat{};
}

std::string FormatCurrency(int64_t amount) {
  InitCurrencyFormat();
  const CurrencyFormat& format = *s_currencyFormat;
  // The magnitude as unsigned, so the most negative amount has one too.
  uint64_t magnitude = amount < 0 ? 0 - static_cast<uint64_t>(amount) : static_cast<uint64_t>(amount);
  std::string digits = std::to_string(magnitude), grouped;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A separator goes before a digit when the count of digits left from it is a multiple of
    // three: in 1234567 at indexes 1 and 4. The i > 0 test keeps 123456 from starting with one.
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += format.groupSeparator;
    grouped += digits[i];
  }
  return (amount < 0 ? format.negativeSign : "") + format.currencySymbol + grouped;
}

std::string FormatNumberDisplay(int32_t n) {
  // The 5 (or 5000) taken away first turns the format's rounding into a cut to two decimals.
  if (n < 1000) return std::to_string(n);
  // 12349 becomes 12344, which is 1234.4 hundredths and rounds to 12.34K; without the 5 it would
  // round to 12.35K. n is at least 1000 here, so ScaledText gets no negative value.
  if (n < 1000000) return ScaledText(static_cast<int64_t>(n) - 5, 1000, "K");
  return ScaledText(static_cast<int64_t>(n) - 5000, 1000000, "M");
}

std::string ToMinute(int32_t seconds) {
  // Widened first because the lowest int32 has no positive counterpart in 32 bits. 3725 gives
  // "02:05" and -65 gives "01:05".
  int64_t magnitude = std::llabs(static_cast<int64_t>(seconds));  // the span's format shows no sign
  return TwoDigits(magnitude / 60 % 60) + ":" + TwoDigits(magnitude % 60);
}

std::string ConvertToTextHour(int32_t seconds) {
  std::string h = TwoDigits(seconds / 3600 % 24), m = TwoDigits(seconds / 60 % 60), s = TwoDigits(seconds % 60);
  // Keeps a short remainder from reading as nothing: 30 gives "00h 01m" and 3630 gives "01h 01m",
  // while 90 also gives "00h 01m" as its seconds are dropped.
  if (m == "00" && s != "00") m = "01";
  return h + "h " + m + "m";
}

double RoundDown(double number, int32_t decimalPlaces) {
  double scale = std::pow(10.0, decimalPlaces);
  // floor goes towards minus infinity, so -1.25 at one place gives -1.3, while 1.25 gives 1.2.
  return std::floor(number * scale) / scale;
}

double RoundUp(double number, int32_t decimalPlaces) {
  double scale = std::pow(10.0, decimalPlaces);
  return std::ceil(number * scale) / scale;
}

float RoundToNearestHalf(float number) {
  // rint rounds exact halves to even in the default rounding mode.
  return static_cast<float>(std::rint(static_cast<double>(number * 2.0f)) / 2.0);
}

std::optional<int32_t> GetNumberInString(const std::string& str) {
  int64_t value = 0;
  for (char c : str) {
    // Everything but digits is skipped, a minus sign included: "-1a23" gives 123.
    if (c < '0' || c > '9') continue;
    value = value * 10 + (c - '0');
    // Tested after each digit, so value is within int32 before the next multiplication and the
    // 64-bit sum cannot overflow.
    if (value > std::numeric_limits<int32_t>::max()) return std::nullopt;
  }
  return static_cast<int32_t>(value);
}

std::string ToStringCustom(EGameMode eGameMode, EGameType classicType) {
  switch (eGameMode) {
    case EGameMode::Boss: return "Boss";
    case EGameMode::Escapse: return "Escapse";
    case EGameMode::FindCar: return "FindCar";
    case EGameMode::Classic:
      switch (classicType) {
        case EGameType::Normal: return "Normal";
        case EGameType::FTEC: return "FTEC";
        case EGameType::MSL: return "MSL";
      }
      break;
    default: break;
  }
  return "Custom";
}

void LogWithTime(const std::string& message) {
  DateTime now = DateTime::FromLocal(engine::WallClock::LocalNow());
  std::string line = "[";
  line += std::to_string(engine::Time::frameCount);
  line += '_';
  line += std::to_string(now.Minute());
  line += ':';
  line += std::to_string(now.Second());
  line += "] ";
  engine::Log::Info(line + message);
}

int32_t Random(std::span<const int32_t> excludes, int32_t max) {
  // Listing the allowed values first gives each the same chance with a single draw. Excludes 1 and
  // 3 with max 5 leave 0, 2 and 4.
  std::vector<int32_t> candidates;
  for (int32_t i = 0; i < max; ++i)
    if (std::find(excludes.begin(), excludes.end(), i) == excludes.end()) candidates.push_back(i);
  // Also covers a max of 0 or less, and must come before the draw, which would index an empty
  // vector.
  if (candidates.empty()) return -1;
  return candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(candidates.size())))];
}

bool CompareFloatingPoint(float a, float b, float epsilon) { return std::abs(a - b) <= epsilon; }

float Pow(float num, int32_t exp) {
  float result = 1.0f;
  // Each bit of exp decides whether the current square joins the result: for 2 to the 5th, 2
  // joins, 4 is skipped and 16 joins, giving 32.
  while (exp > 0) {
    if ((exp & 1) != 0) result *= num;
    exp >>= 1;
    num *= num;
  }
  return result;
}

bool IsZero(const engine::Rect& rect) {
  constexpr float kTolerance = 0.0001f;
  return rect == engine::Rect() || (std::abs(rect.x) <= kTolerance && std::abs(rect.y) <= kTolerance &&
                                    std::abs(rect.width) <= kTolerance && std::abs(rect.height) <= kTolerance);
}

engine::Rect GetRect(const engine::RectTransform* child, const engine::RectTransform* parent) {
  for (; child != nullptr && parent != nullptr; parent = parent->parentRect()) {
    engine::Rect outer = parent->rect();
    // An ancestor without size gives nothing to stretch in, so the walk climbs on; running out of
    // ancestors ends in the zero rectangle.
    if (IsZero(outer)) continue;
    // The anchors are fractions of the outer size: 0.25 to 0.75 of 800 gives 400, with the left
    // edge at -200.
    float width = outer.width * (child->anchorMax().x - child->anchorMin().x);
    float height = outer.height * (child->anchorMax().y - child->anchorMin().y);
    return engine::Rect(-width / 2, -height / 2, width, height);
  }
  return engine::Rect();
}

int32_t ArrConvert2DTo1D(int32_t x, int32_t y, int32_t width, int32_t /*height*/) { return x + y * width; }

void ArrConvert1DTo2D(int32_t id, int32_t width, int32_t height, int32_t& x, int32_t& y) {
  // Undoes ArrConvert2DTo1D while width is at least height: on a grid 5 wide and 4 high, (2, 3)
  // maps to 17 and back.
  int32_t d = std::max(width, height);
  if (d == 0) {
    x = id;
    y = 0;
    return;
  }
  x = id % d;
  y = id / d;
}

void RefreshLayoutBeforeRender(engine::RectTransform* element) {
  if (element == nullptr || !element->gameObject()->activeSelf()) return;
  // Children come first so that a parent is laid out around their new sizes. An inactive child
  // ends its branch at the test above.
  for (int i = 0; i < element->childCount(); ++i) RefreshLayoutBeforeRender(engine::RectOf(element->GetChild(i)));
  if (auto* group = element->GetComponent<engine::LayoutGroup>()) {
    group->SetLayout(0);
    group->SetLayout(1);
  }
  if (element->GetComponent<engine::ContentSizeFitter>() != nullptr)
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(element);
}

engine::Routine IERefreshLayoutBeforeRender(engine::Ref<engine::RectTransform> element) {
  RefreshLayoutBeforeRender(element.Get());
  co_await engine::EndOfFrame();
  // Asks the reference again instead of holding a pointer across the wait, as the element may be
  // gone by then; null is ignored.
  RefreshLayoutBeforeRender(element.Get());
}

void UpdateCanvas(engine::GameObject* object) {
  if (object == nullptr) return;
  Toggle<engine::ContentSizeFitter>(*object);
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(engine::RectOf(object));
  engine::GameObject* parent = object->parentObject();
  if (parent == nullptr) return;
  Toggle<engine::VerticalLayoutGroup>(*parent);
  Toggle<engine::HorizontalLayoutGroup>(*parent);
  Toggle<engine::ContentSizeFitter>(*parent);
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(engine::RectOf(parent));
}

engine::Routine IEUpdateCanvas(engine::Ref<engine::GameObject> object) {
  co_await engine::EndOfFrame();
  UpdateCanvas(object.Get());
}

std::vector<engine::GameObject*> FindChildrenWithTag(const engine::Transform* parent, const std::string& tag) {
  std::vector<engine::GameObject*> out;
  for (engine::GameObject* child : GetAllChildren(parent))
    if (child->CompareTag(tag)) out.push_back(child);
  return out;
}

std::vector<engine::GameObject*> GetAllChildren(const engine::Transform* parent) {
  std::vector<engine::GameObject*> out;
  if (parent == nullptr) return out;
  for (int i = 0; i < parent->childCount(); ++i) out.push_back(parent->GetChild(i)->gameObject());
  return out;
}

std::vector<engine::Transform*> GetAllChild(const engine::Transform* root) {
  if (root == nullptr) return {};
  return root->gameObject()->GetComponentsInChildren<engine::Transform>(true);
}

void SetLayerAllChildren(const engine::Transform* root, int32_t layer) {
  for (engine::Transform* t : GetAllChild(root)) t->gameObject()->SetLayer(layer);
}

engine::Canvas* GetTopMostCanvas(const engine::Transform* element) {
  engine::Canvas* top = nullptr;
  // Climbs to the root without stopping at a hit; each canvas found replaces the previous one,
  // which leaves the outermost.
  for (const engine::GameObject* g = element ? element->gameObject() : nullptr; g != nullptr; g = g->parentObject())
    if (auto* canvas = g->GetComponent<engine::Canvas>()) top = canvas;
  return top;
}

void SetLocalPositionByWorldPosition(engine::Transform* element, engine::Vector3 target, const engine::Camera& camera) {
  engine::Canvas* top = GetTopMostCanvas(element);
  engine::RectTransform* canvasRect = top ? engine::RectOf(top->gameObject()) : nullptr;
  if (canvasRect == nullptr) {
    engine::Log::Error("SetLocalPositionByWorldPosition: the element is under no canvas");
    return;
  }
  engine::Vector2 size = canvasRect->rect().size();
  engine::Vector3 v = camera.WorldToViewportPoint(target);
  // Viewport coordinates run from 0 to 1 from a corner; subtracting half the size moves the origin
  // to the centre. On a canvas 1080 wide, 0.75 gives 810 - 540 = 270.
  element->SetLocalPosition({v.x * size.x - size.x / 2, v.y * size.y - size.y / 2, 0.0f});
}

void SetLocalPositionByWorldPosition(engine::Transform* element, const engine::Transform& target,
                                     const engine::Camera& camera) {
  SetLocalPositionByWorldPosition(element, target.position(), camera);
}

engine::Vector2 SwitchToRectSpace(const engine::RectTransform& from, const engine::RectTransform& to) {
  engine::Vector3 world = from.position();
  engine::Rect fromRect = from.rect(), toRect = to.rect();
  // The position is the pivot, and half the width plus xMin is the way from there to the centre: 0
  // for a centred pivot, 50 for a rectangle 100 wide with xMin 0. The world point is used directly
  // as a screen point.
  engine::Vector2 screen = engine::Vector2(world.x, world.y) +
                           engine::Vector2(fromRect.width / 2 + fromRect.xMin(), fromRect.height / 2 + fromRect.yMin());
  engine::Vector2 local = to.ScreenPointToLocal(screen).value_or(engine::Vector2());
  return to.anchoredPosition() + local -
         engine::Vector2(toRect.width / 2 + toRect.xMin(), toRect.height / 2 + toRect.yMin());
}

int32_t CountCornersVisibleFrom(const engine::RectTransform& element, const engine::Camera* camera) {
  engine::Rect screen = ScreenRect();
  int32_t visible = 0;
  // Without a camera the corners are taken as screen pixels already. Only corners are tested, so
  // an element that crosses the screen with all four outside gives 0.
  for (engine::Vector3 corner : element.GetWorldCorners()) {
    engine::Vector3 point = corner;
    if (camera != nullptr) point = camera->WorldToScreenPoint(corner);
    else engine::Log::Info(element.gameObject()->name() + " :: " + FormatF2(corner));
    if (screen.Contains({point.x, point.y})) ++visible;
  }
  return visible;
}

bool IsFullyVisibleFrom(const engine::RectTransform& element, const engine::Camera* camera) {
  return element.gameObject()->activeInHierarchy() && CountCornersVisibleFrom(element, camera) == 4;
}

bool IsVisibleFrom(const engine::RectTransform& element, const engine::Camera* camera) {
  return element.gameObject()->activeInHierarchy() && CountCornersVisibleFrom(element, camera) > 0;
}

engine::Vector3 GetOutOfViewportOffset(const engine::RectTransform& rect) {
  engine::Rect screen = ScreenRect();
  engine::Vector3 offset;
  for (engine::Vector3 corner : rect.GetWorldCorners()) {
    // A corner at -30 with the left edge at 0 gives 30; one at 1100 on a screen 1080 wide gives
    // -20. An axis with no corner outside stays 0.
    if (corner.x < screen.xMin()) offset.x = screen.xMin() - corner.x;
    if (corner.x > screen.xMax()) offset.x = screen.xMax() - corner.x;
    if (corner.y < screen.yMin()) offset.y = screen.yMin() - corner.y;
    if (corner.y > screen.yMax()) offset.y = screen.yMax() - corner.y;
  }
  return offset;
}

void SetSortingOrder(engine::Canvas* canvas, CanvasLayerOrder sortingOrder) {
  if (canvas != nullptr) canvas->sortingOrder = static_cast<int>(sortingOrder);
}

void ScaleToFitScreen(engine::Image* image) {
  constexpr float kDesignRatio = 1.7777778f;
  float ratio = static_cast<float>(engine::Screen::height) / static_cast<float>(engine::Screen::width);
  // A screen of 1080 by 2400 has ratio 2.2222 and gets 0.8. At or below the design ratio the
  // multiplier is left as it is, not reset.
  if (image != nullptr && ratio > kDesignRatio) image->SetPixelsPerUnitMultiplier(kDesignRatio / ratio);
}

// The callbacks are taken by value so that they live in the routine's own frame across its waits.
engine::Routine CheckInternet(std::function<void()> onSuccess, std::function<void()> onFailed) {
  auto settings = engine::Resources::Load<InternetCheckSettings>("GameAssets/ServiceSettings");
  std::string url = settings ? settings->checkInternetUrl : std::string();
  struct Probe {
    bool done = false;
    bool ok = false;
  };
  // Shared with the response handler, which may run after the routine has given up; each side
  // keeps the probe alive.
  auto probe = std::make_shared<Probe>();
  if (!url.empty()) {
    services::HttpRequest request;
    request.url = url;
    request.timeoutSeconds = kProbeGiveUpSeconds;
    services::HttpClient::Send(request, [probe](const services::HttpResponse& response) {
      probe->done = true;
      probe->ok = response.ok();
    });
    // The client reports no progress before the answer: an unanswered request stays at 0.
    float elapsed = 0.0f;
    while (!probe->done) {
      elapsed += engine::Time::deltaTime;
      if (elapsed >= kProbeGiveUpSeconds) break;
      co_await engine::NextFrame();
    }
  }
  // done stays false after giving up or when no address is set, so both take the failure path.
  if (probe->done && probe->ok) {
    if (onSuccess) onSuccess();
    co_return;
  }
  engine::Log::Error("Load Failed");
  if (onFailed) onFailed();
}

}  // namespace Vexlo::Utils
