#!/usr/bin/env python3
"""Generates the device and system-preview art: SVG sources under resources/sprites/src/devices/ and
their PNGs under resources/sprites/devices/ (rendered with rsvg-convert, Debian package librsvg2-bin),
plus the wallpapers' theme colours in resources/Devices/os-wallpapers.json. One flat, modern style:
soft gradients, rounded shapes, white wherever the game tints a picture. Deterministic: run it again
and the same files come out."""
import json
import math
import os
import random
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SRC = os.path.join(ROOT, "resources", "sprites", "src", "devices")
OUT = os.path.join(ROOT, "resources", "sprites", "devices")
DATA = os.path.join(ROOT, "resources", "Devices")


def write(rel, svg):
    path = os.path.join(SRC, rel + ".svg")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(svg)
    png = os.path.join(OUT, rel + ".png")
    os.makedirs(os.path.dirname(png), exist_ok=True)
    subprocess.run(["rsvg-convert", path, "-o", png], check=True)


def svg(w, h, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
            f'<defs>{defs}</defs>{body}</svg>\n')


def hexc(c):
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(round(v * 255)))) for v in c[:3])


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


# ---- System preview: wallpapers, logos, voice-assistant panels --------------------------------------

PALETTES = [
    ((0.20, 0.35, 0.95), (0.65, 0.30, 0.95)), ((0.05, 0.65, 0.70), (0.20, 0.30, 0.75)),
    ((0.98, 0.55, 0.30), (0.90, 0.20, 0.45)), ((0.10, 0.12, 0.25), (0.30, 0.20, 0.55)),
    ((0.35, 0.80, 0.55), (0.05, 0.45, 0.55)), ((0.95, 0.80, 0.35), (0.95, 0.45, 0.25)),
    ((0.55, 0.75, 0.98), (0.85, 0.60, 0.95)), ((0.15, 0.20, 0.22), (0.05, 0.55, 0.60)),
    ((0.92, 0.40, 0.55), (0.45, 0.25, 0.75)), ((0.25, 0.55, 0.35), (0.85, 0.85, 0.45)),
    ((0.08, 0.30, 0.60), (0.02, 0.08, 0.20)), ((0.98, 0.70, 0.75), (0.70, 0.80, 0.98)),
]
MOTIFS = ["blobs", "waves", "rings", "facets"]


