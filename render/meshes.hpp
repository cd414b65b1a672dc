#pragma once
// The six solids every shape is drawn from, each in a unit box centred on the origin
// (-0.5..0.5 on every axis): the instance's matrix stretches it to the shape's size.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace render {

enum class Solid : std::uint8_t { Box, Cylinder, Sphere, Cone, Plane, Ramp };
inline constexpr std::size_t kSolidCount = 6;

struct Vertex {
    std::array<float, 3> position;
    std::array<float, 3> normal;
};

struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;  // triangles, counter-clockwise seen from outside
};

MeshData buildSolid(Solid solid);
// The solid for a shape's kind ("box", "cylinder", ...); an unknown kind is a box.
Solid solidOf(std::string_view kind);

}  // namespace render
