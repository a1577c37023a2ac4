#include "support/wav.hpp"

#include <cstdint>
#include <fstream>
#include <vector>

void write_silent_wav(const std::filesystem::path& p) {
    const uint32_t rate = 22050, data = rate;  // 0.5 s of 2-byte samples
    std::ofstream f(p, std::ios::binary);
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    f.write("RIFF", 4);
    u32(36 + data);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    u32(rate * 2);  // bytes per second
    u16(2);         // bytes per sample frame
    u16(16);        // bits per sample
    f.write("data", 4);
    u32(data);
    const std::vector<char> silence(data, 0);
    f.write(silence.data(), data);
}
