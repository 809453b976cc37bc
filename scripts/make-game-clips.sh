#!/usr/bin/env bash
# Makes the game benchmark's gameplay clips from the stills' layers (resources/GameBenchmark/src/stills):
# each layer drifts at its own pace over 22 s, 1280 x 720 at 30 frames a second, H.264 with an AAC sound
# bed from sox, at most 1.5 MB a clip, into resources/GameBenchmark/videos/. With --fixtures it makes the
# video player's small test files in tests/fixtures/video/ instead. Needs Debian's ffmpeg, sox and
# librsvg2-bin; the outputs are committed, so only artists run this. Game ids as arguments remake only those.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
for tool in ffmpeg sox rsvg-convert python3; do
  command -v "$tool" >/dev/null || { echo "make-game-clips: install $tool" >&2; exit 1; }
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

if [ "${1:-}" = "--fixtures" ]; then
  out="$root/tests/fixtures/video"
  mkdir -p "$out"
  # 20 frames at 10 a second: frames 0-9 red, 10-19 blue; a silent sound track.
  colours="color=c=red:s=64x36:r=10:d=1[a];color=c=blue:s=64x36:r=10:d=1[b];[a][b]concat=n=2:v=1:a=0,format=yuv420p[v]"
  ffmpeg -nostdin -v error -y -filter_complex "$colours" -f lavfi -i anullsrc=r=48000:cl=mono -map "[v]" -map 0:a -t 2 \
    -c:v libx264 -preset veryslow -crf 30 -g 10 -c:a aac -b:a 16k -shortest "$out/red-blue.mp4"
  ffmpeg -nostdin -v error -y -filter_complex "$colours" -f lavfi -i anullsrc=r=48000:cl=mono -map "[v]" -map 0:a -t 2 \
    -c:v libvpx-vp9 -b:v 50k -g 10 -c:a libopus -b:a 16k -shortest "$out/red-blue.webm"
  # The moov atom sits at the end: cut short, the file has no index at all.
  head -c "$(( $(stat -c %s "$out/red-blue.mp4") * 3 / 5 ))" "$out/red-blue.mp4" > "$out/truncated.mp4"
  # MPEG-4 Part 2 video, a codec the player refuses.
  ffmpeg -nostdin -v error -y -filter_complex "$colours" -map "[v]" -t 2 -c:v mpeg4 -q:v 10 "$out/forbidden-codec.mp4"
  cp "$out/red-blue.webm" "$out/webm-named.mp4"
  ls -l "$out"
  exit 0
fi

out="$root/resources/GameBenchmark/videos"
mkdir -p "$out"
python3 - "$root" "$work" <<'PY'
# Splits each still into its layers: the sky with layer1, then layer2, layer3 and layer4 alone.
import os, re, sys
root, work = sys.argv[1], sys.argv[2]
src = os.path.join(root, "resources", "GameBenchmark", "src", "stills")
for name in sorted(os.listdir(src)):
    if not name.endswith(".svg"):
        continue
    text = open(os.path.join(src, name), encoding="utf-8").read()
    head, body = text.split("\n", 1)
    groups = re.findall(r'<g id="layer(\d)">(.*?)</g>', body, re.S)
    defs = re.search(r"<defs>.*?</defs>", body, re.S).group(0)
    sky = re.search(r'<rect width="1920" height="1080" fill="url\(#sky\)"/>', body).group(0)
    stem = name[:-4]
    for n, content in groups:
        back = (defs + sky) if n == "1" else ""
        with open(os.path.join(work, f"{stem}-{n}.svg"), "w", encoding="utf-8") as f:
            f.write(head + "\n" + back + f"<g>{content}</g>\n</svg>\n")
PY
# Game ids as arguments make only those clips.
for svg in "$root"/resources/GameBenchmark/src/stills/*.svg; do
  id="$(basename "$svg" .svg)"
  if [ $# -gt 0 ] && [[ " $* " != *" $id "* ]]; then continue; fi
  for n in 1 2 3 4; do rsvg-convert -w 1408 -h 792 "$work/$id-$n.svg" -o "$work/$id-$n.png"; done
  # A quiet bed: two soft tones and filtered noise, faded in and out.
  seed=$(( $(printf '%s' "$id" | cksum | cut -d' ' -f1) % 7 ))
  sox -q -n -r 44100 -c 2 "$work/$id.wav" synth 22 pinknoise lowpass 600 vol 0.25 : synth 22 sine $((110 + seed * 11)) vol 0.08 \
    : synth 22 sine $((165 + seed * 11)) vol 0.05 remix - fade 1 22 2 2>/dev/null || \
    sox -q -n -r 44100 -c 2 "$work/$id.wav" synth 22 pinknoise lowpass 600 vol 0.2 fade 1 22 2
  # Parallax: the far layer barely moves, the near one most; the figure bobs.
  ffmpeg -nostdin -v error -y -loop 1 -framerate 30 -t 22 -i "$work/$id-1.png" -loop 1 -framerate 30 -t 22 -i "$work/$id-2.png" \
    -loop 1 -framerate 30 -t 22 -i "$work/$id-3.png" -loop 1 -framerate 30 -t 22 -i "$work/$id-4.png" -i "$work/$id.wav" \
    -filter_complex "[0]crop=1280:720:64+40*sin(t/7):36[bg];[1]crop=1280:720:64+64*sin(t/5):36[l2];[2]crop=1280:720:64-64*sin(t/4):36[l3];\
[3]crop=1280:720:64-64*sin(t/3):36+20*sin(t*2)[l4];[bg][l2]overlay[a];[a][l3]overlay[b];[b][l4]overlay,format=yuv420p[v]" \
    -map "[v]" -map 4:a -t 22 -r 30 -c:v libx264 -preset slow -crf 34 -tune animation -g 60 -c:a aac -b:a 48k \
    -movflags +faststart "$out/$id.mp4"
  size=$(stat -c %s "$out/$id.mp4")
  if [ "$size" -gt 1572864 ]; then echo "make-game-clips: $id.mp4 is $size bytes, over 1.5 MB" >&2; exit 1; fi
  echo "$id.mp4 $size"
done