def wallpaper(i):
    rnd = random.Random(1000 + i)
    a, b = PALETTES[i % len(PALETTES)]
    if i >= len(PALETTES):
        a, b = b, a
    motif = MOTIFS[i % len(MOTIFS)] if i < len(PALETTES) else MOTIFS[(i + 1) % len(MOTIFS)]
    W, H = 360, 640
    defs = (f'<linearGradient id="g" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="{hexc(a)}"/>'
            f'<stop offset="1" stop-color="{hexc(b)}"/></linearGradient>'
            '<filter id="blur"><feGaussianBlur stdDeviation="38"/></filter>')
    body = f'<rect width="{W}" height="{H}" fill="url(#g)"/>'
    light = mix(a, (1, 1, 1), 0.55)
    dark = mix(b, (0, 0, 0), 0.45)
    if motif == "blobs":
        g = ""
        for _ in range(5):
            c = rnd.choice([light, mix(a, b, 0.5), mix(b, (1, 1, 1), 0.3), dark])
            g += (f'<circle cx="{rnd.uniform(0, W):.0f}" cy="{rnd.uniform(0, H):.0f}" r="{rnd.uniform(90, 170):.0f}" '
                  f'fill="{hexc(c)}" opacity="0.75"/>')
        body += f'<g filter="url(#blur)">{g}</g>'
    elif motif == "waves":
        for k in range(6):
            y0 = H * (0.35 + k * 0.11)
            amp = rnd.uniform(18, 40)
            ph = rnd.uniform(0, math.pi * 2)
            pts = " ".join(f"{x},{y0 + amp * math.sin(x / W * math.pi * 2 + ph):.1f}" for x in range(0, W + 20, 20))
            c = mix(light, dark, k / 5)
            body += f'<polygon points="0,{H} {pts} {W},{H}" fill="{hexc(c)}" opacity="0.55"/>'
    elif motif == "rings":
        cx, cy = rnd.uniform(W * 0.2, W * 0.8), rnd.uniform(H * 0.25, H * 0.75)
        for k in range(9, 0, -1):
            c = mix(dark, light, k / 9)
            body += f'<circle cx="{cx:.0f}" cy="{cy:.0f}" r="{k * 62}" fill="{hexc(c)}" opacity="0.28"/>'
    else:
        for _ in range(14):
            x, y = rnd.uniform(-60, W), rnd.uniform(-60, H)
            s = rnd.uniform(80, 200)
            c = rnd.choice([light, dark, mix(a, b, 0.3), mix(a, b, 0.7)])
            body += (f'<polygon points="{x:.0f},{y:.0f} {x + s:.0f},{y + s * 0.3:.0f} {x + s * 0.4:.0f},{y + s:.0f}" '
                     f'fill="{hexc(c)}" opacity="0.35"/>')
    write(f"os/wallpaper-{i:02d}", svg(W, H, body, defs))
    avg = mix(a, b, 0.5)
    lum = 0.3 * avg[0] + 0.59 * avg[1] + 0.11 * avg[2]
    text_light = mix(avg, (0, 0, 0), 0.82)

    def c4(c, alpha):
        return [round(c[0], 3), round(c[1], 3), round(c[2], 3), alpha]
    return {
        "sprite": f"sprites/devices/os/wallpaper-{i:02d}",
        "lightThemeColor": c4((1, 1, 1), 1.0),
        "darkThemeColor": c4((0.55, 0.55, 0.6), 1.0),
        "lightThemeBackgroundElementsColor": c4(mix((1, 1, 1), light, 0.15), 0.62),
        "lightThemeTextAndIconsColor": c4(text_light if lum > 0.25 else mix(avg, (0, 0, 0), 0.7), 1.0),
        "darkThemeBackgroundElementsColor": c4(mix((0.08, 0.08, 0.1), dark, 0.3), 0.6),
        "darkThemeTextAndIconsColor": c4(mix((1, 1, 1), light, 0.1), 1.0),
    }


LOGOS = [
    '<circle cx="128" cy="128" r="92" fill="none" stroke="#fff" stroke-width="26"/><circle cx="128" cy="128" r="34" fill="#fff"/>',
    '<path d="M128 28 L218 78 L218 178 L128 228 L38 178 L38 78 Z" fill="#fff"/>',
    '<path d="M64 196 L128 52 L192 196 Z" fill="none" stroke="#fff" stroke-width="24" stroke-linejoin="round"/>',
    '<rect x="44" y="44" width="76" height="76" rx="18" fill="#fff"/><rect x="136" y="44" width="76" height="76" rx="18" fill="#fff"/>'
    '<rect x="44" y="136" width="76" height="76" rx="18" fill="#fff"/><rect x="136" y="136" width="76" height="76" rx="38" fill="#fff"/>',
    '<path d="M128 36 C 196 36 220 96 220 128 C 220 180 180 220 128 220 C 76 220 36 180 36 128 C 36 80 72 52 100 44 '
    'C 84 72 84 112 108 138 C 132 164 176 164 200 140 C 196 84 164 36 128 36 Z" fill="#fff"/>',
    '<path d="M128 40 L150 106 L220 106 L164 146 L186 214 L128 172 L70 214 L92 146 L36 106 L106 106 Z" fill="#fff"/>',
    '<path d="M52 128 A76 76 0 0 1 204 128" fill="none" stroke="#fff" stroke-width="28" stroke-linecap="round"/>'
    '<path d="M204 128 A76 76 0 0 1 52 128" fill="none" stroke="#fff" stroke-width="28" stroke-linecap="round" opacity="0.55"/>',
    '<path d="M72 56 L72 200 M72 56 L150 56 C 196 56 196 136 150 136 L72 136" fill="none" stroke="#fff" stroke-width="28" '
    'stroke-linecap="round" stroke-linejoin="round"/>',
]


