/*
 * Paints the guidance arrow and the minimap into an ImGui draw list. Shapes are kept as small
 * polygons pointing up, which turned() rotates, scales and places before outline() and fill() draw
 * them. Later calls cover earlier ones, so the order of drawing decides what shows.
 */
#include "render/hud_paint.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/ui/guidance.hpp"

namespace render {

namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

ImU32 rgba(engine::Vec3 c, float alpha) {
    return ImGui::ColorConvertFloat4ToU32({c.x, c.y, c.z, std::clamp(alpha, 0.0f, 1.0f)});
}

// Points of a shape drawn pointing up (x right, y down, one unit from its middle to its
// tip), turned clockwise by `degrees`, scaled by `size` and put at `at`.
template <std::size_t N>
std::array<ImVec2, N> turned(const std::array<ImVec2, N>& shape, float degrees, ImVec2 at,
                             float size) {
    // With y pointing down, the usual rotation runs clockwise on screen: at 90 degrees the tip (0,
    // -1) goes to (1, 0), pointing right.
    const float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
    std::array<ImVec2, N> out;
    for (std::size_t i = 0; i < N; ++i) {
        const ImVec2 p = shape[i];
        out[i] = {at.x + (p.x * c - p.y * s) * size, at.y + (p.x * s + p.y * c) * size};
    }
    return out;
}

// The arrow in two convex parts, its head and its shaft, so each fills as one polygon.
const std::array<ImVec2, 3> kHead{{{0, -1}, {0.75f, 0.1f}, {-0.75f, 0.1f}}};
// Starts at 0.05, inside the head that ends at 0.1, so no gap opens between them.
const std::array<ImVec2, 4> kShaft{{{-0.3f, 0.05f}, {0.3f, 0.05f}, {0.3f, 0.95f}, {-0.3f, 0.95f}}};
// The map's marker: a dart with its notch behind.
const std::array<ImVec2, 3> kDartLeft{{{0, -1}, {0, 0.45f}, {-0.7f, 0.8f}}};
// The notch makes the whole dart concave, so it is split down the middle into two triangles.
const std::array<ImVec2, 3> kDartRight{{{0, -1}, {0.7f, 0.8f}, {0, 0.45f}}};

// The points must form a convex polygon.
template <std::size_t N>
void fill(ImDrawList* dl, const std::array<ImVec2, N>& points, ImU32 colour) {
    dl->AddConvexPolyFilled(points.data(), static_cast<int>(N), colour);
}

template <std::size_t N>
void outline(ImDrawList* dl, const std::array<ImVec2, N>& points, ImU32 colour, float width) {
    dl->AddPolyline(points.data(), static_cast<int>(N), colour, ImDrawFlags_Closed, width);
}

}  // namespace

void paintPointerArrow(ImDrawList* dl, const engine::ScreenRect& rect,
                       const engine::PointerArrow& arrow, float scale) {
    const ImVec2 middle{rect.x + rect.width / 2, rect.y + rect.height / 2};
    // No corner lies more than one unit from the middle, so the arrow fits at any angle: in a 100
    // by 60 rectangle it reaches 27 of the 30 available.
    const float size = std::min(rect.width, rect.height) * 0.45f;
    const auto head = turned(kHead, arrow.angle, middle, size);
    const auto shaft = turned(kShaft, arrow.angle, middle, size);
    const ImU32 dark = rgba({0.05f, 0.05f, 0.05f}, 0.9f);
    // Both outlines go down before either fill, so the fills hide the lines where head and shaft
    // meet.
    outline(dl, head, dark, 3 * scale);
    outline(dl, shaft, dark, 3 * scale);
    fill(dl, shaft, rgba(arrow.color, 1));
    fill(dl, head, rgba(arrow.color, 1));
}

void paintMapView(ImDrawList* dl, const engine::ScreenRect& rect, const engine::MapView& map,
                  float scale) {
    const ImVec2 min{rect.x, rect.y}, max{rect.x + rect.width, rect.y + rect.height};
    // Map points are fractions of the rectangle, so (0.5, 0.5) is its middle.
    const auto at = [&](engine::MapPoint p) {
        return ImVec2{rect.x + p.x * rect.width, rect.y + p.y * rect.height};
    };
    // Narrows the clip already in force and must be matched by the PopClipRect below.
    dl->PushClipRect(min, max, true);
    dl->AddRectFilled(min, max, rgba(map.groundColor, map.opacity), 10 * scale);
    const ImU32 road = rgba(map.roadColor, 1);
    for (const auto& area : map.areas) {
        const std::array<ImVec2, 4> corners{at(area[0]), at(area[1]), at(area[2]), at(area[3])};
        fill(dl, corners, road);
    }
    // One point makes no line; the check also keeps back() valid.
    if (map.route.size() >= 2) {
        std::vector<ImVec2> line;
        line.reserve(map.route.size());
        for (const engine::MapPoint& p : map.route) line.push_back(at(p));
        const ImU32 route = rgba(map.routeColor, 1);
        dl->AddPolyline(line.data(), static_cast<int>(line.size()), route, ImDrawFlags_None,
                        4 * scale);
        dl->AddCircleFilled(line.back(), 7 * scale, route);
        dl->AddCircle(line.back(), 7 * scale, rgba({0.05f, 0.05f, 0.05f}, 1), 0, 2 * scale);
    }
    const ImVec2 marker = at(map.marker);
    const float size = 11 * scale;
    const ImU32 ink = rgba(map.markerColor, 1);
    const ImU32 dark = rgba({0.05f, 0.05f, 0.05f}, 1);
    const auto left = turned(kDartLeft, map.markerAngle, marker, size);
    const auto right = turned(kDartRight, map.markerAngle, marker, size);
    // Outlines first again, so the seam between the halves is covered.
    outline(dl, left, dark, 2.5f * scale);
    outline(dl, right, dark, 2.5f * scale);
    fill(dl, left, ink);
    fill(dl, right, ink);
    const float letter = 18 * scale;
    dl->AddText(ImGui::GetFont(), letter,
                {rect.x + rect.width / 2 - letter * 0.3f, rect.y + 2 * scale},
                rgba({1, 1, 1}, 0.8f), "N");
    dl->PopClipRect();
    // Drawn after the clip is lifted, or the outer half of the border would be cut off.
    dl->AddRect(min, max, rgba({0.9f, 0.9f, 0.9f}, 0.7f), 10 * scale, 0, 2 * scale);
}

}  // namespace render
