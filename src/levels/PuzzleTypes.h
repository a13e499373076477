#pragma once
// The value types of the swipe-board puzzle grid: cells, edges, axes, the content of a cell, its
// lane flags and its exit constraints. x grows to the right and y downward (row 0 at the top).
#include <cstdint>
#include <string>

#include "levels/SwipeLevel.h"

namespace Vexlo {

/// A cell, size or range of the puzzle grid.
struct PPoint {
  int32_t x = 0, y = 0;
  constexpr PPoint() = default;
  constexpr PPoint(int32_t x_, int32_t y_) : x(x_), y(y_) {}
  static constexpr PPoint Zero() { return {0, 0}; }
  static constexpr PPoint One() { return {1, 1}; }
  constexpr PPoint operator+(PPoint o) const { return {x + o.x, y + o.y}; }
  constexpr PPoint operator-(PPoint o) const { return {x - o.x, y - o.y}; }
  constexpr PPoint operator*(int32_t s) const { return {x * s, y * s}; }
  constexpr bool operator==(const PPoint&) const = default;
  /// The same pair as a level cell.
  constexpr Vector2Int ToVectorInt() const { return {x, y}; }
  /// "Point x:<x> y:<y>".
  std::string ToString() const { return "Point x:" + std::to_string(x) + " y:" + std::to_string(y); }
};

/// The opposite direction: Left<->Right, Up<->Down; any other value is its own opposite.
constexpr EMoveDirection OppositeOf(EMoveDirection d) {
  switch (d) {
    case EMoveDirection::Left: return EMoveDirection::Right;
    case EMoveDirection::Right: return EMoveDirection::Left;
    case EMoveDirection::Up: return EMoveDirection::Down;
    case EMoveDirection::Down: return EMoveDirection::Up;
  }
  return d;
}
/// True for Left and Right.
constexpr bool IsHorizontal(EMoveDirection d) { return d == EMoveDirection::Left || d == EMoveDirection::Right; }
/// The one-cell step of a direction; no offset for any other value.
constexpr PPoint StepOf(EMoveDirection d) {
  switch (d) {
    case EMoveDirection::Left: return {-1, 0};
    case EMoveDirection::Right: return {1, 0};
    case EMoveDirection::Up: return {0, -1};
    case EMoveDirection::Down: return {0, 1};
  }
  return {0, 0};
}

/// Board edges (the first name is spelled so).
enum class EEdge : int32_t { Lelf = 0, Right = 1, Up = 2, Down = 3 };
enum class EMapEdge : int32_t { Left = 0, Right = 1, Up = 2, Down = 3 };
enum class EAxis : int32_t { Vertical = 0, Horizontal = 1 };

/// Name of a cell content kind ("None", "Hydrant", ..., "Car").
const char* ObjectIdName(EObjectId id);

/// The content of one cell; the cell is empty exactly when objectId is None.
struct PMapItem {
  int32_t id = 0;
  PPoint index;
  EObjectId objectId = EObjectId::None;
  constexpr PMapItem() = default;
  constexpr PMapItem(int32_t inId, EObjectId inObjectId, PPoint inIndex) : id(inId), index(inIndex), objectId(inObjectId) {}
  /// The name of objectId.
  std::string ToString() const { return ObjectIdName(objectId); }
};

enum class ECarRunableVert : int32_t { None = 0, Up = 1, Down = 2, Both = 3 };
enum class ECarRunableHorz : int32_t { None = 0, Left = 1, Right = 2, Both = 3 };
enum class ECarRunableDirection : int32_t { None = 0, Vert = 1, Horz = 2, Both = 3 };

/// Lane flags of a cell: after obstacles are placed, a single remaining direction names the side
/// on which an obstacle stands in that line; None means obstacles on both sides or on the cell.
struct CarRunablePoint {
  ECarRunableVert Vert = ECarRunableVert::Both;
  ECarRunableHorz Horz = ECarRunableHorz::Both;

  /// Bit Vert when Vert is not None, bit Horz when Horz is not None.
  ECarRunableDirection GetRunableDirection() const;
  bool IsVertRunable() const { return Vert != ECarRunableVert::None; }
  bool IsHorzRunable() const { return Horz != ECarRunableHorz::None; }
  /// Clears the bits shared with removeDir; false (and no change) when none is shared.
  bool RemoveVert(ECarRunableVert removeDir);
  bool RemoveHorz(ECarRunableHorz removeDir);
  void Block() { Vert = ECarRunableVert::None, Horz = ECarRunableHorz::None; }
};

enum class ECarVertContraint : int32_t { None = 0, Up = 1, Down = 2, Both = 3 };
enum class ECarHorzContraint : int32_t { None = 0, Left = 1, Right = 2, Both = 3 };
enum class ECarContraint : int32_t { None = 0, Vert = 1, Horz = 2, Both = 3 };

/// Exit constraints of a cell: a set bit means some car must leave the board that way through it.
struct CarContraintPoint {
  ECarVertContraint Vert = ECarVertContraint::None;
  ECarHorzContraint Horz = ECarHorzContraint::None;

  /// Bit Vert when Vert is set, bit Horz when Horz is set.
  ECarContraint GetContraints() const;
  bool IsVertContraint() const { return Vert != ECarVertContraint::None; }
  bool IsHorzContraint() const { return Horz != ECarHorzContraint::None; }
  /// ORs addDir in when none of its bits is set yet; false (and no change) otherwise.
  bool AddVert(ECarVertContraint addDir);
  bool AddHorz(ECarHorzContraint addDir);
  /// True when the value shares a bit with c.
  bool IsContainsVert(ECarVertContraint c) const;
  bool IsContainsHorz(ECarHorzContraint c) const;
  void Reset() { Vert = ECarVertContraint::None, Horz = ECarHorzContraint::None; }
};

}  // namespace Vexlo
