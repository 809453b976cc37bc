#!/usr/bin/env bash
# Synthesises the calm soundtrack loops with sox and encodes them with oggenc
# (Debian packages sox and vorbis-tools). The OGG files are committed; only composers run this.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/resources/Soundtracks"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for tool in sox oggenc; do command -v $tool >/dev/null || { echo "make-soundtrack: install $tool" >&2; exit 1; }; done

rate=44100
beat=0.75  # seconds per arpeggio note

# pad <file> <seconds> <note...>: a soft chord of detuned sine and triangle voices
pad() {
  local file=$1 len=$2; shift 2
  local voices=()
  for n in "$@"; do voices+=(sine "%$n" triangle "%$((n + 12))"); done
  sox -q -n -r $rate -c 1 "$work/p.wav" synth "$len" "${voices[@]}" lowpass 1800 gain -n -14 fade q 0.6 "$len" 0.6
  sox -q "$work/p.wav" -c 2 "$file" chorus 0.6 0.9 50 0.4 0.25 2 -t
}

# arp <file> <note...>: one plucked note per beat, through the chord tones, up and down
arp() {
  local file=$1; shift
  local parts=() i=0
  local seq=("$@")
  local n=${#seq[@]}
  for ((k = n - 2; k >= 1; k--)); do seq+=("${seq[$k]}"); done
  for note in "${seq[@]}"; do
    sox -q -n -r $rate -c 1 "$work/a$i.wav" synth $beat pluck "%$((note + 12))" gain -n -20 fade 0.005 $beat 0.2
    parts+=("$work/a$i.wav"); i=$((i + 1))
  done
  sox -q "${parts[@]}" -c 2 "$file"
}

# track <name> <repeats> <chord>...; a chord is four semitone offsets from A4 joined by commas
track() {
  local name=$1 repeats=$2; shift 2
  local pads=() arps=() c=0
  for ((r = 0; r < repeats; r++)); do
    for chord in "$@"; do
      IFS=, read -r -a notes <<<"$chord"
      arp "$work/arp$c.wav" "${notes[@]}"
      local len
      len=$(sox --i -D "$work/arp$c.wav")
      pad "$work/pad$c.wav" "$len" "$((notes[0] - 12))" "${notes[@]:1}"
      pads+=("$work/pad$c.wav"); arps+=("$work/arp$c.wav"); c=$((c + 1))
    done
  done
  sox -q "${pads[@]}" "$work/pads.wav"
  sox -q "${arps[@]}" "$work/arps.wav" reverb 60 50 80
  sox -q -m -v 1.0 "$work/pads.wav" -v 0.8 "$work/arps.wav" -b 16 -e signed-integer "$work/mix.wav" reverb 40 50 100 lowpass 5000 gain -n -3 fade t 2 -0 3
  oggenc -Q -q 2 -o "$out/$name.ogg" "$work/mix.wav"
  rm -f "$work"/a*.wav "$work"/pad*.wav "$work"/arp*.wav
}

# Chords as semitones from A4 (0 = A, 3 = C, 7 = E ...), low root first.
track morning-circuit 4 "-9,-2,3,7" "-4,0,3,8" "-7,-2,2,5" "-5,-1,2,7"      # C maj7 - F - D m7 - E m
track quiet-assembly 4 "-12,-5,0,4" "-7,-3,0,5" "-10,-3,2,5" "-8,-1,3,7"    # A m - D m - B dim - C maj7
track night-shift 4 "-14,-7,-2,1" "-9,-5,-2,3" "-11,-7,-4,1" "-16,-9,-4,0"  # G m - C - A dim - F
track open-horizon 4 "-7,-3,0,4" "-2,2,5,9" "-5,-1,2,7" "-12,-5,0,4"        # D m7 - G - E m - A m

ls "$out"/*.ogg | sed 's|.*/||; s|\.ogg$||' | sort > /dev/null
echo "make-soundtrack: $(ls "$out"/*.ogg | wc -l) tracks, $(du -ch "$out"/*.ogg | tail -1 | cut -f1)"
