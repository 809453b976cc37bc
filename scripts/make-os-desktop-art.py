#!/usr/bin/env python3
"""Writes the mock desktop computer's art: SVG sources under resources/sprites/src/osdesktop/, rendered
to resources/sprites/osdesktop/ by scripts/render-sprites.sh (this script runs it for its own folder when
rsvg-convert is there). The desktop picture, the sliced rounded panel, the boot spinner, three icon sets
of ten (nine apps and the game manager), window chrome, the settings rows' icons in white and in colour,
the clock's controls, widget pictures and small glyphs. White wherever the game tints a picture.
Deterministic: the same files come out on every run."""
import math
import os
import random
import shutil
import subprocess

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SRC = os.path.join(ROOT, "resources", "sprites", "src", "osdesktop")
OUT = os.path.join(ROOT, "resources", "sprites", "osdesktop")


def write(rel, w, h, body, defs=""):
    path = os.path.join(SRC, rel + ".svg")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
                f'<defs>{defs}</defs>{body}</svg>\n')


# ---- glyphs: white drawings on a 128 canvas, centred ------------------------------------------------------

W = 'fill="none" stroke="#fff" stroke-linecap="round" stroke-linejoin="round"'


def g_clock():
    return (f'<circle cx="64" cy="64" r="34" {W} stroke-width="8"/>'
            f'<path d="M64 42 V64 L80 74" {W} stroke-width="8"/>')


def g_files():
    return ('<path d="M26 42 Q26 34 34 34 H54 L62 42 H94 Q102 42 102 50 V88 Q102 96 94 96 H34 Q26 96 26 88 Z" fill="#fff"/>'
            '<path d="M26 54 H102" stroke="#000" stroke-opacity="0.18" stroke-width="4"/>')


def g_browser():
    return (f'<circle cx="64" cy="64" r="34" {W} stroke-width="7"/>'
            f'<ellipse cx="64" cy="64" rx="14" ry="34" {W} stroke-width="6"/>'
            f'<path d="M32 52 H96 M32 76 H96" {W} stroke-width="6"/>')


def g_settings():
    teeth = ""
    for i in range(8):
        a = i * math.pi / 4
        x, y = 64 + 34 * math.cos(a), 64 + 34 * math.sin(a)
        teeth += f'<rect x="{x - 7:.1f}" y="{y - 9:.1f}" width="14" height="18" rx="3" fill="#fff" transform="rotate({i * 45 + 90} {x:.1f} {y:.1f})"/>'
    return teeth + '<circle cx="64" cy="64" r="28" fill="#fff"/><circle cx="64" cy="64" r="11" fill="#000" fill-opacity="0.28"/>'


def g_mail():
    return ('<rect x="26" y="38" width="76" height="54" rx="9" fill="#fff"/>'
            '<path d="M30 44 L64 70 L98 44" fill="none" stroke="#000" stroke-opacity="0.22" stroke-width="6" stroke-linejoin="round"/>')


def g_calendar():
    grid = ""
    for r in range(3):
        for c in range(4):
            grid += f'<rect x="{38 + c * 14}" y="{60 + r * 11}" width="8" height="6" rx="1.5" fill="#000" fill-opacity="0.25"/>'
    return ('<rect x="30" y="32" width="68" height="66" rx="10" fill="#fff"/>'
            '<path d="M30 42 Q30 32 40 32 H88 Q98 32 98 42 V50 H30 Z" fill="#000" fill-opacity="0.18"/>'
            '<rect x="44" y="24" width="7" height="16" rx="3.5" fill="#fff"/><rect x="77" y="24" width="7" height="16" rx="3.5" fill="#fff"/>' + grid)


def g_store():
    return ('<path d="M34 50 H94 L90 96 Q89 102 83 102 H45 Q39 102 38 96 Z" fill="#fff"/>'
            f'<path d="M50 56 V44 Q50 28 64 28 Q78 28 78 44 V56" {W} stroke-width="7"/>')


def g_music():
    return ('<path d="M54 36 L92 28 V80" fill="none" stroke="#fff" stroke-width="8" stroke-linejoin="round"/>'
            '<path d="M54 36 V88" stroke="#fff" stroke-width="8"/>'
            '<ellipse cx="44" cy="90" rx="13" ry="10" fill="#fff"/><ellipse cx="82" cy="82" rx="13" ry="10" fill="#fff"/>')


def g_antivirus():
    return ('<path d="M64 26 L98 38 V62 Q98 88 64 104 Q30 88 30 62 V38 Z" fill="#fff"/>'
            '<path d="M48 64 L60 76 L82 52" fill="none" stroke="#000" stroke-opacity="0.3" stroke-width="8" stroke-linecap="round" stroke-linejoin="round"/>')


