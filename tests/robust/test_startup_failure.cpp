// The built program on a machine that cannot run it: SDL or SDL_ttf will not start, no font has
// Chinese, there is no display, the window or its surface is refused. Every one ends the same way:
// exit status 1 and one line on stderr that says what failed, never an abort, an old error of
// SDL's, nor a game running on where nobody sees it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

struct Failure {
    const char* what;
    const char* env;       // set for the program: which call a preloaded library refuses, a font setup, a display
    const char* message;  // the line names this
};

const Failure FAILURES[] = {
    {"SDL will not start", "STARPORT_REFUSE=SDL_Init", "SDL could not start"},
    {"SDL_ttf will not start", "STARPORT_REFUSE=TTF_Init", "SDL_ttf could not start"},
    {"no font at all", "FONTCONFIG_FILE=@empty_fonts_conf@", "fonts-wqy-microhei"},
    // SDL_VIDEODRIVER empty: SDL looks for a display itself, as on a player's machine.
    {"no display at all", "SDL_VIDEODRIVER=",
     "there is no display to open the window on: DISPLAY is not set, WAYLAND_DISPLAY is not set"},
    {"displays nobody serves", "SDL_VIDEODRIVER= DISPLAY=:7913 WAYLAND_DISPLAY=starport-nobody",
     "there is no display to open the window on: no X server answers at DISPLAY=:7913, no Wayland compositor "
     "answers at WAYLAND_DISPLAY=starport-nobody"},
    {"the window is refused", "STARPORT_REFUSE=SDL_CreateWindow", "the window could not be opened"},
    {"the window has no surface", "STARPORT_REFUSE=SDL_GetWindowSurface", "the window's surface could not be made"},
};

struct Outcome {
    int status = -1;
    std::string err;
};

// A fontconfig setup that knows no font directory.
std::string empty_fonts_conf(const fs::path& dir) {
    const fs::path conf = dir / "fonts.conf";
    std::ofstream(conf) << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig><cachedir>"
                        << (dir / "cache").string() << "</cachedir></fontconfig>\n";
    return conf.string();
}

Outcome run_game(std::string env, const fs::path& dir) {
    if (auto at = env.find("@empty_fonts_conf@"); at != std::string::npos)
        env.replace(at, std::string("@empty_fonts_conf@").size(), empty_fonts_conf(dir));
    const fs::path err = dir / "stderr";
    // The sanitizers' runtime wants to be loaded first; the preloaded library comes before it. No
    // display is known and no Wayland socket lies in the runtime folder; a case's own settings come last.
    // The session bus leads nowhere: without one, libdbus would try to start one through X (under SDL_Init),
    // which leaks a buffer of libdbus's own that the sanitizer build reports.
    const std::string command = "cd '" + dir.string() + "' && env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR='" +
                                dir.string() + "' DBUS_SESSION_BUS_ADDRESS='unix:path=" + dir.string() +
                                "/no-bus' LD_PRELOAD='" REFUSE_MEDIA_LIB
                                "' ASAN_OPTIONS=verify_asan_link_order=0 SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " +
                                env + " timeout 30 '" STARPORT_EXE "' >/dev/null 2>'" + err.string() + "'";
    const int raw = std::system(command.c_str());
    Outcome out;
    out.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream in(err);
    out.err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return out;
}

TEST(StartUpFailure, EndsWithStatusOneAndOneLineSayingWhat) {
    char pattern[] = "/tmp/starport_refused_XXXXXX";
    const fs::path dir = mkdtemp(pattern);
    for (const Failure& f : FAILURES) {
        const Outcome o = run_game(f.env, dir);
        EXPECT_EQ(o.status, 1) << f.what << "\n" << o.err;
        EXPECT_EQ(o.err.rfind("星港署: ", 0), 0u) << f.what << ": " << o.err;
        EXPECT_NE(o.err.find(f.message), std::string::npos) << f.what << ": " << o.err;
        EXPECT_EQ(o.err.find('\n'), o.err.size() - 1) << f.what << ": not one line:\n" << o.err;
        EXPECT_EQ(o.err.find("msyhbd"), std::string::npos) << f.what << ": an old error about the font file";
    }
    fs::remove_all(dir);
}

}  // namespace
