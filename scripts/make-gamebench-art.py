#!/usr/bin/env python3
"""Writes the game benchmark's SVG art: one logo card and one 1920 x 1080 still per built-in game
(resources/GameBenchmark/src/), and the screen's marks, run panel and card (resources/sprites/src/gamebench/).
Every picture is our own: a flat scene of layered shapes in the game's colours and its title in plain type.
scripts/render-sprites.sh turns them into the PNGs the game ships; make-game-clips.sh animates the layers."""
import math
import os
import random

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources")
GAMES = [
    ("half_life_2", "Half-Life 2", "city", ("#0d1b24", "#2f4f5a", "#f28c28")),
    ("gta_sa", "GTA: San Andreas", "coast", ("#2a1840", "#f7a541", "#4fb0a8")),
    ("minecraft", "Minecraft", "blocks", ("#7cc8f5", "#5ea53d", "#8a5a32")),
    ("portal_2", "Portal 2", "lab", ("#e9eef2", "#8da1ad", "#2f8ff5")),
    ("skyrim", "Skyrim", "mountains", ("#28323f", "#a9b9c9", "#f0f4f8")),
    ("cs_go", "CS:GO", "arena", ("#c9a86a", "#6d5b40", "#2c3e50")),
    ("gta_5", "Grand Theft Auto V", "coast", ("#132a4a", "#f06f4b", "#f8c75b")),
    ("witcher_3", "The Witcher 3", "forest", ("#1c2a20", "#5b7a4a", "#c8a24a")),
    ("pubg", "PUBG", "field", ("#9bb5c4", "#b59a5a", "#4a5a3a")),
    ("fortnite", "Fortnite", "island", ("#4d8df5", "#f5d24d", "#9b4df5")),
    ("rdr_2", "Read Dead Redemption 2", "canyon", ("#f2b36b", "#b3542c", "#5a2a18")),
    ("the_last_of_us", "The Last Of Us", "overgrown", ("#3b4a3f", "#7d9a6a", "#c9c2a8")),
    ("cyberpunk", "Cyberpunk 2077", "neon", ("#120a24", "#f5e64d", "#2de2e6")),
    ("forza_5", "Forza Horizon 5", "racing", ("#f5a04d", "#3aa86b", "#e8404a")),
    ("stalker_2", "S.T.A.L.K.E.R 2", "wasteland", ("#5a5a48", "#8c8a6a", "#d9c23a")),
    ("gta_6", "Grand Theft Auto VI", "beach", ("#ff6f91", "#ffc46b", "#2ec4b6")),
]
FONT = "DejaVu Sans"


