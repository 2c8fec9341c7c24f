#!/usr/bin/env bash
# Takes the README's screenshot of the real main window: the player runs on a private Xvfb
# display with a small playlist of tones made by sox, plays its second line, and the window is
# captured with ffmpeg; the pixels outside the skin's outline are made transparent.
#   scripts/screenshot.sh [build folder] [output png]
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/release}
output=${2:-docs/screenshot.png}
if [ ! -x "$build/bin/wavelark" ]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DWAVELARK_TESTS=OFF \
        -DWAVELARK_BENCHMARKS=OFF > /dev/null
    cmake --build "$build" --target wavelark
fi

work=$(mktemp -d)
server=""
player=""
cleanup() {
    [ -n "$player" ] && kill "$player" 2> /dev/null && wait "$player" 2> /dev/null
    [ -n "$server" ] && kill "$server" 2> /dev/null && wait "$server" 2> /dev/null
    rm -rf "$work"
}
trap cleanup EXIT

mkdir -m 0700 "$work/run"
mkdir -p "$work/state/wavelark" "$work/music"
tracks=("Morning Lark.mp3" "Tide Pool Waltz.mp3" "Harbour Lights.mp3" "Blue Hour.mp3"
    "Lantern Song.mp3" "Night Ferry.mp3")
frequency=220
for track in "${tracks[@]}"; do
    # Only the line that plays needs a length worth showing on the clock.
    seconds=1
    [ "$track" = "${tracks[1]}" ] && seconds=247
    sox -n -r 22050 -c 1 "$work/music/$track" synth "$seconds" sine "$frequency" vol 0.1
    printf '%s\r\n' "$work/music/$track" >> "$work/state/wavelark/List.wl"
    frequency=$((frequency + 55))
done

exec 3< <(Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp 2> /dev/null)
server=$!
read -r display <&3
export DISPLAY=":$display"

XDG_RUNTIME_DIR="$work/run" XDG_STATE_HOME="$work/state" "$build/bin/wavelark" > /dev/null 2>&1 &
player=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Wavelark$' | head -n 1)
eval "$(xdotool getwindowgeometry --shell "$window")"

# Play the second line, as a user would: click it, press Enter, let the clock run a little.
xdotool mousemove $((X + 120)) $((Y + 32 + 13 + 6)) click 1
xdotool key Return
sleep 3.5
xdotool mousemove $((X + 500)) $((Y + 300))
sleep 0.5

mkdir -p "$(dirname "$output")"
ffmpeg -loglevel error -y -f x11grab -video_size "${WIDTH}x${HEIGHT}" -i "$DISPLAY+$X,$Y" \
    -i assets/skin.png -frames:v 1 -filter_complex \
    "[1]pad=${WIDTH}:${HEIGHT}:0:0:color=0xFF00FF,colorkey=0xFF00FF:0.01:0,format=rgba,alphaextract[shape];[0][shape]alphamerge" \
    "$output"
echo "wrote $output"