def g_games():
    return ('<path d="M38 46 H90 Q108 46 110 70 Q112 92 98 92 Q90 92 84 82 H44 Q38 92 30 92 Q16 92 18 70 Q20 46 38 46 Z" fill="#fff"/>'
            '<path d="M38 62 V78 M30 70 H46" stroke="#000" stroke-opacity="0.3" stroke-width="6" stroke-linecap="round"/>'
            '<circle cx="84" cy="64" r="5" fill="#000" fill-opacity="0.3"/><circle cx="94" cy="74" r="5" fill="#000" fill-opacity="0.3"/>')


GLYPHS = [("clock", g_clock, ("#4b5377", "#2b3050")), ("files", g_files, ("#ffc14d", "#f08a1c")),
          ("browser", g_browser, ("#53a6ff", "#1f6fe0")), ("settings", g_settings, ("#a3a7b3", "#6b7080")),
          ("mail", g_mail, ("#5fd0ff", "#1b95d6")), ("calendar", g_calendar, ("#ff6b5e", "#e0302a")),
          ("store", g_store, ("#7d7bff", "#4a3fd6")), ("music", g_music, ("#ff5c87", "#e0245a")),
          ("antivirus", g_antivirus, ("#4fde7a", "#1fa84f")), ("games", g_games, ("#c77dff", "#8a3ad6"))]


def icon_sets():
    for name, glyph, (light, dark) in GLYPHS:
        # 0: flat squares with small corners.
        write(f"icons/0-{name}", 128, 128, f'<rect x="8" y="8" width="112" height="112" rx="10" fill="{dark}"/>{glyph()}')
        # 1: rounded squares with a soft gradient.
        defs = (f'<linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{light}"/>'
                f'<stop offset="1" stop-color="{dark}"/></linearGradient>')
        write(f"icons/1-{name}", 128, 128, f'<rect x="6" y="6" width="116" height="116" rx="30" fill="url(#g)"/>{glyph()}', defs)
        # 2: glossy circles with a drop of light.
        defs = (f'<radialGradient id="g" cx="0.35" cy="0.3" r="0.8"><stop offset="0" stop-color="{light}"/>'
                f'<stop offset="1" stop-color="{dark}"/></radialGradient>'
                '<linearGradient id="s" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#fff" stop-opacity="0.45"/>'
                '<stop offset="1" stop-color="#fff" stop-opacity="0"/></linearGradient>')
        write(f"icons/2-{name}", 128, 128, f'<circle cx="64" cy="64" r="58" fill="url(#g)"/>'
                                         f'<ellipse cx="64" cy="38" rx="40" ry="24" fill="url(#s)"/>'
                                         f'<g transform="translate(64 64) scale(0.86) translate(-64 -64)">{glyph()}</g>', defs)


def computer():
    defs = ('<linearGradient id="g" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#6ec6ff"/>'
            '<stop offset="1" stop-color="#5a5cf0"/></linearGradient>')
    body = ('<rect x="10" y="18" width="108" height="72" rx="10" fill="#e9edf5"/>'
            '<rect x="16" y="24" width="96" height="60" rx="5" fill="url(#g)"/>'
            '<rect x="26" y="34" width="44" height="30" rx="4" fill="#fff" fill-opacity="0.9"/>'
            '<rect x="26" y="34" width="44" height="7" rx="3" fill="#fff"/>'
            '<circle cx="31" cy="37.5" r="1.8" fill="#ff5f57"/><circle cx="36.5" cy="37.5" r="1.8" fill="#febc2e"/><circle cx="42" cy="37.5" r="1.8" fill="#28c840"/>'
            '<rect x="24" y="76" width="80" height="5" rx="2.5" fill="#fff" fill-opacity="0.55"/>'
            '<path d="M54 90 L50 106 H78 L74 90 Z" fill="#c9cfdb"/><rect x="40" y="104" width="48" height="6" rx="3" fill="#e9edf5"/>')
    write("computer", 128, 128, body, defs)


# ---- the desktop picture, the rounded panel, the spinner ----------------------------------------------

