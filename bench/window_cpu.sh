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
GALLERY_DIR="${2:-}"
work="$(mktemp -d)"
source "$(dirname "$0")/../tests/support/screen.sh"
source "$(dirname "$0")/../tests/support/weston.sh"
require_tools Xvfb openbox xprop xwininfo weston xdotool import convert cc pkg-config

measure_s=10  # one measured interval of the menu
runner_s=8    # the runner's, which must end before its first station
warmup_s=2    # a screen runs this long before its interval starts
jump_every_s=0.4

jumper_pid=""
cleanup_first() { stop_process "$jumper_pid"; keep_shots; }

cc -O2 -shared -fPIC $(pkg-config --cflags sdl2) -o "$work/present_counter.so" \
    "$(dirname "$0")/present_counter.c" -ldl
head -c 8 /dev/zero >"$work/presents"
# A home without music, so the game starts silent, as under the tests; more of the environment
# as env's arguments.
start_game() {
    run_game "$@" HOME="$work" PRESENT_COUNTER_FILE="$work/presents" LD_PRELOAD="$work/present_counter.so"
}

# The frame lies in the game's X window, or on weston in the box of all that is not background.
on_weston=""
frame_box() { if [ -n "$on_weston" ]; then weston_frame_box "$1"; else x11_frame_box; fi; }

C_ORANGE="rgb(255,157,60)"
C_RED="rgb(255,93,93)"
# No intro card title, no station question, no over panel: the runner is in play (a win takes ten
# stations, and a breakdown comes only in the endless run). At the start the oxygen bar must be full
# and undimmed too, so the card's wash has gone; later a crash's flash may dim it.
runner_in_play() {
    [ "$(near_count "$1" 300 60 490 260 "$C_GOLD")" -lt "$(scaled 200)" ] &&
        [ "$(near_count "$1" 400 50 440 170 "$C_ORANGE")" -lt "$(scaled 50)" ] &&
        [ "$(near_count "$1" 200 50 540 220 "$C_RED")" -lt "$(scaled 50)" ]
}
runner_starts_play() { runner_in_play "$1" && [ "$(near_count "$1" 100 6 50 70 "$C_CYAN")" -gt "$(scaled 500)" ]; }

# The menu is live (its boot fade over, so it takes keys as the menu's own): card 1 lights under
# the pointer. The pointer then rests on the empty sky, hovering nothing, while the menu is measured.
menu_live() {  # screenshot name, frame size
    point_at_card 1
    wait_for "$1" "the menu did not come up live" shown_at "$2" card_lit 1
    point_at 5 5
    wait_for "$1" "card 1 stayed lit with the pointer on the sky" shown_at "$2" card_dark 1
}

clk_tck="$(getconf CLK_TCK)"
cpu_ticks() { sed 's/^.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'; }  # utime + stime
sample() {  # time, game, X server, presents, compositor (-1 without one)
    game_alive || fail "the game ended"
    echo "$(date +%s%N) $(cpu_ticks "$game_pid") $(cpu_ticks "$xvfb_pid") $(od -An -tu8 -N8 "$work/presents")" \
        "$([ -n "$weston_pid" ] && cpu_ticks "$weston_pid" || echo -1)"
}
row() {  # case name, sample at the start, sample at the end
    awk -v name="$1" -v a="$2" -v b="$3" -v hz="$clk_tck" 'BEGIN {
        split(a, s); split(b, e); wall = (e[1] - s[1]) / 1e9
        compositor = e[5] < 0 ? "-" : sprintf("%.1f %%", 100 * (e[5] - s[5]) / hz / wall)
        printf "%-16s %8.1f %% %8.1f %% %10s %9.1f   %.1f s\n", name, 100 * (e[2] - s[2]) / hz / wall,
            100 * (e[3] - s[3]) / hz / wall, compositor, (e[4] - s[4]) / wall, wall }'
}
# The live menu after the warm-up, for one interval; a screenshot after it checks it stayed at rest.
measure_menu() {  # case name, screenshot name, frame size
    sleep "$warmup_s"
    local start
    start="$(sample)"
    sleep "$measure_s"
    row "$1" "$start" "$(sample)"
    local what="the menu left its rest while measured (see $2.png)"
    shot_shows "$2" "$what" shown_at "$3" menu_at_rest || fail "$what"
}

start_screen 1920x1080 wm
start_game
wait_for boot "no 1280x720 window showing the boot story" shown_at 1280x720 boot_shown
timeout 10 xdotool windowactivate --sync "$wid" 2>/dev/null || true
xdotool key space  # skip the story
menu_live menu 1280x720
menu_windowed="$(measure_menu "menu windowed" menu_after 1280x720)"

# Enter starts the runner; its intro card of two seconds is the warm-up. Up jumps, also in the air,
# which keeps the rover over most rocks; Up does nothing on the over panel and at a station, so
# play seen after the interval means play all through it. The first station comes 11.1 s into
# play, so the interval starts as soon as the card has gone, and is shorter than the menu's: the
# card's end is seen up to a round of screenshots late, and the check after the interval takes one.
xdotool key Return
wait_for runner_before "the runner did not come into play" shown_at 1280x720 runner_starts_play
start="$(sample)"
while :; do xdotool key Up; sleep "$jump_every_s"; done &
jumper_pid=$!
sleep "$runner_s"
runner_windowed="$(row "runner windowed" "$start" "$(sample)")"
what="the runner left play while measured (see runner_after.png)"
shot_shows runner_after "$what" shown_at 1280x720 runner_in_play || fail "$what"
stop_process "$jumper_pid"
jumper_pid=""

xdotool key Escape
menu_live menu_again 1280x720
xdotool key F11
wait_for full "F11 did not fill the 1920x1080 screen with the menu at rest" shown_at 1920x1080 menu_at_rest
point_at 5 5
menu_fullscreen="$(measure_menu "menu fullscreen" full_after 1920x1080)"

# Wayland: weston in place of openbox, on the same X server.
stop_process "$game_pid"
game_pid=""
stop_process "$wm_pid"
wm_pid=""
start_weston starport-bench
on_weston=yes
point_into_window
start_game "${weston_game_env[@]}"
wait_for wayland_boot "no 1280x720 window showing the boot story on weston" shown_at 1280x720 boot_shown
xdotool key space
menu_live wayland_menu 1280x720
menu_wayland="$(measure_menu "menu wayland" wayland_menu_after 1280x720)"

echo "window_cpu: $exe (one core = 100 %)"
printf "%-16s %10s %10s %10s %9s   %s\n" "case" "game" "X server" "compositor" "frames/s" "interval"
printf "%s\n" "$menu_windowed" "$runner_windowed" "$menu_fullscreen" "$menu_wayland"
