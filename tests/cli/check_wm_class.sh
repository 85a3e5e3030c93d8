#!/bin/sh
# Starts the designer on a private X server and checks that the window's WM_CLASS is what the
# menu entry's StartupWMClass names, so a launcher ties the window to its entry.
# Usage: check_wm_class.sh TAVUCAL DESKTOP_FILE
set -u
tavucal=$1
desktop=$2
tmp=$(mktemp -d)
xpid="" apid=""
cleanup() {
    [ -n "$apid" ] && kill "$apid" 2>/dev/null
    [ -n "$xpid" ] && kill "$xpid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$tmp"
}
trap cleanup EXIT

Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>"$tmp/display" 2>"$tmp/xvfb.log" &
xpid=$!
i=0
while [ ! -s "$tmp/display" ] && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
[ -s "$tmp/display" ] || { cat "$tmp/xvfb.log"; echo "FAIL: Xvfb did not start"; exit 1; }
display=":$(head -n 1 "$tmp/display")"

# A profile of its own, so the user's recent files and bars stay untouched.
env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY DISPLAY="$display" HOME="$tmp" XDG_CONFIG_HOME="$tmp/config" \
    XDG_RUNTIME_DIR="$tmp" "$tavucal" >"$tmp/app.log" 2>&1 &
apid=$!
window=""
i=0
while [ -z "$window" ] && [ $i -lt 200 ]; do
    sleep 0.1
    i=$((i + 1))
    window=$(DISPLAY="$display" xwininfo -root -tree 2>/dev/null | grep "tavu's Calendar" | awk '{print $1}' | head -n 1)
done
[ -n "$window" ] || { cat "$tmp/app.log"; echo "FAIL: no window titled tavu's Calendar"; exit 1; }

wmclass=$(DISPLAY="$display" xprop -id "$window" WM_CLASS)
expected=$(sed -n 's/^StartupWMClass=//p' "$desktop")
[ -n "$expected" ] || { echo "FAIL: $desktop has no StartupWMClass"; exit 1; }
# WM_CLASS(STRING) = "instance", "class"
class=$(echo "$wmclass" | sed -n 's/.*= "[^"]*", "\([^"]*\)"$/\1/p')
[ "$class" = "$expected" ] || { echo "FAIL: $wmclass, but StartupWMClass=$expected"; exit 1; }
echo "WM_CLASS class $class matches the menu entry"
