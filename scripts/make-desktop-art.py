#!/usr/bin/env python3
"""Writes the desktop's SVG sources under resources/sprites/src/: the thirteen app icons, the taskbar ping,
notice and header icons, the publish mark, the guide and the ten office pictures (one per office level,
desks laid out on a grid of at least the level's capacity). scripts/render-sprites.sh renders them."""
import math
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "sprites", "src")
CAPACITIES = [1, 4, 8, 12, 16, 20, 24, 30, 36, 42]


def write(rel, body, w, h):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">{body}</svg>\n')


def grad(gid, a, b, angle=135):
    r = math.radians(angle)
    x2, y2 = 0.5 + 0.5 * math.cos(r), 0.5 + 0.5 * math.sin(r)
    return (f'<linearGradient id="{gid}" x1="{1 - x2:.2f}" y1="{1 - y2:.2f}" x2="{x2:.2f}" y2="{y2:.2f}">'
            f'<stop offset="0" stop-color="{a}"/><stop offset="1" stop-color="{b}"/></linearGradient>')


# Each app: two gradient colours and a white glyph drawn on a 128 x 128 tile.
W = 'fill="none" stroke="#fff" stroke-width="8" stroke-linecap="round" stroke-linejoin="round"'
APPS = [
    ("#5b6bff", "#8f5bff", f'<rect x="40" y="24" width="48" height="80" rx="10" {W}/><path d="M56 92h16" {W}/>'),  # design
    ("#20c997", "#1c7ed6", f'<path d="M50 26h28M56 26v26L36 92a8 8 0 0 0 7 12h42a8 8 0 0 0 7-12L72 52V26" {W}/><path d="M46 78h36" {W}/>'),  # research
    ("#f59f00", "#f76707", f'<rect x="28" y="30" width="72" height="68" rx="10" {W}/><path d="M28 52h72M50 30v68" {W}/>'),  # catalogue
    ("#fab005", "#e8590c", f'<path d="M64 24l12 26 28 3-21 19 6 28-25-15-25 15 6-28-21-19 28-3z" {W}/>'),  # ladder
    ("#12b886", "#2b8a3e", f'<path d="M64 100V36M40 58l24-24 24 24" {W}/><path d="M34 104h60" {W}/>'),  # upgrades
    ("#4dabf7", "#364fc7", f'<circle cx="64" cy="46" r="18" {W}/><path d="M30 104c4-22 18-32 34-32s30 10 34 32" {W}/>'),  # staff
    ("#ff6b6b", "#c2255c", f'<rect x="26" y="30" width="76" height="68" rx="10" {W}/><path d="M42 50h44M42 66h44M42 82h26" {W}/>'),  # news
    ("#845ef7", "#5f3dc4", f'<path d="M34 100V70M64 100V40M94 100V58" {W}/>'),  # ranking
    ("#ff922b", "#e03131", f'<path d="M30 56v20l14 4 10 22h12l-6-20 40 14V36L46 56z" {W}/>'),  # marketing
    ("#ffd43b", "#f08c00", f'<path d="M44 28h40v22a20 20 0 0 1-40 0zM64 70v16M48 100h32M44 36H30a14 14 0 0 0 14 18M84 36h14a14 14 0 0 1-14 18" {W}/>'),  # achievements
    ("#f06595", "#ae3ec9", f'<rect x="30" y="52" width="68" height="48" rx="8" {W}/><path d="M24 40h80v12H24zM64 40v60M64 40c-6-16-26-16-22-2M64 40c6-16 26-16 22-2" {W}/>'),  # shop (gift)
    ("#3bc9db", "#1971c2", f'<path d="M28 96l24-28 18 14 30-40" {W}/><path d="M84 42h16v16" {W}/>'),  # statistics
    ("#94d82d", "#2f9e44", f'<path d="M26 88a38 38 0 0 1 76 0" {W}/><path d="M64 88l20-26" {W}/><circle cx="64" cy="88" r="6" fill="#fff"/>'
                           f'<path d="M36 70l6 4M64 50v8M92 70l-6 4" {W}/>'),  # benchmarks (a gauge)
]
for i, (a, b, glyph) in enumerate(APPS):
    body = (f'<defs>{grad("g", a, b)}</defs><rect x="4" y="4" width="120" height="120" rx="30" fill="url(#g)"/>'
            f'<rect x="4" y="4" width="120" height="60" rx="30" fill="#fff" opacity="0.08"/>{glyph}')
    write(f"apps/app-{i}.svg", body, 128, 128)

