#!/usr/bin/env bash
# Runs the player side by side with the FFmpeg tools on the same clips:
#   throughput:    orvik-play --fast --headless against ffmpeg -f null (1080p, 90 s,
#                  where start-up weighs little);
#   real time:     orvik-play in a window against ffplay -autoexit, both on a
#                  virtual display (scripts/on-display) with SDL's dummy sound (720p);
#   first picture: orvik-play --headless started anew each time (so the GL
#                  driver loads too), from the data source to the first
#                  picture drawn (360p, played to its end).
# Prints its tables, and each figure on a line of its own for scripts/bench
# ("figure", key, value; tab-separated).
# Usage: bench/player-compare.sh BUILD_DIR [RUNS]
set -euo pipefail
build="$(cd "${1:?usage: player-compare.sh BUILD_DIR [RUNS]}" && pwd)"
scripts="$(cd "$(dirname "$0")/../scripts" && pwd)"
runs="${2:-3}"
play="$build/tools/orvik-play"
work="${TMPDIR:-/tmp}/orvik-player-compare"
mkdir -p "$work"
cd "$work"

make_clip() { # name size seconds
    [[ -f "$1" ]] || ffmpeg -hide_banner -loglevel error -y -f lavfi -i "testsrc2=size=$2:rate=30" \
        -f lavfi -i sine=frequency=440:sample_rate=48000 -t "$3" -c:v libx264 -preset veryfast -pix_fmt yuv420p \
        -c:a aac -b:a 128k -movflags +faststart "$1"
}
make_clip c1080-90.mp4 1920x1080 90
make_clip c720.mp4 1280x720 10
make_clip c360.mp4 640x360 2
frames=$(ffprobe -v error -select_streams v:0 -count_packets -show_entries stream=nb_read_packets -of csv=p=0 c1080-90.mp4)

load() { cut -d' ' -f1-3 /proc/loadavg; }
figure() { printf 'figure\t%s\t%s\n' "$1" "$2"; }
median() { tr ' ' '\n' | grep -v '^$' | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
echo "load average at the start: $(load)"

# Wall and CPU seconds (user + system) of a command.
wall_and_cpu() {
    /usr/bin/time -f "%e %U %S" -o "$work/time" "$@" >/dev/null 2>&1
    tail -1 "$work/time" | awk '{ print $1, $2 + $3 }'
}

# ffmpeg and the player by turns, so that both see the same load of the
# machine, three pairs for each of $runs; each side's median. A run's time
# moves by several per cent with the machine, more than the two differ, so
# a side's best run says more about its luck than about its speed.
pairs=$((3 * runs))
ffmpeg_walls=""; ffmpeg_cpus=""; orvik_walls=""; orvik_cpus=""
for _ in $(seq "$pairs"); do
    read -r wall cpu < <(wall_and_cpu ffmpeg -hide_banner -loglevel error -i c1080-90.mp4 -f null -)
    ffmpeg_walls="$ffmpeg_walls $wall"; ffmpeg_cpus="$ffmpeg_cpus $cpu"
    read -r wall cpu < <(wall_and_cpu "$play" --fast --headless c1080-90.mp4)
    orvik_walls="$orvik_walls $wall"; orvik_cpus="$orvik_cpus $cpu"
done
ffmpeg_wall=$(echo "$ffmpeg_walls" | median); ffmpeg_cpu=$(echo "$ffmpeg_cpus" | median)
orvik_wall=$(echo "$orvik_walls" | median); orvik_cpu=$(echo "$orvik_cpus" | median)
echo "| throughput, 1080p H.264 ($frames frames), median of $pairs runs by turns | fps | CPU s |"
echo "|---|---|---|"
awk -v f="$frames" -v a="$ffmpeg_wall" -v b="$orvik_wall" -v ac="$ffmpeg_cpu" -v bc="$orvik_cpu" 'BEGIN {
    printf "| ffmpeg -i clip -f null - | %.0f | %.2f |\n", f / a, ac;
    printf "| orvik-play --fast --headless | %.0f (%.2fx) | %.2f (%.2fx) |\n", f / b, a / b, bc, bc / ac }'
figure player.throughput.ffmpeg_fps "$(awk -v f="$frames" -v t="$ffmpeg_wall" 'BEGIN { printf "%.1f", f / t }')"
figure player.throughput.fps "$(awk -v f="$frames" -v t="$orvik_wall" 'BEGIN { printf "%.1f", f / t }')"
figure player.throughput.ffmpeg_cpu_s "$ffmpeg_cpu"
figure player.throughput.cpu_s "$orvik_cpu"
echo "load average: $(load)"

first=""
for _ in $(seq "$runs"); do
    first="$first $("$play" --headless c360.mp4 2>/dev/null | sed -n 's/.*first_picture_ms=\([0-9.]*\).*/\1/p')"
done
f=$(echo "$first" | median)
echo
echo "| first picture, orvik-play --headless started anew, 360p | ms (median of $runs) |"
echo "|---|---|"
echo "| orvik-play --headless | $f |"
figure player.first_picture_cold_ms "$f"

export SDL_AUDIODRIVER=dummy
display() { "$scripts/on-display" "$@"; }
# CPU seconds (user + system) of a command on the virtual display; its
# standard output goes to $work/out.
cpu_on_display() {
    display /usr/bin/time -f "%U %S" -o "$work/time" "$@" >"$work/out" 2>/dev/null
    awk '{ print $1 + $2 }' "$work/time"
}
ffplay_cpu=""
orvik_cpu=""
drift=""
for _ in $(seq "$runs"); do
    ffplay_cpu="$ffplay_cpu $(cpu_on_display ffplay -autoexit -loglevel error c720.mp4)"
    orvik_cpu="$orvik_cpu $(cpu_on_display "$play" --size 1280x720 c720.mp4)"
    drift="$drift $(sed -n 's/.*max_av_drift_ms=\([0-9.]*\).*/\1/p' "$work/out")"
done
echo
echo "| real time, 720p H.264 10 s in a window | CPU s (median) | max A/V drift ms |"
echo "|---|---|---|"
f=$(echo "$ffplay_cpu" | median)
o=$(echo "$orvik_cpu" | median)
d=$(echo "$drift" | tr ' ' '\n' | grep -v '^$' | sort -n | tail -1)
awk -v f="$f" -v o="$o" -v d="$d" 'BEGIN {
    printf "| ffplay -autoexit | %.2f | |\n", f;
    printf "| orvik-play | %.2f (%.2fx) | %s |\n", o, o / f, d }'
figure player.window.ffplay_cpu_s "$f"
figure player.window.cpu_s "$o"
figure player.window.max_drift_ms "$d"
echo "load average at the end: $(load)"
