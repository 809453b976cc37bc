#!/usr/bin/env python3
"""Writes the SVG sources of the random events under resources/sprites/src/events/: the nine panel
backgrounds (0 the office, 1 the public, 2 an alarm, 3 a hall and stage, 4 money and markets, 5 code and
certificates, 6 a crowd with a megaphone, 7 a start-up, 8 a government building), the hacker attack's
terminal window, its bar and its three message icons. scripts/render-sprites.sh renders them."""
import math
import os
import random

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "sprites", "src", "events")
W, H = 1020, 290


def write(name, body, w=W, h=H, defs=""):
    os.makedirs(ROOT, exist_ok=True)
    with open(os.path.join(ROOT, name + ".svg"), "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
                f'<defs>{defs}</defs>{body}</svg>\n')


def gradient(gid, top, bottom, x2=0, y2=1):
    return (f'<linearGradient id="{gid}" x1="0" y1="0" x2="{x2}" y2="{y2}"><stop offset="0" stop-color="{top}"/>'
            f'<stop offset="1" stop-color="{bottom}"/></linearGradient>')


def scene(name, top, bottom, body, extra_defs=""):
    """A rounded card: its own sky, the picture clipped to the corners and a soft vignette."""
    defs = (gradient("sky", top, bottom) + extra_defs +
            f'<clipPath id="card"><rect width="{W}" height="{H}" rx="22"/></clipPath>'
            '<radialGradient id="vignette" cx="0.5" cy="0.45" r="0.75"><stop offset="0.6" stop-color="#000" stop-opacity="0"/>'
            '<stop offset="1" stop-color="#000" stop-opacity="0.35"/></radialGradient>')
    write(name, f'<g clip-path="url(#card)"><rect width="{W}" height="{H}" fill="url(#sky)"/>{body}'
                f'<rect width="{W}" height="{H}" fill="url(#vignette)"/></g>', defs=defs)


def person(x, y, s, body, head="#f1c7a3", hair=None):
    hair = hair or "#2b2130"
    return (f'<g transform="translate({x} {y}) scale({s})">'
            f'<path d="M-22 60 Q-22 8 0 8 Q22 8 22 60 Z" fill="{body}"/>'
            f'<circle cx="0" cy="-8" r="15" fill="{head}"/>'
            f'<path d="M-15 -10 Q-14 -26 0 -25 Q15 -26 15 -10 Q8 -18 -15 -10 Z" fill="{hair}"/></g>')


rng = random.Random(29)
SKIN = ["#f1c7a3", "#d9a27c", "#a86f4c", "#7a4a2e", "#f6d5bb"]
HAIR = ["#2b2130", "#5a3a22", "#c98b3b", "#1a1a1a", "#8a8a8a"]
SHIRTS = ["#5b6bff", "#3fc28a", "#ff7a6b", "#ffc24b", "#9b6bff", "#4bc6e8", "#e86bb0"]


def crowd(y, count, s, x0=40, x1=W - 40):
    out = ""
    for i in range(count):
        x = x0 + (x1 - x0) * (i + rng.uniform(0.1, 0.9)) / count
        out += person(x, y + rng.uniform(-6, 6), s * rng.uniform(0.9, 1.1), rng.choice(SHIRTS), rng.choice(SKIN), rng.choice(HAIR))
    return out


# 0: the office: a window wall with the city, desks and screens.
body = ""
for i in range(6):
    x = 60 + i * 160
    body += f'<rect x="{x}" y="30" width="130" height="150" rx="6" fill="#9fd4ff" opacity="0.35"/>'
    for b in range(3):
        h = rng.randint(40, 110)
        body += f'<rect x="{x + 10 + b * 40}" y="{180 - h}" width="30" height="{h}" fill="#4a5fa8" opacity="0.55"/>'
