#!/usr/bin/env bash
# The settings' full screen switch reaches the desktop window: saved on, the next start's window
# fills the display (its frames are the display's size); a fresh save keeps the 540x960 window.
# Needs a display (scripts/test runs the suite under xvfb-run); without one it is skipped (77).
# Usage: full_screen.sh HALCYON WORK
set -u
HALCYON=$1
WORK=$2
rm -rf "$WORK" && mkdir -p "$WORK"
if [ -z "${DISPLAY:-}" ]; then echo "no display: skipped"; exit 77; fi

size() { python3 -c "import struct,sys; d=open(sys.argv[1],'rb').read(24); print('%dx%d' % struct.unpack('>II', d[16:24]))" "$1"; }

printf 'wait 0.5\nclick settingsButton\nwait 0.5\nclick fullScreenToggle\nwait 0.2\nquit\n' > "$WORK/switch.txt"
"$HALCYON" --script "$WORK/switch.txt" --data-dir "$WORK/on" > "$WORK/switch.log" 2>&1 || { echo "FAIL: the switch script"; cat "$WORK/switch.log"; exit 1; }
for save in on fresh; do
  "$HALCYON" --frames 90 --data-dir "$WORK/$save" --consent not-required --screenshot "$WORK/$save.png" > "$WORK/$save.log" 2>&1 \
    || { echo "FAIL: the windowed run over the $save save"; cat "$WORK/$save.log"; exit 1; }
  if grep -q "No display available" "$WORK/$save.log"; then echo "the display could not be opened: skipped"; exit 77; fi
done
on=$(size "$WORK/on.png")
fresh=$(size "$WORK/fresh.png")
echo "frames: $on with full screen saved, $fresh on a fresh save"
[ "$fresh" = "540x960" ] || { echo "FAIL: a fresh save's window should draw 540x960, drew $fresh"; exit 1; }
[ "$on" != "540x960" ] || { echo "FAIL: full screen saved on, yet the window stayed 540x960"; exit 1; }
