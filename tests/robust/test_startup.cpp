// Start-up in the conditions a player's machine may offer: no music, no sound device, a music file
// that is not audio, no font file at the first place looked. Each time the game starts, shows its
// boot title, plays into a mode and keeps silent where it must.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "kit/cache.hpp"
#include "robust/invariants.hpp"
#include "support/game_harness.hpp"
#include "support/wav.hpp"

namespace fs = std::filesystem;

namespace {

// The font file the game tries first; on this system it is not there.
constexpr const char* FIRST_FONT_FILE = R"(C:\Windows\Fonts\msyhbd.ttc)";

// The value of an environment variable, none when unset.
std::optional<std::string> env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
}

void restore_env(const char* name, const std::optional<std::string>& value) {
    if (value)
        setenv(name, value->c_str(), 1);
    else
        unsetenv(name);
}

// An empty folder made the working directory and the home directory (its Desktop is searched for
// music too) for the life of the object; the old ones and the audio driver come back afterwards.
class PlayerMachine {
public:
    PlayerMachine() : old_cwd_(fs::current_path()), old_home_(env("HOME")), old_audio_(env("SDL_AUDIODRIVER")) {
        char pattern[] = "/tmp/starport_start_XXXXXX";
        dir_ = mkdtemp(pattern);
        fs::current_path(dir_);
        setenv("HOME", dir_.c_str(), 1);
    }
    ~PlayerMachine() {
        fs::current_path(old_cwd_);
        restore_env("HOME", old_home_);
        restore_env("SDL_AUDIODRIVER", old_audio_);
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    const fs::path& dir() const { return dir_; }

private:
    fs::path dir_;
    fs::path old_cwd_;
    std::optional<std::string> old_home_, old_audio_;
};

// What was written to stderr, less the MP3 decoder's notes on a file it cannot read: those come
// from inside SDL_mixer, which offers no way to hush them.
std::string own_complaints(const std::string& captured) {
    std::string out, line;
    std::istringstream in(captured);
    while (std::getline(in, line))
        if (line.rfind("Note: ", 0) != 0) out += line + "\n";
    return out;
}

bool music_playing() { return Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0; }

// Whether the frame holds more than one colour.
bool has_a_picture(const Surface& s) {
    const Color first = s.get_at(0, 0);
    for (int y = 0; y < s.get_height(); y += 3)
        for (int x = 0; x < s.get_width(); x += 3)
            if (s.get_at(x, y) != first) return true;
    return false;
}

struct StartCase {
    const char* name;
    const char* audio_driver;   // none: the test environment's dummy driver
    const char* music_file;     // a file put in the working directory; none: no file
    bool music_is_audio;        // a real WAV, or a few bytes of text
    bool music_expected;
};

void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

const StartCase START_CASES[] = {
    {"NoMusicFile", nullptr, nullptr, false, false},
    {"NoSoundDevice", "no_such_audio_driver", "bgm.wav", true, false},
    {"MusicFileNotAudio", nullptr, "bgm.mp3", false, false},
    // The same machine with a sound device and a real music file: the music does play.
    {"MusicFilePlays", nullptr, "bgm.wav", true, true},
};

class StartUp : public ::testing::TestWithParam<StartCase> {};

TEST_P(StartUp, ShowsTheBootTitleThenPlaysAMode) {
    const StartCase& c = GetParam();
    PlayerMachine machine;
    if (c.audio_driver) setenv("SDL_AUDIODRIVER", c.audio_driver, 1);
    if (c.music_file) {
        const fs::path p = machine.dir() / c.music_file;
        if (c.music_is_audio)
            write_silent_wav(p);
        else
            std::ofstream(p) << "this is not a song\n";
    }
    ASSERT_FALSE(fs::exists(FIRST_FONT_FILE));

    ::testing::internal::CaptureStderr();
    GameHarness h(false);
    const std::string complaints = own_complaints(::testing::internal::GetCapturedStderr());
    EXPECT_EQ(complaints, "") << "start-up is expected to fail quietly";
    EXPECT_EQ(music_playing(), c.music_expected);

    h.step();
    EXPECT_EQ(h->boot_phase, BootPhase::title);
    EXPECT_TRUE(has_a_picture(h->screen)) << "blank first frame";
    h.step(59);  // the title has faded fully in
    EXPECT_TRUE(shows_text(h->screen, "星 港 署", 64, C_GOLD, centred_x("星 港 署", 64), 238))
        << "the boot title is not drawn in the game font";

    h.key(SDLK_SPACE);  // skip to the fade
    h.step();
    h.key(SDLK_SPACE);  // and past it
    h.step();
    ASSERT_FALSE(h->boot_phase.has_value());
    h.key(SDLK_m);  // the music key works whether or not there is music
    h.key(SDLK_1);
    h.step();
    ASSERT_EQ(h->mode, Mode::runner);
    EXPECT_FALSE(music_playing()) << "M pauses the music, or there is none";
    for (int frame = 0; frame < 400; ++frame) {
        if (frame % 45 == 0) h.key(SDLK_SPACE);
        const FrameFacts facts{.t_before = h->t};
        h.step();
        const auto faults = invariant_faults(h.game(), facts);
        ASSERT_TRUE(faults.empty()) << faults.front() << " at frame " << frame;
    }
    EXPECT_EQ(h->mode, Mode::runner);
    EXPECT_GT(h->cam, 0.0) << "the run never moved";
}

INSTANTIATE_TEST_SUITE_P(Robust, StartUp, ::testing::ValuesIn(START_CASES),
                         [](const ::testing::TestParamInfo<StartCase>& i) { return std::string(i.param.name); });

// The first font file is missing here, as on every system but the one the game was made on: the
// font found instead has real Chinese glyphs, not one box for every character.
TEST(StartUpFont, MissingFontFileFallsBackToAFontWithChinese) {
    PlayerMachine machine;
    ASSERT_FALSE(fs::exists(FIRST_FONT_FILE));
    GameHarness h(false);
    for (int size : {16, 24, 64}) {
        const Surface star = font(size).render("星", C_TEXT);
        const Surface port = font(size).render("港", C_TEXT);
        ASSERT_GT(star.get_width(), 0) << "size " << size;
        EXPECT_NE(font(size).path(), FIRST_FONT_FILE);
        bool differ = star.get_width() != port.get_width() || star.get_height() != port.get_height();
        for (int y = 0; !differ && y < star.get_height(); ++y)
            for (int x = 0; !differ && x < star.get_width(); ++x) differ = star.get_at(x, y) != port.get_at(x, y);
        EXPECT_TRUE(differ) << "two different characters render alike at size " << size;
    }
}

}  // namespace
