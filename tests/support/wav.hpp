// A tiny real music file for the tests of the music and of start-up.
#pragma once

#include <filesystem>

// Half a second of silence as a 16-bit mono PCM WAV file.
void write_silent_wav(const std::filesystem::path& p);
