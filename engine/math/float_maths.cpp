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
#include <cstdint>
#include <cstring>

namespace {
template <typename F>
float viaDouble(F f, float x) {
    return static_cast<float>(f(static_cast<double>(x)));
}

std::uint32_t bitsOf(float f) {
    std::uint32_t u = 0;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

// Bullet damps every body twice a step, each time with the same power of the same number:
// the last few powers are kept, by the bits of their arguments (so -0 and +0 stay apart).
class KnownPowers {
public:
    const float* find(std::uint32_t x, std::uint32_t y) const {
        for (const Known& k : known_)
            if (k.used && k.x == x && k.y == y) return &k.result;
        return nullptr;
    }
    void keep(std::uint32_t x, std::uint32_t y, float result) {
        known_[next_] = {x, y, result, true};
        next_ = (next_ + 1) % kKept;
    }

private:
    static constexpr unsigned kKept = 8;
    struct Known {
        std::uint32_t x = 0, y = 0;
        float result = 0;
        bool used = false;
    };
    Known known_[kKept];
    unsigned next_ = 0;
};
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
    thread_local KnownPowers known;
    const std::uint32_t bx = bitsOf(x), by = bitsOf(y);
    if (const float* result = known.find(bx, by)) return *result;
    const auto result =
        static_cast<float>(std::pow(static_cast<double>(x), static_cast<double>(y)));
    known.keep(bx, by, result);
    return result;
}

}  // extern "C"
