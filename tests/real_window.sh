#!/usr/bin/env bash
# Plays the built program in a real X window (Xvfb) as a person would, checking the screen:
#  1. on a 1280x720 screen without a window manager: watches the boot story, skips it with a key,
#     opens a mode from its card, returns to the menu with Escape, clicks beside the cards (nothing
#     happens) and quits with Escape;
#  2. on a 1920x1080 desktop under openbox: F11 fills the screen with the frame scaled 1.5x, a
#     click on a card where it is shown opens that mode, F11 brings the 1280x720 window back, and
#     its back button, 1:1 again, returns to the menu.
set -euo pipefail
exe="$(realpath "$1")"
work="$(mktemp -d)"
source "$(dirname "$0")/support/screen.sh"
require_tools Xvfb xdotool convert import openbox xprop xwininfo

frame_box() { x11_frame_box; }

# Starts the game and waits for its boot story in the window, which then has the keyboard: with
# a window manager the window is activated, without one it is given the focus. Sets boot_seen to
# the story's progress seen. Screenshots are named with the prefix given.
start_game() {
    run_game
    wid=""
    wait_for "$1title" "no 1280x720 window showing the boot story" shown_at 1280x720 boot_shown
    boot_seen="$(boot_progress "$1title")"
    [ "$(colours "$1title")" -gt 50 ] || fail "the boot story looks blank"
    timeout 10 xdotool windowactivate --sync "$wid" 2>/dev/null ||
        timeout 10 xdotool windowfocus --sync "$wid" 2>/dev/null || true
    wait_until "the game's window did not get the keyboard" has_keyboard
}
has_keyboard() { [ "$(xdotool getwindowfocus 2>/dev/null || true)" == "$wid" ]; }
# Skips the boot story with Space and waits for the live menu, card 1 lit under the pointer.
skip_story() {
    skip_boot "$1menu" "$boot_seen" "Space did not skip the boot story into the live menu" xdotool key space
}

# --- 1. the plain window on a screen of its size -------------------------------------------------
start_screen 1280x720
start_game ""
skip_story ""
[ "$(colours menu)" -gt 50 ] || fail "the menu looks blank"

xdotool click 1            # the lit card: the oxygen mode behind its intro card
wait_for intro "a click on the oxygen card did not open that mode" shown_at 1280x720 oxygen_shown

xdotool key Escape         # back to the menu; the intro card may run out over it
wait_for back "Escape did not return to the menu" shown_at 1280x720 card_lit 1

point_at 100 673           # on the empty menu floor, where a click does nothing
wait_for floor "the pointer on the menu floor left card 1 lit" shown_at 1280x720 card_dark 1
xdotool click 1
point_at_card 1            # lit again, and only in the menu: the click was taken and did nothing
wait_for floor_after "a click beside the cards left the menu" shown_at 1280x720 card_lit 1
quit_from_menu
stop_screen

# --- 2. fullscreen on a 1920x1080 desktop under a window manager ---------------------------------
start_screen 1920x1080 wm
start_game desk_
skip_story desk_

xdotool key F11            # the frame fills the screen, 1.5 times its size
wait_for full_menu "F11 did not fill the 1920x1080 screen with the menu scaled 1.5x" \
    shown_at 1920x1080 menu_at_rest
point_at_card 1            # the second card where the scaled menu shows it
wait_for full_lit "the scaled card did not light under the pointer" shown_at 1920x1080 card_lit 1
xdotool click 1
wait_for full_intro "a click on the scaled card did not open the oxygen mode" shown_at 1920x1080 oxygen_shown

xdotool key F11            # back to the plain window
wait_for desk_back "F11 did not bring the 1280x720 window back" shown_at 1280x720 oxygen_shown
point_at 100 673           # the back button, 1:1 again
wait_for desk_back_lit "the back button in the window did not light under the pointer" \
    shown_at 1280x720 back_button_lit
xdotool click 1
point_at_card 1
wait_for desk_back_menu "the back button in the window did not return to the menu" shown_at 1280x720 card_lit 1
quit_from_menu

passed
