/*
 * Converts scenario text to typed values, compares those with live field values, and prints field
 * values back as text. The small parsers report failure as an empty optional and leave the wording
 * to their caller. fieldValueFrom picks a parser by the field's kind and turns a failure into a
 * LineError; fieldValueMatches sends its expected text through the same path before comparing, so
 * both accept the same spellings. formatValue goes the other way, and no state is kept between
 * calls.
 */
#include "apps/truckcity/scenario/values.hpp"

#include <charconv>
#include <cmath>
#include <sstream>

#include "apps/truckcity/scenario/outcome.hpp"
#include "engine/core/component.hpp"
#include "engine/core/scene_object.hpp"

namespace scenario {

std::optional<int> parseInt(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it can't use, so the ptr check is what refuses
    // "12abc" and "3.0". A number outside the range of int sets error instead.
    if (text.empty() || error != std::errc() || ptr != end) return std::nullopt;
    return value;
}

std::optional<double> parseNumber(std::string_view text) {
    // from_chars takes a leading minus but no plus, so the plus goes first: "+2.5" is read as 2.5.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    // from_chars also accepts "inf" and "nan"; isfinite turns them away. The empty check comes
    // after the plus is removed, so "+" alone fails too.
    if (text.empty() || error != std::errc() || ptr != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<bool> parseBool(std::string_view text) {
    if (text == "true") return true;
    if (text == "false") return false;
    return std::nullopt;
}

bool nearlyEqual(double a, double b) {
    // The extra 1e-9 absorbs rounding in the subtraction when the difference is meant to be
    // exactly kTolerance. A NaN on either side compares as not equal.
    return std::fabs(a - b) <= kTolerance + 1e-9;
}

bool nearlyEqual(engine::Vec3 a, engine::Vec3 b) {
    return nearlyEqual(a.x, b.x) && nearlyEqual(a.y, b.y) && nearlyEqual(a.z, b.z);
}

bool nearlyEqual(engine::Quat a, engine::Quat b) {
    // A negative dot product means the two have opposite signs for nearly the same turn, so b is
    // negated before the comparison by component. With a = (0, 0, 0, 1) and b = (0, 0, 0, -1) the
    // dot is -1, b becomes (0, 0, 0, 1), and they match.
    if (engine::dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
    return nearlyEqual(a.x, b.x) && nearlyEqual(a.y, b.y) && nearlyEqual(a.z, b.z) &&
           nearlyEqual(a.w, b.w);
}

// Values of 1e30 and beyond are printed as doubles, because a large enough double doesn't fit a
// float. NaN takes that branch too, as its comparison is false.
std::string formatNumber(double value) {
    char text[64];
    // Values come from floats; printing them as floats keeps 0.1f from showing as 0.100000001.
    const auto result = std::fabs(value) < 1e30
                            ? std::to_chars(text, text + sizeof text, static_cast<float>(value))
                            : std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

std::string formatVec3(engine::Vec3 v) {
    return "(" + formatNumber(v.x) + ", " + formatNumber(v.y) + ", " + formatNumber(v.z) + ")";
}

namespace {

std::string objectName(const engine::SceneObject* o) {
    return o ? "'" + o->path() + "'" : "none";
}

template <class T, class Format>
std::string formatList(const std::vector<T>& list, Format&& format) {
    std::string out = "[";
    // The separator goes before every item but the first, so an empty list gives "[]" and two
    // items give "[a, b]".
    for (std::size_t i = 0; i < list.size(); ++i) out += (i ? ", " : "") + format(list[i]);
    return out + "]";
}

std::string quoted(const std::string& s) {
    return "\"" + s + "\"";
}

}  // namespace

std::string formatValue(const engine::FieldValue& value) {
    // One overload for each alternative of FieldValue. A new alternative needs its own here;
    // without it the visit either fails to compile or quietly converts to another overload, as a
    // pointer does to bool.
    struct Formatter {
        std::string operator()(std::monostate) const { return "nothing"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int i) const { return std::to_string(i); }
        std::string operator()(float f) const { return formatNumber(f); }
        std::string operator()(const std::string& s) const { return quoted(s); }
        std::string operator()(engine::Vec3 v) const { return formatVec3(v); }
        std::string operator()(const std::vector<float>& l) const {
            return formatList(l, [](float f) { return formatNumber(f); });
        }
        std::string operator()(const std::vector<int>& l) const {
            return formatList(l, [](int i) { return std::to_string(i); });
        }
        std::string operator()(const std::vector<std::string>& l) const {
            return formatList(l, quoted);
        }
        std::string operator()(const std::vector<engine::Vec3>& l) const {
            return formatList(l, formatVec3);
        }
        std::string operator()(engine::SceneObject* o) const { return objectName(o); }
        std::string operator()(const std::vector<engine::SceneObject*>& l) const {
            return formatList(l, objectName);
        }
        std::string operator()(engine::Component* c) const {
            // A component is shown by the path of the object that holds it, so two components on
            // one object print alike.
            return c ? objectName(&c->object()) : "none";
        }
        std::string operator()(const std::vector<engine::Component*>& l) const {
            return formatList(l, [](engine::Component* c) {
                return c ? objectName(&c->object()) : std::string("none");
            });
        }
    };
    return std::visit(Formatter{}, value);
}

namespace {

[[noreturn]] void doesNotFit(const engine::FieldInfo& field, std::string_view text) {
    throw LineError("expected " + std::string(engine::toString(field.kind)) + " for field '" +
                    field.name + "', got '" + std::string(text) + "'");
}

std::optional<engine::Vec3> parseVec3(std::string_view text) {
    std::istringstream in{std::string(text)};
    std::string x, y, z, rest;
    // Reading a fourth word must fail: "1 2" and "1 2 3 4" are both refused. The parts are read as
    // words and parsed by parseNumber, so its rules on plus signs and finite values hold for each
    // one.
    if (!(in >> x >> y >> z) || (in >> rest)) return std::nullopt;
    auto a = parseNumber(x), b = parseNumber(y), c = parseNumber(z);
    if (!a || !b || !c) return std::nullopt;
    return engine::Vec3{static_cast<float>(*a), static_cast<float>(*b), static_cast<float>(*c)};
}

}  // namespace

engine::FieldValue fieldValueFrom(const engine::FieldInfo& field, std::string_view text) {
    switch (field.kind) {
        case engine::FieldKind::Bool:
            if (auto b = parseBool(text)) return *b;
            break;
        case engine::FieldKind::Int:
            if (auto i = parseInt(text)) return *i;
            break;
        case engine::FieldKind::Float:
            if (auto d = parseNumber(text)) return static_cast<float>(*d);
            break;
        case engine::FieldKind::String:
            // Text fits a string field as it is, even when empty, so this case has no failure
            // path.
            return std::string(text);
        case engine::FieldKind::Vec3:
            if (auto v = parseVec3(text)) return *v;
            break;
        default:
            throw LineError("field '" + field.name + "' holds " + engine::toString(field.kind) +
                            "; a scenario sets only numbers, booleans, strings and vectors");
    }
    // Reached only by the break of a parser that refused the text. doesNotFit never returns, which
    // is why no return follows.
    doesNotFit(field, text);
}

bool fieldValueMatches(const engine::FieldInfo& field, const engine::FieldValue& actual,
                       std::string_view expected) {
    // Parsed before looking at the actual value, so unsuitable text throws whatever the field
    // holds. The std::get calls below rely on the actual value having the type that field.kind
    // names. For a float field holding 0.5, "0.5004" matches, since the difference of 0.0004 is
    // within kTolerance.
    const engine::FieldValue wanted = fieldValueFrom(field, expected);
    if (const auto* f = std::get_if<float>(&actual))
        return nearlyEqual(*f, std::get<float>(wanted));
    if (const auto* v = std::get_if<engine::Vec3>(&actual))
        return nearlyEqual(*v, std::get<engine::Vec3>(wanted));
    // Other kinds must match exactly. Variant equality compares the held type first, so values of
    // different types are unequal.
    return actual == wanted;
}

}  // namespace scenario
