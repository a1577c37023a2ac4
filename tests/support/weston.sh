# weston for the scripts that play the game on Wayland, sourced by them: nested in the X server of
# DISPLAY (its x11 backend, drawn by pixman as on a machine without a GPU) on a 1920x1080 output.
# weston places a new window at random on its output: a background the frame never shows tells
# where, and no panel, screen lock or blanking covers anything.
WESTON_BACKGROUND="rgb(255,0,255)"

# start_weston FOLDER SOCKET: weston's runtime folder, settings and log go in FOLDER; sets weston_pid
# and exports XDG_RUNTIME_DIR, which the game needs too.
start_weston() {
    export XDG_RUNTIME_DIR="$1/runtime"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    printf '[core]\nidle-time=0\n[shell]\nbackground-color=0xffff00ff\npanel-position=none\nlocking=false\n' \
        >"$1/weston.ini"
    weston --config="$1/weston.ini" --backend=x11-backend.so --use-pixman --width=1920 --height=1080 \
        --socket="$2" >"$1/weston.log" 2>&1 &
    weston_pid=$!
}

# Whether a screenshot of the output shows weston's desktop, ready for windows.
weston_desktop_shown() { [ "$(convert "$1" -format "%[pixel:p{1900,1060}]" info:)" == "srgb(255,0,255)" ]; }

# weston moves its pointer by the X pointer's steps from where each began: into the corner, both
# stop there, and later moves land where they are sent.
line_up_pointers() { xdotool mousemove 1 1 sleep 0.1 mousemove 0 0 sleep 0.1; }

# The middle of the output lies in the game's 1280x720 window wherever weston put it: the pointer
# rests there while the window is looked for, so that weston's pointer does not lie on the background.
point_into_window() { xdotool mousemove 960 540; }

# Where the game's 1280x720 window lies on a screenshot of the output: the box of all that is not
# background. Sets box (WxH+X+Y), box_left and box_top; fails while no such window shows.
find_window_box() {
    box="$(convert "$1" -fuzz 2% -trim -format "%wx%h%X%Y" info:)"
    [ "${box%%+*}" == "1280x720" ] || return 1
    box_left="$(echo "$box" | cut -d+ -f2)" box_top="$(echo "$box" | cut -d+ -f3)"
}
