# Helpers for the tests that play the built program on a real screen (Xvfb), sourced by them:
# servers, starting and ending the game, screenshots and what they show.
# The sourcing script sets `exe` (the program) and `work` (a fresh folder, removed at the end) first.

game_pid="" xvfb_pid="" wm_pid="" weston_pid=""
stop_screen() {
    local pid
    for pid in "$game_pid" "$weston_pid" "$wm_pid" "$xvfb_pid"; do
        [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    done
    game_pid="" weston_pid="" wm_pid="" xvfb_pid=""
}
cleanup() {
    stop_screen
    rm -rf "$work"
}
trap cleanup EXIT

test_name="$(basename "$0" .sh)"
# The screenshots go to the gallery, named after the test, for a person to look at.
keep_shots() {
    [ -n "${GALLERY_DIR:-}" ] || return 0
    local f
    for f in "$work"/*.png; do [ -e "$f" ] && cp "$f" "$GALLERY_DIR/${test_name}_$(basename "$f")"; done
    return 0
}
fail() {
    echo "$test_name: $*"
    keep_shots
    local log
    for log in game weston; do [ -f "$work/$log.log" ] && sed "s/^/  $log: /" "$work/$log.log"; done
    exit 1
}
require_tools() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || fail "$tool missing (scripts/setup installs it)"
    done
}

# Output is read whole, never through `grep -q`: under pipefail the writer's SIGPIPE would count as a failure.
wm_ready() { [[ "$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null || true)" == *"window id"* ]]; }

# start_screen WxH [wm]: a fresh X server, with openbox managing it when asked. Xvfb picks a free
# display and writes its number once it accepts clients: a number picked here could be one that
# another test's server holds, and the game would then meet that server, or none once it ends.
start_screen() {
    local size="$1" wm="${2:-}"
    rm -f "$work/display"
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
    [ -s "$work/display" ] || fail "Xvfb did not start"
    export DISPLAY=":$(cat "$work/display")"
    if [ -n "$wm" ]; then
        openbox >"$work/openbox.log" 2>&1 &
        wm_pid=$!
        for _ in $(seq 100); do wm_ready && break; sleep 0.1; done
        wm_ready || fail "openbox did not start"
    fi
}

# Starts the game in a folder without music (it must start silent), with the environment given
# (env's own arguments: -u NAME, NAME=value).
run_game() {
    (cd "$work" && exec env -u SDL_VIDEODRIVER "$@" SDL_AUDIODRIVER=dummy "$exe" >"$work/game.log" 2>&1) &
    game_pid=$!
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

# Screenshots of the whole screen.
shot() { import -window root "$work/$1.png"; }
colours() { convert "$work/$1.png" -format "%k" info:; }

# Regions are given in frame pixels and looked at where the frame is shown: `zoom` percent of
# its size, its top left at (left, top) of the screenshot.
zoom=100 left=0 top=0
at() { echo "$(($1 * zoom / 100))x$(($2 * zoom / 100))+$((left + $3 * zoom / 100))+$((top + $4 * zoom / 100))"; }
# how many pixels of a region (W H X Y in frame pixels) lie near a colour
near_count() {
    convert "$work/$1.png" -crop "$(at "$2" "$3" "$4" "$5")" +repage -fuzz 8% -fill black +opaque "$6" \
        -fill white -opaque "$6" -colorspace gray -format "%[fx:int(mean*w*h)]" info:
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