def esc(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def mix(a, b, t):
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join("%02x" % int(round(x + (y - x) * t)) for x, y in zip(ca, cb))


def scene(kind, colours, rng, w=1920, h=1080):
    """The still's layers, back to front, each a <g id="layerN"> group the clips move."""
    sky, mid, accent = colours
    out = []
    out.append('<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
               f'<stop offset="0" stop-color="{sky}"/><stop offset="1" stop-color="{mix(sky, mid, 0.55)}"/></linearGradient></defs>')
    out.append(f'<rect width="{w}" height="{h}" fill="url(#sky)"/>')
    # Layer 1: the far shapes (sun, moon, clouds, stars).
    g = ['<g id="layer1">']
    if kind in ("neon", "city", "overgrown", "wasteland"):
        for _ in range(60):
            g.append(f'<circle cx="{rng.randint(0, w)}" cy="{rng.randint(0, h // 2)}" r="{rng.choice([2, 3, 4])}" fill="#ffffff" opacity="0.5"/>')
    g.append(f'<circle cx="{rng.randint(300, 1600)}" cy="{rng.randint(160, 360)}" r="{rng.randint(90, 150)}" fill="{mix(accent, "#ffffff", 0.35)}" opacity="0.85"/>')
    for _ in range(5):
        cx, cy = rng.randint(0, w), rng.randint(80, 420)
        g.append(f'<ellipse cx="{cx}" cy="{cy}" rx="{rng.randint(120, 260)}" ry="{rng.randint(30, 60)}" fill="#ffffff" opacity="0.18"/>')
    g.append("</g>")
    out += g
    # Layer 2: the middle ground, by kind.
    g = ['<g id="layer2">']
    base = h * 0.62
    if kind in ("city", "neon", "coast", "overgrown", "beach"):
        x = -40
        while x < w:
            bw = rng.randint(80, 190)
            bh = rng.randint(180, 520)
            g.append(f'<rect x="{x}" y="{base - bh}" width="{bw}" height="{bh + 400}" fill="{mix(mid, sky, 0.35)}"/>')
            for wy in range(int(base - bh + 20), int(base), 46):
                for wx in range(x + 14, x + bw - 20, 34):
                    if rng.random() < 0.45:
                        g.append(f'<rect x="{wx}" y="{wy}" width="16" height="22" fill="{accent}" opacity="0.8"/>')
            x += bw + rng.randint(6, 30)
    elif kind in ("mountains", "canyon", "wasteland", "field", "racing", "forest", "island"):
        pts = [(0, h)]
        x = 0
        while x <= w:
            pts.append((x, base - rng.randint(60, 380)))
            x += rng.randint(120, 260)
        pts.append((w, h))
        g.append('<polygon points="' + " ".join(f"{a},{b:.0f}" for a, b in pts) + f'" fill="{mix(mid, sky, 0.3)}"/>')
        if kind == "mountains":
            for a, b in pts[1:-1]:
                g.append(f'<polygon points="{a - 70},{b + 90} {a},{b} {a + 70},{b + 90}" fill="#ffffff" opacity="0.85"/>')
    elif kind == "blocks":
        for x in range(0, w, 80):
            top = int(base - 80 * rng.randint(0, 4))
            for y in range(top, h, 80):
                colour = mid if y == top else "#8a5a32"
                g.append(f'<rect x="{x}" y="{y}" width="80" height="80" fill="{colour}" stroke="#000000" stroke-opacity="0.15"/>')
    elif kind in ("lab", "arena"):
        for x in range(0, w, 240):
            g.append(f'<rect x="{x + 8}" y="{base - 420}" width="224" height="520" fill="{mix(mid, "#ffffff", 0.25)}" stroke="{mid}" stroke-width="6"/>')
    g.append("</g>")
    out += g
    # Layer 3: the ground.
    g = ['<g id="layer3">']
    g.append(f'<rect x="0" y="{base:.0f}" width="{w}" height="{h - base:.0f}" fill="{mix(mid, "#000000", 0.4)}"/>')
    if kind in ("racing", "coast", "gta", "beach", "city"):
        g.append(f'<polygon points="{w * 0.42},{h} {w * 0.49},{base} {w * 0.51},{base} {w * 0.58},{h}" fill="#2b2b30"/>')
        for i in range(8):
            y = base + (h - base) * (i / 8) ** 1.6
            g.append(f'<rect x="{w / 2 - 4 - i}" y="{y:.0f}" width="{8 + 2 * i}" height="{10 + 6 * i}" fill="#f5f5f0"/>')
    if kind in ("forest", "overgrown", "island", "field"):
        for _ in range(26):
            tx = rng.randint(0, w)
            ty = base + rng.randint(10, 300)
            s = rng.randint(50, 140)
            g.append(f'<polygon points="{tx - s / 2},{ty} {tx},{ty - s * 1.8} {tx + s / 2},{ty}" fill="{mix(mid, "#000000", 0.35)}"/>')
    if kind == "lab":
        cx, cy = w * 0.7, base - 140
        g.append(f'<ellipse cx="{cx}" cy="{cy}" rx="120" ry="210" fill="none" stroke="{accent}" stroke-width="26"/>')
        g.append(f'<ellipse cx="{w * 0.3}" cy="{cy}" rx="120" ry="210" fill="none" stroke="#f59a2f" stroke-width="26"/>')
    g.append("</g>")
    out += g
    # Layer 4: the near accents (a figure or a vehicle) and a vignette.
    g = ['<g id="layer4">']
    fx, fy = w * 0.24, h * 0.88
    g.append(f'<rect x="{fx - 40}" y="{fy - 230}" width="80" height="170" rx="30" fill="#101014"/>')
    g.append(f'<circle cx="{fx}" cy="{fy - 270}" r="42" fill="#101014"/>')
    g.append(f'<rect x="{fx - 36}" y="{fy - 70}" width="28" height="90" fill="#101014"/><rect x="{fx + 8}" y="{fy - 70}" width="28" height="90" fill="#101014"/>')
    g.append(f'<rect x="{fx + 30}" y="{fy - 200}" width="140" height="22" rx="8" fill="{accent}"/>')
    g.append("</g>")
    out += g
    out.append(f'<rect width="{w}" height="{h}" fill="none" stroke="#000000" stroke-opacity="0.35" stroke-width="80"/>')
    return out


def still(game):
    gid, title, kind, colours = game
    rng = random.Random(gid)
    body = scene(kind, colours, rng)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="1920" height="1080" viewBox="0 0 1920 1080">\n' + "\n".join(body) +
            "\n</svg>\n")


