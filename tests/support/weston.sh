# weston for the scripts that play the game on Wayland, sourced by them after screen.sh: nested in
# the X server of DISPLAY (its x11 backend, drawn by pixman as on a machine without a GPU) on a
# 1920x1080 output. weston places a new window at random on its output: a background the frame
# never shows tells where, and no panel, screen lock or blanking covers anything.
WESTON_BACKGROUND="rgb(255,0,255)"

# start_weston SOCKET: weston's runtime folder, settings and log go in $work; sets weston_pid and
# weston_game_env, the environment (env's arguments, as run_game takes them) that puts the game on
# this weston, and exports XDG_RUNTIME_DIR, which the game needs too. Waits until the desktop shows.
# SDL is kept from drawing a frame of its own around the window (it does with libdecor's plugin
# installed), so the window's box is the frame's wherever this runs.
start_weston() {
    export XDG_RUNTIME_DIR="$work/runtime"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    printf '[core]\nidle-time=0\n[shell]\nbackground-color=0xffff00ff\npanel-position=none\nlocking=false\n' \
        >"$work/weston.ini"
    weston --config="$work/weston.ini" --backend=x11-backend.so --use-pixman --width=1920 --height=1080 \
        --socket="$1" >"$work/weston.log" 2>&1 &
    weston_pid=$!
    weston_game_env=(-u DISPLAY SDL_VIDEODRIVER=wayland WAYLAND_DISPLAY="$1" SDL_VIDEO_WAYLAND_ALLOW_LIBDECOR=0)
    wait_for desktop "weston did not show its desktop" weston_desktop_shown
    line_up_pointers
}
weston_desktop_shown() { [ "$(convert "$work/$1.png" -format "%[pixel:p{1900,1060}]" info:)" == "srgb(255,0,255)" ]; }

# weston moves its pointer by the X pointer's steps from where each began: into the corner, both
# stop there, and later moves land where they are sent.
line_up_pointers() { xdotool mousemove 1 1 sleep 0.1 mousemove 0 0 sleep 0.1; }

# The middle of the output lies in the game's 1280x720 window wherever weston put it: the pointer
# rests there while the window is looked for, so that weston's pointer does not lie on the background.
point_into_window() { xdotool mousemove 960 540; }

# Where the game's window lies on screenshot NAME of the output: the box of all that is not
# background (WxH+X+Y). Sets box; fails while the screen shows background alone. A border of
# background is put round the screenshot first, so that only background is trimmed, never edges of
# the frame that happen to be of one colour.
weston_frame_box() {
    local found
    found="$(convert "$work/$1.png" -bordercolor "$WESTON_BACKGROUND" -border 1 -fuzz 2% -trim \
        -format "%w %h %X %Y" info:)" || return 1
    local w h x y
    read -r w h x y <<<"$found"
    [[ "$x$y" =~ ^\+[0-9]+\+[0-9]+$ ]] || return 1
    box="${w}x${h}+$((x - 1))+$((y - 1))"
}
# The frame fills the output: no background pixel is left on screenshot NAME.
fills_the_output() { [ "$(near_count "$1" 1280 720 0 0 "$WESTON_BACKGROUND")" -eq 0 ]; }
