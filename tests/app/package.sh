#!/usr/bin/env bash
# The Debian package, as cpack -G DEB makes it from this build: its files
# (the program, the menu entry and the icons, nothing else), its control
# fields (dependencies on Qt 6 and OpenGL found by dpkg-shlibdeps), a valid
# menu entry, and the program unpacked from it starting with its window.
# Nothing is installed into the system.
source "$(dirname "$0")/x11.bash"

: "${KESTRUNE_CPACK_CONFIG:?path to CPackConfig.cmake in the build tree}"
export XDG_RUNTIME_DIR=$TEST_DIR/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

# cpack first brings the build up to date (its preinstall step).
cpack --config "$KESTRUNE_CPACK_CONFIG" -G DEB -B "$TEST_DIR/pkg" >"$TEST_DIR/cpack.log" 2>&1 ||
  fail "cpack -G DEB failed: $(cat "$TEST_DIR/cpack.log")"
debs=("$TEST_DIR"/pkg/kestrune*.deb)
((${#debs[@]} == 1)) && [ -f "${debs[0]}" ] || fail "not one kestrune*.deb: ${debs[*]}"
deb=${debs[0]}

# The files, and only these: a stray install rule shows here.
files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $1, $NF}' | sort)
want=$(sort <<'EOF_FILES'
-rwxr-xr-x ./usr/bin/kestrune
-rw-r--r-- ./usr/share/applications/kestrune.desktop
-rw-r--r-- ./usr/share/icons/hicolor/48x48/apps/kestrune.png
-rw-r--r-- ./usr/share/icons/hicolor/scalable/apps/kestrune.svg
EOF_FILES
)
[ "$files" = "$want" ] || fail "the package's files:"$'\n'"$files"$'\n'"want:"$'\n'"$want"

# field pattern (extended regular expression, on the whole value)
while read -r field pattern; do
  value=$(dpkg-deb -f "$deb" "$field")
  grep -Eq -- "$pattern" <<<"$value" || fail "$field: '$value' does not match $pattern"
done <<EOF_FIELDS
Package ^kestrune$
Version ^[0-9]+(\.[0-9]+)*$
Architecture ^$(dpkg --print-architecture)$
Section ^games$
Maintainer ^[^<]+ <[^@ ]+@[^> ]+>$
Description ^[^ ].*tank
Depends (^|, )libqt6widgets6 \(
Depends (^|, )libqt6gui6 \(
Depends (^|, )libqt6core6 \(
Depends (^|, )(libopengl0|libgl1)(,| |$)
Depends (^|, )libglu1
Depends (^|, )libglut
EOF_FIELDS

root=$TEST_DIR/root
dpkg-deb -x "$deb" "$root"
desktop=$root/usr/share/applications/kestrune.desktop
desktop-file-validate "$desktop" >"$TEST_DIR/validate.log" 2>&1 ||
  fail "desktop-file-validate: $(cat "$TEST_DIR/validate.log")"
[ ! -s "$TEST_DIR/validate.log" ] || fail "desktop-file-validate: $(cat "$TEST_DIR/validate.log")"
for line in Type=Application Name=Kestrune Exec=kestrune Icon=kestrune "Categories=Game;ArcadeGame;"; do
  grep -qxF "$line" "$desktop" || fail "no line $line in kestrune.desktop"
done
grep -q '^Comment=.' "$desktop" || fail "no Comment in kestrune.desktop"
size=$(identify -format '%m %wx%h' "$root/usr/share/icons/hicolor/48x48/apps/kestrune.png") ||
  fail "the 48 x 48 icon is no picture"
[ "$size" = "PNG 48x48" ] || fail "the 48 x 48 icon is $size"
python3 -c 'import sys, xml.etree.ElementTree as t; r = t.parse(sys.argv[1]).getroot(); sys.exit(r.tag != "{http://www.w3.org/2000/svg}svg")' \
  "$root/usr/share/icons/hicolor/scalable/apps/kestrune.svg" || fail "the scalable icon is no SVG"

# The unpacked program, on the system's libraries alone, draws its window
# and closes.
unpacked_runs() {
  drawn() { [ "$(pixel 320 400)" != "#000000" ]; }
  expect "the unpacked program draws nothing" poll_screen 10 unpacked drawn || return
  # The enemy may have won meanwhile: its message box blocks the window.
  ! wait_window 1 not 640 537 >/dev/null || return 1
  close_window "$WIN"
  wait_exit 5
  expect "the unpacked program: exit status $GAME_STATUS after the close" test "$GAME_STATUS" = 0
}
KESTRUNE=$root/usr/bin/kestrune
play unpacked_runs
echo "ok: $(basename "$deb")"
