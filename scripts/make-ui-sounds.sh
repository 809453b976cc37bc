#!/usr/bin/env bash
# Synthesises the interface's 17 sound effects with sox (Debian package sox) into resources/sounds/.
# The WAV files are committed; the build and the tests never need sox. Short, soft-edged and quiet:
# every sound is faded in and out, low-passed, and normalised below full scale.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/resources/sounds"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
command -v sox >/dev/null || { echo "make-ui-sounds: install sox (apt-get install sox)" >&2; exit 1; }
mkdir -p "$out"

rate=44100
fmt=(-r $rate -c 1 -b 16)
export SOX_OPTS="-D -R"  # no dither, repeatable noise: the files stay identical from run to run

# tone <file> <seconds> <synth arguments...>: one synthesised voice with a short attack
tone() {
  local file=$1 len=$2; shift 2
  sox -q -n "${fmt[@]}" "$file" synth "$len" "$@" gain -6
}

# finish <name> <input> <peak dB> [effects...]: headroom, effects, band-limit, normalise to the peak level
finish() {
  local name=$1 input=$2 peak=$3; shift 3
  sox -q "$input" "${fmt[@]}" "$out/$name.wav" gain -n -12 "$@" highpass 60 lowpass 9000 gain -n "$peak"
}

# pluck-like note: sine with its octave, quick decay
note() {
  local file=$1 len=$2 freq=$3
  tone "$work/n1.wav" "$len" sine "$freq"
  tone "$work/n2.wav" "$len" sine "$(awk "BEGIN{print $freq*2}")"
  sox -q -m -v 0.7 "$work/n1.wav" -v 0.25 "$work/n2.wav" "$file" fade q 0.003 "$len" "$(awk "BEGIN{print $len*0.8}")"
}

# error: two soft descending square tones
tone "$work/e1.wav" 0.11 square 330 ; sox -q "$work/e1.wav" "$work/e1f.wav" lowpass 1400 fade q 0.005 0.11 0.04
tone "$work/e2.wav" 0.18 square 247 ; sox -q "$work/e2.wav" "$work/e2f.wav" lowpass 1200 fade q 0.005 0.18 0.1
sox -q "$work/e1f.wav" "$work/e2f.wav" "$work/error.wav"
finish error "$work/error.wav" -6

# select: a short, round blip
note "$work/select.wav" 0.07 1046.5
finish select "$work/select.wav" -8

# virus: a warbling, glitchy sweep
tone "$work/v1.wav" 0.7 square 220-880
sox -q "$work/v1.wav" "$work/virus.wav" tremolo 22 80 lowpass 2200 overdrive 6 fade q 0.01 0.7 0.25
finish virus "$work/virus.wav" -7

# building: three hammer knocks with a light metallic ring
for i in 1 2 3; do
  tone "$work/k$i.wav" 0.05 brownnoise ; sox -q "$work/k$i.wav" "$work/kf$i.wav" lowpass 900 fade q 0.002 0.05 0.04
  tone "$work/r$i.wav" 0.16 sine 1760 ; sox -q "$work/r$i.wav" "$work/rf$i.wav" fade q 0.002 0.16 0.15 gain -14
  sox -q -m "$work/kf$i.wav" "$work/rf$i.wav" "$work/hit$i.wav"
  sox -q -n "${fmt[@]}" "$work/gap$i.wav" trim 0 0.12
done
sox -q "$work/hit1.wav" "$work/gap1.wav" "$work/hit2.wav" "$work/gap2.wav" "$work/hit3.wav" "$work/building.wav"
finish building "$work/building.wav" -4

# success: a rising major arpeggio
parts=()
for f in 523.25 659.25 783.99 1046.5; do
  note "$work/s$f.wav" 0.12 "$f"; parts+=("$work/s$f.wav")
done
note "$work/slast.wav" 0.35 1318.5; parts+=("$work/slast.wav")
sox -q "${parts[@]}" "$work/success.wav"
finish success "$work/success.wav" -6 reverb 20

# protest: a crowd chanting in a slow beat
tone "$work/p1.wav" 1.4 pinknoise
sox -q "$work/p1.wav" "$work/protest.wav" bandpass 700 400 tremolo 2.5 90 fade q 0.15 1.4 0.4
finish protest "$work/protest.wav" -8

# money: a bright two-note "cha-ching"
note "$work/m1.wav" 0.09 1975.5
note "$work/m2.wav" 0.4 2637
tone "$work/m3.wav" 0.06 whitenoise ; sox -q "$work/m3.wav" "$work/m3f.wav" highpass 4000 fade q 0.002 0.06 0.05 gain -10
sox -q -m "$work/m1.wav" "$work/m3f.wav" "$work/m13.wav"
sox -q "$work/m13.wav" "$work/m2.wav" "$work/money.wav"
finish money "$work/money.wav" -7 reverb 15

