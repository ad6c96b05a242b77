#pragma once
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <string>

namespace quantora::fuzz {

// Takes leading bytes for the harness's parameters; the rest is the text under test.
class Input {
public:
    Input(const uint8_t *data, size_t size) : p_(data), n_(size) {}

    uint8_t byte() {
        if (n_ == 0) return 0;
        --n_;
        return *p_++;
    }
    template <typename T> T raw() {
        T v{};
        const size_t k = n_ < sizeof v ? n_ : sizeof v;
        std::memcpy(&v, p_, k);
        p_ += k;
        n_ -= k;
        return v;
    }
    // A finite extended value spread over the whole range, as arithmetic can produce one.
    long double finite() {
        const double mant = raw<double>();
        const int16_t shift = raw<int16_t>();
        long double v =
            std::isfinite(mant) ? std::ldexp(static_cast<long double>(mant), shift % 16000) : 1.0L;
        return std::isfinite(v) ? v : 1.0L;
    }
    char separator() { return byte() & 1 ? '.' : ','; }
    std::string rest() {
        std::string s(reinterpret_cast<const char *>(p_), n_);
        p_ += n_;
        n_ = 0;
        return s;
    }

private:
    const uint8_t *p_;
    size_t n_;
};

// A broken invariant is a finding: abort so the fuzzer keeps the input.
inline void require(bool ok, const char *what) {
    if (!ok) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

} // namespace quantora::fuzz
