#!/usr/bin/env bash
# Renders every SVG under resources/sprites/src/ to a PNG at the same place under resources/sprites/,
# at the size the SVG declares. Needs rsvg-convert (Debian package librsvg2-bin); the PNGs are committed,
# so only artists run this.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
src="$root/resources/sprites/src"
out="$root/resources/sprites"
command -v rsvg-convert >/dev/null || { echo "render-sprites: install librsvg2-bin" >&2; exit 1; }
find "$src" -name '*.svg' | sort | while read -r svg; do
  rel="${svg#"$src"/}"
  png="$out/${rel%.svg}.png"
  mkdir -p "$(dirname "$png")"
  rsvg-convert "$svg" -o "$png"
done
# The game benchmark's logos and stills, served to the game as bundled downloads.
bench="$root/resources/GameBenchmark"
find "$bench/src" -name '*.svg' | sort | while read -r svg; do
  rel="${svg#"$bench/src"/}"
  png="$bench/${rel%.svg}.png"
  mkdir -p "$(dirname "$png")"
  rsvg-convert "$svg" -o "$png"
done
echo "render-sprites: $(find "$src" "$bench/src" -name '*.svg' | wc -l) sprites rendered"
