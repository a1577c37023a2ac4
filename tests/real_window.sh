#!/usr/bin/env bash
# Plays the built program in a real X window (Xvfb) as a person would, checking the screen:
#  1. on a 1280x720 screen without a window manager: watches the boot title, skips the story,
#     opens a mode, returns to the menu and quits with Escape;
#  2. on a 1920x1080 desktop under openbox: F11 fills the screen with the frame scaled 1.5x, a
#     click on a card where it is shown opens that mode, F11 brings the 1280x720 window back.
set -euo pipefail
exe="$1"
for tool in Xvfb xdotool convert import openbox xprop; do
    command -v "$tool" >/dev/null || {
        echo "real_window: $tool missing (scripts/setup installs Xvfb, xdotool, ImageMagick, openbox, x11-utils)" >&2
        exit 1
    }
done

work="$(mktemp -d)"
game_pid="" xvfb_pid="" wm_pid=""
stop_screen() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    game_pid="" wm_pid="" xvfb_pid=""
}
cleanup() {
    stop_screen
    rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "real_window: $*"; [ -f "$work/game.log" ] && cat "$work/game.log"; exit 1; }

# Output is read whole, never through `grep -q`: under pipefail the writer's SIGPIPE would count as a failure.
wm_ready() { [[ "$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null || true)" == *"window id"* ]]; }
window_size_is() { [[ "$(xdotool getwindowgeometry "$wid" 2>/dev/null || true)" == *"Geometry: $1"* ]]; }

# start_screen WxH [wm]: a fresh X server, with openbox managing it when asked.
start_screen() {
    local size="$1" wm="${2:-}" n
    n=$((90 + RANDOM % 500))
    Xvfb ":$n" -screen 0 "${size}x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    export DISPLAY=":$n"
    for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
    xdpyinfo >/dev/null 2>&1 || fail "Xvfb did not start on $DISPLAY"
    if [ -n "$wm" ]; then
        openbox >"$work/openbox.log" 2>&1 &
        wm_pid=$!
        for _ in $(seq 100); do wm_ready && break; sleep 0.1; done
        wm_ready || fail "openbox did not start"
    fi
}

# A folder without music: the game must start silent.
start_game() {
    (cd "$work" && exec env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy "$exe" >"$work/game.log" 2>&1) &
    game_pid=$!
    wid=""
    for _ in $(seq 100); do
        wid="$(xdotool search --classname starport 2>/dev/null | head -1 || true)"
        [ -n "$wid" ] && break
        sleep 0.1
    done
    [ -n "$wid" ] || fail "no window appeared"
    xdotool windowactivate --sync "$wid" 2>/dev/null || xdotool windowfocus --sync "$wid" 2>/dev/null || true
}