# fire: low roar with crackles
tone "$work/f1.wav" 1.2 brownnoise ; sox -q "$work/f1.wav" "$work/f1f.wav" lowpass 500 tremolo 7 40
tone "$work/f2.wav" 1.2 whitenoise ; sox -q "$work/f2.wav" "$work/f2f.wav" highpass 2500 tremolo 31 100 gain -12
sox -q -m "$work/f1f.wav" "$work/f2f.wav" "$work/fire.wav" fade q 0.1 1.2 0.45
finish fire "$work/fire.wav" -8

# crowd: a murmuring room
tone "$work/c1.wav" 1.5 pinknoise
sox -q "$work/c1.wav" "$work/crowd.wav" bandpass 500 600 tremolo 4.3 35 fade q 0.25 1.5 0.5
finish crowd "$work/crowd.wav" -9

# bell: a soft notification chime
tone "$work/b1.wav" 0.9 sine 1318.5 ; tone "$work/b2.wav" 0.9 sine 2637 ; tone "$work/b3.wav" 0.9 sine 3951
sox -q -m -v 0.6 "$work/b1.wav" -v 0.25 "$work/b2.wav" -v 0.1 "$work/b3.wav" "$work/bell.wav" fade q 0.003 0.9 0.85
finish bell "$work/bell.wav" -7 reverb 25

# slider: a tiny tick
note "$work/slider.wav" 0.025 1760
finish slider "$work/slider.wav" -10

# sign: a pen stroke on paper
tone "$work/g1.wav" 0.5 whitenoise
sox -q "$work/g1.wav" "$work/sign.wav" bandpass 3500 2500 tremolo 11 85 fade q 0.04 0.5 0.15
finish sign "$work/sign.wav" -10

# nature: wind with two bird chirps
tone "$work/w1.wav" 1.4 pinknoise ; sox -q "$work/w1.wav" "$work/w1f.wav" lowpass 700 tremolo 0.8 50 gain -6
tone "$work/ch1.wav" 0.09 sine 2600-3600 ; sox -q "$work/ch1.wav" "$work/ch1f.wav" fade q 0.01 0.09 0.04
tone "$work/ch2.wav" 0.11 sine 2900-4100 ; sox -q "$work/ch2.wav" "$work/ch2f.wav" fade q 0.01 0.11 0.05
sox -q -n "${fmt[@]}" "$work/pad1.wav" trim 0 0.35
sox -q -n "${fmt[@]}" "$work/pad2.wav" trim 0 0.08
sox -q "$work/pad1.wav" "$work/ch1f.wav" "$work/pad2.wav" "$work/ch2f.wav" "$work/chirps.wav" pad 0 0.7
sox -q -m -v 0.6 "$work/w1f.wav" -v 0.35 "$work/chirps.wav" "$work/nature.wav" fade q 0.2 1.4 0.5
finish nature "$work/nature.wav" -8

# fire_employee: a short, sad descending figure
parts=()
for f in 392 329.63 261.63; do
  tone "$work/d$f.wav" 0.16 sawtooth "$f"; sox -q "$work/d$f.wav" "$work/df$f.wav" lowpass 1100 fade q 0.01 0.16 0.06
  parts+=("$work/df$f.wav")
done
sox -q "${parts[@]}" "$work/fire_employee.wav"
finish fire_employee "$work/fire_employee.wav" -7

# development_point: a soft, bright pop as a day's development points rise from a desk
note "$work/p1.wav" 0.06 1567.98
note "$work/p2.wav" 0.09 2093
sox -q "$work/p1.wav" "$work/p2.wav" "$work/development_point.wav"
finish development_point "$work/development_point.wav" -12

# os_notification: the mock desktop's toast, two soft rising notes
note "$work/on1.wav" 0.14 880
note "$work/on2.wav" 0.32 1174.66
sox -q "$work/on1.wav" "$work/on2.wav" "$work/os_notification.wav"
finish os_notification "$work/os_notification.wav" -8 reverb 20

# os_timer: the mock desktop's alarm and timer, three bright beeps and a rest, made to loop
parts=()
for i in 1 2 3; do
  tone "$work/ot$i.wav" 0.11 sine 1760 ; sox -q "$work/ot$i.wav" "$work/otf$i.wav" fade q 0.005 0.11 0.03
  sox -q -n "${fmt[@]}" "$work/otp$i.wav" trim 0 0.07
  parts+=("$work/otf$i.wav" "$work/otp$i.wav")
done
sox -q -n "${fmt[@]}" "$work/otrest.wav" trim 0 0.45
sox -q "${parts[@]}" "$work/otrest.wav" "$work/os_timer.wav"
finish os_timer "$work/os_timer.wav" -9

echo "make-ui-sounds: wrote $(ls "$out"/*.wav | wc -l) sounds to $out"