def logo(game):
    gid, title, kind, colours = game
    sky, mid, accent = colours
    rng = random.Random(gid + "logo")
    w, h = 640, 400
    lines = []
    words = title.split(" ")
    # Two lines for long titles.
    if len(title) > 14 and len(words) > 1:
        cut = max(range(1, len(words)), key=lambda i: -abs(len(" ".join(words[:i])) - len(" ".join(words[i:]))))
        lines = [" ".join(words[:cut]), " ".join(words[cut:])]
    else:
        lines = [title]
    size = 76 if len(lines) == 1 and len(title) <= 10 else 58
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">',
             '<defs><linearGradient id="g" x1="0" y1="0" x2="1" y2="1">'
             f'<stop offset="0" stop-color="{sky}"/><stop offset="1" stop-color="{mix(sky, mid, 0.7)}"/></linearGradient></defs>',
             f'<rect x="8" y="8" width="{w - 16}" height="{h - 16}" rx="48" fill="url(#g)"/>']
    # A small emblem of the scene kind.
    ex, ey = w / 2, 118
    if kind in ("city", "neon", "coast", "beach", "overgrown"):
        for i, bh in enumerate([60, 96, 74, 110, 66]):
            parts.append(f'<rect x="{ex - 110 + i * 46}" y="{ey + 50 - bh}" width="38" height="{bh}" rx="4" fill="{accent}"/>')
    elif kind in ("mountains", "canyon", "wasteland", "field", "racing"):
        parts.append(f'<polygon points="{ex - 120},{ey + 50} {ex - 40},{ey - 50} {ex + 10},{ey + 10} {ex + 60},{ey - 30} {ex + 120},{ey + 50}" fill="{accent}"/>')
    elif kind == "blocks":
        for i in range(3):
            for j in range(2):
                parts.append(f'<rect x="{ex - 90 + i * 62}" y="{ey - 50 + j * 52}" width="56" height="48" fill="{accent if j else mid}"/>')
    elif kind == "lab":
        parts.append(f'<ellipse cx="{ex - 50}" cy="{ey}" rx="34" ry="56" fill="none" stroke="#2f8ff5" stroke-width="14"/>')
        parts.append(f'<ellipse cx="{ex + 50}" cy="{ey}" rx="34" ry="56" fill="none" stroke="#f59a2f" stroke-width="14"/>')
    elif kind == "arena":
        parts.append(f'<circle cx="{ex}" cy="{ey}" r="56" fill="none" stroke="{accent}" stroke-width="12"/>')
        parts.append(f'<rect x="{ex - 80}" y="{ey - 6}" width="160" height="12" fill="{accent}"/><rect x="{ex - 6}" y="{ey - 80}" width="12" height="160" fill="{accent}"/>')
    else:
        parts.append(f'<polygon points="{ex},{ey - 60} {ex + 60},{ey + 50} {ex - 60},{ey + 50}" fill="{accent}"/>')
    y = 250 if len(lines) == 1 else 232
    for line in lines:
        parts.append(f'<text x="{w / 2}" y="{y}" font-family="{FONT}" font-weight="bold" font-size="{size}" fill="#ffffff" '
                     f'text-anchor="middle" stroke="#000000" stroke-opacity="0.25" stroke-width="3">{esc(line)}</text>')
        y += size + 8
    parts.append(f'<rect x="{w / 2 - 90}" y="{h - 52}" width="180" height="10" rx="5" fill="{accent}"/>')
    parts.append("</svg>")
    return "\n".join(parts) + "\n"


