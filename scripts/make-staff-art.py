#!/usr/bin/env python3
"""Writes the staff's SVG sources under resources/sprites/src/staff/: the two portraits (by the stored
sex, 0 man, 1 woman), the staff app's three tab icons, the government icon of the order notice, the
signature mark, the hired and fired badges, the special-skill highlight, the office rows' icons and the
white marker the office tints blue (development) or green (research). scripts/render-sprites.sh
renders them."""
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "sprites", "src", "staff")
W = 'fill="none" stroke="#fff" stroke-linecap="round" stroke-linejoin="round"'


def write(name, body, w, h):
    os.makedirs(ROOT, exist_ok=True)
    with open(os.path.join(ROOT, name + ".svg"), "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">{body}</svg>\n')


def grad(gid, a, b):
    return (f'<linearGradient id="{gid}" x1="0" y1="0" x2="1" y2="1">'
            f'<stop offset="0" stop-color="{a}"/><stop offset="1" stop-color="{b}"/></linearGradient>')


# Portraits: a head and shoulders on a round tile; short hair and a collar for 0, long hair for 1.
def portrait(back_a, back_b, skin, hair, shirt, long_hair):
    parts = [f'<defs>{grad("bg", back_a, back_b)}<clipPath id="c"><circle cx="128" cy="128" r="124"/></clipPath></defs>',
             '<g clip-path="url(#c)">', '<rect width="256" height="256" fill="url(#bg)"/>']
    if long_hair:
        parts.append(f'<path d="M62 130c-4-62 28-92 66-92s70 30 66 92l8 70H54z" fill="{hair}"/>')
    parts.append(f'<path d="M40 256c6-52 40-78 88-78s82 26 88 78z" fill="{shirt}"/>')
    parts.append(f'<rect x="112" y="150" width="32" height="40" rx="12" fill="{skin}"/>')
    parts.append(f'<ellipse cx="128" cy="112" rx="46" ry="54" fill="{skin}"/>')
    if long_hair:
        parts.append(f'<path d="M82 104c4-34 24-52 46-52s44 18 48 52c-22-4-40-16-50-30-8 16-24 26-44 30z" fill="{hair}"/>')
    else:
        parts.append(f'<path d="M80 100c0-34 22-52 48-52s48 18 48 52c-8-14-20-20-34-20h-30c-14 0-26 6-32 20z" fill="{hair}"/>')
        parts.append(f'<path d="M104 184l24 22 24-22" fill="none" stroke="#fff" stroke-width="8" stroke-linejoin="round" opacity="0.85"/>')
    parts.append('<circle cx="110" cy="116" r="5" fill="#2b2b3a"/><circle cx="146" cy="116" r="5" fill="#2b2b3a"/>')
    parts.append('<path d="M114 140q14 10 28 0" fill="none" stroke="#8a3b3b" stroke-width="5" stroke-linecap="round"/>')
    parts.append('</g>')
    return "".join(parts)


write("portrait-0", portrait("#4dabf7", "#364fc7", "#f1c27d", "#4a3728", "#1c7ed6", False), 256, 256)
write("portrait-1", portrait("#f783ac", "#845ef7", "#e0ac69", "#2f1b12", "#ae3ec9", True), 256, 256)

# Tab icons, white on nothing: the staff, the free search (a magnifier), the paid search (a magnifier and a coin).
write("tab-staff", f'<circle cx="26" cy="24" r="10" {W} stroke-width="6"/><path d="M8 56c2-12 9-18 18-18s16 6 18 18" {W} stroke-width="6"/>'
      f'<circle cx="46" cy="20" r="7" {W} stroke-width="5"/><path d="M44 36c7 0 12 5 13 14" {W} stroke-width="5"/>', 64, 64)
write("tab-search", f'<circle cx="27" cy="27" r="16" {W} stroke-width="7"/><path d="M39 39l15 15" {W} stroke-width="8"/>', 64, 64)
write("tab-payed", f'<circle cx="24" cy="24" r="14" {W} stroke-width="6"/><path d="M34 34l12 12" {W} stroke-width="7"/>'
      f'<circle cx="46" cy="46" r="13" fill="#fff"/><path d="M46 38v16M50 41c-2-2-8-2-8 1s8 2 8 6-6 3-8 1" fill="none" stroke="#000" '
      'stroke-width="2.5" stroke-linecap="round" opacity="0.6"/>', 64, 64)

# The government: a columned building on a blue disc.
write("government", f'<defs>{grad("g", "#4dabf7", "#1864ab")}</defs><circle cx="64" cy="64" r="60" fill="url(#g)"/>'
      '<path d="M28 50L64 28l36 22z" fill="#fff"/><rect x="30" y="52" width="68" height="6" rx="2" fill="#fff"/>'
      + "".join(f'<rect x="{x}" y="62" width="8" height="30" rx="2" fill="#fff"/>' for x in (36, 52, 68, 84))
      + '<rect x="26" y="94" width="76" height="8" rx="3" fill="#fff"/>', 128, 128)

# The signature: one white stroke; the app reveals it from left to right.
write("signature", '<path d="M10 80c20-50 34-62 40-40s-6 44 6 30 18-54 30-44-8 40 6 34 20-30 32-26 4 26 18 22 24-18 40-20'
      ' 30 6 50 4 40-10 70-12" fill="none" stroke="#fff" stroke-width="7" stroke-linecap="round" stroke-linejoin="round"/>', 340, 120)

# Badges: a stamp with a check (hired) or a cross (fired).
def badge(a, b, glyph):
    return (f'<defs>{grad("g", a, b)}</defs><rect x="6" y="6" width="116" height="116" rx="36" fill="url(#g)"/>'
            f'<rect x="16" y="16" width="96" height="96" rx="28" fill="none" stroke="#fff" stroke-width="5" opacity="0.6"/>{glyph}')


write("badge-hired", badge("#51cf66", "#2b8a3e", f'<path d="M38 66l18 18 34-38" {W} stroke-width="12"/>'), 128, 128)
write("badge-fired", badge("#ff6b6b", "#c92a2a", f'<path d="M44 44l40 40M84 44l-40 40" {W} stroke-width="12"/>'), 128, 128)

# The special skill's highlight: a warm gradient band with a spark.
write("special", f'<defs>{grad("g", "#ffd43b", "#f76707")}</defs><rect x="2" y="2" width="396" height="76" rx="24" fill="url(#g)" opacity="0.9"/>'
      '<path d="M40 18l6 16 16 6-16 6-6 16-6-16-16-6 16-6z" fill="#fff"/>', 400, 80)

# Office rows: energy (a bolt), study (a cap), holiday (a sun), white for tinting.
write("row-energy", '<path d="M18 2L6 18h8l-2 12 12-16h-8z" fill="#fff"/>', 32, 32)
write("row-study", '<path d="M2 12l14-7 14 7-14 7z" fill="#fff"/><path d="M8 15v7c4 4 12 4 16 0v-7" fill="#fff"/><path d="M28 13v9" stroke="#fff" stroke-width="2.5"/>', 32, 32)
write("row-holiday", '<circle cx="16" cy="16" r="7" fill="#fff"/>'
      + "".join(f'<path d="M16 16l{dx} {dy}" stroke="#fff" stroke-width="3" stroke-linecap="round"/>'
                for dx, dy in ((0, -14), (0, 14), (-14, 0), (14, 0), (10, 10), (-10, -10), (10, -10), (-10, 10))), 32, 32)

# The marker: a white disc with a soft rim; the office tints it.
write("point", '<circle cx="46" cy="46" r="42" fill="#fff"/><circle cx="46" cy="46" r="34" fill="none" stroke="#000" stroke-width="4" opacity="0.15"/>', 92, 92)
print("staff art written")