def desktop():
    rng = random.Random(33)
    defs = ('<linearGradient id="sky" x1="0" y1="0" x2="0.3" y2="1"><stop offset="0" stop-color="#ffffff"/>'
            '<stop offset="1" stop-color="#d9dbe2"/></linearGradient>'
            '<linearGradient id="w1" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#ffffff" stop-opacity="0.85"/>'
            '<stop offset="1" stop-color="#ffffff" stop-opacity="0.15"/></linearGradient>'
            '<linearGradient id="w2" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#b9bcc8" stop-opacity="0.55"/>'
            '<stop offset="1" stop-color="#e8e9ee" stop-opacity="0.2"/></linearGradient>'
            '<radialGradient id="glow" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#fff" stop-opacity="0.7"/>'
            '<stop offset="1" stop-color="#fff" stop-opacity="0"/></radialGradient>')
    body = '<rect width="1600" height="900" fill="url(#sky)"/>'
    body += '<circle cx="1180" cy="250" r="420" fill="url(#glow)"/>'
    # Three flowing bands across the picture.
    for i, (y, amp, fill) in enumerate([(560, 90, "url(#w2)"), (640, 70, "url(#w1)"), (720, 110, "url(#w2)")]):
        pts = []
        for k in range(0, 17):
            x = k * 100
            pts.append((x, y + amp * math.sin(k * 0.55 + i * 1.3) + 25 * math.sin(k * 1.7 + i)))
        d = f"M0 900 L{pts[0][0]} {pts[0][1]:.1f}"
        for k in range(1, len(pts)):
            (x0, y0), (x1, y1) = pts[k - 1], pts[k]
            d += f" Q{x0 + 50} {y0:.1f} {(x0 + x1) / 2:.1f} {(y0 + y1) / 2:.1f}"
        d += " L1600 900 Z"
        body += f'<path d="{d}" fill="{fill}"/>'
    for _ in range(18):
        x, y, r = rng.uniform(0, 1600), rng.uniform(40, 520), rng.uniform(8, 46)
        body += f'<circle cx="{x:.0f}" cy="{y:.0f}" r="{r:.0f}" fill="#fff" fill-opacity="{rng.uniform(0.12, 0.35):.2f}"/>'
    write("desktop", 1600, 900, body, defs)


def rounded():
    write("rounded", 64, 64, '<rect width="64" height="64" rx="30" fill="#fff"/>')


def shadow():
    # A soft shadow to slice: 64 pixels of blur on each side of a rounded core.
    defs = '<filter id="b" x="-50%" y="-50%" width="200%" height="200%"><feGaussianBlur stdDeviation="16"/></filter>'
    write("shadow", 160, 160, '<rect x="48" y="48" width="64" height="64" rx="18" fill="#000" filter="url(#b)"/>', defs)


def spinner():
    body = ""
    for i in range(12):
        a = i * math.pi / 6 - math.pi / 2
        x, y = 48 + 36 * math.cos(a), 48 + 36 * math.sin(a)
        body += f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{3 + i * 0.35:.2f}" fill="#fff" fill-opacity="{0.15 + i * 0.07:.2f}"/>'
    write("spinner", 96, 96, body)


# ---- small glyphs ----------------------------------------------------------------------------------------