# Escape in the windowed menu ends the program with status 0.
quit_from_menu() {
    local status=0
    xdotool key Escape
    for _ in $(seq 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$game_pid" 2>/dev/null && fail "Escape in the menu did not end the program"
    wait "$game_pid" || status=$?
    game_pid=""
    [ "$status" -eq 0 ] || fail "exit status $status"
}

# Screenshots of the whole screen, or (shot_window) of the game's window alone.
shot() { import -window root "$work/$1.png"; }
shot_window() { import -window "$wid" "$work/$1.png"; }
colours() { convert "$work/$1.png" -format "%k" info:; }

# Regions are given in frame pixels and looked at where the frame is shown: `zoom` percent of
# its size, its top left at (left, top) of the screenshot.
zoom=100 left=0 top=0
at() { echo "$(($1 * zoom / 100))x$(($2 * zoom / 100))+$((left + $3 * zoom / 100))+$((top + $4 * zoom / 100))"; }
# how many pixels of a region (W H X Y in frame pixels) lie near a colour
near_count() {
    convert "$work/$1.png" -crop "$(at "$2" "$3" "$4" "$5")" +repage -fuzz 8% -fill white -opaque "$6" \
        -fill black +opaque white -colorspace gray -format "%[fx:int(mean*w*h)]" info:
}
# a pixel count in the frame's own pixels, grown with the zoom
scaled() { echo $(($1 * zoom * zoom / 10000)); }
C_GOLD="rgb(255,217,74)"
C_CYAN="rgb(103,232,249)"

# Frames come slower on a busy machine or under the sanitizers: wait for what the screen should show
# (up to 20 s), taking a screenshot each time, instead of trusting a fixed delay.
wait_for() {
    local name="$1" what="$2" take="$3"; shift 3
    for _ in $(seq 40); do
        "$take" "$name"
        "$@" && return 0
        sleep 0.5
    done
    fail "$what"
}
gold_title_at_centre() { [ "$(near_count "$1" 300 100 490 230 "$C_GOLD")" -gt "$(scaled 300)" ]; }
menu_at_rest() {
    [ "$(near_count "$1" 300 80 490 80 "$C_GOLD")" -gt "$(scaled 300)" ] &&
        [ "$(near_count "$1" 300 100 490 230 "$C_GOLD")" -lt "$(scaled 50)" ]
}
oxygen_card() { [ "$(near_count "$1" 700 80 290 250 "$C_CYAN")" -gt "$(scaled 300)" ]; }
# frame pixel (x, y) on the screen
click_frame() { xdotool mousemove "$((left + $1 * zoom / 100))" "$((top + $2 * zoom / 100))" click 1; }

# --- 1. the plain window on a screen of its size -------------------------------------------------
start_screen 1280x720
start_game
wait_for title "no gold title 星港署 on the boot screen" shot gold_title_at_centre title
[ "$(colours title)" -gt 50 ] || fail "the boot title looks blank ($(colours title) colours)"

xdotool key space          # skip the story into the fade and the menu's slide-in
wait_for menu "the menu did not come up at rest after the skip" shot menu_at_rest menu
[ "$(colours menu)" -gt 50 ] || fail "the menu looks blank"

click_frame 640 334        # the second card: the oxygen mode behind its intro card
wait_for intro "no cyan title of the oxygen intro card" shot oxygen_card intro

xdotool key Escape         # back to the menu; the intro card runs out over it
wait_for back "Escape did not return to the menu" shot menu_at_rest back

click_frame 100 673        # a click on the empty menu floor does nothing
sleep 0.3
shot floor
menu_at_rest floor || fail "a click beside the cards left the menu"
quit_from_menu
stop_screen

# --- 2. fullscreen on a 1920x1080 desktop under a window manager ---------------------------------
start_screen 1920x1080 wm
start_game
wait_for desk_title "no boot title in the window on the desktop" shot_window gold_title_at_centre desk_title
xdotool key space
wait_for desk_menu "the menu did not come up in the window on the desktop" shot_window menu_at_rest desk_menu

xdotool key F11            # the frame fills the screen, 1.5 times its size
zoom=150
wait_for full_menu "F11 did not fill the 1920x1080 screen with the menu scaled 1.5x" shot \
    eval 'window_size_is 1920x1080 && menu_at_rest full_menu'

click_frame 640 334        # the second card where the scaled menu shows it
wait_for full_intro "a click on the scaled card did not open the oxygen mode" shot oxygen_card full_intro

xdotool key F11            # back to the plain window
zoom=100
wait_for desk_back "F11 did not bring the 1280x720 window back" shot_window \
    eval 'window_size_is 1280x720 && [ "$(colours desk_back)" -gt 50 ]'
xdotool mousemove --window "$wid" 100 673 click 1   # the back button, 1:1 again
wait_for desk_back_menu "the back button in the window did not return to the menu" shot_window \
    menu_at_rest desk_back_menu
quit_from_menu

[ -n "${GALLERY_DIR:-}" ] && cp "$work"/*.png "$GALLERY_DIR"/ 2>/dev/null || true
echo "real_window: ok"