def voice_panel(level):
    W, H = 320, 120
    bars = ""
    n = 3 + level * 2
    for k in range(n):
        h = 18 + 46 * abs(math.sin((k + 1) * 1.3))
        x = 160 - (n * 14) / 2 + k * 14
        bars += f'<rect x="{x:.0f}" y="{60 - h / 2:.0f}" width="8" height="{h:.0f}" rx="4" fill="#fff"/>'
    ring = "" if level < 3 else '<circle cx="46" cy="60" r="30" fill="none" stroke="#fff" stroke-width="5" opacity="0.7"/>'
    dot = f'<circle cx="46" cy="60" r="{14 + level * 2}" fill="#fff"/>'
    defs = ('<linearGradient id="p" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#3c6cf0"/>'
            f'<stop offset="1" stop-color="{["#7b4df0", "#c04de0", "#f04d9a", "#f08a3c", "#2cc7b0"][level - 1]}"/></linearGradient>')
    body = f'<rect width="{W}" height="{H}" rx="40" fill="url(#p)"/>{ring}{dot}<g opacity="0.9">{bars}</g>'
    write(f"os/voice-assistant-{level}", svg(W, H, body, defs))


VIEW_ICONS = [
    # home screen: four app tiles
    '<rect x="8" y="8" width="20" height="20" rx="6" fill="#fff"/><rect x="36" y="8" width="20" height="20" rx="6" fill="#fff"/>'
    '<rect x="8" y="36" width="20" height="20" rx="6" fill="#fff"/><rect x="36" y="36" width="20" height="20" rx="6" fill="#fff"/>',
    # lock screen: a padlock
    '<path d="M20 28 V20 A12 12 0 0 1 44 20 V28" fill="none" stroke="#fff" stroke-width="6"/>'
    '<rect x="12" y="28" width="40" height="30" rx="7" fill="#fff"/>',
    # installer: a download arrow over a bar
    '<path d="M32 6 V38 M18 26 L32 40 L46 26" fill="none" stroke="#fff" stroke-width="7" stroke-linecap="round" stroke-linejoin="round"/>'
    '<rect x="8" y="48" width="48" height="8" rx="4" fill="#fff"/>',
    # logo panel: a star badge
    '<circle cx="32" cy="32" r="26" fill="none" stroke="#fff" stroke-width="6"/>'
    '<path d="M32 17 L36 28 L48 28 L38 35 L42 47 L32 40 L22 47 L26 35 L16 28 L28 28 Z" fill="#fff"/>',
]


def system_preview():
    for i, icon in enumerate(VIEW_ICONS):
        write(f"os/view-{i}", svg(64, 64, icon))
    table = [wallpaper(i) for i in range(24)]
    for i, shape in enumerate(LOGOS):
        write(f"os/logo-{i}", svg(256, 256, shape))
    for level in range(1, 6):
        voice_panel(level)
    os.makedirs(DATA, exist_ok=True)
    with open(os.path.join(DATA, "os-wallpapers.json"), "w") as f:
        json.dump({"comment": "Generated by scripts/make-device-art.py: the system preview's wallpapers and theme colours.",
                   "logos": [f"sprites/devices/os/logo-{i}" for i in range(len(LOGOS))],
                   "voiceAssistants": [f"sprites/devices/os/voice-assistant-{v}" for v in range(1, 6)],
                   "wallpapers": table}, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    parts = sys.argv[1:] or ["os"]
    if "os" in parts:
        system_preview()
