#!/usr/bin/env bash
# Makes the media the stand-in serves under /media/ with the ffmpeg tool:
# a short video as HLS in three definitions ("-1" 标清, "-2" 高清, "-4"
# 超清, each a playlist of one-second segments), the same as one MP4, a
# minute-long video in one definition for what must still be playing after
# a test's waits on a busy machine, and the clip of the player's video ad.
# Made once per build folder.
set -euo pipefail
out="$1"
mkdir -p "$out/video" "$out/player"
cd "$out"
ff=(ffmpeg -hide_banner -loglevel error -y)
seconds=6
h264=(-c:v libx264 -preset ultrafast -pix_fmt yuv420p -g 25)
aac=(-c:a aac -b:a 64k -ac 2)
tone() { echo "-f lavfi -i sine=frequency=$1:sample_rate=44100:duration=$2"; }

for definition in 1:320x180 2:480x270 4:640x360; do
    code="${definition%%:*}"
    size="${definition#*:}"
    "${ff[@]}" -f lavfi -i "testsrc=size=$size:rate=25:duration=$seconds" $(tone 440 $seconds) "${h264[@]}" "${aac[@]}" \
        -f hls -hls_time 1 -hls_playlist_type vod -hls_segment_filename "video/clip-$code-%d.ts" "video/clip-$code.m3u8"
done
"${ff[@]}" -f lavfi -i "testsrc=size=480x270:rate=25:duration=$seconds" $(tone 440 $seconds) "${h264[@]}" "${aac[@]}" \
    -movflags +faststart video/clip.mp4
"${ff[@]}" -f lavfi -i "testsrc=size=320x180:rate=25:duration=60" $(tone 440 60) "${h264[@]}" "${aac[@]}" \
    -f hls -hls_time 2 -hls_playlist_type vod -hls_segment_filename "video/long-%d.ts" "video/long.m3u8"
"${ff[@]}" -f lavfi -i "smptebars=size=320x180:rate=25:duration=2" $(tone 660 2) "${h264[@]}" "${aac[@]}" \
    -movflags +faststart player/clip.mp4
touch "$out/.complete"
