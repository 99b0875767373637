#include "platform/render/TurnedBlit.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quakemor::platform {

namespace {

// The x range [from, to) on which start + x * step stays inside [0, 1).
void narrow(double start, double step, double& from, double& to)
{
    if (std::abs(step) < 1.0e-12) {
        if (start < 0.0 || start >= 1.0) to = from;
        return;
    }
    double a = (0.0 - start) / step;
    double b = (1.0 - start) / step;
    if (a > b) std::swap(a, b);
    from = std::max(from, a);
    to = std::min(to, b);
}

std::uint32_t divide255(std::uint32_t value) { return (value + 1 + (value >> 8)) >> 8; }

// One texel over one target pixel. A texel of alpha 0 leaves the pixel as it was and one of
// alpha 255 replaces it, so no case needs a branch; the vector loop below computes the same.
std::uint32_t blendPixel(std::uint32_t texel, std::uint32_t under, std::uint32_t alphaMod, std::uint32_t red,
                         std::uint32_t green, std::uint32_t blue)
{
    const std::uint32_t a = divide255((texel >> 24) * alphaMod);
    const std::uint32_t r = divide255(((texel >> 16) & 0xFF) * red);
    const std::uint32_t g = divide255(((texel >> 8) & 0xFF) * green);
    const std::uint32_t b = divide255((texel & 0xFF) * blue);
    const std::uint32_t keep = 255 - a;
    const std::uint32_t outR = divide255(r * a + ((under >> 16) & 0xFF) * keep);
    const std::uint32_t outG = divide255(g * a + ((under >> 8) & 0xFF) * keep);
    const std::uint32_t outB = divide255(b * a + (under & 0xFF) * keep);
    const std::uint32_t outA = a + divide255((under >> 24) * keep);
    return (outA << 24) | (outR << 16) | (outG << 8) | outB;
}

#if defined(__SSE2__)
__m128i divide255(__m128i value)
{
    const __m128i rounded = _mm_add_epi16(_mm_add_epi16(value, _mm_set1_epi16(1)), _mm_srli_epi16(value, 8));
    return _mm_srli_epi16(rounded, 8);
}

// Two texels over two pixels, one channel per 16-bit lane; mods holds the colour and alpha
// mods in the same order (b, g, r, a).
__m128i blendPair(__m128i texels, __m128i under, __m128i mods)
{
    const __m128i src = divide255(_mm_mullo_epi16(texels, mods));
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(src, 0xFF), 0xFF);
    // Blending 255 into the alpha lane gives a + (under's alpha) * (255 - a) / 255.
    const __m128i full = _mm_or_si128(src, _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0));
    const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
    return divide255(_mm_add_epi16(_mm_mullo_epi16(full, alpha), _mm_mullo_epi16(under, keep)));
}
#endif

// Where a run of target pixels takes its texels from, and how they are laid on.
struct Sampler {
    const std::uint8_t* pixels;
    std::ptrdiff_t pitch;
    std::int64_t lastU; // the last texel's position, 16.16
    std::int64_t lastV;
    std::int64_t stepU; // per target pixel
    std::int64_t stepV;
    std::uint32_t alpha, red, green, blue;
    bool plain; // no mods: opaque texels are copied as they are

    template <bool Clamped>
    std::uint32_t texel(std::int64_t fu, std::int64_t fv) const
    {
        if constexpr (Clamped) {
            fu = std::clamp<std::int64_t>(fu, 0, lastU);
            fv = std::clamp<std::int64_t>(fv, 0, lastV);
        }
        return *reinterpret_cast<const std::uint32_t*>(pixels + std::ptrdiff_t(fv >> 16) * pitch +
                                                       std::ptrdiff_t(fu >> 16) * 4);
    }

    // Target pixels [from, to) of a row, the first one sampled at (fu, fv).
    void run(std::uint32_t* row, int from, int to, std::int64_t fu, std::int64_t fv) const
    {
        // The positions step evenly, so when both ends of the run fall on the texture every
        // pixel between does; only a run's end pixels, rounded past an edge, need the clamp.
        const std::int64_t endU = fu + (to - 1 - from) * stepU;
        const std::int64_t endV = fv + (to - 1 - from) * stepV;
        const auto onTexture = [&](std::int64_t u, std::int64_t v) { return u >= 0 && u <= lastU && v >= 0 && v <= lastV; };
        if (onTexture(fu, fv) && onTexture(endU, endV)) {
            runSampled<false>(row, from, to, fu, fv);
        } else {
            runSampled<true>(row, from, to, fu, fv);
        }
    }