write("desktop/ping.svg", '<circle cx="24" cy="24" r="20" fill="#ff4d5e" stroke="#fff" stroke-width="5"/>', 48, 48)
write("desktop/notice.svg", f'<defs>{grad("g", "#5b6bff", "#7cf2ff")}</defs><circle cx="64" cy="64" r="58" fill="url(#g)"/>'
      f'<path d="M64 30a22 22 0 0 1 22 22v18l10 14H32l10-14V52a22 22 0 0 1 22-22zM56 94a8 8 0 0 0 16 0" {W}/>', 128, 128)
write("desktop/notice-error.svg", f'<defs>{grad("g", "#ff6b6b", "#c92a2a")}</defs><circle cx="64" cy="64" r="58" fill="url(#g)"/>'
      f'<path d="M64 34v38" {W}/><circle cx="64" cy="92" r="6" fill="#fff"/>', 128, 128)
write("desktop/header-money.svg", '<circle cx="32" cy="32" r="28" fill="#ffd43b"/><path d="M40 22c-4-4-18-5-18 4s18 5 18 14-14 8-18 4M32 14v36" '
      'fill="none" stroke="#7a4b00" stroke-width="5" stroke-linecap="round"/>', 64, 64)
write("desktop/header-fans.svg", '<path d="M32 56S6 40 6 22a13 13 0 0 1 26-4 13 13 0 0 1 26 4c0 18-26 34-26 34z" fill="#ff6b8a"/>', 64, 64)
write("desktop/header-research.svg", '<circle cx="32" cy="32" r="28" fill="#63e6be"/><path d="M26 16h12M29 16v14L18 48a4 4 0 0 0 3 6h22a4 4 0 0 0 3-6L35 30V16" '
      'fill="none" stroke="#0b4f3c" stroke-width="5" stroke-linejoin="round"/>', 64, 64)
write("desktop/publish.svg", f'<circle cx="64" cy="64" r="58" fill="#fff" opacity="0.18"/><path d="M64 92V38M42 58l22-22 22 22" {W}/>', 128, 128)
write("desktop/arrow-up.svg", '<path d="M8 30L34 8l26 22" fill="none" stroke="#fff" stroke-width="7" stroke-linecap="round" stroke-linejoin="round"/>', 68, 40)
write("desktop/guide.svg", f'<defs>{grad("g", "#7cf2ff", "#5b6bff")}</defs><circle cx="64" cy="64" r="60" fill="url(#g)"/>'
      '<circle cx="64" cy="54" r="26" fill="#fff"/><circle cx="55" cy="52" r="5" fill="#243"/><circle cx="73" cy="52" r="5" fill="#243"/>'
      '<path d="M54 64q10 8 20 0" fill="none" stroke="#243" stroke-width="4" stroke-linecap="round"/>'
      '<path d="M30 110c6-18 18-26 34-26s28 8 34 26" fill="#fff"/>', 128, 128)