body += f'<rect x="0" y="180" width="{W}" height="110" fill="#2a2f55"/>'
for i in range(5):
    x = 70 + i * 190
    body += (f'<rect x="{x}" y="200" width="150" height="14" rx="4" fill="#c89a64"/>'
             f'<rect x="{x + 20}" y="214" width="8" height="60" fill="#8a6a44"/><rect x="{x + 122}" y="214" width="8" height="60" fill="#8a6a44"/>'
             f'<rect x="{x + 40}" y="150" width="70" height="46" rx="5" fill="#1c2140"/>'
             f'<rect x="{x + 45}" y="155" width="60" height="36" rx="3" fill="#5de0ff" opacity="0.8"/>'
             f'<rect x="{x + 70}" y="196" width="10" height="6" fill="#1c2140"/>')
body += '<rect x="880" y="110" width="40" height="80" rx="10" fill="#3fc28a"/><circle cx="900" cy="100" r="30" fill="#3fc28a"/>'
scene("background0", "#31407a", "#5a6fb8", body)

# 1: the public: a street with people, trees and a shop front.
body = f'<rect x="0" y="200" width="{W}" height="90" fill="#6c7a8f"/><rect x="0" y="196" width="{W}" height="8" fill="#a7b3c4"/>'
for i, x in enumerate([70, 330, 640, 900]):
    body += (f'<rect x="{x - 6}" y="120" width="12" height="80" fill="#6b4a2c"/>'
             f'<circle cx="{x}" cy="110" r="46" fill="#3fa86e"/><circle cx="{x - 24}" cy="124" r="30" fill="#4dbf7f"/>')
body += ('<rect x="430" y="60" width="170" height="140" rx="6" fill="#f6e7c8"/><rect x="430" y="60" width="170" height="30" fill="#ff7a6b"/>'
         '<rect x="450" y="110" width="60" height="90" fill="#9fd4ff"/><rect x="525" y="110" width="56" height="50" fill="#9fd4ff"/>')
body += crowd(175, 9, 1.05)
scene("background1", "#7fc4ff", "#d6ecff", body)

# 2: an alarm: a dark server room lit red by a siren.
defs = ('<radialGradient id="siren" cx="0.5" cy="0.2" r="0.6"><stop offset="0" stop-color="#ff3b3b" stop-opacity="0.85"/>'
        '<stop offset="1" stop-color="#ff3b3b" stop-opacity="0"/></radialGradient>')
body = f'<rect width="{W}" height="{H}" fill="url(#siren)"/>'
for i in range(8):
    x = 40 + i * 125
    body += f'<rect x="{x}" y="70" width="95" height="210" rx="6" fill="#151a2e"/>'
    for r in range(9):
        color = "#ff5a5a" if (i + r) % 4 == 0 else "#5de0ff"
        body += (f'<rect x="{x + 10}" y="{84 + r * 21}" width="75" height="14" rx="3" fill="#232a48"/>'
                 f'<circle cx="{x + 76}" cy="{91 + r * 21}" r="3" fill="{color}"/>')
body += ('<path d="M470 0 L550 0 L560 40 L460 40 Z" fill="#3a1518"/><ellipse cx="510" cy="44" rx="46" ry="14" fill="#ff3b3b"/>'
         '<path d="M380 120 L300 290 M640 120 L720 290" stroke="#ff3b3b" stroke-width="40" opacity="0.18"/>')
body += ('<g transform="translate(510 175)"><path d="M0 -70 L62 40 L-62 40 Z" fill="#ffc24b" stroke="#1c1c1c" stroke-width="6" stroke-linejoin="round"/>'
         '<rect x="-6" y="-36" width="12" height="44" rx="5" fill="#1c1c1c"/><circle cx="0" cy="24" r="7" fill="#1c1c1c"/></g>')
scene("background2", "#1b0d14", "#3a1520", body, defs)

# 3: a hall and stage: lights, a stage with a screen and an audience.
defs = ('<linearGradient id="beam" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#fff6c8" stop-opacity="0.5"/>'
        '<stop offset="1" stop-color="#fff6c8" stop-opacity="0"/></linearGradient>')
body = ""
for x in [180, 400, 620, 840]:
    body += f'<path d="M{x} 0 L{x - 90} 230 L{x + 90} 230 Z" fill="url(#beam)"/><circle cx="{x}" cy="8" r="12" fill="#fff6c8"/>'
