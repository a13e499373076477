#pragma once
// The pictures sprite names draw as. No sprite ships, so each name is matched to a family by its
// meaning (a panel, a button, the coin, a tab icon...) in one table, and the family's drawing is
// generated. Frames (panels, buttons, bars) are white where the widget's colour should show and are
// drawn sliced; icons carry their own colours and are drawn whole.
#include <optional>
#include <string_view>

#include "main/desktop/GeneratedArt.h"

namespace desktop {

enum class Drawing {
  Panel, Button, Bar, Coin, Ticket, Key, Lock, RedDot, Video, Gift, Star, Arrow, Hand, Close, Gear, Clock,
  Home, Skin, Challenge, City, Mission, League, Cloud, FadeDown, Ring, Hexagons, Ground, Sky, Flag, Car, Trail,
  Landscape, Boss, Dot, LaneLine, Crossing, Road, TrafficLight, Clear,
};

/// The family a sprite name belongs to: the first entry of the table whose pattern the name
/// contains (letter case ignored); nothing when none does.
std::optional<Drawing> FamilyOf(std::string_view name);
/// Frames stretch by nine-slicing; icons are drawn whole.
bool IsFrame(Drawing d);
/// Pictures that cover every texel (a ground, a sky): drawn as opaque surfaces, not blended.
bool IsOpaque(Drawing d);
/// The sprite name's picture (kSpriteTexels square); a name of no family logs once and draws as a panel.
Pixels DrawSprite(std::string_view name);

}  // namespace desktop