def glyphs():
    s = 'fill="none" stroke="#fff" stroke-linecap="round" stroke-linejoin="round"'
    write("close", 32, 32, f'<path d="M9 9 L23 23 M23 9 L9 23" {s} stroke-width="2.6"/>')
    write("close-bold", 32, 32, f'<path d="M8 8 L24 24 M24 8 L8 24" {s} stroke-width="4.2"/>')
    write("hide", 32, 32, f'<path d="M8 17 H24" {s} stroke-width="2.6"/>')
    write("full-screen", 32, 32, f'<rect x="8.5" y="8.5" width="15" height="15" rx="2" {s} stroke-width="2.4"/>')
    write("circle", 32, 32, '<circle cx="16" cy="16" r="14" fill="#fff"/>')
    write("start", 64, 64, "".join(f'<rect x="{x}" y="{y}" width="24" height="24" rx="6" fill="#fff"/>' for x in (6, 34) for y in (6, 34)))
    write("restart", 64, 64, f'<path d="M50 32 A18 18 0 1 1 44 18.5" {s} stroke-width="6"/><path d="M36 10 L47 17 L39 27" {s} stroke-width="6"/>')
    write("power", 64, 64, f'<path d="M22 18 A20 20 0 1 0 42 18" {s} stroke-width="6"/><path d="M32 8 V32" {s} stroke-width="6"/>')
    write("bell", 64, 64, '<path d="M32 8 Q46 8 47 26 L48 40 L54 48 H10 L16 40 L17 26 Q18 8 32 8 Z" fill="#fff"/>'
                          '<path d="M25 52 Q32 60 39 52 Z" fill="#fff"/>')
    write("avatar", 128, 128, '<circle cx="64" cy="46" r="24" fill="#fff"/><path d="M20 112 Q22 76 64 76 Q106 76 108 112 Z" fill="#fff"/>')
    write("arrow", 32, 32, f'<path d="M12 7 L21 16 L12 25" {s} stroke-width="3"/>')
    write("back", 32, 32, f'<path d="M20 7 L11 16 L20 25" {s} stroke-width="3"/>')
    write("check", 48, 48, '<circle cx="24" cy="24" r="21" fill="#2d8cff" stroke="#fff" stroke-width="3"/>'
                           f'<path d="M14 25 L21 32 L34 17" {s} stroke-width="4.5"/>')
    write("play", 64, 64, '<path d="M20 12 Q20 8 24 10 L52 29 Q55 32 52 35 L24 54 Q20 56 20 52 Z" fill="#fff"/>')
    write("pause", 64, 64, '<rect x="16" y="12" width="11" height="40" rx="3" fill="#fff"/><rect x="37" y="12" width="11" height="40" rx="3" fill="#fff"/>')
    write("battery", 64, 64, '<rect x="6" y="18" width="46" height="28" rx="6" fill="none" stroke="#fff" stroke-width="4"/>'
                             '<rect x="54" y="26" width="5" height="12" rx="2" fill="#fff"/><rect x="11" y="23" width="28" height="18" rx="3" fill="#fff"/>')
    defs = ('<radialGradient id="sun" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#ffe07a"/><stop offset="1" stop-color="#ffb020"/></radialGradient>'
            '<linearGradient id="cloud" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffffff"/><stop offset="1" stop-color="#dfe6f2"/></linearGradient>')
    rays = "".join(f'<path d="M{48 + 30 * math.cos(a):.1f} {40 + 30 * math.sin(a):.1f} L{48 + 38 * math.cos(a):.1f} {40 + 38 * math.sin(a):.1f}" '
                   f'stroke="#ffc23a" stroke-width="5" stroke-linecap="round"/>' for a in [k * math.pi / 4 for k in range(8)])
    write("weather", 128, 128, rays + '<circle cx="48" cy="40" r="22" fill="url(#sun)"/>'
                                      '<path d="M40 98 Q24 98 24 84 Q24 70 40 70 Q44 52 64 52 Q84 52 88 70 Q106 70 106 84 Q106 98 90 98 Z" fill="url(#cloud)"/>', defs)
    defs = ('<linearGradient id="a" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#ff8a65"/><stop offset="0.5" stop-color="#c651d6"/>'
            '<stop offset="1" stop-color="#3f5efb"/></linearGradient>')
    write("album", 128, 128, '<rect width="128" height="128" fill="url(#a)"/><circle cx="92" cy="38" r="16" fill="#fff" fill-opacity="0.35"/>'
                             '<path d="M0 100 Q32 70 64 92 Q96 112 128 84 V128 H0 Z" fill="#1b1446" fill-opacity="0.45"/>', defs)
    # The clock's sections.
    write("section-clock", 64, 64, f'<circle cx="32" cy="32" r="22" {s} stroke-width="5"/><path d="M32 18 V32 L42 38" {s} stroke-width="5"/>')
    write("section-stopwatch", 64, 64, f'<circle cx="32" cy="36" r="20" {s} stroke-width="5"/><path d="M32 36 V24 M26 8 H38 M48 18 L52 14" {s} stroke-width="5"/>')
    write("section-timer", 64, 64, f'<path d="M18 8 H46 M18 56 H46 M20 8 Q20 24 32 32 Q44 24 44 8 M20 56 Q20 40 32 32 Q44 40 44 56" {s} stroke-width="4.5"/>')
    write("section-alarms", 64, 64, f'<circle cx="32" cy="35" r="19" {s} stroke-width="5"/><path d="M32 25 V35 L39 40 M10 16 L18 9 M54 16 L46 9" {s} stroke-width="5"/>')


# ---- settings rows: white glyphs, and the same on coloured tiles -----------------------------------------

def settings_icons():
    s = 'fill="none" stroke="#fff" stroke-linecap="round" stroke-linejoin="round"'
    glyph = {
        "dark-theme": '<path d="M40 10 A22 22 0 1 0 54 40 A17 17 0 0 1 40 10 Z" fill="#fff"/>',
        "wifi": f'<path d="M10 26 Q32 6 54 26 M18 34 Q32 22 46 34 M26 42 Q32 37 38 42" {s} stroke-width="5"/><circle cx="32" cy="50" r="4" fill="#fff"/>',
        "bluetooth": f'<path d="M20 20 L44 42 L32 54 V10 L44 22 L20 44" {s} stroke-width="5"/>',
        "sounds": '<path d="M10 24 H20 L34 12 V52 L20 40 H10 Z" fill="#fff"/>'
                  f'<path d="M42 22 Q48 32 42 42 M48 15 Q58 32 48 49" {s} stroke-width="4.5"/>',
        "notifications": '<path d="M32 8 Q46 8 47 26 L48 40 L54 48 H10 L16 40 L17 26 Q18 8 32 8 Z" fill="#fff"/><path d="M25 52 Q32 60 39 52 Z" fill="#fff"/>',
        "night-shift": '<circle cx="32" cy="32" r="12" fill="#fff"/>' + "".join(
            f'<path d="M{32 + 18 * math.cos(a):.1f} {32 + 18 * math.sin(a):.1f} L{32 + 25 * math.cos(a):.1f} {32 + 25 * math.sin(a):.1f}" {s} stroke-width="4"/>'
            for a in [k * math.pi / 4 for k in range(8)]),
        "wallpapers": '<rect x="8" y="12" width="48" height="40" rx="7" fill="none" stroke="#fff" stroke-width="4.5"/>'
                      '<path d="M12 48 L26 32 L36 42 L42 36 L52 48 Z" fill="#fff"/><circle cx="42" cy="24" r="5" fill="#fff"/>',
    }
    tiles = {"dark-theme": "#4a4f6a", "wifi": "#2d8cff", "bluetooth": "#3a6cf0", "sounds": "#ff3b6b", "notifications": "#ff5a4e",
             "night-shift": "#ff9f1c", "wallpapers": "#26b5c9"}
    for name, body in glyph.items():
        write(f"settings/white-{name}", 64, 64, body)
        write(f"settings/color-{name}", 64, 64, f'<rect x="0" y="0" width="64" height="64" rx="15" fill="{tiles[name]}"/>'
                                                f'<g transform="translate(10 10) scale(0.6875)">{body}</g>')