body += ('<rect x="300" y="40" width="420" height="150" rx="8" fill="#0d1230"/><rect x="312" y="52" width="396" height="126" rx="4" fill="#5b6bff"/>'
         '<path d="M340 150 L420 110 L480 130 L560 80 L680 100" stroke="#fff" stroke-width="8" fill="none" stroke-linecap="round"/>'
         f'<rect x="120" y="190" width="780" height="40" fill="#6a3c8a"/><rect x="120" y="186" width="780" height="8" fill="#9b6bff"/>')
body += person(510, 140, 0.9, "#ff7a6b") + '<rect x="498" y="176" width="24" height="18" rx="3" fill="#2a2f55"/>'
body += crowd(250, 14, 0.95, 10, W - 10)
scene("background3", "#150f2e", "#2f1f55", body, defs)

# 4: money and markets: a chart over a trading floor, coins and notes.
body = ""
for i in range(1, 6):
    body += f'<line x1="40" y1="{i * 48}" x2="{W - 40}" y2="{i * 48}" stroke="#fff" stroke-opacity="0.08" stroke-width="2"/>'
# A market that climbs with its ups and downs.
points = [(50 + i * 46, 236 - i * 7 + rng.randint(-22, 22)) for i in range(21)]
for i in range(20):
    (x0, y0), (x1, y1) = points[i], points[i + 1]
    color = "#3fc28a" if y1 < y0 else "#ff6b6b"
    body += f'<rect x="{x0 + 14}" y="{min(y0, y1)}" width="18" height="{abs(y1 - y0) + 4}" rx="3" fill="{color}" opacity="0.9"/>'
body += '<polyline points="' + " ".join(f"{x + 23},{y}" for x, y in points) + '" fill="none" stroke="#ffc24b" stroke-width="5"/>'
for x, y in [(110, 240), (150, 250), (130, 222), (880, 236), (920, 248)]:
    body += f'<ellipse cx="{x}" cy="{y}" rx="30" ry="12" fill="#d8a23a"/><ellipse cx="{x}" cy="{y - 5}" rx="30" ry="12" fill="#ffd36b"/>'
body += '<text x="905" y="80" font-family="DejaVu Sans" font-weight="bold" font-size="70" fill="#ffd36b" text-anchor="middle">$</text>'
scene("background4", "#0f2b2a", "#18433b", body)

# 5: code and certificates: a code editor beside a sealed certificate.
body = '<rect x="40" y="30" width="560" height="240" rx="12" fill="#101528"/><rect x="40" y="30" width="560" height="30" rx="12" fill="#1d2444"/>'
for i, c in enumerate(["#ff6b6b", "#ffc24b", "#3fc28a"]):
    body += f'<circle cx="{62 + i * 22}" cy="45" r="7" fill="{c}"/>'
for r in range(9):
    indent = [0, 1, 2, 2, 1, 2, 3, 2, 0][r]
    x = 70 + indent * 30
    for w, c in zip([rng.randint(40, 120), rng.randint(30, 160), rng.randint(20, 90)], ["#9b6bff", "#5de0ff", "#8cff7a"]):
        body += f'<rect x="{x}" y="{76 + r * 21}" width="{w}" height="10" rx="5" fill="{c}" opacity="0.85"/>'
        x += w + 12
body += ('<g transform="rotate(-4 800 150)"><rect x="660" y="40" width="290" height="210" rx="8" fill="#f8f1de"/>'
         '<rect x="675" y="55" width="260" height="180" rx="4" fill="none" stroke="#c9a24a" stroke-width="4"/>'
         '<rect x="710" y="80" width="190" height="14" rx="7" fill="#6b5a3a"/><rect x="730" y="110" width="150" height="8" rx="4" fill="#a89670"/>'
         '<rect x="730" y="128" width="150" height="8" rx="4" fill="#a89670"/>'
         '<circle cx="870" cy="200" r="30" fill="#3fc28a"/><path d="M852 200 L865 213 L890 186" stroke="#fff" stroke-width="7" fill="none" stroke-linecap="round"/>'
         '<path d="M855 226 L848 262 L868 250 L872 230 Z M885 226 L892 262 L872 250 L868 230 Z" fill="#2f9d6b"/></g>')
