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



def extra_logo(k):
    # Built-in logos past the hand-drawn eight: regular stars, petals, stacked bars and orbits, each
    # varied by its count and proportions, so all 51 differ.
    rnd = random.Random(5000 + k)
    kind = k % 4
    n = 3 + (k // 4) % 6
    if kind == 0:
        inner = 0.38 + 0.05 * (k % 3)
        pts = []
        for i in range(n * 2):
            r = 96 if i % 2 == 0 else 96 * inner
            a = math.pi * i / n - math.pi / 2
            pts.append(f"{128 + r * math.cos(a):.1f} {128 + r * math.sin(a):.1f}")
        return f'<path d="M{" L".join(pts)} Z" fill="#fff" stroke="#fff" stroke-width="10" stroke-linejoin="round"/>'
    if kind == 1:
        body = ""
        for i in range(n):
            a = 360.0 * i / n
            body += (f'<ellipse cx="128" cy="{128 - 52}" rx="{22 + (k % 3) * 4}" ry="50" fill="#fff" opacity="0.85" '
                     f'transform="rotate({a:.1f} 128 128)"/>')
        return body + '<circle cx="128" cy="128" r="22" fill="#fff"/>'
    if kind == 2:
        body = ""
        for i in range(n):
            w = 60 + rnd.randint(0, 110)
            h = 150 / n - 8
            y = 53 + i * (150 / n)
            body += f'<rect x="{128 - w / 2:.0f}" y="{y:.0f}" width="{w}" height="{h:.0f}" rx="{h / 2:.0f}" fill="#fff"/>'
        return body
    body = '<circle cx="128" cy="128" r="30" fill="#fff"/>'
    for i in range(1 + n % 3):
        rx, ry = 96 - i * 8, 38 + i * 10
        body += (f'<ellipse cx="128" cy="128" rx="{rx}" ry="{ry}" fill="none" stroke="#fff" stroke-width="12" '
                 f'transform="rotate({(k * 23 + i * 60) % 180} 128 128)"/>')
    return body


LOGOS += [extra_logo(k) for k in range(51 - len(LOGOS))]

# ---- System preview: icon sets, view buttons, music and live activities -------------------------------

# The glyph of each app, white on a 128 x 128 tile, in the order of the system's app characteristics.
APP_GLYPHS = [
    # phone
    '<path d="M44 34 C 38 34 32 40 34 50 C 40 78 54 92 80 98 C 90 100 96 94 96 88 L 96 80 L 80 72 L 72 80 C 62 76 54 68 50 58 L 58 50 L 50 34 Z" fill="#fff"/>',
    # messenger
    '<path d="M30 40 Q30 30 40 30 L90 30 Q100 30 100 40 L100 74 Q100 84 90 84 L58 84 L40 100 L42 84 L40 84 Q30 84 30 74 Z" fill="#fff"/>',
    # camera
    '<rect x="26" y="42" width="76" height="54" rx="12" fill="#fff"/><rect x="48" y="32" width="32" height="14" rx="5" fill="#fff"/>'
    '<circle cx="64" cy="69" r="16" fill="none" stroke="#000" stroke-opacity="0.35" stroke-width="6"/>',
    # gallery
    '<rect x="28" y="32" width="72" height="64" rx="10" fill="none" stroke="#fff" stroke-width="8"/>'
    '<path d="M34 88 L56 62 L72 78 L82 68 L96 88 Z" fill="#fff"/><circle cx="80" cy="50" r="7" fill="#fff"/>',
    # clock
    '<circle cx="64" cy="64" r="36" fill="none" stroke="#fff" stroke-width="8"/><path d="M64 44 V64 L78 74" fill="none" stroke="#fff" stroke-width="8" stroke-linecap="round"/>',
    # settings
    '<circle cx="64" cy="64" r="22" fill="none" stroke="#fff" stroke-width="12"/>'
    + "".join(f'<rect x="58" y="24" width="12" height="16" rx="3" fill="#fff" transform="rotate({a} 64 64)"/>' for a in range(0, 360, 45)),
    # calculator
    '<rect x="36" y="26" width="56" height="76" rx="10" fill="#fff"/><rect x="44" y="34" width="40" height="16" rx="3" fill="#000" fill-opacity="0.35"/>'
    + "".join(f'<rect x="{44 + c * 15}" y="{58 + r * 14}" width="10" height="9" rx="2" fill="#000" fill-opacity="0.35"/>' for r in range(3) for c in range(3)),
    # notes
    '<rect x="34" y="26" width="60" height="76" rx="8" fill="#fff"/>'
    + "".join(f'<rect x="44" y="{42 + i * 14}" width="{40 - (i % 2) * 12}" height="6" rx="3" fill="#000" fill-opacity="0.35"/>' for i in range(4)),
    # file explorer
    '<path d="M26 40 Q26 32 34 32 L56 32 L64 42 L94 42 Q102 42 102 50 L102 90 Q102 98 94 98 L34 98 Q26 98 26 90 Z" fill="#fff"/>',
    # apps market
    '<path d="M30 48 L98 48 L92 98 L36 98 Z" fill="#fff"/><path d="M48 52 V40 A16 16 0 0 1 80 40 V52" fill="none" stroke="#fff" stroke-width="7"/>',
    # web browser
    '<circle cx="64" cy="64" r="36" fill="none" stroke="#fff" stroke-width="7"/><ellipse cx="64" cy="64" rx="14" ry="36" fill="none" stroke="#fff" stroke-width="6"/>'
    '<path d="M30 52 H98 M30 76 H98" stroke="#fff" stroke-width="6"/>',
    # calendar
    '<rect x="28" y="34" width="72" height="64" rx="10" fill="#fff"/><rect x="28" y="34" width="72" height="18" rx="8" fill="#000" fill-opacity="0.3"/>'
    '<text x="64" y="90" font-family="DejaVu Sans" font-weight="bold" font-size="34" text-anchor="middle" fill="#000" fill-opacity="0.45">27</text>',
    # music
    '<path d="M54 36 L94 28 L94 82" fill="none" stroke="#fff" stroke-width="8" stroke-linejoin="round"/><path d="M54 36 V90" stroke="#fff" stroke-width="8"/>'
    '<circle cx="44" cy="90" r="12" fill="#fff"/><circle cx="84" cy="82" r="12" fill="#fff"/>',
    # email
    '<rect x="26" y="38" width="76" height="54" rx="8" fill="#fff"/><path d="M30 44 L64 70 L98 44" fill="none" stroke="#000" stroke-opacity="0.35" stroke-width="6"/>',
    # weather
    '<circle cx="52" cy="52" r="18" fill="#fff" opacity="0.8"/><path d="M40 92 Q26 92 26 80 Q26 68 40 68 Q44 54 60 54 Q76 54 80 68 Q100 66 100 80 Q100 92 88 92 Z" fill="#fff"/>',
    # maps
    '<path d="M64 100 C 44 76 38 64 38 52 A26 26 0 0 1 90 52 C 90 64 84 76 64 100 Z" fill="#fff"/><circle cx="64" cy="52" r="10" fill="#000" fill-opacity="0.35"/>',
    # movies
    '<rect x="26" y="38" width="76" height="54" rx="10" fill="#fff"/><path d="M56 52 L78 65 L56 78 Z" fill="#000" fill-opacity="0.4"/>',
    # health
    '<path d="M64 98 C 30 74 26 56 30 46 C 36 30 58 30 64 46 C 70 30 92 30 98 46 C 102 56 98 74 64 98 Z" fill="#fff"/>',
    # books
    '<path d="M26 36 Q46 30 62 38 L62 96 Q46 88 26 94 Z M102 36 Q82 30 66 38 L66 96 Q82 88 102 94 Z" fill="#fff"/>',
    # translator
    '<rect x="26" y="30" width="46" height="40" rx="8" fill="#fff"/><rect x="56" y="58" width="46" height="40" rx="8" fill="#fff" opacity="0.7"/>'
    '<text x="49" y="60" font-family="DejaVu Sans" font-weight="bold" font-size="26" text-anchor="middle" fill="#000" fill-opacity="0.45">A</text>',
]
APP_HUES = [(0.20, 0.78, 0.40), (0.15, 0.60, 0.98), (0.35, 0.38, 0.45), (0.98, 0.55, 0.25), (0.10, 0.12, 0.16),
            (0.50, 0.55, 0.62), (0.95, 0.60, 0.10), (0.98, 0.80, 0.20), (0.25, 0.50, 0.95), (0.10, 0.55, 0.98),
            (0.20, 0.70, 0.90), (0.95, 0.30, 0.30), (0.98, 0.25, 0.50), (0.30, 0.55, 0.98), (0.30, 0.70, 0.98),
            (0.25, 0.75, 0.45), (0.55, 0.25, 0.85), (0.98, 0.35, 0.45), (0.95, 0.55, 0.20), (0.25, 0.45, 0.85)]


def app_icon(style, app):
    # Six icon families: flat squircles, gradient circles, outlined white tiles, dark tiles with coloured
    # glyphs, pastel rounded squares and full-bleed glass squares (the home screen's mask rounds them).
    hue = APP_HUES[app]
    glyph = APP_GLYPHS[app]
    light = hexc(mix(hue, (1, 1, 1), 0.35))
    dark = hexc(mix(hue, (0, 0, 0), 0.25))
    defs = f'<linearGradient id="g" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="{light}"/><stop offset="1" stop-color="{dark}"/></linearGradient>'
    if style == 0:
        body = f'<rect x="4" y="4" width="120" height="120" rx="30" fill="{hexc(hue)}"/>{glyph}'
    elif style == 1:
        body = f'<circle cx="64" cy="64" r="60" fill="url(#g)"/>{glyph}'
    elif style == 2:
        body = (f'<rect x="6" y="6" width="116" height="116" rx="26" fill="#fff" stroke="{hexc(hue)}" stroke-width="6"/>'
                f'<g transform="translate(64 64) scale(0.9) translate(-64 -64)"><g style="mix-blend-mode:normal">'
                f'{glyph.replace("#fff", hexc(hue))}</g></g>')
    elif style == 3:
        body = f'<rect x="4" y="4" width="120" height="120" rx="22" fill="#1b1e26"/>{glyph.replace("#fff", light)}'
    elif style == 4:
        body = (f'<rect x="4" y="4" width="120" height="120" rx="40" fill="{hexc(mix(hue, (1, 1, 1), 0.6))}"/>'
                f'{glyph.replace("#fff", dark)}')
    else:
        body = (f'<rect width="128" height="128" fill="url(#g)"/><rect width="128" height="64" fill="#fff" opacity="0.16"/>{glyph}')
    return svg(128, 128, body, defs)


SONGS = [("Paper Lanterns", "The Quiet Harbour"), ("Neon Orchard", "Mira Vale"), ("Slow Satellites", "Cobalt Rooms"),
         ("Window Seat Summer", "Juniper & the Tides"), ("Static Bloom", "Ostra Kids"), ("Midnight Tram", "Lio Marsh")]
COVERS = [((0.95, 0.60, 0.30), (0.55, 0.20, 0.45)), ((0.30, 0.85, 0.60), (0.10, 0.25, 0.55)),
          ((0.20, 0.25, 0.60), (0.75, 0.75, 0.95)), ((0.98, 0.85, 0.45), (0.30, 0.70, 0.90)),
          ((0.90, 0.35, 0.55), (0.25, 0.15, 0.35)), ((0.12, 0.14, 0.20), (0.95, 0.55, 0.25))]
NOTIFICATIONS = [(1, "os_notification_dinner"), (13, "os_notification_invoice"), (11, "os_notification_meeting"),
                 (9, "os_notification_update"), (14, "os_notification_rain"), (17, "os_notification_steps"),
                 (0, "os_notification_missed_call"), (3, "os_notification_memories"), (15, "os_notification_traffic"),
                 (12, "os_notification_playlist")]
ACTIVITIES = [("os_activity_taxi", "taxi", (0.98, 0.78, 0.20), 0, 24), ("os_activity_run", "run", (0.30, 0.85, 0.45), 0, 42),
              ("os_activity_delivery", "delivery", (0.95, 0.45, 0.25), 1, 40), ("os_activity_oven", "oven", (0.95, 0.30, 0.30), 1, 90),
              ("os_activity_flight", "flight", (0.35, 0.60, 0.98), 1, 180), ("os_activity_ride", "ride", (0.25, 0.75, 0.90), 0, 60)]
ACTIVITY_GLYPHS = {
    "taxi": '<rect x="22" y="56" width="84" height="30" rx="10" fill="#fff"/><path d="M36 56 L46 36 L82 36 L92 56 Z" fill="#fff" opacity="0.8"/>'
            '<circle cx="42" cy="88" r="10" fill="#fff"/><circle cx="86" cy="88" r="10" fill="#fff"/>',
    "run": '<circle cx="76" cy="28" r="10" fill="#fff"/><path d="M70 44 L54 64 L70 76 L60 102 M54 64 L36 60 M66 50 L88 60" fill="none" stroke="#fff" stroke-width="9" stroke-linecap="round" stroke-linejoin="round"/>',
    "delivery": '<rect x="30" y="40" width="68" height="56" rx="6" fill="#fff"/><path d="M30 56 H98 M64 40 V56" stroke="#000" stroke-opacity="0.35" stroke-width="6"/>',
    "oven": '<rect x="26" y="30" width="76" height="70" rx="10" fill="#fff"/><rect x="36" y="50" width="56" height="40" rx="6" fill="#000" fill-opacity="0.35"/>'
            '<circle cx="42" cy="40" r="4" fill="#000" fill-opacity="0.4"/><circle cx="56" cy="40" r="4" fill="#000" fill-opacity="0.4"/>',
    "flight": '<path d="M64 20 C 70 20 72 28 72 36 L72 54 L104 72 L104 82 L72 72 L72 94 L84 104 L84 110 L64 104 L44 110 L44 104 L56 94 L56 72 L24 82 L24 72 L56 54 L56 36 C 56 28 58 20 64 20 Z" fill="#fff"/>',
    "ride": '<circle cx="36" cy="84" r="18" fill="none" stroke="#fff" stroke-width="8"/><circle cx="92" cy="84" r="18" fill="none" stroke="#fff" stroke-width="8"/>'
            '<path d="M36 84 L56 52 L80 52 L92 84 M56 52 L64 84 L80 52 M50 40 H64" fill="none" stroke="#fff" stroke-width="7" stroke-linejoin="round" stroke-linecap="round"/>',
}


def album_cover(i):
    a, b = COVERS[i]
    rnd = random.Random(7000 + i)
    defs = (f'<linearGradient id="c" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="{hexc(a)}"/>'
            f'<stop offset="1" stop-color="{hexc(b)}"/></linearGradient>')
    body = '<rect width="160" height="160" rx="18" fill="url(#c)"/>'
    for _ in range(3 + i % 3):
        body += (f'<circle cx="{rnd.randint(20, 140)}" cy="{rnd.randint(20, 140)}" r="{rnd.randint(14, 46)}" '
                 f'fill="#fff" opacity="{rnd.choice([0.12, 0.2, 0.3])}"/>')
    return svg(160, 160, body, defs)


def database_max(key):
    with open(os.path.join(ROOT, "resources", "Database", "OS.json")) as f:
        for c in json.load(f)["value"]:
            if c["key"] == key:
                return c["maxLevel"]
    raise KeyError(key)


def preview_lists():
    icon_sets = database_max("apps_design") + 1
    sets = []
    for style in range(icon_sets):
        names = []
        for app in range(20):
            write(f"os/icons/set-{style}-{app:02d}", app_icon(style % 6, app))
            names.append(f"sprites/devices/os/icons/set-{style}-{app:02d}")
        sets.append(names)
    for i in range(len(SONGS)):
        write(f"os/album-{i}", album_cover(i))
    for key, glyph in ACTIVITY_GLYPHS.items():
        write(f"os/activity-{key}", svg(128, 128, glyph))
    write("os/view-button", svg(80, 80, '<circle cx="40" cy="40" r="38" fill="#fff"/>'))
    write("os/full-screen", svg(64, 64, '<path d="M8 24 V8 H24 M40 8 H56 V24 M56 40 V56 H40 M24 56 H8 V40" fill="none" '
                                        'stroke="#fff" stroke-width="7" stroke-linecap="round" stroke-linejoin="round"/>'))
    table = {
        "comment": "Generated by scripts/make-device-art.py: the system preview's icon sets, lock-screen stories, songs and live activities.",
        "iconSets": sets,
        "notifications": [{"appId": a, "text": t} for a, t in NOTIFICATIONS],
        "songs": [{"title": t, "band": b, "albumCover": f"sprites/devices/os/album-{i}"} for i, (t, b) in enumerate(SONGS)],
        "liveActivities": [{"title": t, "icon": f"sprites/devices/os/activity-{g}", "iconColor": [c[0], c[1], c[2], 1.0],
                            "progressUnit": u, "maxValue": m} for t, g, c, u, m in ACTIVITIES],
    }
    with open(os.path.join(DATA, "os-preview.json"), "w") as f:
        json.dump(table, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    parts = sys.argv[1:] or ["os"]
    if "os" in parts:
        system_preview()
        preview_lists()


# ---- Devices: camera blocks, back covers, boxes, accessories, home buttons, chips -------------------

LENS = ('<circle cx="{x}" cy="{y}" r="{r}" fill="#c9ccd3"/><circle cx="{x}" cy="{y}" r="{r2}" fill="#0b0c10"/>'
        '<circle cx="{x}" cy="{y}" r="{r3}" fill="#1f2a44"/><circle cx="{hx}" cy="{hy}" r="{r4}" fill="#fff" opacity="0.75"/>')


ISLAND = 'fill="#23262d" stroke="#ffffff" stroke-opacity="0.22" stroke-width="3"'


def lens(x, y, r):
    return LENS.format(x=x, y=y, r=r, r2=r * 0.78, r3=r * 0.45, hx=x - r * 0.3, hy=y - r * 0.3, r4=r * 0.14)


def camera_block(count, style):
    # Lens layouts per count; the block's island shape per style. Style 6 is a strip across the back.
    grids = {1: [(0, 0)], 2: [(0, -1), (0, 1)], 3: [(-1, -1), (-1, 1), (1, 0)], 4: [(-1, -1), (1, -1), (-1, 1), (1, 1)]}
    if style == 6:
        W, H = 330, 96
        body = f'<rect x="1.5" y="1.5" width="{W - 3}" height="{H - 3}" rx="30" {ISLAND}/>'
        for k in range(count):
            body += lens(48 + k * 62, 48, 24)
        body += '<circle cx="300" cy="48" r="8" fill="#fff" opacity="0.9"/>'
        return W, H, body
    W = H = 120
    pts = grids[count]
    if style in (2, 5) and count > 1:
        W, H = 70, 40 + 50 * count
        pts = [(0, (k - (count - 1) / 2) * 1.0) for k in range(count)]
    if style == 3 and count > 1:
        W, H = 40 + 50 * count, 70
        pts = [((k - (count - 1) / 2) * 1.0, 0) for k in range(count)]
    shapes = {
        0: f'<rect x="1.5" y="1.5" width="{W - 3}" height="{H - 3}" rx="26" {ISLAND}/>',
        1: f'<ellipse cx="{W / 2}" cy="{H / 2}" rx="{W / 2 - 1.5}" ry="{H / 2 - 1.5}" {ISLAND}/>',
        2: f'<rect x="1.5" y="1.5" width="{W - 3}" height="{H - 3}" rx="{W / 2 - 1.5}" {ISLAND}/>',
        3: f'<rect x="1.5" y="1.5" width="{W - 3}" height="{H - 3}" rx="{H / 2 - 1.5}" {ISLAND}/>',
        4: '',
        5: f'<rect x="1.5" y="1.5" width="{W - 3}" height="{H - 3}" rx="12" {ISLAND} opacity="0.85"/>',
        7: f'<circle cx="{W / 2}" cy="{H / 2}" r="{W / 2 - 1.5}" {ISLAND}/><circle cx="{W / 2}" cy="{H / 2}" r="{W / 2 - 9}" fill="none" stroke="#fff" stroke-opacity="0.12" stroke-width="2"/>',
        8: f'<rect x="1.5" y="1.5" width="{W - 3}" height="{H - 3}" rx="8" {ISLAND}/>',
        9: f'<path d="M{W * 0.25} 1.5 H{W * 0.75} L{W - 1.5} {H * 0.5} L{W * 0.75} {H - 1.5} H{W * 0.25} L1.5 {H * 0.5} Z" {ISLAND}/>',
    }
    body = shapes[style]
    step = 27 if count > 1 else 0
    r = 22 if count == 1 else 18
    for (i, j) in pts:
        body += lens(W / 2 + i * step, H / 2 + j * step * (1 if style not in (2, 5) else 1.85), r)
    body += f'<circle cx="{W - 14}" cy="14" r="5" fill="#fff" opacity="0.9"/>'
    return W, H, body


def back_covers():
    # Layers 2 and 3 of each design, white where tinted; backlit designs have glowing variants.
    W, H = 330, 640
    designs = []
    layouts = [
        ('', ''),
        (f'<rect y="{H * 0.72}" width="{W}" height="{H * 0.28}" fill="#fff"/>', ''),
        (f'<polygon points="0,{H} {W},{H * 0.35} {W},{H}" fill="#fff"/>', ''),
        (f'<rect x="0" y="0" width="{W}" height="{H * 0.26}" fill="#fff"/>', f'<rect x="0" y="{H * 0.26}" width="{W}" height="6" fill="#fff"/>'),
        (f'<circle cx="{W * 0.8}" cy="{H * 0.85}" r="190" fill="#fff"/>', f'<circle cx="{W * 0.15}" cy="{H * 0.2}" r="90" fill="#fff"/>'),
        ('<path d="M0 420 C 90 360 200 480 330 400 V640 H0 Z" fill="#fff"/>', '<path d="M0 500 C 110 450 220 560 330 480 V640 H0 Z" fill="#fff"/>'),
        (''.join(f'<rect x="{40 + k * 60}" y="0" width="18" height="{H}" fill="#fff"/>' for k in range(5)), f'<rect x="0" y="{H * 0.45}" width="{W}" height="10" fill="#fff"/>'),
        (f'<rect x="24" y="{H * 0.3}" width="{W - 48}" height="{H * 0.62}" rx="34" fill="#fff" opacity="0.6"/>', ''),
        (f'<polyline points="0,{H * 0.7} {W / 2},{H * 0.5} {W},{H * 0.7}" fill="none" stroke="#fff" stroke-width="26"/>',
         f'<polyline points="0,{H * 0.8} {W / 2},{H * 0.6} {W},{H * 0.8}" fill="none" stroke="#fff" stroke-width="12"/>'),
        (''.join(f'<circle cx="{25 + i * 40}" cy="{300 + j * 40}" r="7" fill="#fff"/>' for i in range(8) for j in range(8)), ''),
        (''.join(f'<polygon points="{x},{y - 30} {x + 26},{y - 15} {x + 26},{y + 15} {x},{y + 30} {x - 26},{y + 15} {x - 26},{y - 15}" fill="none" stroke="#fff" stroke-width="5"/>'
                 for x in range(30, 340, 56) for y in range(330, 660, 90)), ''),
        ('<path d="M0 260 C 120 200 220 330 330 240 V330 C 220 420 120 290 0 350 Z" fill="#fff"/>', '<path d="M0 380 C 120 320 220 450 330 360 V400 C 220 490 120 360 0 420 Z" fill="#fff"/>'),
    ]
    backlit = {6, 8, 11}
    gradient = {(7, 45.0), (11, 90.0), (3, 0.0), (5, 135.0)}
    grad = dict(gradient)
    for n, (l2, l3) in enumerate(layouts):
        write(f"back/cover-{n:02d}-2", svg(W, H, l2))
        write(f"back/cover-{n:02d}-3", svg(W, H, l3))
        entry = {"color1": "", "color2": f"sprites/devices/back/cover-{n:02d}-2", "color3": f"sprites/devices/back/cover-{n:02d}-3",
                 "hasBacklight": n in backlit, "backlight2": "", "backlight3": "",
                 "backgroundGradient": n in grad, "backgroundGradientAngle": grad.get(n, 0.0)}
        if n in backlit:
            glow = '<filter id="b"><feGaussianBlur stdDeviation="6"/></filter>'
            write(f"back/cover-{n:02d}-2-lit", svg(W, H, f'<g filter="url(#b)">{l2}</g>{l2}', glow))
            write(f"back/cover-{n:02d}-3-lit", svg(W, H, f'<g filter="url(#b)">{l3}</g>{l3}', glow))
            entry["backlight2"] = f"sprites/devices/back/cover-{n:02d}-2-lit"
            entry["backlight3"] = f"sprites/devices/back/cover-{n:02d}-3-lit"
        designs.append(entry)
    return designs


def boxes():
    W, H = 300, 480
    layouts = [
        ('', ''),
        (f'<rect y="{H * 0.8}" width="{W}" height="{H * 0.2}" fill="#fff"/>', ''),
        (f'<polygon points="0,0 {W},0 0,{H * 0.5}" fill="#fff"/>', ''),
        (f'<rect x="20" y="20" width="{W - 40}" height="{H - 40}" rx="16" fill="none" stroke="#fff" stroke-width="6"/>', ''),
        (f'<circle cx="{W / 2}" cy="{H * 0.42}" r="110" fill="#fff"/>', f'<circle cx="{W / 2}" cy="{H * 0.42}" r="70" fill="#fff"/>'),
        ('<path d="M0 340 C 80 300 200 400 300 330 V480 H0 Z" fill="#fff"/>', '<path d="M0 400 C 90 370 190 450 300 400 V480 H0 Z" fill="#fff"/>'),
        (''.join(f'<rect x="{k * 40}" y="0" width="20" height="{H}" fill="#fff"/>' for k in range(8)), ''),
        (f'<polygon points="0,{H} {W},{H * 0.2} {W},{H}" fill="#fff"/>', f'<polygon points="0,{H} {W},{H * 0.55} {W},{H}" fill="#fff"/>'),
    ]
    grad = {3: 90.0, 7: 45.0}
    out = []
    for n, (l2, l3) in enumerate(layouts):
        write(f"box/box-{n}-2", svg(W, H, l2))
        write(f"box/box-{n}-3", svg(W, H, l3))
        out.append({"color2": f"sprites/devices/box/box-{n}-2", "color3": f"sprites/devices/box/box-{n}-3",
                    "backgroundGradient": n in grad, "backgroundGradientAngle": grad.get(n, 0.0)})
    return out


def accessories():
    write("box/stylus", svg(24, 300, '<rect x="4" y="0" width="16" height="270" rx="8" fill="#fff"/>'
                                    '<path d="M4 262 L12 300 L20 262 Z" fill="#fff"/><rect x="4" y="30" width="16" height="4" fill="#000" opacity="0.25"/>'))
    write("box/charger", svg(120, 160, '<rect x="10" y="40" width="100" height="110" rx="22" fill="#fff"/>'
                                      '<rect x="34" y="0" width="12" height="44" rx="4" fill="#fff"/><rect x="74" y="0" width="12" height="44" rx="4" fill="#fff"/>'
                                      '<rect x="46" y="118" width="28" height="10" rx="5" fill="#000" opacity="0.25"/>'))
    keys = ''.join(f'<rect x="{14 + i * 38}" y="{16 + j * 36}" width="30" height="28" rx="6" fill="#000" opacity="0.18"/>'
                   for i in range(12) for j in range(4))
    write("box/keyboard", svg(480, 170, f'<rect width="480" height="170" rx="18" fill="#fff"/>{keys}'
                                       '<rect x="110" y="160" width="260" height="4" rx="2" fill="#000" opacity="0.2"/>'))
    for k in range(3):
        shapes = ['<circle cx="22" cy="22" r="20" fill="none" stroke="#fff" stroke-width="3"/>',
                  '<rect x="2" y="2" width="40" height="40" rx="12" fill="none" stroke="#fff" stroke-width="3"/>',
                  '<circle cx="22" cy="22" r="20" fill="#fff" opacity="0.25"/><rect x="12" y="12" width="20" height="20" rx="5" fill="none" stroke="#fff" stroke-width="3"/>']
        write(f"front/home-physical-{k}", svg(44, 44, shapes[k]))
        sensor = ['<circle cx="22" cy="22" r="18" fill="#fff" opacity="0.5"/>',
                  '<rect x="4" y="16" width="36" height="12" rx="6" fill="#fff" opacity="0.55"/>',
                  '<circle cx="22" cy="22" r="20" fill="none" stroke="#fff" stroke-width="2" opacity="0.7"/><circle cx="22" cy="22" r="4" fill="#fff"/>']
        write(f"front/home-sensor-{k}", svg(44, 44, sensor[k]))
    # Front cameras: single and double in four styles (0 in the bezel, 1 a notch, 2 a hole, 3 a pill).
    for style in range(4):
        for double in (False, True):
            W = 38 if double else 14
            if style == 1:
                W += 40
            body = ''
            if style == 1:
                body = f'<rect x="0" y="-14" width="{W}" height="28" rx="12" fill="#000"/>'
            if style == 3:
                body = f'<rect x="0" y="0" width="{W}" height="14" rx="7" fill="#000"/>'
            lenses = [W / 2] if not double else [W / 2 - 12, W / 2 + 12]
            for x in lenses:
                body += f'<circle cx="{x}" cy="7" r="6" fill="#0d0f14"/><circle cx="{x}" cy="7" r="3" fill="#27324a"/><circle cx="{x - 1.5}" cy="5.5" r="1" fill="#fff" opacity="0.7"/>'
            write(f"front/camera-{'double' if double else 'single'}-{style}", svg(W, 14, body))


def chips():
    W = H = 420
    specs = [
        ('#2b2f36', 'square'), ('#1e3a5f', 'rim'), ('#3b2b45', 'grid'), ('#4a3b1c', 'gold'), ('#163b33', 'circuit'), ('#222', 'mirror')]
    for n, (base, kind) in enumerate(specs):
        pins = ''.join(f'<rect x="{30 + k * 30}" y="0" width="10" height="26" fill="#c9ccd2"/>'
                       f'<rect x="{30 + k * 30}" y="{H - 26}" width="10" height="26" fill="#c9ccd2"/>'
                       f'<rect x="0" y="{30 + k * 30}" width="26" height="10" fill="#c9ccd2"/>'
                       f'<rect x="{W - 26}" y="{30 + k * 30}" width="26" height="10" fill="#c9ccd2"/>' for k in range(12))
        deco = {
            'square': '',
            'rim': '<rect x="40" y="40" width="340" height="340" rx="18" fill="none" stroke="#8fb3e0" stroke-width="6"/>',
            'grid': ''.join(f'<circle cx="{70 + i * 40}" cy="{70 + j * 40}" r="4" fill="#fff" opacity="0.2"/>' for i in range(8) for j in range(8)),
            'gold': '<rect x="60" y="60" width="300" height="300" rx="20" fill="#d6b25e"/><rect x="70" y="70" width="280" height="280" rx="16" fill="#4a3b1c"/>',
            'circuit': ''.join(f'<path d="M{40 + k * 50} 40 V{120 + k * 20} H{380}" fill="none" stroke="#3ee0b0" stroke-width="3" opacity="0.4"/>' for k in range(6)),
            'mirror': '<defs><linearGradient id="m" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#666"/><stop offset="0.5" stop-color="#ddd"/><stop offset="1" stop-color="#555"/></linearGradient></defs>'
                      '<rect x="40" y="40" width="340" height="340" rx="20" fill="url(#m)" opacity="0.5"/>',
        }[kind]
        body = f'{pins}<rect x="22" y="22" width="{W - 44}" height="{H - 44}" rx="26" fill="{base}"/>{deco}<circle cx="62" cy="358" r="9" fill="#fff" opacity="0.35"/>'
        write(f"chip/chip-{n}", svg(W, H, body))


CONTROLS = {
    "move": '<g fill="none" stroke="#fff" stroke-width="6" stroke-linecap="round" stroke-linejoin="round"><path d="M32 8 V56 M8 32 H56"/>'
            '<path d="M24 16 L32 8 L40 16 M24 48 L32 56 L40 48 M16 24 L8 32 L16 40 M48 24 L56 32 L48 40"/></g>',
    "resize": '<g fill="none" stroke="#fff" stroke-width="6" stroke-linecap="round" stroke-linejoin="round"><path d="M14 50 L50 14"/>'
              '<path d="M30 14 H50 V34 M14 30 V50 H34"/></g>',
    "front": '<rect x="18" y="4" width="28" height="56" rx="8" fill="none" stroke="#fff" stroke-width="5"/><rect x="26" y="10" width="12" height="3" rx="1.5" fill="#fff"/>',
    "back": '<rect x="18" y="4" width="28" height="56" rx="8" fill="none" stroke="#fff" stroke-width="5"/><circle cx="28" cy="16" r="5" fill="#fff"/><circle cx="28" cy="28" r="5" fill="#fff"/>',
    "box": '<path d="M10 20 L32 8 L54 20 L54 48 L32 60 L10 48 Z" fill="none" stroke="#fff" stroke-width="5" stroke-linejoin="round"/><path d="M10 20 L32 32 L54 20 M32 32 V60" fill="none" stroke="#fff" stroke-width="4"/>',
    "power": '<path d="M20 16 A20 20 0 1 0 44 16" fill="none" stroke="#fff" stroke-width="6" stroke-linecap="round"/><path d="M32 6 V30" stroke="#fff" stroke-width="6" stroke-linecap="round"/>',
}


FEATURES = {
    "touch_id": '<g fill="none" stroke="#fff" stroke-width="5" stroke-linecap="round">' + ''.join(
        f'<path d="M{64 - r} 70 A{r} {r} 0 0 1 {64 + r} 70 V{70 + r * 0.6}"/>' for r in (10, 20, 30, 40)) + '</g>',
    "face_id": '<g fill="none" stroke="#fff" stroke-width="6" stroke-linecap="round"><path d="M16 40 V24 A8 8 0 0 1 24 16 H40"/>'
               '<path d="M88 16 H104 A8 8 0 0 1 112 24 V40"/><path d="M112 88 V104 A8 8 0 0 1 104 112 H88"/><path d="M40 112 H24 A8 8 0 0 1 16 104 V88"/>'
               '<path d="M44 48 V56 M84 48 V56 M64 52 V72 H58 M46 84 Q64 98 82 84"/></g>',
    "optic_id": '<g fill="none" stroke="#fff" stroke-width="6"><path d="M12 64 Q64 14 116 64 Q64 114 12 64 Z"/><circle cx="64" cy="64" r="18"/></g><circle cx="64" cy="64" r="7" fill="#fff"/>',
    "always_on": '<rect x="30" y="8" width="68" height="112" rx="14" fill="none" stroke="#fff" stroke-width="6"/><rect x="44" y="48" width="40" height="14" rx="4" fill="#fff"/><rect x="50" y="70" width="28" height="6" rx="3" fill="#fff" opacity="0.6"/>',
    "wireless_charging": '<g fill="none" stroke="#fff" stroke-width="6" stroke-linecap="round"><path d="M24 52 A56 56 0 0 1 104 52"/><path d="M38 66 A36 36 0 0 1 90 66"/></g><path d="M70 72 L54 98 H68 L60 120 L80 90 H66 Z" fill="#fff"/>',
    "reversed_charging": '<g fill="none" stroke="#fff" stroke-width="6" stroke-linecap="round" stroke-linejoin="round"><path d="M20 48 H96 L80 32"/><path d="M108 80 H32 L48 96"/></g>',
    "active_cooling": '<circle cx="64" cy="64" r="10" fill="#fff"/>' + ''.join(
        f'<path d="M64 64 C {64 + 40 * math.cos(a):.1f} {64 + 40 * math.sin(a):.1f} {64 + 54 * math.cos(a + 0.9):.1f} {64 + 54 * math.sin(a + 0.9):.1f} {64 + 20 * math.cos(a + 1.3):.1f} {64 + 20 * math.sin(a + 1.3):.1f} Z" fill="#fff"/>'
        for a in (0, 2.094, 4.189)),
    "sd_card": '<path d="M36 10 H84 L100 26 V118 H36 Z" fill="none" stroke="#fff" stroke-width="6" stroke-linejoin="round"/>' + ''.join(
        f'<rect x="{46 + k * 12}" y="20" width="6" height="18" fill="#fff"/>' for k in range(4)),
    "noise_cancellation": '<path d="M20 50 H40 L64 28 V100 L40 78 H20 Z" fill="#fff"/><g stroke="#fff" stroke-width="6" stroke-linecap="round"><path d="M84 48 L108 80 M108 48 L84 80"/></g>',
    "stylus_support": '<path d="M92 14 L114 36 L52 98 L24 106 L32 78 Z" fill="none" stroke="#fff" stroke-width="6" stroke-linejoin="round"/><path d="M80 26 L102 48" stroke="#fff" stroke-width="6"/>',
    "spatial_audio": '<circle cx="64" cy="64" r="12" fill="#fff"/><g fill="none" stroke="#fff" stroke-width="5" opacity="0.9"><ellipse cx="64" cy="64" rx="48" ry="20"/><ellipse cx="64" cy="64" rx="20" ry="48"/></g>',
    "water": '<path d="M64 10 C 64 10 24 60 24 82 A40 40 0 0 0 104 82 C 104 60 64 10 64 10 Z" fill="#fff"/>',
}


def screens():
    # What a device screen shows while it is off the system: a home screen over a soft wallpaper.
    for name, (W, H, cols) in {"screen-portrait": (360, 720, 4), "screen-landscape": (720, 480, 8)}.items():
        defs = ('<linearGradient id="s" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#3b5bdb"/>'
                '<stop offset="0.55" stop-color="#7048e8"/><stop offset="1" stop-color="#e64980"/></linearGradient>'
                '<filter id="b"><feGaussianBlur stdDeviation="30"/></filter>')
        body = f'<rect width="{W}" height="{H}" fill="url(#s)"/><g filter="url(#b)" opacity="0.7">'
        body += f'<circle cx="{W * 0.8}" cy="{H * 0.2}" r="{W * 0.3}" fill="#63e6be"/><circle cx="{W * 0.1}" cy="{H * 0.8}" r="{W * 0.35}" fill="#ffd43b"/></g>'
        body += f'<text x="{W / 2}" y="{H * 0.16}" font-family="Lato, sans-serif" font-size="{H * 0.09}" fill="#fff" text-anchor="middle">09:41</text>'
        step = W / (cols + 1)
        palette = ["#ff8787", "#ffd43b", "#69db7c", "#4dabf7", "#b197fc", "#ffa94d", "#63e6be", "#f783ac"]
        for row in range(3 if cols == 4 else 2):
            for c in range(cols):
                x = step * (c + 1) - 22
                y = H * 0.3 + row * 80
                body += f'<rect x="{x:.0f}" y="{y:.0f}" width="44" height="44" rx="12" fill="{palette[(row * cols + c) % 8]}" opacity="0.92"/>'
        body += f'<rect x="{W * 0.1}" y="{H - 78}" width="{W * 0.8}" height="60" rx="26" fill="#fff" opacity="0.25"/>'
        write(name, svg(W, H, body, defs))


def devices():
    screens()
    for name, body in FEATURES.items():
        write(f"features/{name}", svg(128, 128, body))
    for name, body in CONTROLS.items():
        write(f"controls/{name}", svg(64, 64, body))
    for count in range(1, 5):
        for style in range(10):
            W, H, body = camera_block(count, style)
            write(f"camera/block-{count}-{style}", svg(W, H, body))
    table = {"backCoverDesigns": back_covers(), "boxDesigns": boxes(),
             "comment": "Generated by scripts/make-device-art.py: back-cover and box design tables."}
    accessories()
    chips()
    with open(os.path.join(DATA, "design-tables.json"), "w") as f:
        json.dump(table, f, indent=1)
        f.write("\n")


if __name__ == "__main__" and ("devices" in sys.argv[1:] or not sys.argv[1:]):
    devices()
