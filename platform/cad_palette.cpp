/*
 * Computes the CAD index colours at compile time and keeps them as three channel tables, which
 * cad_colour reads. aci_colour picks the fixed colours, the hue formula or the greys, and
 * channel() runs it for indexes 0 to 256.
 */
#include "platform/cad_palette.h"

namespace {

// Plain int channels, so the hue arithmetic needs no casts; channel() narrows them to bytes.
struct Rgb {
    int r, g, b;
};

// Indexes 10 to 249: hue (index - 10) / 10 in steps of 15 degrees; the last digit picks
// the shade: even digits full saturation, odd digits half, at values 255, 204, 153, 127, 76.
constexpr Rgb hue_colour(int index)
{
    constexpr int values[5] = {255, 204, 153, 127, 76};
    const int step = (index - 10) / 10;  // 0..23
    const int shade = index % 10;
    const int high = values[shade / 2];
    const int low = shade % 2 == 0 ? 0 : high / 2;
    // Index 23 gives step 1, shade 3, high 204, low 102 and span 102; rising is 102 + 25 = 127, so
    // the colour is (204, 127, 102).
    const int span = high - low;
    const int quarter = step % 4;        // position inside the 60-degree sector
    const int rising = low + span * quarter / 4;
    // Rounding the subtracted part up makes the falling ramp mirror the rising one: with span 255,
    // falling at quarter 1 and rising at quarter 3 are both 191.
    const int falling = high - (span * quarter + 3) / 4;
    switch (step / 4) {
    case 0: return {high, rising, low};
    case 1: return {falling, high, low};
    case 2: return {low, high, rising};
    case 3: return {low, falling, high};
    case 4: return {rising, low, high};
    default: return {high, low, falling};
    }
}

constexpr Rgb aci_colour(int index)
{
    constexpr Rgb basic[10] = {{0, 0, 0},     {255, 0, 0},     {255, 255, 0},   {0, 255, 0},
                               {0, 255, 255}, {0, 0, 255},     {255, 0, 255},   {255, 255, 255},
                               {128, 128, 128}, {192, 192, 192}};
    constexpr int greys[6] = {51, 91, 132, 173, 214, 255};
    if (index < 10)
        return basic[index];
    if (index < 250)
        return hue_colour(index);
    if (index < 256)
        return {greys[index - 250], greys[index - 250], greys[index - 250]};
    // Reached by index 256 in the tables.
    return {255, 255, 255};
}

template <int Channel> constexpr std::array<std::uint8_t, 257> channel()
{
    std::array<std::uint8_t, 257> out{};
    for (int i = 0; i < 257; ++i) {
        const Rgb c = aci_colour(i);
        out[size_t(i)] = std::uint8_t(Channel == 0 ? c.r : Channel == 1 ? c.g : c.b);
    }
    return out;
}

} // namespace

const std::array<std::uint8_t, 257> paleta_cad_r = channel<0>();
const std::array<std::uint8_t, 257> paleta_cad_g = channel<1>();
const std::array<std::uint8_t, 257> paleta_cad_b = channel<2>();

namespace platform {

QColor cad_colour(int index)
{
    if (index < 0 || index > 256)
        return QColor(255, 255, 255);
    const auto i = size_t(index);
    return QColor(paleta_cad_r[i], paleta_cad_g[i], paleta_cad_b[i]);
}

} // namespace platform
