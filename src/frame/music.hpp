// The optional background music, and where it is looked for.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The folders searched, in order: the program's own, the working directory, ~/Desktop.
// A folder that cannot be determined is left out.
std::vector<std::filesystem::path> bgm_roots();
// The first existing regular file among the candidate names, root order before name order.
// A root or candidate that cannot be read is passed over. The path is UTF-8.
std::optional<std::string> find_bgm_in(const std::vector<std::filesystem::path>& roots);
std::optional<std::string> find_bgm();

// Plays the first music file found in an endless loop; false when none or any audio step fails.
bool start_bgm();
// The same for a given file (none: false, and the audio output is not opened).
bool start_bgm_from(const std::optional<std::string>& path);
// Pauses playing music (false) or asks to resume (true); false without an audio output.
bool toggle_bgm();
// Stops and frees the music and closes the audio output this module opened.
void stop_bgm();
