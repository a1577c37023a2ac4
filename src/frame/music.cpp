// Background music (SDL2_mixer) and the fullscreen switch.
#include "frame/music.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>
#include <system_error>

#include "frame/game.hpp"

namespace fs = std::filesystem;

namespace {

// Earlier names win within a folder; the two mp3 spellings differ only where file names are
// case-sensitive.
constexpr const char* BGM_NAMES[] = {"bgm.mp3", "BGM.mp3", "bgm.ogg", "bgm.wav"};

Mix_Music* music = nullptr;
// Set only when the output was opened here, so stop_bgm leaves one opened elsewhere running.
bool audio_opened_here = false;

// Mix_QuerySpec returns how many times the device has been opened, so zero means there is no
// output.
bool audio_open() { return Mix_QuerySpec(nullptr, nullptr, nullptr) != 0; }

std::optional<fs::path> program_dir() {
    char* base = SDL_GetBasePath();
    if (!base) return std::nullopt;
    // The path copies the text, so SDL's buffer can be freed next. The char8_t cast makes it read
    // as UTF-8 rather than in the system's narrow encoding.
    fs::path dir = fs::path(reinterpret_cast<const char8_t*>(base));
    SDL_free(base);
    return dir;
}

std::optional<fs::path> home_desktop() {
    const char* home = std::getenv("HOME");
    // An empty HOME would otherwise give the relative path "Desktop".
    if (!home || !*home) return std::nullopt;
    return fs::path(reinterpret_cast<const char8_t*>(home)) / u8"Desktop";
}

std::string utf8(const fs::path& p) {
    std::u8string s = p.u8string();
    return std::string(s.begin(), s.end());
}

}  // namespace

std::vector<fs::path> bgm_roots() {
    std::vector<fs::path> roots;
    if (auto dir = program_dir()) roots.push_back(*dir);
    std::error_code ec;
    fs::path cwd = fs::current_path(ec);
    if (!ec) roots.push_back(cwd);
    if (auto desk = home_desktop()) roots.push_back(*desk);
    return roots;
}

std::optional<std::string> find_bgm_in(const std::vector<fs::path>& roots) {
    for (const fs::path& root : roots) {
        for (const char* name : BGM_NAMES) {
            fs::path candidate = root / name;
            // The error_code overload reports an unreadable candidate instead of throwing, so the
            // search goes on.
            std::error_code ec;
            if (fs::is_regular_file(candidate, ec) && !ec) return utf8(candidate);
        }
    }
    return std::nullopt;
}

std::optional<std::string> find_bgm() { return find_bgm_in(bgm_roots()); }

bool start_bgm() { return start_bgm_from(find_bgm()); }

bool start_bgm_from(const std::optional<std::string>& path) {
    if (!path) return false;
    if (!audio_open()) {
        if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 2048) != 0) return false;
        audio_opened_here = true;
    }
    // The old track is freed before the new one loads. If loading then fails, music becomes null,
    // so stop_bgm cannot free the old track twice.
    if (music) {
        Mix_HaltMusic();
        Mix_FreeMusic(music);
    }
    music = Mix_LoadMUS(path->c_str());
    if (!music) return false;
    // 0.35 of the maximum 128 is 44.8, cut to 44.
    Mix_VolumeMusic(static_cast<int>(BGM_VOLUME * MIX_MAX_VOLUME));
    return Mix_PlayMusic(music, -1) == 0;
}

bool toggle_bgm() {
    if (!audio_open()) return false;
    // SDL_mixer counts paused music as playing, so both checks are needed to tell a pause from a
    // resume.
    if (Mix_PlayingMusic() && !Mix_PausedMusic()) {
        Mix_PauseMusic();
        return false;
    }
    Mix_ResumeMusic();
    return true;
}

void stop_bgm() {
    // The track is freed while the output is still open, and resetting both variables makes a
    // second call do nothing.
    if (music) {
        Mix_HaltMusic();
        Mix_FreeMusic(music);
        music = nullptr;
    }
    if (audio_opened_here) {
        Mix_CloseAudio();
        audio_opened_here = false;
    }
}

void Game::toggle_fullscreen() {
    // A switch the display refuses keeps the window and the flag as they were.
    if (display->set_fullscreen(!fullscreen)) fullscreen = !fullscreen;
}