    template <bool Clamped>
    void runSampled(std::uint32_t* row, int from, int to, std::int64_t fu, std::int64_t fv) const
    {
        int i = from;
#if defined(__SSE2__)
        const __m128i mods = vectorMods();
        for (; i + 4 <= to; i += 4) {
            const std::uint32_t t0 = texel<Clamped>(fu, fv);
            const std::uint32_t t1 = texel<Clamped>(fu + stepU, fv + stepV);
            const std::uint32_t t2 = texel<Clamped>(fu + 2 * stepU, fv + 2 * stepV);
            const std::uint32_t t3 = texel<Clamped>(fu + 3 * stepU, fv + 3 * stepV);
            fu += 4 * stepU;
            fv += 4 * stepV;
            layFour(_mm_set_epi32(int(t3), int(t2), int(t1), int(t0)), row + i, mods);
        }
#endif
        for (; i < to; ++i, fu += stepU, fv += stepV) {
            layOne(texel<Clamped>(fu, fv), row[i]);
        }
    }

    // Target pixels [from, to) of a row from texels side by side, the first at source.
    void runAlong(std::uint32_t* row, int from, int to, const std::uint32_t* source) const
    {
        int i = from;
#if defined(__SSE2__)
        const __m128i mods = vectorMods();
        for (; i + 4 <= to; i += 4, source += 4) {
            layFour(_mm_loadu_si128(reinterpret_cast<const __m128i*>(source)), row + i, mods);
        }
#endif
        for (; i < to; ++i, ++source) {
            layOne(*source, row[i]);
        }
    }

    void layOne(std::uint32_t texel, std::uint32_t& pixel) const
    {
        if ((texel >> 24) != 0) {
            pixel = plain && (texel >> 24) == 255 ? texel : blendPixel(texel, pixel, alpha, red, green, blue);
        }
    }

#if defined(__SSE2__)
    __m128i vectorMods() const
    {
        return _mm_set_epi16(short(alpha), short(red), short(green), short(blue), short(alpha), short(red),
                             short(green), short(blue));
    }

    void layFour(__m128i texels, std::uint32_t* pixels, __m128i mods) const
    {
        const __m128i zero = _mm_setzero_si128();
        const __m128i alphaBits = _mm_set1_epi32(int(0xFF000000u));
        const __m128i alphas = _mm_and_si128(texels, alphaBits);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alphas, zero)) == 0xFFFF) {
            return; // clear texels, most of a picture's margin
        }
        auto* at = reinterpret_cast<__m128i*>(pixels);
        if (plain && _mm_movemask_epi8(_mm_cmpeq_epi32(alphas, alphaBits)) == 0xFFFF) {
            _mm_storeu_si128(at, texels); // the inside of a picture, most of its pixels
            return;
        }
        const __m128i under = _mm_loadu_si128(at);
        const __m128i low = blendPair(_mm_unpacklo_epi8(texels, zero), _mm_unpacklo_epi8(under, zero), mods);
        const __m128i high = blendPair(_mm_unpackhi_epi8(texels, zero), _mm_unpackhi_epi8(under, zero), mods);
        _mm_storeu_si128(at, _mm_packus_epi16(low, high));
    }
#endif
};

// A row's covered pixels and where its first one samples.
struct Span {
    std::uint32_t* row = nullptr;
    int first = 0;
    int last = 0;
    std::int64_t fu = 0;
    std::int64_t fv = 0;
};

// The target is walked in blocks of this many rows and columns, so that the texels one
// block reads stay in the cache and the address translation buffer however the picture is
// turned: row by row, a turned picture's texels are read across hundreds of its rows.
constexpr int BandRows = 16;
constexpr int BlockColumns = 64;

} // namespace

