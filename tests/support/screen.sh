# Helpers for the scripts that play the built program on a real screen (Xvfb), sourced by the
# screen tests and bench/window_cpu.sh: servers, starting and ending the game, screenshots, where
# the frame lies on them and what they show.
# The sourcing script sets `exe` (the program) and `work` (a fresh folder, removed at the end) first,
# and defines `frame_box NAME`, which sets `box` (WxH+X+Y) to where the game's frame lies on
# screenshot NAME, or fails while it can't be found (x11_frame_box, or weston_frame_box of
# weston.sh).
#
# Every step waits for a sign that the game will act on the next input: a card or button lights
# under the pointer only where a click on it does what it says, so the scripts point, wait for the
# light, and only then click.

game_pid="" xvfb_pid="" wm_pid="" weston_pid=""
# Asks a process to end, then makes it.
stop_process() {
    [ -n "$1" ] && kill "$1" 2>/dev/null || return 0
    for _ in $(seq 20); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
    kill -KILL "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}
stop_screen() {
    local pid
    for pid in "$game_pid" "$weston_pid" "$wm_pid" "$xvfb_pid"; do stop_process "$pid"; done
    game_pid="" weston_pid="" wm_pid="" xvfb_pid=""
}
# The sourcing script may put its own first (cleanup_first).
cleanup() {
    set +e
    [ "$(type -t cleanup_first)" == function ] && cleanup_first
    stop_screen
    rm -rf "$work"
}
trap cleanup EXIT

test_name="$(basename "$0" .sh)"
# The screenshots go to GALLERY_DIR, named after the script, for a person to look at.
keep_shots() {
    [ -n "${GALLERY_DIR:-}" ] || return 0
    mkdir -p "$GALLERY_DIR"
    local f
    for f in "$work"/*.png; do [ -e "$f" ] && cp "$f" "$GALLERY_DIR/${test_name}_$(basename "$f")"; done
    return 0
}
# The end of a run that passed, with the step that took longest, for a person to see the margin.
passed() {
    keep_shots
    echo "$test_name: ok (the slowest step, $slowest, took ${slowest_s} s of $patience)"
}
fail() {
    [ -e "$work/failed" ] && exit 1  # said already, in a subshell of this script
    : >"$work/failed"
    echo "$test_name: $*" >&2
    keep_shots
    local log
    for log in game weston import; do
        [ -s "$work/$log.log" ] && sed "s/^/  $log: /" "$work/$log.log" >&2
    done
    exit 1
}
# A command that fails outside a check ends the script, and says where.
set -E
trap 'fail "stopped at line $LINENO: $BASH_COMMAND"' ERR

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
    wait_until "Xvfb did not start" test -s "$work/display"
    export DISPLAY=":$(cat "$work/display")"
    if [ -n "$wm" ]; then
        openbox --sm-disable >"$work/openbox.log" 2>&1 &
        wm_pid=$!
        wait_until "openbox did not start" wm_ready
    fi
}

# Starts the game in a folder without music (it must start silent), with the environment given
# (env's own arguments: -u NAME, NAME=value).
run_game() {
    (cd "$work" && exec env -u SDL_VIDEODRIVER "$@" SDL_AUDIODRIVER=dummy "$exe" >"$work/game.log" 2>&1) &
    game_pid=$!
}
game_alive() { [ -n "$game_pid" ] && kill -0 "$game_pid" 2>/dev/null; }
game_ended() { ! game_alive; }

# Escape in the windowed menu ends the program with status 0.
quit_from_menu() {
    local status=0
    xdotool key Escape
    wait_until "Escape in the menu did not end the program" game_ended
    wait "$game_pid" || status=$?
    game_pid=""
    [ "$status" -eq 0 ] || fail "exit status $status"
}

# A screenshot of the whole screen. One that fails (the server busy, a window changing) leaves no
# file, so no check ever reads the picture of an earlier round.
shot() {
    rm -f "$work/$1.png"
    import -window root "$work/$1.png" 2>>"$work/import.log" && return 0
    rm -f "$work/$1.png"
    return 1
}
colours() { convert "$work/$1.png" -format "%k" info:; }

# The game's mapped X window: sets wid.
find_x11_window() {
    wid="$(xdotool search --onlyvisible --classname starport 2>/dev/null | head -1 || true)"
    [ -n "$wid" ]
}
# The box of the game's X window on the screen (it holds the frame exactly): sets box. xwininfo
# gives the corner on the screen; xdotool's is off by the frame under a window manager.
x11_frame_box() {
    local line x="" y="" w="" h=""
    [ -n "${wid:-}" ] || find_x11_window || return 1
    while read -r line; do
        case "$line" in
        "Absolute upper-left X:"*) x="${line##* }" ;;
        "Absolute upper-left Y:"*) y="${line##* }" ;;
        "Width:"*) w="${line##* }" ;;
        "Height:"*) h="${line##* }" ;;
        esac
    done < <(xwininfo -id "$wid" 2>/dev/null || true)
    [ -n "$x" ] && [ -n "$y" ] && [ -n "$w" ] && [ -n "$h" ] || return 1
    box="${w}x${h}+$x+$y"
}

# Regions are given in frame pixels and looked at where the frame is shown: `zoom` percent of
# its size, its top left at (left, top) of the screenshot.
zoom=100 left=0 top=0
at() { echo "$(($1 * zoom / 100))x$(($2 * zoom / 100))+$((left + $3 * zoom / 100))+$((top + $4 * zoom / 100))"; }
# shown_at NAME WxH CHECK [ARGS]: on screenshot NAME the frame is shown at that size (where
# frame_box finds it), and CHECK NAME ARGS holds there.
shown_at() {
    local name="$1" size="$2"; shift 2
    frame_box "$name" || return 1
    [ "${box%%+*}" == "$size" ] || return 1
    local corner="${box#*+}"
    zoom=$((${size%x*} * 100 / 1280)) left="${corner%+*}" top="${corner#*+}"
    "$1" "$name" "${@:2}"
}

# near_counts NAME W H X Y COLOUR N: how many pixels lie near a colour in each of N strips side by
# side of a region (in frame pixels), printed apart. The mask is white where they do, so its mean
# times its area counts them; printed as plain integers, also above a million.
near_counts() {
    convert "$work/$1.png" -crop "$(at "$2" "$3" "$4" "$5")" +repage -fuzz 8% -fill black +opaque "$6" \
        -fill white -opaque "$6" -colorspace gray -crop "${7}x1@" -precision 16 \
        -format "%[fx:int(mean*w*h)] " info:
}
# near_count NAME W H X Y COLOUR: the same for the whole region.
near_count() {
    local count
    count="$(near_counts "$@" 1)"
    echo "${count% }"
}
# a pixel count in the frame's own pixels, grown with the zoom
scaled() { echo $(($1 * zoom * zoom / 10000)); }
C_GOLD="rgb(255,217,74)"
C_CYAN="rgb(103,232,249)"
C_DOT="rgb(58,66,84)"

# Where the frame is shown at (x, y) of its own pixels, on the screen.
screen_x() { echo $((left + $1 * zoom / 100)); }
screen_y() { echo $((top + $1 * zoom / 100)); }
point_at() { xdotool mousemove "$(screen_x "$1")" "$(screen_y "$2")"; }
# The middle of menu card i (0 to 3) at rest.
point_at_card() { point_at 640 $((246 + $1 * 88)); }

# Frames come slower on a busy machine or under the sanitizers, so no step trusts a fixed delay:
# it waits, up to `patience` seconds, for what it needs.
patience=40
# wait_until WHAT CHECK [ARGS]: polls CHECK ARGS until it holds; fails with WHAT when time is up.
wait_until() {
    local what="$1" deadline=$((SECONDS + patience))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || fail "$what"
        sleep 0.1
    done
}
# wait_for NAME WHAT CHECK [ARGS]: takes screenshot NAME until CHECK NAME ARGS holds on it; fails
# with WHAT when time is up, or at once when the game, once started, has ended. A round takes a
# few tenths of a second, so a screen that shows for a second is seen.
wait_for() {
    local name="$1" what="$2" start=$SECONDS
    shift 2
    wait_until "$what" shot_shows "$name" "$what" "$@"
    local took=$((SECONDS - start))
    if [ "$took" -ge "$slowest_s" ]; then slowest_s=$took slowest="$name"; fi
}
slowest_s=0 slowest=""
shot_shows() {
    local name="$1" what="$2"
    shift 2
    shot "$name" && "$1" "$name" "${@:2}" && return 0
    [ -z "$game_pid" ] || game_alive || fail "$what (the game ended)"
    return 1
}

# What the screens show.
gold_title_at_centre() { [ "$(near_count "$1" 300 100 490 230 "$C_GOLD")" -gt "$(scaled 300)" ]; }
# The boot story's progress: "-1" for its title card, 0 to 4 for the story line whose dot is lit;
# fails on any other screen. The five dots under each line, 8 px across, stand 24 px apart at y 524.
boot_progress() {
    if gold_title_at_centre "$1"; then
        echo -1
        return 0
    fi
    local -a gold dots
    read -r -a gold <<<"$(near_counts "$1" 120 12 580 518 "$C_GOLD" 5)"
    read -r -a dots <<<"$(near_counts "$1" 120 12 580 518 "$C_DOT" 5)"
    local i lit=-1 unlit=0
    for i in 0 1 2 3 4; do
        if [ "${gold[i]:-0}" -gt "$(scaled 25)" ]; then
            [ "$lit" -lt 0 ] || return 1
            lit=$i
        elif [ "${dots[i]:-0}" -gt "$(scaled 25)" ] && [ "${dots[i]}" -lt "$(scaled 100)" ]; then
            unlit=$((unlit + 1))
        fi
    done
    [ "$lit" -ge 0 ] && [ "$unlit" -eq 4 ] || return 1
    echo "$lit"
}
boot_shown() { boot_progress "$1" >/dev/null; }
menu_at_rest() {
    [ "$(near_count "$1" 300 80 490 80 "$C_GOLD")" -gt "$(scaled 300)" ] &&
        [ "$(near_count "$1" 300 100 490 230 "$C_GOLD")" -lt "$(scaled 50)" ]
}
# Menu card i (0 to 3) lights its title in gold under the pointer, only in the live menu: once the
# boot's fade is over, a click there starts that mode.
card_title_gold() { near_count "$1" 200 36 284 $((226 + $2 * 88)) "$C_GOLD"; }
card_lit() { [ "$(card_title_gold "$1" "$2")" -gt "$(scaled 200)" ]; }
card_dark() { [ "$(card_title_gold "$1" "$2")" -lt "$(scaled 20)" ]; }
# The back-to-menu button lights its label in cyan under the pointer.
back_button_lit() { [ "$(near_count "$1" 152 42 24 652 "$C_CYAN")" -gt "$(scaled 100)" ]; }
# The oxygen mode: its intro card's cyan title, or once that has faded, its oxygen gauge, full and
# cyan until a choice is made.
oxygen_shown() {
    [ "$(near_count "$1" 700 80 290 250 "$C_CYAN")" -gt "$(scaled 300)" ] ||
        [ "$(near_count "$1" 280 14 48 66 "$C_CYAN")" -gt "$(scaled 2000)" ]
}

# skip_boot NAME SEEN WHAT INPUT...: sends the input (a command) that skips the boot story, seen
# at progress SEEN, and waits on screenshot NAME for the live menu in the 1280x720 window.
skip_boot() {
    local name="$1" seen="$2" what="$3"
    shift 3
    "$@"
    point_at_card 1
    wait_for "$name" "$what" shown_at 1280x720 skip_ended_story "$seen"
}
# skip_ended_story NAME SEEN: the menu shows, live, with menu card 1 lit under the pointer, and the
# story had not gone on past the line after the boot progress SEEN where the skip was sent (the
# slack is for the skip's way to the game). Fails the test at once when it had: the skip was lost.
skip_ended_story() {
    local progress
    if progress="$(boot_progress "$1")"; then
        [ "$progress" -le $(($2 + 1)) ] || fail "the skip did not end the boot story: story line $progress showed after it"
        return 1
    fi
    card_lit "$1" 1
}
