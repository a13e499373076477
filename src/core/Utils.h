#pragma once
// The shared utilities: shuffling, 2D copies, casts of payloads, linked-list walks, copies of
// settings assets; colour, number and duration texts, the mode names, random picks, float and
// rectangle tests, grid indices, UI layout refreshes, hierarchy walks, on-screen tests of UI
// elements and a stand-alone internet probe. Random draws use the engine's one global generator.
// Main thread only.
#include <algorithm>
#include <any>
#include <cstddef>
#include <cstdint>
#include <list>
#include <functional>
#include <optional>
#include <ranges>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/TypeName.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Random.h"
#include "engine/Routine.h"

namespace engine {
class Camera;
class Canvas;
class GameObject;
class Image;
class RectTransform;
class Transform;
}  // namespace engine

namespace Vexlo {

enum class EGameMode;
enum class EGameType;

/// Canvas sorting orders.
enum class CanvasLayerOrder { Home = 10, Default = 11, HomeBottomBar = 12, Highest = 13 };

}  // namespace Vexlo

namespace Vexlo::Utils {

/// In place, from the end: while n > 1, draw i in [0, n), n - 1, swap the elements at i and n.
template <class T>
void Shuffle(std::vector<T>& list) {
  for (int32_t n = static_cast<int32_t>(list.size()); n > 1;) {
    int32_t i = engine::Random::Range(0, n);
    --n;
    std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(n)]);
  }
}

/// Copies origin into target cell by cell; false (nothing copied) when their shapes differ.
template <class T>
bool Arr2DCopyTo(const std::vector<std::vector<T>>& origin, std::vector<std::vector<T>>& target) {
  if (origin.size() != target.size()) return false;
  for (size_t i = 0; i < origin.size(); ++i)
    if (origin[i].size() != target[i].size()) return false;
  for (size_t i = 0; i < origin.size(); ++i) std::copy(origin[i].begin(), origin[i].end(), target[i].begin());
  return true;
}

/// An empty payload gives the default; a payload of another type throws std::bad_any_cast.
template <class T>
T Cast(const std::any& any) {
  if (!any.has_value()) return T{};
  return std::any_cast<T>(any);
}

/// The nodes of a list (its iterators) from first to last. Hand-made rather than views::iota:
/// clang 14 cannot instantiate iota_view (nor view_interface) over list iterators.
template <class It>
class NodeRange : public std::ranges::view_base {
 public:
  class iterator {
   public:
    using value_type = It;
    using difference_type = std::ptrdiff_t;
    iterator() = default;
    explicit iterator(It at) : at_(at) {}
    It operator*() const { return at_; }
    iterator& operator++() {
      ++at_;
      return *this;
    }
    iterator operator++(int) {
      iterator old = *this;
      ++at_;
      return old;
    }
    bool operator==(const iterator&) const = default;

   private:
    It at_{};
  };

  NodeRange() = default;
  NodeRange(It first, It last) : first_(first), last_(last) {}
  iterator begin() const { return iterator(first_); }
  iterator end() const { return iterator(last_); }

 private:
  It first_{}, last_{};
};

/// The list's nodes (iterators) from first to last, lazily; every enumeration starts at the first.
template <class T>
NodeRange<typename std::list<T>::iterator> Nodes(std::list<T>& linkedList) {
  return {linkedList.begin(), linkedList.end()};
}

/// 0-based position of the first node whose value equals item; -1 when absent.
template <class T>
int IndexOf(const std::list<T>& linkedList, const T& item) {
  int index = 0;
  for (const T& value : linkedList) {
    if (item == value) return index;
    ++index;
  }
  return -1;
}

/// A copy of a settings asset; a missing source logs an error naming T and gives a default one.
template <class T>
T Clone(const T* asset) {
  if (asset != nullptr) return *asset;
  engine::Log::Error("Clone: the source " + std::string(TypeName<T>::Short()) + " is missing");
  return T{};
}

// Colours (channels 0 to 1).
/// c with alpha 0.
engine::Color ZeroAlpha(engine::Color c);
/// c with alpha 1.
engine::Color FullAlpha(engine::Color c);
/// c with the alpha when it is within 0..1; otherwise logs "Invalid alpha value!" and returns c.
engine::Color CustomAlpha(engine::Color c, float alpha);
/// Grey (l, l, l, 1) of the luminance l = 0.299 r + 0.587 g + 0.114 b.
engine::Color RGB2Grayscale(engine::Color c);
/// Grey of the byte colour's luminance times grayIntensity, clamped to 0..1.
engine::Color RGB2Grayscale(engine::Color32 c, float grayIntensity);