void TurnedBlit::drawOnto(SDL_Surface& target) const
{
    const double x0 = corners[0][0], y0 = corners[0][1];
    const double ux = corners[1][0] - x0, uy = corners[1][1] - y0; // along the texture's width
    const double vx = corners[2][0] - x0, vy = corners[2][1] - y0; // along its height
    const double det = ux * vy - uy * vx;
    if (std::abs(det) < 1.0e-9 || width <= 0 || height <= 0) {
        return;
    }
    // Screen to texture: u = (dx * vy - dy * vx) / det, v = (ux * dy - uy * dx) / det.
    const double duDx = vy / det, dvDx = -uy / det;
    const double duDy = -vx / det, dvDy = ux / det;
    const double xs[4] = {x0, x0 + ux, x0 + vx, x0 + ux + vx};
    const double ys[4] = {y0, y0 + uy, y0 + vy, y0 + uy + vy};
    const int left = std::max(clip[0], int(std::floor(*std::min_element(xs, xs + 4))));
    const int right = std::min(clip[0] + clip[2], int(std::ceil(*std::max_element(xs, xs + 4))));
    const int top = std::max(clip[1], int(std::floor(*std::min_element(ys, ys + 4))));
    const int bottom = std::min(clip[1] + clip[3], int(std::ceil(*std::max_element(ys, ys + 4))));
    const int targetLeft = std::max(left, 0);
    const int targetRight = std::min(right, target.w);
    const int targetBottom = std::min(bottom, target.h);
    // Texel coordinates in 16.16 fixed point, stepped along a row.
    const double scaleU = 65536.0 * width;
    const double scaleV = 65536.0 * height;
    const Sampler sampler{static_cast<const std::uint8_t*>(static_cast<const void*>(pixels)),
                          pitch,
                          (std::int64_t(width) << 16) - 1,
                          (std::int64_t(height) << 16) - 1,
                          std::int64_t(duDx * scaleU),
                          std::int64_t(dvDx * scaleV),
                          alpha,
                          red,
                          green,
                          blue,
                          alpha == 255 && red == 255 && green == 255 && blue == 255};
    const auto whole = [](double value) { return value == std::floor(value); };
    if (targetLeft >= targetRight) {
        return;
    }
    if (ux == width && uy == 0.0 && vx == 0.0 && vy == height && whole(x0) && whole(y0)) {
        // Upright at its own size: each row's texels lie side by side.
        for (int y = std::max(top, 0); y < targetBottom; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target.pixels) +
                                                        static_cast<std::ptrdiff_t>(y) * target.pitch);
            const auto* source = reinterpret_cast<const std::uint32_t*>(sampler.pixels + (y - int(y0)) * pitch) +
                                 (targetLeft - int(x0));
            sampler.runAlong(row, targetLeft, targetRight, source);
        }
        return;
    }
    Span spans[BandRows];
    for (int bandTop = std::max(top, 0); bandTop < targetBottom; bandTop += BandRows) {
        const int rows = std::min(BandRows, targetBottom - bandTop);
        int bandFirst = targetRight - targetLeft;
        int bandLast = 0;
        for (int r = 0; r < rows; ++r) {
            // Pixel centres, as SDL samples them.
            const double dy = bandTop + r + 0.5 - y0;
            const double dx = targetLeft + 0.5 - x0;
            const double u0 = dx * duDx + dy * duDy;
            const double v0 = dx * dvDx + dy * dvDy;
            double from = 0.0;
            double to = targetRight - targetLeft;
            narrow(u0, duDx, from, to);
            narrow(v0, dvDx, from, to);
            Span& span = spans[r];
            span.first = std::max(0, int(std::ceil(from)));
            span.last = std::min(int(std::ceil(to)), targetRight - targetLeft);
            span.row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target.pixels) +
                                                        static_cast<std::ptrdiff_t>(bandTop + r) * target.pitch) +
                       targetLeft;
            span.fu = std::int64_t((u0 + span.first * duDx) * scaleU);
            span.fv = std::int64_t((v0 + span.first * dvDx) * scaleV);
            if (span.first < span.last) {
                bandFirst = std::min(bandFirst, span.first);
                bandLast = std::max(bandLast, span.last);
            }
        }
        for (int block = bandFirst; block < bandLast; block += BlockColumns) {
            for (int r = 0; r < rows; ++r) {
                const Span& span = spans[r];
                const int from = std::max(span.first, block);
                const int to = std::min(span.last, block + BlockColumns);
                if (from < to) {
                    sampler.run(span.row, from, to, span.fu + (from - span.first) * sampler.stepU,
                                span.fv + (from - span.first) * sampler.stepV);
                }
            }
        }
    }
}

} // namespace quakemor::platform