scene("background5", "#1b2246", "#2b3a70", body)

# 6: a crowd with a megaphone and placards.
body = f'<rect x="0" y="210" width="{W}" height="80" fill="#55607a"/>'
for x, t in [(150, 150), (380, 120), (640, 140), (870, 128)]:
    body += (f'<rect x="{x - 4}" y="{t}" width="8" height="90" fill="#8a6a44"/>'
             f'<rect x="{x - 60}" y="{t - 60}" width="120" height="70" rx="6" fill="#fff7e0" stroke="#2a2f55" stroke-width="4"/>'
             f'<rect x="{x - 40}" y="{t - 40}" width="80" height="10" rx="5" fill="#ff6b6b"/>'
             f'<rect x="{x - 30}" y="{t - 20}" width="60" height="10" rx="5" fill="#2a2f55"/>')
body += crowd(200, 12, 1.0)
body += ('<g transform="translate(510 120) rotate(-18)"><path d="M0 -22 L80 -60 L80 60 L0 22 Z" fill="#ff7a6b"/>'
         '<rect x="-30" y="-22" width="34" height="44" rx="6" fill="#e85b4c"/><rect x="-18" y="18" width="14" height="34" rx="5" fill="#2a2f55"/></g>'
         '<path d="M620 70 Q650 50 640 20 M640 100 Q690 90 700 50 M650 130 Q710 140 730 110" stroke="#fff" stroke-width="6" fill="none" stroke-linecap="round" opacity="0.8"/>')
scene("background6", "#ff9966", "#ffd1a8", body)

# 7: a start-up: a garage workshop with a rocket on the whiteboard.
body = ('<rect x="0" y="220" width="1020" height="70" fill="#3b3f58"/>'
        '<rect x="80" y="40" width="360" height="170" rx="8" fill="#f4f6fb"/><rect x="80" y="40" width="360" height="170" rx="8" fill="none" stroke="#aab2c8" stroke-width="6"/>'
        '<g transform="translate(260 128) rotate(35)"><path d="M0 -70 Q28 -40 24 30 L-24 30 Q-28 -40 0 -70 Z" fill="#ff7a6b"/>'
        '<circle cx="0" cy="-18" r="11" fill="#5de0ff"/><path d="M-24 10 L-44 42 L-24 34 Z M24 10 L44 42 L24 34 Z" fill="#5b6bff"/>'
        '<path d="M-14 34 Q0 80 14 34 Z" fill="#ffc24b"/></g>'
        '<path d="M120 190 Q200 120 300 150 T420 70" stroke="#3fc28a" stroke-width="5" fill="none" stroke-dasharray="10 10"/>')
body += ('<rect x="540" y="150" width="400" height="16" rx="5" fill="#c89a64"/><rect x="560" y="166" width="10" height="60" fill="#8a6a44"/>'
         '<rect x="910" y="166" width="10" height="60" fill="#8a6a44"/>'
         '<rect x="600" y="100" width="110" height="52" rx="6" fill="#1c2140"/><rect x="606" y="106" width="98" height="38" rx="3" fill="#9b6bff"/>'
         '<rect x="760" y="120" width="60" height="32" rx="4" fill="#ffc24b"/><circle cx="870" cy="138" r="14" fill="#ff7a6b"/>')
body += person(660, 200, 0.9, "#3fc28a", SKIN[2], HAIR[0]) + person(800, 200, 0.9, "#5b6bff", SKIN[0], HAIR[2])
scene("background7", "#2c3350", "#4b5680", body)

# 8: a government building: columns, steps and flags.
body = '<rect x="0" y="240" width="1020" height="50" fill="#8d96ad"/>'
body += '<path d="M250 90 L510 20 L770 90 Z" fill="#e8ecf5"/><rect x="260" y="90" width="500" height="20" fill="#d5dbe9"/>'
for i in range(8):
    x = 285 + i * 62
    body += f'<rect x="{x}" y="110" width="30" height="110" fill="#eef1f8"/><rect x="{x - 6}" y="106" width="42" height="8" fill="#d5dbe9"/>'
