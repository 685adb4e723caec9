#!/usr/bin/env bash
# The settings opened from the top bar, again and again: the overlay grows from the play
# frame (986 x 706) to the whole screen and is painted whole every time. Below the frame's
# height it once kept a stale copy of the old screen (the hidden board, the unfaded painting)
# now and then, mostly under metacity, the window manager this test picks unless X11_WM says
# otherwise. Checked at each opening, for every row from 706 down: the overlay's own picture
# (its gradient is the same upside down), and the screen outside the play frame, which must
# be the painting seen in play with the overlay blended over it at 150/255.
# xfwm4's compositor draws a shadow around the settings window over the pixels compared here.
# Window managers: openbox metacity
build=$1 source_dir=$2
export X11_WM=${X11_WM:-metacity}
source "$(dirname "$0")/lib.sh"

OPENINGS=16
start_x 1920 1080
start_tarvik "$build" "$source_dir"
SHADOW_ID=$(wait_window shadow)
xdotool mousemove 10 1070
sleep 0.5
snap tarvik_overlay_play >/dev/null
viewable() { [[ "$(xwininfo -id "$1" | awk '/Map State:/{print $3}')" == IsViewable ]]; }

: >"$WORK/openings"
for i in $(seq 1 "$OPENINGS"); do
  # The cog at the left of the top bar.
  xdotool mousemove 24 24 click 1
  SET_ID=$(wait_window Setting)
  xdotool mousemove 10 1070
  sleep 0.5
  [[ "$(geometry "$SHADOW_ID")" == "0 0 1920 1080" ]] || fail "opening $i: overlay at $(geometry "$SHADOW_ID")"
  screenshot "$WORK/screen$i.ppm"
  import -window "$SHADOW_ID" -depth 8 "$WORK/overlay$i.ppm"
  echo "$i $(geometry "$SET_ID")" >>"$WORK/openings"
  # The wide button closes the settings; play is back once the board shows.
  read -r SX SY _ _ <<<"$(geometry "$SET_ID")"
  xdotool mousemove $((SX + 396)) $((SY + 428)) click 1
  for _ in $(seq 1 50); do viewable "$BOARD_ID" && break; sleep 0.1; done
  viewable "$BOARD_ID" || fail "opening $i: the board did not come back"
  sleep 0.3
done

python3 - "$X11_DIR" "$WORK" <<'EOF' || fail "the overlay was not painted whole at every opening"
import sys
sys.path.insert(0, sys.argv[1])
from ppm import load
work = sys.argv[2]
W, H, FRAME_ROWS = 1920, 1080, 706
FRAME_X, FRAME_BOTTOM = (467, 1453), 893  # the play frame on this screen
ALPHA = 150 / 255


def rows(path):
    data, offset, width = load(path)
    assert width == W, f"{path}: {width} wide"
    return [data[offset + 3 * W * y: offset + 3 * W * (y + 1)] for y in range(H)]


play = rows(f"{work}/tarvik_overlay_play.ppm")
bad = []
for line in open(f"{work}/openings"):
    i, sx, sy, sw, sh = map(int, line.split())
    overlay, screen = rows(f"{work}/overlay{i}.ppm"), rows(f"{work}/screen{i}.ppm")
    # The overlay's own picture: row y is row H-1-y.
    wrong = [y for y in range(FRAME_ROWS, H) if overlay[y] != overlay[H - 1 - y]]
    if wrong:
        bad.append(f"opening {i}: {len(wrong)} rows of the overlay from {wrong[0]} on are not its gradient")
        continue
    # The screen outside the play frame and the settings window.
    off = 0
    for y in range(FRAME_ROWS, H):
        for x in range(W):
            if (y <= FRAME_BOTTOM and FRAME_X[0] <= x <= FRAME_X[1]) or (sx <= x < sx + sw and sy <= y < sy + sh):
                continue
            for c in range(3):
                k = 3 * x + c
                if abs(overlay[y][k] * ALPHA + play[y][k] * (1 - ALPHA) - screen[y][k]) > 3:
                    off += 1
                    break
    if off:
        bad.append(f"opening {i}: {off} pixels of the screen below row {FRAME_ROWS} are not the overlay over the painting")
for b in bad:
    print(b)
sys.exit(1 if bad else 0)
EOF
echo "PASS ($OPENINGS openings)"
