#!/usr/bin/env bash
# Plays the built program in a real X window (Xvfb) as a person would: watches the boot title,
# skips the story, opens a mode, returns to the menu and quits with Escape, checking the screen.
set -euo pipefail
exe="$1"
command -v Xvfb >/dev/null && command -v xdotool >/dev/null && command -v convert >/dev/null || {
    echo "real_window: Xvfb, xdotool or ImageMagick missing (scripts/setup installs them)" >&2; exit 1; }

work="$(mktemp -d)"
display_num=$((90 + RANDOM % 500))
cleanup() {
    [ -n "${game_pid:-}" ] && kill "$game_pid" 2>/dev/null || true
    [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb ":$display_num" -screen 0 1280x720x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY=":$display_num"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

# A folder without music: the game must start silent.
cd "$work"
env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy "$exe" >"$work/game.log" 2>&1 &
game_pid=$!

wid=""
for _ in $(seq 100); do
    wid="$(xdotool search --classname starport 2>/dev/null | head -1 || true)"
    [ -n "$wid" ] && break
    sleep 0.1
done
[ -n "$wid" ] || { echo "real_window: no window appeared"; cat "$work/game.log"; exit 1; }
xdotool windowfocus --sync "$wid" 2>/dev/null || true

shot() { import -window root "$work/$1.png"; }
colours() { convert "$work/$1.png" -format "%k" info:; }
# how many pixels of a region (WxH+X+Y) lie near a colour
near_count() {
    convert "$work/$1.png" -crop "$2" +repage -fuzz 8% -fill white -opaque "$3" -fill black +opaque white \
        -colorspace gray -format "%[fx:int(mean*w*h)]" info:
}
C_GOLD="rgb(255,217,74)"
C_CYAN="rgb(103,232,249)"
fail() { echo "real_window: $*"; exit 1; }

# Frames come slower on a busy machine or under the sanitizers: wait for what the screen should show
# (up to 20 s), taking a screenshot each time, instead of trusting a fixed delay.
wait_for() {
    local name="$1" what="$2"; shift 2
    for _ in $(seq 40); do
        shot "$name"
        "$@" && return 0
        sleep 0.5
    done
    fail "$what"
}
gold_title_at_centre() { [ "$(near_count title 300x100+490+230 "$C_GOLD")" -gt 300 ]; }
menu_at_rest() {
    [ "$(near_count "$1" 300x80+490+80 "$C_GOLD")" -gt 300 ] &&
        [ "$(near_count "$1" 300x100+490+230 "$C_GOLD")" -lt 50 ]
}
oxygen_card() { [ "$(near_count intro 700x80+290+250 "$C_CYAN")" -gt 300 ]; }

wait_for title "no gold title 星港署 on the boot screen" gold_title_at_centre
[ "$(colours title)" -gt 50 ] || fail "the boot title looks blank ($(colours title) colours)"

xdotool key space          # skip the story into the fade and the menu's slide-in
wait_for menu "the menu did not come up at rest after the skip" menu_at_rest menu
[ "$(colours menu)" -gt 50 ] || fail "the menu looks blank"

xdotool mousemove 640 334 click 1   # the second card: the oxygen mode behind its intro card
wait_for intro "no cyan title of the oxygen intro card" oxygen_card

xdotool key Escape         # back to the menu; the intro card runs out over it
wait_for back "Escape did not return to the menu" menu_at_rest back

xdotool mousemove 100 673 click 1   # a click on the empty menu floor does nothing
sleep 0.3
shot floor
menu_at_rest floor || fail "a click beside the cards left the menu"
xdotool key Escape         # Escape in the windowed menu ends the program
status=0
for _ in $(seq 50); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game_pid" 2>/dev/null && fail "Escape in the menu did not end the program"
wait "$game_pid" || status=$?
game_pid=""
[ "$status" -eq 0 ] || fail "exit status $status"
[ -n "${GALLERY_DIR:-}" ] && cp "$work"/*.png "$GALLERY_DIR"/ 2>/dev/null || true
echo "real_window: ok"