def marks():
    ring = ('<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">'
            '<circle cx="64" cy="64" r="48" fill="none" stroke="#ffffff" stroke-opacity="0.15" stroke-width="12"/>'
            '<path d="M64 16 A48 48 0 0 1 112 64" fill="none" stroke="#7df2ff" stroke-width="12" stroke-linecap="round"/></svg>\n')
    error = ('<svg xmlns="http://www.w3.org/2000/svg" width="96" height="96" viewBox="0 0 96 96">'
             '<circle cx="48" cy="48" r="42" fill="#ff6464"/>'
             '<rect x="42" y="20" width="12" height="38" rx="6" fill="#ffffff"/><circle cx="48" cy="72" r="7" fill="#ffffff"/></svg>\n')
    hud = ('<svg xmlns="http://www.w3.org/2000/svg" width="360" height="250" viewBox="0 0 360 250">'
           '<rect x="2" y="2" width="356" height="246" rx="26" fill="#0a0d1a" fill-opacity="0.78" stroke="#7df2ff" stroke-opacity="0.35" stroke-width="3"/>'
           '<rect x="24" y="72" width="4" height="116" rx="2" fill="#7df2ff" fill-opacity="0.6"/></svg>\n')
    card = ('<svg xmlns="http://www.w3.org/2000/svg" width="1040" height="460" viewBox="0 0 1040 460">'
            '<defs><linearGradient id="c" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#1f2750"/>'
            '<stop offset="1" stop-color="#121733"/></linearGradient></defs>'
            '<rect x="3" y="3" width="1034" height="454" rx="40" fill="url(#c)" stroke="#5c6bff" stroke-opacity="0.6" stroke-width="4"/>'
            '<rect x="40" y="60" width="260" height="260" rx="30" fill="#ffffff" fill-opacity="0.05"/></svg>\n')
    rng = random.Random("backdrop")
    dots = "".join(f'<circle cx="{rng.randint(0, 1600)}" cy="{rng.randint(0, 900)}" r="{rng.choice([1, 2, 2, 3])}" fill="#7d8cff" '
                   f'fill-opacity="{rng.choice([0.15, 0.25, 0.35])}"/>' for _ in range(140))
    backdrop = ('<svg xmlns="http://www.w3.org/2000/svg" width="1600" height="900" viewBox="0 0 1600 900">'
                '<defs><radialGradient id="b" cx="0.5" cy="0.35" r="0.8"><stop offset="0" stop-color="#1b2350"/>'
                '<stop offset="1" stop-color="#070914"/></radialGradient></defs>'
                f'<rect width="1600" height="900" fill="url(#b)"/>{dots}</svg>\n')
    return {"loading": ring, "error": error, "hud": hud, "card": card, "backdrop": backdrop}


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def main():
    for game in GAMES:
        write(os.path.join(ROOT, "GameBenchmark", "src", "logos", game[0] + ".svg"), logo(game))
        write(os.path.join(ROOT, "GameBenchmark", "src", "stills", game[0] + ".svg"), still(game))
    for name, text in marks().items():
        write(os.path.join(ROOT, "sprites", "src", "gamebench", name + ".svg"), text)
    print("make-gamebench-art: %d games" % len(GAMES))


if __name__ == "__main__":
    main()
