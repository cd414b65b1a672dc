#pragma once
// The HUD's own widgets, drawn with Dear ImGui at the rectangle their layouts give, like the
// rest of the UI (ui_paint.hpp): the guidance arrow and the minimap. They take no touches.

#include <imgui.h>

#include "engine/ui/ui_layout.hpp"

namespace engine {
class MapView;
class PointerArrow;
}  // namespace engine

namespace render {

// A broad arrow in the middle of the rectangle, turned clockwise from straight up.
void paintPointerArrow(ImDrawList* dl, const engine::ScreenRect& rect,
                       const engine::PointerArrow& arrow, float scale);
// The map's square: its ground, the roads, the way ahead with a dot at its end, and the
// marker turned the way it faces; nothing reaches outside the rectangle.
void paintMapView(ImDrawList* dl, const engine::ScreenRect& rect, const engine::MapView& map,
                  float scale);

}  // namespace render
