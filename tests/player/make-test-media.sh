#!/usr/bin/env bash
# Makes the player tests' media with the ffmpeg tool: short, small clips,
# made once per build folder.
set -euo pipefail
out="$1"
mkdir -p "$out"
cd "$out"
ff=(ffmpeg -hide_banner -loglevel error -y)
video() { echo "-f lavfi -i testsrc=size=$1:rate=25:duration=$2"; }
audio() { echo "-f lavfi -i sine=frequency=440:sample_rate=44100:duration=$1"; }
h264=(-c:v libx264 -preset ultrafast -pix_fmt yuv420p -g 25)
aac=(-c:a aac -b:a 64k -ac 2)

"${ff[@]}" $(video 320x240 2) $(audio 2) "${h264[@]}" "${aac[@]}" -movflags +faststart clip.mp4
"${ff[@]}" $(video 320x240 2) $(audio 2) "${h264[@]}" "${aac[@]}" clip.flv
"${ff[@]}" $(video 320x240 2) $(audio 2) "${h264[@]}" "${aac[@]}" -f mpegts clip.ts
"${ff[@]}" $(video 321x241 1) -c:v mpeg4 -q:v 2 -pix_fmt yuv420p odd.mp4
"${ff[@]}" $(video 64x48 2) -vf fps=10 anim.gif
"${ff[@]}" $(audio 1) -c:a pcm_s16le -ac 2 pcm.wav
"${ff[@]}" -f lavfi -i color=c=red:size=32x32 -frames:v 1 cover.png
# Ad files: a video shorter than a second, and a picture of the pause-ad box.
"${ff[@]}" $(video 160x120 0.5) "${h264[@]}" short.mp4
"${ff[@]}" -f lavfi -i color=c=blue:size=580x390 -frames:v 1 pause.jpg
"${ff[@]}" $(audio 2) -i cover.png -map 0 -map 1 -c:a libmp3lame -c:v png -disposition:v attached_pic -id3v2_version 3 audio.mp3

# HLS of four one-second segments.
mkdir -p hls
"${ff[@]}" $(video 160x120 4) $(audio 4) "${h264[@]}" "${aac[@]}" -f hls -hls_time 1 -hls_playlist_type vod \
    -hls_segment_filename 'hls/seg%d.ts' hls/index.m3u8
# The same segments as a live playlist (no end mark).
grep -v -E '^#EXT-X-(ENDLIST|PLAYLIST-TYPE)' hls/index.m3u8 > hls/live.m3u8

# Two clips whose time stamps both start at 0, joined by a discontinuity: the
# first is longer than 10 seconds so that the jump back is one the player sees.
mkdir -p disc
"${ff[@]}" $(video 64x48 12) -r 10 "${h264[@]}" -g 10 -f hls -hls_time 4 -hls_playlist_type vod \
    -hls_segment_filename 'disc/a%d.ts' disc/a.m3u8
"${ff[@]}" $(video 64x48 4) -r 10 "${h264[@]}" -g 10 -f hls -hls_time 2 -hls_playlist_type vod \
    -hls_segment_filename 'disc/b%d.ts' disc/b.m3u8
{
    echo "#EXTM3U"
    echo "#EXT-X-VERSION:3"
    echo "#EXT-X-TARGETDURATION:4"
    echo "#EXT-X-MEDIA-SEQUENCE:0"
    grep -E '^(#EXTINF|a[0-9]+\.ts)' disc/a.m3u8
    echo "#EXT-X-DISCONTINUITY"
    grep -E '^(#EXTINF|b[0-9]+\.ts)' disc/b.m3u8
    echo "#EXT-X-ENDLIST"
} > disc/index.m3u8
# Unusual media: each either plays to its end or fails with the error event.
mkdir -p unusual
"${ff[@]}" $(video 64x48 1) -vf fps=10 unusual/palette.gif
"${ff[@]}" $(video 64x48 1) -c:v png -pix_fmt pal8 unusual/palette.mov
"${ff[@]}" $(video 160x120 1) -c:v libx264 -preset ultrafast -pix_fmt yuv444p unusual/h264-444.mp4
"${ff[@]}" $(video 160x120 1) -c:v libx264 -preset ultrafast -pix_fmt yuv422p unusual/h264-422.mp4
"${ff[@]}" $(video 35x19 1) -c:v libx264 -preset ultrafast -pix_fmt yuv444p unusual/odd-35x19.mp4
"${ff[@]}" $(video 2x2 1) -c:v libx264 -preset ultrafast -pix_fmt yuv420p unusual/tiny-2x2.mp4
"${ff[@]}" $(audio 1) -c:a libmp3lame unusual/audio-only.mp3
"${ff[@]}" $(audio 1) -c:a aac -b:a 64k unusual/audio-only.m4a
"${ff[@]}" $(video 160x120 1) "${h264[@]}" unusual/video-only.mp4
: > unusual/empty.mp4
head -c 30000 clip.ts > unusual/cut.ts
"${ff[@]}" -f lavfi -i anoisesrc=seed=7:duration=1 -f u8 -ac 1 unusual/noise.mp4
printf '#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:1.0,\nmissing0.ts\n#EXTINF:1.0,\nmissing1.ts\n#EXT-X-ENDLIST\n' > unusual/missing-segments.m3u8
# More pictures than the engine reads ahead of the one it shows.
"${ff[@]}" -f lavfi -i testsrc=size=32x24:rate=25:duration=120 unusual/long.gif
# Noise does not compress: more bytes than the engine holds to loop a GIF.
"${ff[@]}" -f lavfi -i "testsrc=size=320x240:rate=50:duration=5,noise=alls=100:allf=t" unusual/too-big-to-loop.gif
# Ten seconds of which the stand-in sends only about the first one.
"${ff[@]}" $(video 160x120 10) "${h264[@]}" -f mpegts unusual/stalls.ts
touch "$out/.complete"
