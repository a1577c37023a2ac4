#!/usr/bin/env bash
# With no font on the system at all, the program stops at start-up and names the package to install.
set -euo pipefail
exe="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cat >"$work/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig><cachedir>$work/cache</cachedir></fontconfig>
CONF
status=0
FONTCONFIG_FILE="$work/fonts.conf" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 20 "$exe" >"$work/out" 2>&1 || status=$?
[ "$status" -eq 1 ] || { echo "no_font: exit status $status, expected 1"; cat "$work/out"; exit 1; }
grep -q "fonts-wqy-microhei" "$work/out" || { echo "no_font: the message does not name the font package"; cat "$work/out"; exit 1; }
echo "no_font: ok"
