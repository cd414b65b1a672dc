// The C library's float maths, computed in double and rounded once, so that every build of
// the game gets the same bits: glibc (the desktop) and musl (the browser build) each round
// sinf, cosf, acosf, atan2f, powf... their own way in the last bit for some arguments, and
// one such bit in the truck's physics parts the two builds' campaigns within a minute. These
// definitions take the place of the C library's for the whole program, Debian's Bullet
// included (which is how Bullet's own calls are reached without rebuilding it). A double
// result rounded to float is the correctly rounded float for all but a vanishing few
// arguments, whatever library computed the double. sqrtf and fmodf are exact everywhere and
// stay the library's.
#include <cmath>

namespace {
template <typename F>
float viaDouble(F f, float x) {
    return static_cast<float>(f(static_cast<double>(x)));
}
}  // namespace

extern "C" {

float sinf(float x) {
    return viaDouble([](double v) { return std::sin(v); }, x);
}
float cosf(float x) {
    return viaDouble([](double v) { return std::cos(v); }, x);
}
void sincosf(float x, float* s, float* c) {
    *s = sinf(x);
    *c = cosf(x);
}
float tanf(float x) {
    return viaDouble([](double v) { return std::tan(v); }, x);
}
float asinf(float x) {
    return viaDouble([](double v) { return std::asin(v); }, x);
}
float acosf(float x) {
    return viaDouble([](double v) { return std::acos(v); }, x);
}
float atanf(float x) {
    return viaDouble([](double v) { return std::atan(v); }, x);
}
float atan2f(float y, float x) {
    return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
}
float expf(float x) {
    return viaDouble([](double v) { return std::exp(v); }, x);
}
float logf(float x) {
    return viaDouble([](double v) { return std::log(v); }, x);
}
float powf(float x, float y) {
    return static_cast<float>(std::pow(static_cast<double>(x), static_cast<double>(y)));
}

}  // extern "C"
