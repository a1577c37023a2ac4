#!/usr/bin/env bash
# Where no font on the system can draw Chinese, the program stops at start-up with status 1 and
# names the package to install: with no font at all, and with Latin fonts only.
set -euo pipefail
exe="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# name | installed font files (space-separated)
setups=(
  "no font at all|"
  "Latin fonts only|/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf /usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf"
)

failed=0
for row in "${setups[@]}"; do
  name="${row%%|*}"
  files="${row#*|}"
  dir="$work/${name// /_}"
  mkdir -p "$dir/fonts"
  for f in $files; do ln -s "$f" "$dir/fonts/"; done
  cat >"$dir/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig><dir>$dir/fonts</dir><cachedir>$dir/cache</cachedir></fontconfig>
CONF
  status=0
  FONTCONFIG_FILE="$dir/fonts.conf" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 20 "$exe" >"$dir/out" 2>&1 || status=$?
  if [ "$status" -ne 1 ]; then
    echo "no_font ($name): exit status $status, expected 1"; cat "$dir/out"; failed=1
  elif ! grep -q "fonts-wqy-microhei" "$dir/out"; then
    echo "no_font ($name): the message does not name the font package"; cat "$dir/out"; failed=1
  else
    echo "no_font ($name): ok: $(head -n 1 "$dir/out")"
  fi
done
exit "$failed"
