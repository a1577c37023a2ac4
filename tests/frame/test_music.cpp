// Where the music is looked for, and the M key's pause and resume under the dummy audio driver.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "frame/music.hpp"
#include "support/wav.hpp"

namespace fs = std::filesystem;

namespace {

// Owns a scratch folder for one test. The folder and everything made in it go when the object
// leaves scope, also after a failed assertion.
class TempDir {
public:
    TempDir() {
        // The counter value keeps the folders of separate runs apart.
        path_ = fs::temp_directory_path() / ("starport_bgm_" + std::to_string(SDL_GetPerformanceCounter()));
        fs::create_directories(path_);
    }
    ~TempDir() {
        // With an error code, remove_all reports a failure without throwing, which must not happen
        // in a destructor.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    fs::path dir(const std::string& name) const {
        // The char8_t pointer makes the path constructor read the name as UTF-8 whatever the
        // narrow encoding is, which the Chinese folder name below needs.
        fs::path p = path_ / fs::path(reinterpret_cast<const char8_t*>(name.c_str()));
        fs::create_directories(p);
        return p;
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

void touch(const fs::path& p) { std::ofstream(p) << "x"; }

std::string utf8(const fs::path& p) {
    const std::u8string s = p.u8string();
    return std::string(s.begin(), s.end());
}

}  // namespace

// Files pile up from step to step, each new one ranking ahead of the last answer. One byte of text
// is enough for them, as the search goes by name and kind and not by content.
TEST(Music, SearchOrder) {
    TempDir tmp;
    const fs::path prog = tmp.dir("prog"), cwd = tmp.dir("cwd"), desk = tmp.dir("home/Desktop");
    const fs::path not_a_dir = tmp.path() / "plain_file";
    touch(not_a_dir);

    EXPECT_EQ(find_bgm_in({prog, cwd, desk}), std::nullopt) << "nothing anywhere";

    touch(desk / "bgm.ogg");
    EXPECT_EQ(find_bgm_in({prog, cwd, desk}), utf8(desk / "bgm.ogg")) << "only on the Desktop";

    touch(cwd / "bgm.mp3");
    touch(prog / "bgm.wav");
    EXPECT_EQ(find_bgm_in({prog, cwd, desk}), utf8(prog / "bgm.wav")) << "root order before name order";

    touch(prog / "bgm.mp3");
    EXPECT_EQ(find_bgm_in({prog, cwd, desk}), utf8(prog / "bgm.mp3")) << "name order within a root";

    const fs::path odd = tmp.dir("odd");
    // Three names that differ only in case, so this needs a file system that tells case apart.
    // BGM.mp3 wins although Bgm.mp3 was made first.
    fs::create_directories(odd / "bgm.mp3");
    touch(odd / "Bgm.mp3");
    touch(odd / "BGM.mp3");
    EXPECT_EQ(find_bgm_in({odd}), utf8(odd / "BGM.mp3")) << "a folder named bgm.mp3 is passed over";

    const fs::path chinese = tmp.dir("音乐");
    touch(chinese / "bgm.wav");
    EXPECT_EQ(find_bgm_in({not_a_dir, tmp.path() / "missing", chinese}), utf8(chinese / "bgm.wav"))
        << "roots that cannot be read are skipped; the path stays UTF-8";

    if (geteuid() != 0) {  // permissions do not stop the superuser
        const fs::path locked = tmp.dir("locked");
        touch(locked / "bgm.mp3");
        fs::permissions(locked, fs::perms::none);
        EXPECT_EQ(find_bgm_in({locked, chinese}), utf8(chinese / "bgm.wav")) << "an unreadable root";
        // Gives the rights back so that TempDir can empty the folder. The check above is an
        // EXPECT, so this line is reached even when it fails.
        fs::permissions(locked, fs::perms::owner_all);
    }
}

TEST(Music, ToggleTable) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    TempDir tmp;
    const fs::path wav = tmp.dir("m") / "bgm.wav";
    write_silent_wav(wav);

    EXPECT_FALSE(toggle_bgm()) << "no audio output";
    EXPECT_FALSE(start_bgm_from(std::nullopt));
    // Mix_QuerySpec returns 0 while no audio device is open.
    EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0) << "no file: the output is not opened";

    ASSERT_TRUE(start_bgm_from(utf8(wav))) << Mix_GetError();
    EXPECT_TRUE(Mix_PlayingMusic());
    // An argument of -1 only reads the volume. The cast cuts off the fraction: 0.35 * 128 = 44.8
    // gives 44.
    EXPECT_EQ(Mix_VolumeMusic(-1), static_cast<int>(0.35 * MIX_MAX_VOLUME));
    EXPECT_FALSE(toggle_bgm()) << "playing: paused";
    EXPECT_TRUE(Mix_PausedMusic());
    EXPECT_TRUE(toggle_bgm()) << "paused: resumed";
    EXPECT_FALSE(Mix_PausedMusic());
    // Pauses once more, so stop_bgm is called on a paused track.
    EXPECT_FALSE(toggle_bgm());
    stop_bgm();

    // Opened directly through the mixer, which gives an output that has never had a track loaded.
    ASSERT_EQ(Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 2048), 0);
    EXPECT_TRUE(toggle_bgm()) << "an open output without a track: resume asked";
    Mix_CloseAudio();
    EXPECT_FALSE(start_bgm_from(utf8(tmp.path() / "m" / "missing.wav")));
    stop_bgm();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}
