#!/usr/bin/env bash
# Makes the stand-in's live stream: ten 2-second H.264/AAC MPEG-TS segments
# (segment-0.ts .. segment-9.ts) that the live playlist loops over.
#
#     make-live-media.sh OUTPUT_FOLDER
set -euo pipefail
out="$1"
mkdir -p "$out"
rm -f "$out"/segment-*.ts "$out"/.complete
ffmpeg -hide_banner -loglevel error -y \
  -f lavfi -i "testsrc2=size=320x180:rate=25:duration=20" \
  -f lavfi -i "sine=frequency=660:sample_rate=44100:duration=20" \
  -c:v libx264 -preset veryfast -pix_fmt yuv420p -g 50 -keyint_min 50 -sc_threshold 0 \
  -force_key_frames "expr:gte(t,n_forced*2)" \
  -c:a aac -b:a 64k -ac 2 \
  -f hls -hls_time 2 -hls_list_size 0 -hls_segment_filename "$out/segment-%d.ts" "$out/loop.m3u8"
rm -f "$out/loop.m3u8"
touch "$out/.complete"
