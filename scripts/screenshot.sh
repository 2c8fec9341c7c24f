#!/usr/bin/env bash
# Takes the README's screenshots of the real main window, at 1x and on a screen of twice the
# density (QT_SCALE_FACTOR=2): each time the player runs on a private Xvfb display with a small
# playlist of tones made by sox, plays its second line, and the window is captured with ffmpeg;
# the pixels outside the skin's outline are made transparent. The 2x screenshot is written beside
# the 1x one, named @2x.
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
# Ends the player, then its X server.
stop() {
    local pid
    for pid in $player $server; do
        kill "$pid" 2> /dev/null || true
        wait "$pid" 2> /dev/null || true
    done
    player=""
    server=""
}
cleanup() {
    stop
    rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/music"
tracks=("Morning Lark.mp3" "Tide Pool Waltz.mp3" "Harbour Lights.mp3" "Blue Hour.mp3"
    "Lantern Song.mp3" "Night Ferry.mp3")
frequency=220
for track in "${tracks[@]}"; do
    # Only the line that plays needs a length worth showing on the clock.
    seconds=1
    [ "$track" = "${tracks[1]}" ] && seconds=247
    sox -n -r 22050 -c 1 "$work/music/$track" synth "$seconds" sine "$frequency" vol 0.1
    printf '%s\r\n' "$work/music/$track" >> "$work/List.wl"
    frequency=$((frequency + 55))
done

# Runs the player at a scale, plays the second line and writes the window to a file.
#   shoot SCALE SKIN_PICTURE OUTPUT
shoot() {
    local scale=$1 skin=$2 shot=$3
    local run="$work/run$scale" state="$work/state$scale"
    mkdir -m 0700 "$run"
    mkdir -p "$state/wavelark"
    cp "$work/List.wl" "$state/wavelark/List.wl"

    exec 3< <(Xvfb -displayfd 1 -screen 0 "$((1024 * scale))x$((768 * scale))x24" -nolisten tcp \
        2> /dev/null)
    server=$!
    read -r display <&3
    export DISPLAY=":$display"

    QT_SCALE_FACTOR=$scale XDG_RUNTIME_DIR="$run" XDG_STATE_HOME="$state" "$build/bin/wavelark" \
        > /dev/null 2>&1 &
    player=$!
    local window
    window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Wavelark$' | head -n 1)
    eval "$(xdotool getwindowgeometry --shell "$window")"

    # Play the second line, as a user would: click it, press Enter, let the clock run a little.
    # The pointer moves in device pixels, the window's places are logical ones.
    xdotool mousemove $((X + 120 * scale)) $((Y + (32 + 13 + 6) * scale)) click 1
    xdotool key Return
    sleep 3.5
    xdotool mousemove $((X + 500 * scale)) $((Y + 300 * scale))
    sleep 0.5

    mkdir -p "$(dirname "$shot")"
    ffmpeg -loglevel error -y -f x11grab -video_size "${WIDTH}x${HEIGHT}" -i "$DISPLAY+$X,$Y" \
        -i "$skin" -frames:v 1 -filter_complex \
        "[1]pad=${WIDTH}:${HEIGHT}:0:0:color=0xFF00FF,colorkey=0xFF00FF:0.01:0,format=rgba,alphaextract[shape];[0][shape]alphamerge" \
        "$shot"
    echo "wrote $shot"
    stop
}

shoot 1 assets/skin.png "$output"
shoot 2 assets/skin@2x.png "${output%.png}@2x.png"
