#!/usr/bin/env python3
"""Writes the SVG sources of the company-operations apps under resources/sprites/src/marketing/: the
world map's six regions (white shapes on one shared canvas, tinted by the game), the five advertising
channels' icons and the two section icons. scripts/render-sprites.sh renders them."""
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "sprites", "src")
W = 'fill="none" stroke="#fff" stroke-linecap="round" stroke-linejoin="round"'


def write(folder, name, body, w, h):
    path = os.path.join(ROOT, folder)
    os.makedirs(path, exist_ok=True)
    with open(os.path.join(path, name + ".svg"), "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">{body}</svg>\n')


def shape(points):
    d = "M" + " L".join(f"{x} {y}" for x, y in points) + " Z"
    return f'<path d="{d}" fill="#fff" stroke="#fff" stroke-width="10" stroke-linejoin="round"/>'


# The map, 720 x 360: north America, Europe, Asia, south America, Africa, Australia (the game's region order).
REGIONS = [
    [(70, 60), (130, 38), (210, 40), (262, 62), (250, 96), (222, 112), (206, 150), (178, 172), (150, 176), (120, 150),
     (96, 116), (62, 96)],
    [(322, 70), (350, 48), (398, 44), (424, 58), (418, 86), (398, 110), (366, 118), (336, 108)],
    [(438, 56), (500, 36), (590, 40), (660, 62), (668, 100), (636, 132), (602, 168), (560, 196), (526, 186), (494, 150),
     (458, 138), (436, 100)],
    [(196, 186), (238, 190), (270, 216), (262, 258), (240, 300), (222, 330), (206, 318), (200, 270), (186, 222)],
    [(330, 138), (380, 128), (430, 140), (452, 178), (436, 222), (408, 268), (384, 290), (364, 262), (352, 216), (324, 180)],
    [(572, 262), (610, 244), (656, 252), (680, 280), (664, 314), (624, 322), (586, 308)],
]
for i, points in enumerate(REGIONS):
    write("marketing", f"region-{i}", shape(points), 720, 360)

# Channels, white on a tinted disc: billboards, the internet, television, magazines, social media.
def disc(a, b, inner):
    return (f'<defs><linearGradient id="g" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="{a}"/>'
            f'<stop offset="1" stop-color="{b}"/></linearGradient></defs><circle cx="64" cy="64" r="60" fill="url(#g)"/>{inner}')

write("marketing", "channel-0", disc("#ffa94d", "#e8590c",
      f'<rect x="26" y="34" width="76" height="40" rx="4" fill="#fff"/><path d="M44 74v26M84 74v26M34 100h60" {W} stroke-width="7"/>'), 128, 128)
write("marketing", "channel-1", disc("#4dabf7", "#1864ab",
      f'<circle cx="64" cy="64" r="34" {W} stroke-width="6"/><ellipse cx="64" cy="64" rx="14" ry="34" {W} stroke-width="5"/>'
      f'<path d="M30 64h68M36 46h56M36 82h56" {W} stroke-width="5"/>'), 128, 128)
write("marketing", "channel-2", disc("#b197fc", "#6741d9",
      f'<rect x="26" y="38" width="76" height="50" rx="8" {W} stroke-width="7"/><path d="M50 102h28M52 22l12 14 12-14" {W} stroke-width="6"/>'),
      128, 128)
write("marketing", "channel-3", disc("#ff8787", "#c92a2a",
      f'<rect x="36" y="28" width="56" height="72" rx="6" fill="#fff"/><path d="M46 46h36M46 60h36M46 74h24" fill="none" '
      'stroke="#c92a2a" stroke-width="6" stroke-linecap="round"/>'), 128, 128)
write("marketing", "channel-4", disc("#63e6be", "#0ca678",
      f'<path d="M30 40h68a6 6 0 0 1 6 6v32a6 6 0 0 1-6 6H58l-16 14v-14H30a6 6 0 0 1-6-6V46a6 6 0 0 1 6-6z" fill="#fff"/>'
      '<path d="M64 74l-12-11a7 7 0 0 1 12-8 7 7 0 0 1 12 8z" fill="#0ca678"/>'), 128, 128)

# Section icons: the regions (a globe) and the channels (a loudspeaker).
write("marketing", "tab-regions", f'<circle cx="32" cy="32" r="24" {W} stroke-width="5"/><ellipse cx="32" cy="32" rx="10" ry="24" {W} '
      f'stroke-width="4"/><path d="M8 32h48" {W} stroke-width="4"/>', 64, 64)
write("marketing", "tab-channels", f'<path d="M10 26h10l22-14v40L20 38H10z" {W} stroke-width="5"/><path d="M50 22c6 6 6 14 0 20" {W} '
      'stroke-width="5"/>', 64, 64)

# Research: the money and research-point marks of the prices, and the four phone and tablet sections
# (body and screen, cameras, hardware and features, accessories).
write("research", "money", '<circle cx="32" cy="32" r="28" fill="#fff"/><path d="M40 22c-3-4-16-5-16 3s16 5 16 13-13 8-17 3M32 14v36" '
      'fill="none" stroke="#000" stroke-opacity="0.55" stroke-width="5" stroke-linecap="round"/>', 64, 64)
write("research", "research-points", '<path d="M24 8h16M28 8v16L12 52a4 4 0 0 0 4 6h32a4 4 0 0 0 4-6L36 24V8" fill="#fff" stroke="#fff" '
      'stroke-width="4" stroke-linejoin="round"/><circle cx="28" cy="44" r="4" fill="#000" fill-opacity="0.45"/>'
      '<circle cx="38" cy="48" r="3" fill="#000" fill-opacity="0.45"/>', 64, 64)
write("research", "section-body", f'<rect x="18" y="6" width="28" height="52" rx="6" {W} stroke-width="5"/><path d="M28 50h8" {W} '
      'stroke-width="4"/>', 64, 64)
write("research", "section-cameras", f'<rect x="6" y="18" width="52" height="36" rx="7" {W} stroke-width="5"/><circle cx="32" cy="36" r="10" '
      f'{W} stroke-width="5"/><path d="M22 18l4-7h12l4 7" {W} stroke-width="5"/>', 64, 64)
write("research", "section-hardware", f'<rect x="16" y="16" width="32" height="32" rx="4" {W} stroke-width="5"/>'
      f'<path d="M24 8v8M32 8v8M40 8v8M24 48v8M32 48v8M40 48v8M8 24h8M8 32h8M8 40h8M48 24h8M48 32h8M48 40h8" {W} stroke-width="4"/>', 64, 64)
write("research", "section-accessories", f'<path d="M14 50l26-26 8 8-26 26h-8z" {W} stroke-width="5"/><path d="M40 24l6-6a6 6 0 0 1 8 8l-6 6" '
      f'{W} stroke-width="5"/>', 64, 64)

# Upgrades: the section icons (office, product lines, factory, shops).
write("upgrades", "tab-office", f'<path d="M10 56V20l22-12 22 12v36z" {W} stroke-width="5"/><path d="M24 56V40h16v16M22 26h6M36 26h6" {W} '
      'stroke-width="5"/>', 64, 64)
write("upgrades", "tab-lines", f'<rect x="8" y="8" width="20" height="20" rx="4" {W} stroke-width="5"/><rect x="36" y="8" width="20" '
      f'height="20" rx="4" {W} stroke-width="5"/><rect x="8" y="36" width="20" height="20" rx="4" {W} stroke-width="5"/>'
      f'<path d="M46 38v16M38 46h16" {W} stroke-width="5"/>', 64, 64)
write("upgrades", "tab-factory", f'<path d="M6 56V30l14 8V30l14 8V30l14 8V10h10v46z" {W} stroke-width="5"/>', 64, 64)
write("upgrades", "tab-shops", f'<path d="M8 24l6-14h36l6 14M8 24h48v6a8 8 0 0 1-16 0 8 8 0 0 1-16 0 8 8 0 0 1-16 0z" {W} stroke-width="5"/>'
      f'<path d="M12 38v18h40V38M26 56V44h12v12" {W} stroke-width="5"/>', 64, 64)


def scene(inner, sky_a="#243b6b", sky_b="#0f1a33"):
    return (f'<defs><linearGradient id="s" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{sky_a}"/>'
            f'<stop offset="1" stop-color="{sky_b}"/></linearGradient></defs><rect width="560" height="420" rx="36" fill="url(#s)"/>'
            f'<rect y="330" width="560" height="90" rx="0" fill="#1b2a44"/>{inner}')


# The factory: an empty plot with its sign, the building under scaffolding and a crane, the finished works.
write("upgrades", "factory-plot", scene('<rect x="120" y="300" width="320" height="40" rx="6" fill="#3b4d6e"/>'
      '<path d="M140 300V260M420 300V260" stroke="#8aa0c8" stroke-width="6"/><rect x="200" y="200" width="160" height="80" rx="10" '
      'fill="#f8f9fa"/><path d="M240 240h80" stroke="#1c7ed6" stroke-width="12" stroke-linecap="round"/><path d="M280 280v50" '
      'stroke="#8aa0c8" stroke-width="8"/>'), 560, 420)
write("upgrades", "factory-building", scene('<rect x="110" y="200" width="300" height="130" fill="#6c7a96"/>'
      '<path d="M110 200h300M110 240h300M110 280h300M150 200v130M210 200v130M270 200v130M330 200v130M390 200v130" stroke="#ffd43b" '
      'stroke-width="5"/><path d="M460 330V70h14v260zM380 80h160v12H380z" fill="#ffa94d"/><path d="M400 92v60" stroke="#dee2e6" '
      'stroke-width="3"/><rect x="388" y="150" width="24" height="20" fill="#ffd43b"/>'), 560, 420)
write("upgrades", "factory-built", scene('<path d="M80 330V220l70 40v-40l70 40v-40l70 40V150h50v180z" fill="#4dabf7"/>'
      '<rect x="360" y="190" width="130" height="140" rx="8" fill="#339af0"/><path d="M310 150v-60h30v60" fill="#868e96"/>'
      '<circle cx="330" cy="70" r="16" fill="#dee2e6" opacity="0.6"/><circle cx="350" cy="46" r="20" fill="#dee2e6" opacity="0.4"/>'
      + "".join(f'<rect x="{x}" y="280" width="30" height="26" rx="4" fill="#ffe066"/>' for x in (110, 180, 250, 380, 440)), "#2f5aa8", "#0f1a33"),
      560, 420)

# A shop front with its awning.
write("upgrades", "shop", '<rect x="20" y="120" width="380" height="180" rx="14" fill="#e9ecef"/>'
      + "".join(f'<path d="M{20 + 47.5 * i} 70h47.5v50a23.75 23.75 0 0 1-47.5 0z" fill="{"#ff6b6b" if i % 2 == 0 else "#fff"}"/>' for i in range(8))
      + '<rect x="20" y="40" width="380" height="34" rx="10" fill="#c92a2a"/><rect x="60" y="170" width="160" height="100" rx="8" '
      'fill="#74c0fc"/><rect x="250" y="160" width="110" height="140" rx="8" fill="#495057"/><circle cx="340" cy="232" r="6" '
      'fill="#ffd43b"/>', 420, 320)

# Covers of the locked sections (a padlock over the section's symbol) and the product lines' previews.
def cover(symbol):
    return (f'<rect width="360" height="240" rx="30" fill="#ffffff" fill-opacity="0.06"/><g transform="translate(110 40) scale(2.2)" '
            f'opacity="0.35">{symbol}</g><rect x="150" y="120" width="60" height="50" rx="10" fill="#fff"/>'
            f'<path d="M162 120v-14a18 18 0 0 1 36 0v14" fill="none" stroke="#fff" stroke-width="8"/>')


write("upgrades", "cover-1", cover(f'<rect x="8" y="8" width="20" height="20" rx="4" {W} stroke-width="5"/><rect x="36" y="36" width="20" '
                                   f'height="20" rx="4" {W} stroke-width="5"/>'), 360, 240)
write("upgrades", "cover-2", cover(f'<path d="M6 56V30l14 8V30l14 8V30l14 8V10h10v46z" {W} stroke-width="5"/>'), 360, 240)
write("upgrades", "cover-3", cover(f'<path d="M8 24l6-14h36l6 14z" {W} stroke-width="5"/><path d="M12 30v26h40V30" {W} stroke-width="5"/>'),
      360, 240)


def line_preview(a, b, inner):
    return (f'<defs><linearGradient id="p" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="{a}"/><stop offset="1" '
            f'stop-color="{b}"/></linearGradient></defs><rect width="480" height="400" rx="40" fill="url(#p)"/>{inner}')


write("upgrades", "line-0", line_preview("#4dabf7", "#364fc7", '<rect x="170" y="60" width="140" height="280" rx="26" fill="#0b1020"/>'
      '<rect x="180" y="74" width="120" height="252" rx="18" fill="#74c0fc"/><rect x="222" y="84" width="36" height="8" rx="4" '
      'fill="#0b1020"/>'), 480, 400)
write("upgrades", "line-1", line_preview("#63e6be", "#0b7285", '<rect x="100" y="70" width="280" height="260" rx="24" fill="#0b1020"/>'
      '<rect x="114" y="84" width="252" height="232" rx="14" fill="#96f2d7"/>'), 480, 400)
write("upgrades", "line-2", line_preview("#ffa94d", "#c92a2a", '<rect x="150" y="110" width="180" height="180" rx="16" fill="#212529"/>'
      '<rect x="190" y="150" width="100" height="100" rx="8" fill="#ffd8a8"/>'
      + "".join(f'<rect x="{165 + 30 * i}" y="86" width="12" height="24" rx="3" fill="#ced4da"/><rect x="{165 + 30 * i}" y="290" '
                f'width="12" height="24" rx="3" fill="#ced4da"/>' for i in range(6))), 480, 400)
write("upgrades", "line-3", line_preview("#b197fc", "#5f3dc4", '<rect x="90" y="80" width="300" height="220" rx="18" fill="#f8f9fa"/>'
      + "".join(f'<rect x="{118 + 66 * (i % 4)}" y="{110 + 66 * (i // 4)}" width="46" height="46" rx="12" fill="{c}"/>'
                for i, c in enumerate(["#ff6b6b", "#ffd43b", "#51cf66", "#339af0", "#845ef7", "#f06595", "#20c997", "#fd7e14"]))), 480, 400)
