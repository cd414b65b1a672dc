#pragma once
// Values as a scenario writes them, and reflected field values as a report shows them.

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/type_registry.hpp"

namespace scenario {

// Expectations on numbers hold within this much.
inline constexpr double kTolerance = 0.001;

std::optional<int> parseInt(std::string_view text);
std::optional<double> parseNumber(std::string_view text);  // finite numbers only
std::optional<bool> parseBool(std::string_view text);      // true | false

bool nearlyEqual(double a, double b);
bool nearlyEqual(engine::Vec3 a, engine::Vec3 b);
bool nearlyEqual(engine::Quat a, engine::Quat b);  // q and -q turn alike

// The shortest text that reads back as the same float: 0.1 for 0.1f, 2 for 2.0f.
std::string formatNumber(double value);
std::string formatVec3(engine::Vec3 v);
// A field value for a report: true, 3, 0.25, "text", (1, 2, 3), the path of an object...
std::string formatValue(const engine::FieldValue& value);

// A value for a field of this kind, from its text; throws LineError when it does not fit.
// Numbers, booleans and strings; a vector takes "X Y Z" in one quoted word.
engine::FieldValue fieldValueFrom(const engine::FieldInfo& field, std::string_view text);

// Whether the field value equals the text, read as that field's kind (floats within
// kTolerance); throws LineError when the text can't be such a value.
bool fieldValueMatches(const engine::FieldInfo& field, const engine::FieldValue& actual,
                       std::string_view expected);

}  // namespace scenario
