#include "render/meshes.hpp"

#include <cmath>
#include <numbers>

namespace render {

namespace {

using V3 = std::array<float, 3>;

constexpr int kRoundSegments = 24;  // around cylinders, cones and spheres
constexpr int kSphereRings = 12;

V3 normalised(V3 v) {
    const float l = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    return l > 0 ? V3{v[0] / l, v[1] / l, v[2] / l} : v;
}

V3 faceNormal(V3 a, V3 b, V3 c) {
    const V3 u{b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    const V3 v{c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    return normalised(
        {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]});
}

// A flat polygon (a quad or a triangle), corners in order; its normal follows the winding.
void addFlat(MeshData& m, std::initializer_list<V3> corners) {
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    const V3* c = corners.begin();
    const V3 n = faceNormal(c[0], c[1], c[2]);
    for (const V3& p : corners) m.vertices.push_back({p, n});
    for (std::uint32_t i = 1; i + 1 < corners.size(); ++i)
        m.indices.insert(m.indices.end(), {base, base + i, base + i + 1});
}

// The engine's frame is left-handed (x right, y up, z forward): a face is wound so that its
// normal, by the right-hand rule on these numbers, points out.
MeshData box() {
    MeshData m;
    const float h = 0.5f;
    addFlat(m, {{-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}});  // back (-z)
    addFlat(m, {{h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h}});      // front (+z)
    addFlat(m, {{-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}});  // left (-x)
    addFlat(m, {{h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}});      // right (+x)
    addFlat(m, {{-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}});      // top (+y)
    addFlat(m, {{-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}});  // bottom (-y)
    return m;
}

MeshData plane() {
    MeshData m;
    addFlat(m, {{-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}});
    return m;
}

// A wedge: the full footprint below, rising from nothing at -z to the full height at +z.
MeshData ramp() {
    MeshData m;
    const float h = 0.5f;
    addFlat(m, {{-h, -h, -h}, {-h, h, h}, {h, h, h}, {h, -h, -h}});    // the slope
    addFlat(m, {{h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h}});      // the high end
    addFlat(m, {{-h, -h, h}, {-h, h, h}, {-h, -h, -h}});               // left side
    addFlat(m, {{h, -h, -h}, {h, h, h}, {h, -h, h}});                  // right side
    addFlat(m, {{-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}});  // bottom
    return m;
}

V3 around(int i, float radius, float y) {
    const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kRoundSegments;
    return {radius * std::cos(a), y, radius * std::sin(a)};
}

// A cylinder (top radius 0.5) or a cone (top radius 0), its axis along y.
MeshData round(float topRadius) {
    MeshData m;
    const float lean = 0.5f - topRadius;  // how far the side's normal leans up
    for (int i = 0; i < kRoundSegments; ++i) {
        const V3 b0 = around(i, 0.5f, -0.5f), b1 = around(i + 1, 0.5f, -0.5f);
        const V3 t0 = around(i, topRadius, 0.5f), t1 = around(i + 1, topRadius, 0.5f);
        const V3 out0 = around(i, 1, 0), out1 = around(i + 1, 1, 0);
        const V3 n0 = normalised({out0[0], lean, out0[2]}),
                 n1 = normalised({out1[0], lean, out1[2]});
        const auto base = static_cast<std::uint32_t>(m.vertices.size());
        m.vertices.insert(m.vertices.end(), {{b0, n0}, {t0, n0}, {t1, n1}, {b1, n1}});
        m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        addFlat(m, {{0, -0.5f, 0}, b0, b1});  // bottom cap
        if (topRadius > 0) addFlat(m, {{0, 0.5f, 0}, t1, t0});
    }
    return m;
}

MeshData sphere() {
    MeshData m;
    for (int ring = 0; ring <= kSphereRings; ++ring) {
        const float phi = std::numbers::pi_v<float> * static_cast<float>(ring) / kSphereRings;
        for (int i = 0; i <= kRoundSegments; ++i) {
            const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kRoundSegments;
            const V3 n{std::sin(phi) * std::cos(a), -std::cos(phi), std::sin(phi) * std::sin(a)};
            m.vertices.push_back({{n[0] * 0.5f, n[1] * 0.5f, n[2] * 0.5f}, n});
        }
    }
    const auto row = static_cast<std::uint32_t>(kRoundSegments + 1);
    for (std::uint32_t ring = 0; ring < kSphereRings; ++ring)
        for (std::uint32_t i = 0; i < kRoundSegments; ++i) {
            const std::uint32_t a = ring * row + i, b = a + row;
            m.indices.insert(m.indices.end(), {a, b, b + 1, a, b + 1, a + 1});
        }
    return m;
}

}  // namespace

MeshData buildSolid(Solid solid) {
    switch (solid) {
        case Solid::Box:
            return box();
        case Solid::Cylinder:
            return round(0.5f);
        case Solid::Sphere:
            return sphere();
        case Solid::Cone:
            return round(0);
        case Solid::Plane:
            return plane();
        case Solid::Ramp:
            return ramp();
    }
    return box();
}

Solid solidOf(std::string_view kind) {
    constexpr std::array<std::string_view, kSolidCount> names = {"box",  "cylinder", "sphere",
                                                                 "cone", "plane",    "ramp"};
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == kind) return static_cast<Solid>(i);
    return Solid::Box;
}

}  // namespace render
