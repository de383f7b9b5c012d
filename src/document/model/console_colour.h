#pragma once
// The console's colours: 3 bits a channel, the top three bits of an 8-bit value (value >> 5,
// truncated, as the colour words of the palette hold them), shown back as 8-bit channels at
// eight even steps. The image import keeps colours at these values, and the console render
// shows them the same way, so an imported picture and its render agree.

#include <cstdint>

namespace qnm {

// The console level (0-7) of an 8-bit channel.
constexpr int ConsoleLevel(uint8_t channel) { return channel >> 5; }

// A level (0-7, clamped) as an 8-bit channel: level x 255 / 7 rounded to nearest, so 0, 36,
// 73, 109, 146, 182, 219, 255.
constexpr uint8_t LevelByte(int level) {
    const int l = level < 0 ? 0 : (level > 7 ? 7 : level);
    return uint8_t((l * 255 + 3) / 7);
}

// A console colour as one 9-bit code: red level, green level << 3, blue level << 6.
using ColourCode = uint16_t;
constexpr int kColourCodes = 512;

constexpr ColourCode ConsoleCode(uint8_t red, uint8_t green, uint8_t blue) {
    return ColourCode(ConsoleLevel(red) | (ConsoleLevel(green) << 3) | (ConsoleLevel(blue) << 6));
}

}  // namespace qnm
