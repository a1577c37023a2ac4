#!/usr/bin/env bash
# Plays the built program in a real X window (Xvfb) as a person would, checking the screen:
#  1. on a 1280x720 screen without a window manager: watches the boot title, skips the story,
#     opens a mode, returns to the menu and quits with Escape;
#  2. on a 1920x1080 desktop under openbox: F11 fills the screen with the frame scaled 1.5x, a
#     click on a card where it is shown opens that mode, F11 brings the 1280x720 window back.
set -euo pipefail
exe="$1"
work="$(mktemp -d)"
source "$(dirname "$0")/support/screen.sh"
require_tools Xvfb xdotool convert import openbox xprop

window_size_is() { [[ "$(xdotool getwindowgeometry "$wid" 2>/dev/null || true)" == *"Geometry: $1"* ]]; }

start_game() {
    run_game
    wid=""
    for _ in $(seq 100); do
        wid="$(xdotool search --classname starport 2>/dev/null | head -1 || true)"
        [ -n "$wid" ] && break
        sleep 0.1
    done
    [ -n "$wid" ] || fail "no window appeared"
    xdotool windowactivate --sync "$wid" 2>/dev/null || xdotool windowfocus --sync "$wid" 2>/dev/null || true
}
# A screenshot of the game's window alone.
shot_window() { import -window "$wid" "$work/$1.png"; }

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

keep_shots
echo "real_window: ok"