# ---- file explorer, browser and store ---------------------------------------------------------------------

def explorer_icons():
    """The seven file kinds in white and on coloured tiles, the favourite star, the sections' star."""
    s = 'fill="none" stroke="#fff" stroke-linecap="round" stroke-linejoin="round"'
    glyph = {
        "folder": '<path d="M8 18 Q8 13 13 13 H26 L31 18 H51 Q56 18 56 23 V47 Q56 52 51 52 H13 Q8 52 8 47 Z" fill="#fff"/>',
        "image": '<rect x="8" y="12" width="48" height="40" rx="7" fill="none" stroke="#fff" stroke-width="4.5"/>'
                 '<path d="M12 48 L26 32 L36 42 L42 36 L52 48 Z" fill="#fff"/><circle cx="42" cy="24" r="5" fill="#fff"/>',
        "text_file": '<path d="M16 8 H38 L50 20 V56 H16 Z" fill="none" stroke="#fff" stroke-width="4.5" stroke-linejoin="round"/>'
                     f'<path d="M23 30 H43 M23 38 H43 M23 46 H36" {s} stroke-width="4"/>',
        "music": '<path d="M26 16 L50 11 V42" fill="none" stroke="#fff" stroke-width="5" stroke-linejoin="round"/>'
                 '<path d="M26 16 V48" stroke="#fff" stroke-width="5"/>'
                 '<ellipse cx="19" cy="49" rx="8" ry="6.5" fill="#fff"/><ellipse cx="43" cy="43" rx="8" ry="6.5" fill="#fff"/>',
        "video": '<rect x="8" y="16" width="34" height="32" rx="6" fill="#fff"/><path d="M44 28 L56 20 V44 L44 36 Z" fill="#fff"/>',
        "application": '<rect x="8" y="10" width="48" height="44" rx="6" fill="none" stroke="#fff" stroke-width="4.5"/>'
                       '<path d="M8 22 H56" stroke="#fff" stroke-width="4.5"/><circle cx="15" cy="16" r="2" fill="#fff"/>'
                       f'<path d="M22 32 L30 38 L22 44 M34 44 H44" {s} stroke-width="4"/>',
        "archive": '<rect x="12" y="8" width="40" height="48" rx="6" fill="none" stroke="#fff" stroke-width="4.5"/>'
                   '<path d="M32 8 V14 M28 14 H36 M32 14 V20 M28 20 H36 M32 20 V26" stroke="#fff" stroke-width="3.5"/>'
                   '<rect x="26" y="28" width="12" height="12" rx="3" fill="#fff"/>',
    }
    tiles = {"folder": "#f5a623", "image": "#26b5c9", "text_file": "#3a6cf0", "music": "#ff3b6b", "video": "#8a3ad6",
             "application": "#4a4f6a", "archive": "#9a6b3f"}
    for name, body in glyph.items():
        write(f"files/white-{name}", 64, 64, body)
        write(f"files/color-{name}", 64, 64, f'<rect x="0" y="0" width="64" height="64" rx="15" fill="{tiles[name]}"/>'
                                             f'<g transform="translate(10 10) scale(0.6875)">{body}</g>')
    pts = []
    for k in range(10):
        a = -math.pi / 2 + k * math.pi / 5
        r = 27 if k % 2 == 0 else 12
        pts.append(f"{32 + r * math.cos(a):.1f} {33 + r * math.sin(a):.1f}")
    write("star", 64, 64, f'<path d="M{" L".join(pts)} Z" fill="#fff" stroke="#fff" stroke-width="3" stroke-linejoin="round"/>')


