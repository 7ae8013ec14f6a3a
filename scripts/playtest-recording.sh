# Sourced by the scripts/record-*-playtest.sh scripts: plays a new game in a window on a virtual display
# with the recorder on, gestures made with xdotool, and keeps the recording under data/PlayTests/.
# Needs Xvfb and xdotool (Debian: apt-get install xvfb xdotool) and a built orbel.
# The room camera shows 10 units of height on the 1024x768 window, centred on the origin: 76.8 pixels a
# unit, so world (x, y) is window pixel (512 + 76.8 x, 384 - 76.8 y).
set -euo pipefail
cd "$(dirname "$0")/.."

# start_recording FRAMES [path/to/orbel]: the app runs for FRAMES frames (60 a second) while recording;
# RECORD_ARGS, when set, are further options of the app (such as "--scene StartMenu").
start_recording() {
  local frames=$1 candidate
  orbel=${2:-}
  for candidate in build/release/app/orbel build/test/app/orbel; do
    [ -z "$orbel" ] && [ -x "$candidate" ] && orbel=$candidate
  done
  [ -x "$orbel" ] || { echo "no orbel built; give its path" >&2; exit 2; }
  saves=$(mktemp -d)
  trap 'kill "${xvfb:-}" 2>/dev/null || true; rm -rf "$saves"' EXIT
  local display=${RECORD_DISPLAY:-:$((90 + RANDOM % 100))}  # RECORD_DISPLAY: a free display to use
  Xvfb "$display" -screen 0 1280x1024x24 >/dev/null 2>&1 &
  xvfb=$!
  sleep 1
  export DISPLAY=$display
  ASAN_OPTIONS=detect_leaks=0 "$orbel" --data data --save-dir "$saves" --record --frames "$frames" ${RECORD_ARGS:-} > "$saves/run.txt" 2>&1 &
  app=$!
  window=$(xdotool search --sync --name '^Orbel$' | head -1)
  sleep 3
}

# tap X Y: a press and release at a window pixel.
tap() {
  xdotool mousemove --window "$window" "$1" "$2" mousedown 1
  sleep 0.15
  xdotool mouseup 1
}

# drag X1 Y1 X2 Y2 [REST]: presses at the first pixel, moves to the second in ten steps, rests there (REST
# seconds, 0.4 by default), releases.
drag() {
  xdotool mousemove --window "$window" "$1" "$2" mousedown 1
  sleep 0.2
  for i in 1 2 3 4 5 6 7 8 9 10; do
    xdotool mousemove --window "$window" $(($1 + ($3 - $1) * i / 10)) $(($2 + ($4 - $2) * i / 10))
    sleep 0.05
  done
  sleep "${5:-0.4}"
  xdotool mouseup 1
}

# pass_parents_gate: in the library (recorded with --verbose, whose log tells the gate's question), opens
# the parents' gate with "Eltern" and types the sum on its keypad; the parents' menu is then open. The
# library's canvas is centred: anchored (x, y) is window pixel (512 + x, 384 - y).
pass_parents_gate() {
  tap 942 54; sleep 1.5
  local question a b digit
  question=$(grep -o "asks [0-9]* + [0-9]*" "$saves/run.txt" | tail -1)
  a=$(echo "$question" | awk '{print $2}'); b=$(echo "$question" | awk '{print $4}')
  local key_x=(512 422 512 602 422 512 602 422 512 602)
  local key_y=(564 324 324 324 404 404 404 484 484 484)
  for digit in $(echo "$((a + b))" | grep -o .); do
    tap "${key_x[$digit]}" "${key_y[$digit]}"; sleep 1.2
  done
  sleep 1
}

# keep_recording NAME: waits for the app to end and keeps its recording as data/PlayTests/NAME.xml.
keep_recording() {
  wait "$app"
  grep -E "^orbel:" "$saves/run.txt" || true
  local recording
  recording=$(ls "$saves"/Tests/Recorded/*/Recorded.xml | head -1)
  mkdir -p data/PlayTests
  cp "$recording" "data/PlayTests/$1.xml"
  echo "kept $recording as data/PlayTests/$1.xml"
}

# wait_for_chapter CONTEXT [SECONDS]: waits (two minutes at most) until the books' game has saved CONTEXT as
# its chapter, which it does as the chapter opens, however slowly a busy machine runs the frames.
wait_for_chapter() {
  local i
  for i in $(seq $((${2:-120} * 5))); do
    grep -qs "<ActiveContext>$1<" "$saves/Books.save" && return 0
    sleep 0.2
  done
  return 1
}

# skip_to CONTEXT: taps "Weiter" until CONTEXT opens; a tap during a fade, which the game ignores, is repeated.
skip_to() {
  local try
  for try in 1 2 3 4 5; do
    tap 76 44
    wait_for_chapter "$1" 20 && return 0
  done
  echo "the chapter $1 did not open" >&2
  return 1
}

# read_book FLOW_PARENT COVER_X: in the library, the book's cover on the shelf (window pixel COVER_X, 344),
# "Von vorn" on its panel, then every chapter in turn: the chapter's tap (scripts/book-playtest-taps.py) and
# the book's skip button "Weiter" at the top left; past the last chapter the books' library room follows.
read_book() {
  local context room x y record previous=
  tap "$2" 344; sleep 5           # the cover zooms and shows its panel
  while read -r context room x y record; do
    if [ -z "$previous" ]; then
      tap 832 384                 # "Von vorn": the books' game, its room loaded twice (start, then chapter)
      wait_for_chapter "$context"; sleep 6
    else
      skip_to "$context"          # "Weiter"
      if [ "$room" = "$previous" ]; then sleep 1.5; else sleep 5; fi  # another room fades in
    fi
    previous=$room
    [ "$x" = - ] || { tap "$x" "$y"; sleep 1.5; }
  done < <(scripts/book-playtest-taps.py "$1")
  skip_to StartMenu; sleep 4      # "Weiter" in the last chapter: back in the library room
}

# end_recording: ends the app as a closed window does (SIGTERM), so the recording stops here.
end_recording() {
  kill -TERM "$app"
}

# record_book NAME FLOW_PARENT SHELF_X ROOM_X ROOM_Y [path/to/orbel]: from the library, the book read through
# (read_book), then its cover in the books' library room (window pixel ROOM_X, ROOM_Y) tapped, its caption
# "read"; the app ended there and the recording kept as data/PlayTests/NAME.xml.
record_book() {
  RECORD_ARGS="--scene StartMenu"
  start_recording 60000 "${6:-}"
  read_book "$2" "$3"
  tap "$4" "$5"; sleep 4
  end_recording
  keep_recording "$1"
}