// Texts and numbers.
/// Sets the currency format up (thousands groups with ",", no symbol, no decimals) once.
void InitCurrencyFormat();
/// The amount with thousands groups: 1234567 gives "1,234,567", -1234 gives "-1,234".
std::string FormatCurrency(int64_t amount);
/// Below 1000 the number itself; then thousands "12.34K" and millions "1.23M", cut to two decimals.
std::string FormatNumberDisplay(int32_t n);
/// "mm:ss" of the span: minutes (whole hours not shown) and seconds, two digits each.
std::string ToMinute(int32_t seconds);
/// "HHh MMm" of the span (days not shown); a remainder under a minute shows as "01m".
std::string ConvertToTextHour(int32_t seconds);
/// The number cut down to the decimal places.
double RoundDown(double number, int32_t decimalPlaces);
/// The number raised to the decimal places.
double RoundUp(double number, int32_t decimalPlaces);
/// The nearest multiple of 0.5; an exact quarter goes to the even neighbour of twice it (0.25 gives 0, 0.75 gives 1).
float RoundToNearestHalf(float number);
/// Every decimal digit of the text joined and read as a number; 0 when there is none; nullopt when
/// the digits do not fit an int.
std::optional<int32_t> GetNumberInString(const std::string& str);
/// The analytics name of a mode: "Boss", "Escapse", "FindCar", the classic type's name for a
/// classic level, else "Custom". (game/GameController.h answers it for the session in play.)
std::string ToStringCustom(EGameMode eGameMode, EGameType classicType);
/// Logs "[<frame>_<minute>:<second>] " + message, with the local wall-clock minute and second.
void LogWithTime(const std::string& message);

// Random, comparison and power.
/// One of 0 .. max - 1 not in excludes, drawn uniformly by the global generator; -1 when none is left.
int32_t Random(std::span<const int32_t> excludes, int32_t max);
/// True when |a - b| <= epsilon, in single precision.
bool CompareFloatingPoint(float a, float b, float epsilon);
/// num to the power exp by repeated squaring; 1 when exp <= 0.
float Pow(float num, int32_t exp);

// Rectangles and grid indices.
/// True for the zero rectangle or one whose four values are all within 0.0001 of 0.
bool IsZero(const engine::Rect& rect);
/// The rectangle child fills when stretched by its anchors inside the nearest ancestor from parent up
/// with a non-zero rectangle, centred on the origin; zero when child or parent is missing.
engine::Rect GetRect(const engine::RectTransform* child, const engine::RectTransform* parent);
/// x + y * width (height does not take part).
int32_t ArrConvert2DTo1D(int32_t x, int32_t y, int32_t width, int32_t height);
/// x = id mod d and y = id div d with d the larger of width and height; d = 0 gives (id, 0).
void ArrConvert1DTo2D(int32_t id, int32_t width, int32_t height, int32_t& x, int32_t& y);

// UI layout and hierarchy.
/// Lays out a UI subtree now, children first; nothing for a missing or inactive element.
void RefreshLayoutBeforeRender(engine::RectTransform* element);
/// Routine: refreshes now, waits for the end of the frame, refreshes again.
engine::Routine IERefreshLayoutBeforeRender(engine::Ref<engine::RectTransform> element);
/// Switches the layout components of the object and its parent off and on and rebuilds both at once.
void UpdateCanvas(engine::GameObject* object);
/// Routine: waits for the end of the frame, then UpdateCanvas.
engine::Routine IEUpdateCanvas(engine::Ref<engine::GameObject> object);
/// The objects of parent's direct children with that tag, in child order.
std::vector<engine::GameObject*> FindChildrenWithTag(const engine::Transform* parent, const std::string& tag);
/// The objects of parent's direct children, in child order.
std::vector<engine::GameObject*> GetAllChildren(const engine::Transform* parent);
/// Every transform of root's subtree, root and inactive objects included, depth first.
std::vector<engine::Transform*> GetAllChild(const engine::Transform* root);
/// Sets the layer on every object of root's subtree.
void SetLayerAllChildren(const engine::Transform* root, int32_t layer);
/// The outermost canvas on the element and its ancestors; nullptr outside any canvas.
engine::Canvas* GetTopMostCanvas(const engine::Transform* element);
/// Puts the element's local position over a world point seen by the camera, measured from the
/// centre of its top canvas.
void SetLocalPositionByWorldPosition(engine::Transform* element, engine::Vector3 target, const engine::Camera& camera);
/// The same over a transform's world position.
void SetLocalPositionByWorldPosition(engine::Transform* element, const engine::Transform& target,
                                     const engine::Camera& camera);
/// The anchored position that puts an element of to's space over the centre of from.
engine::Vector2 SwitchToRectSpace(const engine::RectTransform& from, const engine::RectTransform& to);
/// How many of the element's four world corners lie on the screen (through the camera when given).
int32_t CountCornersVisibleFrom(const engine::RectTransform& element, const engine::Camera* camera);
/// Active in the hierarchy with all four corners on the screen.
bool IsFullyVisibleFrom(const engine::RectTransform& element, const engine::Camera* camera);
/// Active in the hierarchy with at least one corner on the screen.
bool IsVisibleFrom(const engine::RectTransform& element, const engine::Camera* camera);
/// The offset (x, y, 0) that moves the element's world corners back inside the screen; a later
/// corner overwrites an earlier one's value on the same axis.
engine::Vector3 GetOutOfViewportOffset(const engine::RectTransform& rect);
/// Sets the canvas's sorting order to the layer's value; a missing canvas is ignored.
void SetSortingOrder(engine::Canvas* canvas, CanvasLayerOrder sortingOrder);
/// On screens taller than 16:9 scales the image's pixels-per-unit multiplier to 1.7777778 / ratio.
void ScaleToFitScreen(engine::Image* image);
/// Routine: probes the address named by "checkInternetUrl" in the service settings; gives up after
/// 3 s of frames. Success calls onSuccess; otherwise logs "Load Failed" and calls onFailed (at
/// once, without a request, when no address is set). A missing callback is skipped.
engine::Routine CheckInternet(std::function<void()> onSuccess, std::function<void()> onFailed);

}  // namespace Vexlo::Utils
