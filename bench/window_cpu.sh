#!/usr/bin/env bash
# Measures what the game costs in a real window, the way a machine without a GPU shows it: starts the
# built program under Xvfb on a 1920x1080 screen with openbox as the window manager, drives it with
# xdotool and prints for each case the share of one core the game takes (utime + stime of all its
# threads, from /proc/PID/stat, over a measured wall interval), the X server's share, the Wayland
# compositor's where there is one, and the frames per second the game presents (counted by
# bench/present_counter.c, preloaded into the game):
#   menu windowed     the menu at rest in the 1280x720 window
#   runner windowed   runner play in that window, jumping all the time so the run stays in play
#   menu fullscreen   the menu after F11, scaled to the whole 1920x1080 screen
#   menu wayland      the menu at rest in the 1280x720 window on weston (SDL_VIDEODRIVER=wayland, no
#                     DISPLAY), weston drawing with pixman into a 1920x1080 window of the same Xvfb
# Screenshots before and after each interval check that the screen shows what was measured.
set -euo pipefail
usage="usage: bench/window_cpu.sh <path-to-starport> [directory to keep the screenshots in]"
[ $# -ge 1 ] && [ $# -le 2 ] && [ -x "$1" ] || { echo "$usage" >&2; exit 2; }
exe="$(realpath "$1")"
keep_shots="${2:-}"
for tool in Xvfb openbox weston xdotool import convert cc pkg-config; do
    command -v "$tool" >/dev/null || { echo "window_cpu: $tool missing (scripts/setup installs it)" >&2; exit 1; }
done
source "$(dirname "$0")/../tests/support/weston.sh"

measure_s=10  # one measured interval
warmup_s=2    # a screen runs this long before its interval starts
jump_every_s=0.4

work="$(mktemp -d)"
stop() {  # asks a process to end, then makes it
    [ -n "$1" ] && kill "$1" 2>/dev/null || return 0
    for _ in $(seq 20); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
    kill -KILL "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
    return 0
}
cleanup() {
    set +e
    stop "${jumper_pid:-}"
    stop "${game_pid:-}"
    stop "${weston_pid:-}"
    stop "${wm_pid:-}"
    stop "${xvfb_pid:-}"
    if [ -n "$keep_shots" ]; then mkdir -p "$keep_shots" && cp "$work"/*.png "$keep_shots"/ 2>/dev/null; fi
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "window_cpu: $*" >&2
    [ -s "$work/game.log" ] && sed 's/^/  game: /' "$work/game.log" >&2
    exit 1
}

game_alive() { [ -z "${game_pid:-}" ] || kill -0 "$game_pid" 2>/dev/null || fail "the game ended"; }
# Polls a condition every 0.1 s for up to $1 seconds.
wait_until() {
    local seconds="$1" what="$2"; shift 2
    for _ in $(seq $((seconds * 10))); do
        game_alive
        "$@" && return 0
        sleep 0.1
    done
    fail "$what"
}

cc -O2 -shared -fPIC $(pkg-config --cflags sdl2) -o "$work/present_counter.so" \
    "$(dirname "$0")/present_counter.c" -ldl
head -c 8 /dev/zero >"$work/presents"

# Xvfb picks a free display and writes its number once it accepts clients.
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
wait_until 10 "Xvfb did not start" test -s "$work/display"
export DISPLAY=":$(cat "$work/display")"
# Openbox runs its startup command once it manages windows.
openbox --sm-disable --startup "touch $work/wm_ready" >"$work/openbox.log" 2>&1 &
wm_pid=$!
wait_until 10 "openbox did not start" test -e "$work/wm_ready"

# A folder and home without music, so the game starts silent, as under the tests; more of the
# environment as env's arguments.
cd "$work"
start_game() {
    env -u SDL_VIDEODRIVER "$@" HOME="$work" SDL_AUDIODRIVER=dummy \
        PRESENT_COUNTER_FILE="$work/presents" LD_PRELOAD="$work/present_counter.so" \
        "$exe" >"$work/game.log" 2>&1 &
    game_pid=$!
}
start_game

wid=""
find_window() { wid="$(xdotool search --onlyvisible --classname starport 2>/dev/null | head -1)"; [ -n "$wid" ]; }
window_size_is() { find_window && xdotool getwindowgeometry "$wid" | grep -q "Geometry: $1\$"; }
wait_until 20 "no game window appeared" find_window
xdotool windowactivate --sync "$wid" 2>/dev/null || true
xdotool mousemove 0 0  # the pointer rests on the empty sky, windowed and fullscreen, hovering nothing

# Screenshots of the game window (on weston: the part of the screen it covers); checks look at them
# scaled to the 1280x720 frame.
box=""
shot() {
    if [ -n "$box" ]; then import -window root -crop "$box" +repage "$work/$1.png"; else import -window "$wid" "$work/$1.png"; fi
}
near_count() {  # how many pixels of a frame region (WxH+X+Y) lie near a colour
    convert "$work/$1.png" -resize '1280x720!' -crop "$2" +repage -fuzz 8% -fill black +opaque "$3" \
        -fill white -opaque "$3" -colorspace gray -format "%[fx:int(mean*w*h)]" info:
}
C_GOLD="rgb(255,217,74)"
C_CYAN="rgb(103,232,249)"
C_ORANGE="rgb(255,157,60)"
C_RED="rgb(255,93,93)"
boot_title() { [ "$(near_count "$1" 300x100+490+230 "$C_GOLD")" -gt 300 ]; }
menu_at_rest() {
    [ "$(near_count "$1" 300x80+490+80 "$C_GOLD")" -gt 300 ] &&
        [ "$(near_count "$1" 300x100+490+230 "$C_GOLD")" -lt 50 ]
}
# No intro card title, no station question, no over panel: the runner is in play (a win takes ten
# stations, and a breakdown comes only in the endless run). At the start the oxygen bar must be full
# and undimmed too, so the card's wash has gone; later a crash's flash may dim it.
runner_in_play() {
    [ "$(near_count "$1" 300x60+490+260 "$C_GOLD")" -lt 200 ] &&
        [ "$(near_count "$1" 400x50+440+170 "$C_ORANGE")" -lt 50 ] &&
        [ "$(near_count "$1" 200x50+540+220 "$C_RED")" -lt 50 ]
}
runner_starts_play() { runner_in_play "$1" && [ "$(near_count "$1" 100x6+50+70 "$C_CYAN")" -gt 500 ]; }
screen_shows() {  # name check: takes a screenshot and checks it
    shot "$1"
    "$2" "$1"
}

clk_tck="$(getconf CLK_TCK)"
cpu_ticks() { sed 's/^.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'; }  # utime + stime
sample() {  # time, game, X server, presents, compositor (-1 without one)
    game_alive
    echo "$(date +%s%N) $(cpu_ticks "$game_pid") $(cpu_ticks "$xvfb_pid") $(od -An -tu8 -N8 "$work/presents")" \
        "$([ -n "${weston_pid:-}" ] && cpu_ticks "$weston_pid" || echo -1)"
}
row() {  # case name, sample at the start, sample at the end
    awk -v name="$1" -v a="$2" -v b="$3" -v hz="$clk_tck" 'BEGIN {
        split(a, s); split(b, e); wall = (e[1] - s[1]) / 1e9
        compositor = e[5] < 0 ? "-" : sprintf("%.1f %%", 100 * (e[5] - s[5]) / hz / wall)
        printf "%-16s %8.1f %% %8.1f %% %10s %9.1f   %.1f s\n", name, 100 * (e[2] - s[2]) / hz / wall,
            100 * (e[3] - s[3]) / hz / wall, compositor, (e[4] - s[4]) / wall, wall }'
}
# The menu after the warm-up, for one interval; a screenshot after it checks it stayed at rest.
measure_menu() {  # case name, screenshot name
    sleep "$warmup_s"
    local start
    start="$(sample)"
    sleep "$measure_s"
    row "$1" "$start" "$(sample)"
    screen_shows "$2" menu_at_rest || fail "the menu left its rest while measured (see $2.png)"
}

wait_until 20 "no gold title on the boot screen" screen_shows boot boot_title
xdotool key space  # skip the story
wait_until 20 "the menu did not come to rest" screen_shows menu menu_at_rest
menu_windowed="$(measure_menu "menu windowed" menu_after)"

# Enter starts the runner; its intro card of two seconds is the warm-up. Up jumps, also in the air,
# which keeps the rover over most rocks; Up does nothing on the over panel and at a station, so
# play seen after the interval means play all through it. The first station comes 11.1 s into
# play, so the interval starts as soon as the card has gone.
xdotool key Return
wait_until 20 "the runner did not come into play" screen_shows runner_before runner_starts_play
start="$(sample)"
while :; do xdotool key Up; sleep "$jump_every_s"; done &
jumper_pid=$!
sleep "$measure_s"
runner_windowed="$(row "runner windowed" "$start" "$(sample)")"
screen_shows runner_after runner_in_play || fail "the runner left play while measured (see runner_after.png)"
stop "$jumper_pid"

xdotool key Escape
wait_until 20 "Escape did not bring the menu back" screen_shows menu_again menu_at_rest
xdotool key F11
wait_until 20 "F11 did not fill the 1920x1080 screen" window_size_is 1920x1080
wait_until 20 "the fullscreen menu did not come to rest" screen_shows full menu_at_rest
menu_fullscreen="$(measure_menu "menu fullscreen" full_after)"

# Wayland: weston in place of openbox, on the same X server.
stop "$game_pid"
game_pid=""
stop "$wm_pid"
start_weston "$work" starport-bench
weston_shows_desktop() { import -window root "$work/weston.png" && weston_desktop_shown "$work/weston.png"; }
wait_until 20 "weston did not show its desktop" weston_shows_desktop
line_up_pointers
start_game -u DISPLAY SDL_VIDEODRIVER=wayland WAYLAND_DISPLAY=starport-bench
window_on_weston() {
    point_into_window
    import -window root "$work/weston.png"
    find_window_box "$work/weston.png" || { box=""; return 1; }
}
wait_until 20 "no 1280x720 window on weston" window_on_weston
xdotool mousemove "$((box_left + 5))" "$((box_top + 5))"  # on the empty sky
wait_until 20 "no gold title on the boot screen on weston" screen_shows wayland_boot boot_title
xdotool key space
wait_until 20 "the menu on weston did not come to rest" screen_shows wayland_menu menu_at_rest
menu_wayland="$(measure_menu "menu wayland" wayland_menu_after)"

echo "window_cpu: $exe (one core = 100 %)"
printf "%-16s %10s %10s %10s %9s   %s\n" "case" "game" "X server" "compositor" "frames/s" "interval"
printf "%s\n" "$menu_windowed" "$runner_windowed" "$menu_fullscreen" "$menu_wayland"
