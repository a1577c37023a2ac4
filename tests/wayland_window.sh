#!/usr/bin/env bash
# Plays the built program on a Wayland desktop without X for it (SDL_VIDEODRIVER=wayland, no
# DISPLAY): weston on a 1920x1080 output, drawn by pixman into an Xvfb window, as a machine
# without a GPU runs it. The boot story shows and a click skips it, the live menu comes up, a
# click on a card opens that mode, Escape returns to the menu, F11 fills the output with the frame
# scaled 1.5x where a click on the card opens the mode again, F11 brings the window back, its
# back button returns to the menu, and Escape in the menu ends the program with status 0.
set -euo pipefail
exe="$(realpath "$1")"
work="$(mktemp -d)"
source "$(dirname "$0")/support/screen.sh"
source "$(dirname "$0")/support/weston.sh"
require_tools Xvfb weston xdotool convert import

frame_box() { weston_frame_box "$1"; }
menu_fills_the_output() { fills_the_output "$1" && menu_at_rest "$1"; }

start_screen 1920x1080
start_weston starport-test
point_into_window
run_game "${weston_game_env[@]}"

wait_for title "no 1280x720 window showing the boot story" shown_at 1280x720 boot_shown
# A click skips the story into the fade and the menu's slide-in.
skip_boot menu "$(boot_progress title)" "the click did not skip the boot story into the live menu" xdotool click 1

xdotool click 1            # the lit card: the oxygen mode behind its intro card
wait_for intro "a click on the oxygen card did not open that mode" shown_at 1280x720 oxygen_shown
xdotool key Escape
wait_for back "Escape did not return to the menu" shown_at 1280x720 card_lit 1

xdotool key F11            # the frame fills the output, 1.5 times its size
wait_for full_menu "F11 did not fill weston's 1920x1080 output with the menu scaled 1.5x" \
    shown_at 1920x1080 menu_fills_the_output
point_at_card 1            # the second card where the scaled menu shows it
wait_for full_lit "the scaled card did not light under the pointer" shown_at 1920x1080 card_lit 1
xdotool click 1
wait_for full_intro "a click on the scaled card did not open the oxygen mode" shown_at 1920x1080 oxygen_shown

xdotool key F11            # back to the 1280x720 window, wherever weston puts it
point_into_window
wait_for window_back "F11 did not bring the 1280x720 window back" shown_at 1280x720 oxygen_shown
point_at 100 673           # the back button, 1:1 again
wait_for window_back_lit "the back button in the window did not light under the pointer" \
    shown_at 1280x720 back_button_lit
xdotool click 1
point_at_card 1
wait_for back_menu "the back button in the window did not return to the menu" shown_at 1280x720 card_lit 1
quit_from_menu

passed
