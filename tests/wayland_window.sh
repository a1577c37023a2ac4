#!/usr/bin/env bash
# Plays the built program on a Wayland desktop without X for it (SDL_VIDEODRIVER=wayland, no
# DISPLAY): weston on a 1920x1080 output, drawn by pixman into an Xvfb window, as a machine
# without a GPU runs it. The boot title shows and a click skips the story, the menu comes up, a
# click on a card opens that mode, F11 fills the output with the frame scaled 1.5x and brings the
# window back, and Escape in the menu ends the program with status 0.
set -euo pipefail
exe="$1"
work="$(mktemp -d)"
source "$(dirname "$0")/support/screen.sh"
source "$(dirname "$0")/support/weston.sh"
require_tools Xvfb weston xdotool convert import

desktop_shown() { weston_desktop_shown "$work/$1.png"; }
# A screenshot while the pointer rests in the game's window.
window_shot() {
    point_into_window
    shot "$1"
}
# name check: the window is shown at the frame's size, and the check holds for what it shows there.
in_window() {
    find_window_box "$work/$1.png" || return 1
    zoom=100 left="$box_left" top="$box_top"
    "$2" "$1"
}
not_blank() { [ "$(colours "$1")" -gt 50 ]; }
fills_the_output() { [ "$(near_count "$1" 1280 720 0 0 "$WESTON_BACKGROUND")" -eq 0 ] && menu_at_rest "$1"; }

start_screen 1920x1080
start_weston "$work" starport-test
wait_for desktop "weston did not show its desktop" shot desktop_shown desktop
line_up_pointers
run_game -u DISPLAY SDL_VIDEODRIVER=wayland WAYLAND_DISPLAY=starport-test

wait_for title "no 1280x720 window with the gold title 星港署 of the boot screen" window_shot \
    in_window title gold_title_at_centre
click_frame 640 600        # skips the story into the fade and the menu's slide-in
wait_for menu "the click did not skip the story into the menu" shot menu_at_rest menu

click_frame 640 334        # the second card: the oxygen mode behind its intro card
wait_for intro "a click on the oxygen card did not open that mode" shot oxygen_card intro
xdotool key Escape
wait_for back "Escape did not return to the menu" shot menu_at_rest back

xdotool key F11            # the frame fills the output, 1.5 times its size
zoom=150 left=0 top=0
wait_for full_menu "F11 did not fill weston's 1920x1080 output with the menu scaled 1.5x" shot fills_the_output full_menu
click_frame 640 334        # the second card where the scaled menu shows it
wait_for full_intro "a click on the scaled card did not open the oxygen mode" shot oxygen_card full_intro

xdotool key F11            # back to the 1280x720 window
wait_for window_back "F11 did not bring the 1280x720 window back" window_shot in_window window_back not_blank
click_frame 100 673        # the back button, 1:1 again
wait_for back_menu "the back button in the window did not return to the menu" shot menu_at_rest back_menu
quit_from_menu

keep_shots
echo "wayland_window: ok"