def browser_art():
    s = 'fill="none" stroke="#fff" stroke-linecap="round" stroke-linejoin="round"'
    write("search", 32, 32, f'<circle cx="14" cy="14" r="8" {s} stroke-width="3"/><path d="M20 20 L27 27" {s} stroke-width="3.4"/>')
    write("plus", 32, 32, f'<path d="M16 8 V24 M8 16 H24" {s} stroke-width="3"/>')
    # The page a search shows: a cut cable under a dim globe.
    write("no-internet", 256, 256,
          f'<circle cx="128" cy="104" r="62" {s} stroke-width="8" stroke-opacity="0.55"/>'
          f'<ellipse cx="128" cy="104" rx="26" ry="62" {s} stroke-width="6" stroke-opacity="0.55"/>'
          f'<path d="M70 84 H186 M70 124 H186" {s} stroke-width="6" stroke-opacity="0.55"/>'
          f'<path d="M36 206 H96 M160 206 H220" {s} stroke-width="10"/>'
          '<rect x="96" y="192" width="20" height="28" rx="4" fill="#fff"/><rect x="140" y="192" width="20" height="28" rx="4" fill="#fff"/>'
          f'<path d="M124 196 L132 204 M132 196 L124 204 M128 178 V186" {s} stroke-width="5"/>')
    # The four favourite links' tiles: a letter shape each, our own.
    marks = {
        "fav-news": ('#e0302a', '<rect x="16" y="18" width="32" height="28" rx="4" fill="none" stroke="#fff" stroke-width="4"/>'
                                '<path d="M22 26 H42 M22 33 H42 M22 40 H34" stroke="#fff" stroke-width="3.5" stroke-linecap="round"/>'),
        "fav-video": ('#ff7a1a', '<circle cx="32" cy="32" r="17" fill="none" stroke="#fff" stroke-width="4"/><path d="M27 23 L42 32 L27 41 Z" fill="#fff"/>'),
        "fav-maps": ('#1fa84f', '<path d="M32 14 Q46 14 46 28 Q46 38 32 52 Q18 38 18 28 Q18 14 32 14 Z" fill="#fff"/>'
                                '<circle cx="32" cy="28" r="6" fill="#1fa84f"/>'),
        "fav-shop": ('#4a3fd6', '<path d="M18 26 H46 L44 48 Q44 50 42 50 H22 Q20 50 20 48 Z" fill="#fff"/>'
                                f'<path d="M25 28 V22 Q25 14 32 14 Q39 14 39 22 V28" {s} stroke-width="4"/>'),
    }
    for name, (fill, body) in marks.items():
        write(f"browser/{name}", 64, 64, f'<rect width="64" height="64" rx="16" fill="{fill}"/>{body}')


STORE_APPS = [  # our own pictures for the ten store rows: (file, gradient, glyph)
    ("corvessa-2", ("#6a5cff", "#2b1f8a"), '<rect x="34" y="40" width="60" height="40" rx="6" fill="#fff"/><path d="M54 88 H74 M64 80 V88" stroke="#fff" stroke-width="6"/>'
                                          '<text x="64" y="68" font-family="sans-serif" font-weight="bold" font-size="26" text-anchor="middle" fill="#2b1f8a">2</text>'),
    ("corvessa", ("#3fa9ff", "#1b4f9a"), '<rect x="34" y="40" width="60" height="40" rx="6" fill="#fff"/><path d="M54 88 H74 M64 80 V88" stroke="#fff" stroke-width="6"/>'),
    ("messenger", ("#4fc3f7", "#1e88e5"), '<path d="M30 62 L96 36 L82 96 L62 78 L86 48 L54 72 Z" fill="#fff"/>'),
    ("video", ("#ff5a4e", "#c4281c"), '<rect x="28" y="40" width="72" height="48" rx="14" fill="#fff"/><path d="M56 52 L76 64 L56 76 Z" fill="#c4281c"/>'),
    ("mail", ("#ffffff", "#d9dde6"), '<rect x="28" y="40" width="72" height="50" rx="6" fill="none" stroke="#e0302a" stroke-width="7"/>'
                                     '<path d="M30 44 L64 70 L98 44" fill="none" stroke="#e0302a" stroke-width="7" stroke-linejoin="round"/>'),
    ("web", ("#ffd54f", "#f57c00"), '<circle cx="64" cy="64" r="32" fill="none" stroke="#fff" stroke-width="7"/>'
                                    '<ellipse cx="64" cy="64" rx="12" ry="32" fill="none" stroke="#fff" stroke-width="5"/>'
                                    '<path d="M32 64 H96" stroke="#fff" stroke-width="5"/>'),
    ("stream", ("#5be37d", "#138a3c"), '<circle cx="64" cy="64" r="34" fill="#fff"/>'
                                       '<path d="M44 54 Q64 46 86 56 M46 66 Q64 60 82 68 M48 77 Q64 72 78 79" fill="none" stroke="#138a3c" stroke-width="6" stroke-linecap="round"/>'),
    ("blocks", ("#7d7bff", "#3a35b0"), ''.join(f'<rect x="{x}" y="{y}" width="20" height="20" rx="3" fill="{c}"/>' for x, y, c in
                                               [(34, 34, "#ffd54f"), (54, 34, "#ffd54f"), (74, 34, "#ffd54f"), (54, 54, "#ffd54f"),
                                                (34, 74, "#5be37d"), (34, 54, "#ff5a4e"), (74, 74, "#4fc3f7"), (54, 74, "#4fc3f7")])),
    ("farm", ("#9be15d", "#3f8f2a"), '<path d="M24 90 Q64 60 104 90 Z" fill="#6b4a2b"/><circle cx="88" cy="38" r="12" fill="#ffe07a"/>'
                                     '<path d="M48 70 V50 M48 56 Q38 50 40 42 Q50 44 48 56 M48 60 Q58 54 58 46 Q48 48 48 60" fill="#fff" stroke="#fff" stroke-width="4" stroke-linecap="round"/>'),
    ("jump", ("#ffb74d", "#d84315"), '<rect x="40" y="40" width="48" height="48" rx="6" fill="#fff"/>'
                                     '<rect x="50" y="52" width="10" height="10" fill="#d84315"/><rect x="68" y="52" width="10" height="10" fill="#d84315"/>'
                                     '<rect x="50" y="70" width="28" height="6" fill="#d84315"/>'),
]