for i in range(3):
    body += f'<rect x="{230 - i * 20}" y="{220 + i * 10}" width="{560 + i * 40}" height="10" fill="#c2c9da"/>'
for x in [140, 880]:
    body += (f'<rect x="{x - 3}" y="60" width="6" height="180" fill="#59617a"/>'
             f'<path d="M{x + 3} 64 Q{x + 40} 54 {x + 70} 70 Q{x + 40} 86 {x + 3} 100 Z" fill="#5b6bff"/>'
             f'<path d="M{x + 3} 80 Q{x + 40} 70 {x + 70} 86" stroke="#fff" stroke-width="5" fill="none"/>')
scene("background8", "#9ec9ff", "#e7f1ff", body)

# The terminal window of the attack, its bar and its three message icons.
tw, th = 1240, 760
defs = (gradient("frame", "#121a24", "#0a0f16") +
        '<pattern id="scan" width="4" height="4" patternUnits="userSpaceOnUse"><rect width="4" height="2" fill="#8cff7a" opacity="0.025"/></pattern>')
body = (f'<rect width="{tw}" height="{th}" rx="22" fill="url(#frame)" stroke="#2c4a3a" stroke-width="3"/>'
        f'<rect x="0" y="0" width="{tw}" height="54" rx="22" fill="#1a2633"/><rect x="0" y="32" width="{tw}" height="22" fill="#1a2633"/>'
        '<circle cx="34" cy="27" r="9" fill="#ff6b6b"/><circle cx="62" cy="27" r="9" fill="#ffc24b"/><circle cx="90" cy="27" r="9" fill="#3fc28a"/>'
        f'<rect x="20" y="150" width="{tw - 40}" height="410" rx="10" fill="#070b10" stroke="#1f3328" stroke-width="2"/>'
        f'<rect x="20" y="150" width="{tw - 40}" height="410" rx="10" fill="url(#scan)"/>'
        f'<rect x="20" y="582" width="{tw - 40}" height="158" rx="10" fill="#0d141c"/>')
write("terminal", body, tw, th, defs)
write("bar-frame", '<rect x="1" y="1" width="1138" height="32" rx="16" fill="#0b1117" stroke="#2c4a3a" stroke-width="2"/>', 1140, 34)
write("bar-fill", '<rect width="1128" height="22" rx="11" fill="url(#g)"/>', 1128, 22,
      gradient("g", "#ffc24b", "#ff4b4b", 1, 0))


def icon(name, ring, inner):
    body = (f'<circle cx="90" cy="90" r="84" fill="{ring}" opacity="0.18"/><circle cx="90" cy="90" r="64" fill="none" stroke="{ring}" stroke-width="8"/>'
            + inner)
    write(name, body, 180, 180)


icon("attack-alarm", "#ff6b6b",
     '<path d="M90 42 L134 122 L46 122 Z" fill="none" stroke="#ff6b6b" stroke-width="9" stroke-linejoin="round"/>'
     '<rect x="85" y="70" width="10" height="30" rx="4" fill="#ff6b6b"/><circle cx="90" cy="110" r="6" fill="#ff6b6b"/>')
icon("attack-defended", "#8cff7a",
     '<path d="M90 44 L128 58 L128 92 Q128 124 90 140 Q52 124 52 92 L52 58 Z" fill="none" stroke="#8cff7a" stroke-width="8" stroke-linejoin="round"/>'
     '<path d="M72 92 L86 106 L110 78" fill="none" stroke="#8cff7a" stroke-width="9" stroke-linecap="round" stroke-linejoin="round"/>')
icon("attack-lost", "#ff6b6b",
     '<rect x="58" y="84" width="64" height="50" rx="8" fill="none" stroke="#ff6b6b" stroke-width="8"/>'
     '<path d="M72 84 L72 66 Q72 48 90 48 Q106 48 110 62" fill="none" stroke="#ff6b6b" stroke-width="8" stroke-linecap="round"/>'
     '<circle cx="90" cy="106" r="7" fill="#ff6b6b"/>')