# Office pictures: a room seen from the front; the floor and walls change with the level, desks on a grid.
WALLS = ["#2b3150", "#2a3a58", "#234059", "#24494f", "#2f4a3f", "#4a4632", "#523a34", "#4e3347", "#3f3458", "#31335f"]
FLOORS = ["#3b4266", "#3a4a6e", "#335170", "#305a63", "#3d5b4f", "#5c573e", "#654a41", "#5f4258", "#4f436b", "#41446f"]
for level in range(10):
    w, h = 1520, 950
    n = CAPACITIES[level]
    cols = max(1, min(7, math.ceil(math.sqrt(n * 1.6))))
    rows = math.ceil(n / cols)
    # The rounded corners are part of the picture, so the desktop draws it as a plain sliced image.
    body = [f'<defs>{grad("wall", WALLS[level], "#141829", 90)}{grad("floor", FLOORS[level], "#1c2136", 90)}'
            f'<clipPath id="room"><rect width="{w}" height="{h}" rx="52"/></clipPath></defs><g clip-path="url(#room)">',
            f'<rect width="{w}" height="{h}" fill="url(#wall)"/>',
            f'<polygon points="0,{h*0.42} {w},{h*0.42} {w},{h} 0,{h}" fill="url(#floor)"/>']
    # windows on the back wall, more as the company grows
    windows = 2 + level // 2
    for k in range(windows):
        x = (k + 0.5) * w / windows - 70
        body.append(f'<rect x="{x:.0f}" y="70" width="140" height="200" rx="10" fill="#9fd3ff" opacity="0.35"/>'
                    f'<path d="M{x+70:.0f} 70v200M{x:.0f} 170h140" stroke="#1c2136" stroke-width="6" opacity="0.5"/>')
    if level >= 3:
        body.append(f'<rect x="{w/2-110}" y="300" width="220" height="70" rx="12" fill="#fff" opacity="0.1"/>')
    # plants at the corners
    for px in (90, w - 90):
        body.append(f'<rect x="{px-26}" y="{h-170}" width="52" height="60" rx="8" fill="#c97b4a"/>'
                    f'<circle cx="{px}" cy="{h-200}" r="48" fill="#40c057" opacity="0.85"/>')
    top, bottom = h * 0.47, h - 60
    for i in range(n):
        r, c = divmod(i, cols)
        in_row = min(cols, n - r * cols)
        y = top + (r + 0.5) * (bottom - top) / rows
        scale = 0.7 + 0.3 * (r + 1) / rows
        span = w * (0.55 + 0.35 * (r + 1) / rows)
        x = w / 2 + (c - (in_row - 1) / 2) * span / max(in_row, 1)
        dw, dh = 150 * scale, 60 * scale
        body.append(f'<g transform="translate({x:.1f} {y:.1f})">'
                    f'<rect x="{-dw/2:.1f}" y="{-dh/2:.1f}" width="{dw:.1f}" height="{dh:.1f}" rx="{8*scale:.1f}" fill="#e9ecef"/>'
                    f'<rect x="{-dw/2+6*scale:.1f}" y="{dh/2:.1f}" width="{8*scale:.1f}" height="{30*scale:.1f}" fill="#adb5bd"/>'
                    f'<rect x="{dw/2-14*scale:.1f}" y="{dh/2:.1f}" width="{8*scale:.1f}" height="{30*scale:.1f}" fill="#adb5bd"/>'
                    f'<rect x="{-40*scale:.1f}" y="{-dh/2-56*scale:.1f}" width="{80*scale:.1f}" height="{52*scale:.1f}" rx="{5*scale:.1f}" fill="#212529"/>'
                    f'<rect x="{-34*scale:.1f}" y="{-dh/2-50*scale:.1f}" width="{68*scale:.1f}" height="{40*scale:.1f}" rx="{3*scale:.1f}" fill="#74c0fc" opacity="0.8"/>'
                    '</g>')
    body.append('</g>')
    write(f"desktop/office-{level}.svg", "".join(body), w, h)

# Desk positions for the staff, in the pictures' own pixels (x, y from the top-left), per level.
import json
desks = []
for level in range(10):
    w, h = 1520, 950
    n = CAPACITIES[level]
    cols = max(1, min(7, math.ceil(math.sqrt(n * 1.6))))
    rows = math.ceil(n / cols)
    top, bottom = h * 0.47, h - 60
    pos = []
    for i in range(n):
        r, c = divmod(i, cols)
        in_row = min(cols, n - r * cols)
        span = w * (0.55 + 0.35 * (r + 1) / rows)
        pos.append([round(w / 2 + (c - (in_row - 1) / 2) * span / max(in_row, 1), 1), round(top + (r + 0.5) * (bottom - top) / rows, 1)])
    desks.append(pos)
out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "Desktop", "offices.json")
os.makedirs(os.path.dirname(out), exist_ok=True)
with open(out, "w") as f:
    json.dump({"width": 1520, "height": 950, "desks": desks}, f, indent=1)
print("desktop art written")