def store_icons():
    for name, (a, b), glyph in STORE_APPS:
        defs = (f'<linearGradient id="g" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="{a}"/>'
                f'<stop offset="1" stop-color="{b}"/></linearGradient>')
        write(f"store/{name}", 128, 128, f'<rect width="128" height="128" fill="url(#g)"/>{glyph}', defs)


# ---- mail, antivirus and music: section glyphs, the scan pictures, the player's buttons, eight covers ----

def mail_antivirus_music():
    s = 'fill="none" stroke="#fff" stroke-linecap="round" stroke-linejoin="round"'
    write("mail/incoming", 64, 64, f'<path d="M8 36 L16 12 H48 L56 36 V52 H8 Z" {s} stroke-width="4.5"/>'
                                   f'<path d="M8 36 H22 Q24 44 32 44 Q40 44 42 36 H56" {s} stroke-width="4.5"/>')
    write("mail/sent", 64, 64, '<path d="M6 30 L58 8 L44 56 L32 38 Z" fill="#fff"/><path d="M32 38 L58 8" stroke="#000" stroke-opacity="0.25" stroke-width="3"/>')
    star = " ".join(f"{32 + (26 if k % 2 == 0 else 11) * math.sin(k * math.pi / 5):.1f},{34 - (26 if k % 2 == 0 else 11) * math.cos(k * math.pi / 5):.1f}"
                    for k in range(10))
    write("mail/favourites", 64, 64, f'<polygon points="{star}" fill="#fff" stroke="#fff" stroke-width="3" stroke-linejoin="round"/>')
    # The antivirus: its sections and the big pictures of each panel.
    shield = "M32 6 L54 14 V30 Q54 48 32 58 Q10 48 10 30 V14 Z"
    write("antivirus/scan", 64, 64, f'<path d="{shield}" fill="#fff"/><path d="M22 32 L29 39 L43 25" fill="none" stroke="#000" stroke-opacity="0.3" '
                                    'stroke-width="5" stroke-linecap="round" stroke-linejoin="round"/>')
    write("antivirus/cloud", 64, 64, '<path d="M18 48 Q6 48 6 38 Q6 28 17 28 Q19 14 33 14 Q46 14 48 27 Q58 27 58 38 Q58 48 47 48 Z" fill="#fff"/>')
    write("antivirus/clean", 64, 64, '<path d="M30 6 L36 24 L54 30 L36 36 L30 54 L24 36 L6 30 L24 24 Z" fill="#fff"/>'
                                     '<path d="M50 44 L52 50 L58 52 L52 54 L50 60 L48 54 L42 52 L48 50 Z" fill="#fff"/>')
    write("antivirus/shield-big", 256, 256, f'<path d="{shield}" transform="scale(4)" fill="#fff"/>'
                                            '<path d="M88 130 L116 158 L172 100" fill="none" stroke="#000" stroke-opacity="0.22" stroke-width="18" '
                                            'stroke-linecap="round" stroke-linejoin="round"/>')
    write("antivirus/ring", 128, 128, '<circle cx="64" cy="64" r="58" fill="none" stroke="#fff" stroke-width="8"/>')
    write("antivirus/disc", 128, 128, '<circle cx="64" cy="64" r="62" fill="#fff"/>')
    # The player: default (square) and rounded buttons, white for tinting; "next" drawn once, turned for previous.
    write("music/play_button_default", 64, 64, '<path d="M20 12 L52 32 L20 52 Z" fill="#fff"/>')
    # The rounded middle buttons: a disc with the glyph cut out, so a tint keeps the glyph readable.
    disc = "M2 32 A30 30 0 1 0 62 32 A30 30 0 1 0 2 32 Z"
    write("music/play_button_rounded", 64, 64, f'<path d="{disc} M25 19 L46 32 L25 45 Z" fill="#fff" fill-rule="evenodd"/>')
    write("music/pause_button_default", 64, 64, '<rect x="16" y="12" width="12" height="40" fill="#fff"/><rect x="36" y="12" width="12" height="40" fill="#fff"/>')
    write("music/pause_button_rounded", 64, 64, f'<path d="{disc} M22 19 H29 V45 H22 Z M35 19 H42 V45 H35 Z" fill="#fff" fill-rule="evenodd"/>')
    write("music/next_button_default", 64, 64, '<path d="M12 14 L38 32 L12 50 Z" fill="#fff"/><rect x="42" y="14" width="8" height="36" fill="#fff"/>')
    write("music/next_button_rounded", 64, 64, '<path d="M14 17 Q14 13 17.5 15 L37 29 Q40 32 37 35 L17.5 49 Q14 51 14 47 Z" fill="#fff"/>'
                                               '<rect x="42" y="15" width="8" height="34" rx="4" fill="#fff"/>')
    write("music/like", 64, 64, '<path d="M32 54 L12 34 Q4 25 10 16 Q18 7 28 13 L32 17 L36 13 Q46 7 54 16 Q60 25 52 34 Z" fill="#fff"/>')
    write("music/section-player", 64, 64, f'<circle cx="32" cy="32" r="24" {s} stroke-width="5"/><circle cx="32" cy="32" r="7" fill="#fff"/>')
    write("music/section-list", 64, 64, f'<path d="M12 16 H52 M12 32 H52 M12 48 H36" {s} stroke-width="5"/>')
    write("music/section-liked", 64, 64, '<path d="M32 54 L12 34 Q4 25 10 16 Q18 7 28 13 L32 17 L36 13 Q46 7 54 16 Q60 25 52 34 Z" fill="#fff"/>')
    write("music/section-lyrics", 64, 64, f'<path d="M10 14 H54 V44 H28 L16 54 V44 H10 Z" {s} stroke-width="4.5"/><path d="M20 25 H44 M20 34 H36" {s} stroke-width="4"/>')
    write("music/indicator", 32, 32, '<rect x="4" y="12" width="6" height="16" rx="2" fill="#fff"/><rect x="13" y="4" width="6" height="24" rx="2" fill="#fff"/>'
                                     '<rect x="22" y="9" width="6" height="19" rx="2" fill="#fff"/>')
    palettes = [("#ff8a65", "#7b2ff7"), ("#43e97b", "#1f6f8b"), ("#fbc531", "#e84118"), ("#74b9ff", "#2d3436"),
                ("#fd79a8", "#6c5ce7"), ("#00cec9", "#0b3d5b"), ("#ffeaa7", "#d35400"), ("#a29bfe", "#130f40")]
    rnd = random.Random(116)
    for i, (a, b) in enumerate(palettes):
        defs = (f'<linearGradient id="c" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="{a}"/><stop offset="1" stop-color="{b}"/>'
                '</linearGradient>')
        shapes = ""
        for _ in range(5):
            x, y, r = rnd.randint(10, 246), rnd.randint(10, 246), rnd.randint(14, 70)
            shapes += f'<circle cx="{x}" cy="{y}" r="{r}" fill="#fff" fill-opacity="{rnd.choice(["0.12", "0.2", "0.3"])}"/>'
        wave = f'<path d="M0 {180 + i * 4} Q64 {140 + i * 6} 128 {176} Q192 {212 - i * 5} 256 {170} V256 H0 Z" fill="#000" fill-opacity="0.28"/>'
        write(f"music/cover{i}", 256, 256, f'<rect width="256" height="256" fill="url(#c)"/>{shapes}{wave}', defs)


def render():
    if not shutil.which("rsvg-convert"):
        print("make-os-desktop-art: wrote the SVGs; install librsvg2-bin and run scripts/render-sprites.sh for the PNGs")
        return
    count = 0
    for folder, _, files in os.walk(SRC):
        for f in sorted(files):
            if not f.endswith(".svg"):
                continue
            rel = os.path.relpath(os.path.join(folder, f), SRC)[:-4]
            png = os.path.join(OUT, rel + ".png")
            os.makedirs(os.path.dirname(png), exist_ok=True)
            subprocess.run(["rsvg-convert", os.path.join(folder, f), "-o", png], check=True)
            count += 1
    print(f"make-os-desktop-art: {count} sprites rendered into resources/sprites/osdesktop")


if __name__ == "__main__":
    if os.path.isdir(SRC):
        shutil.rmtree(SRC)
    icon_sets()
    computer()
    desktop()
    rounded()
    shadow()
    spinner()
    glyphs()
    settings_icons()
    explorer_icons()
    browser_art()
    store_icons()
    mail_antivirus_music()
    render()
