#!/usr/bin/env python3
# Writes the SVG sources of the promotion panel's post pictures and the other game's icon into
# resources/sprites/src/promo/; scripts/render-sprites.sh turns them into the PNGs the game loads.
import os
import random

W, H = 800, 450
OUT = os.path.join(os.path.dirname(__file__), "..", "resources", "sprites", "src", "promo")


def sky(top, bottom, id_):
    return (f'<defs><linearGradient id="{id_}" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{top}"/>'
            f'<stop offset="1" stop-color="{bottom}"/></linearGradient></defs><rect width="{W}" height="{H}" fill="url(#{id_})"/>')


def sea(y, c1, c2):
    s = f'<rect y="{y}" width="{W}" height="{H-y}" fill="{c1}"/>'
    for i in range(6):
        yy = y + 14 + i * 22
        waves = ' '.join(f'Q{x+25} {yy-5} {x+50} {yy} T{x+100} {yy}' for x in range(0, W, 100))
        s += f'<path d="M0 {yy} {waves}" stroke="{c2}" stroke-width="3" fill="none" opacity="{0.5-i*0.06:.2f}"/>'
    return s


def lighthouse(x, base, scale=1.0, beam=True, beam_op=0.35):
    h, w = 180 * scale, 44 * scale
    s = ''
    if beam:
        s += f'<path d="M{x} {base-h+12*scale} L{x-420*scale} {base-h-60*scale} L{x-420*scale} {base-h+70*scale} Z" fill="#fff6c8" opacity="{beam_op}"/>'
        s += f'<path d="M{x} {base-h+12*scale} L{x+360*scale} {base-h-40*scale} L{x+360*scale} {base-h+60*scale} Z" fill="#fff6c8" opacity="{beam_op*0.7:.2f}"/>'
    s += f'<path d="M{x-w/2} {base} L{x-w/3} {base-h} L{x+w/3} {base-h} L{x+w/2} {base} Z" fill="#f4f1ea"/>'
    for k in range(3):
        s += f'<rect x="{x-w/2}" y="{base-h*(0.2+k*0.27)}" width="{w}" height="{16*scale}" fill="#d9534f"/>'
    s += f'<rect x="{x-w/2.6}" y="{base-h-22*scale}" width="{w/1.3}" height="{22*scale}" rx="{4*scale}" fill="#ffe27a"/>'
    s += f'<path d="M{x-w/2.2} {base-h-22*scale} L{x} {base-h-44*scale} L{x+w/2.2} {base-h-22*scale} Z" fill="#2d3047"/>'
    return s


def cliff(base, c):
    return f'<path d="M0 {base+20} C120 {base-30} 220 {base-60} 330 {base-40} C420 {base-30} 470 {base+10} 520 {base+30} L520 {H} L0 {H} Z" fill="{c}"/>'


def stars(n, seed):
    r = random.Random(seed)
    return ''.join(f'<circle cx="{r.randint(0, W)}" cy="{r.randint(0, 200)}" r="{r.choice([1, 1.5, 2])}" fill="#fff" opacity="{r.uniform(0.4, 0.9):.2f}"/>' for _ in range(n))


def boat(x, y, c='#f4f1ea'):
    return (f'<path d="M{x-40} {y} L{x+40} {y} L{x+28} {y+14} L{x-28} {y+14} Z" fill="#2d3047"/>'
            f'<path d="M{x} {y-48} L{x} {y} L{x+30} {y-6} Z" fill="{c}"/><path d="M{x-2} {y-40} L{x-2} {y} L{x-26} {y-6} Z" fill="{c}" opacity="0.85"/>')


def title(text):
    return (f'<rect x="28" y="{H-92}" width="{len(text)*17+40}" height="56" rx="14" fill="#1b1d2e" opacity="0.72"/>'
            f'<text x="48" y="{H-56}" font-family="DejaVu Sans" font-weight="bold" font-size="28" fill="#fff">{text}</text>')


def houses():
    colours = ['#f6bd60', '#f28482', '#84a59d', '#f5cac3', '#bdb2ff']
    return ''.join(f'<rect x="{430+i*70}" y="{230-(i%3)*30}" width="60" height="{80+(i%3)*30}" fill="{c}"/>'
                   f'<path d="M{425+i*70} {230-(i%3)*30} L{460+i*70} {200-(i%3)*30} L{495+i*70} {230-(i%3)*30} Z" fill="#9b2915"/>'
                   for i, c in enumerate(colours))


def rain():
    return ''.join(f'<line x1="{x}" y1="{y}" x2="{x-12}" y2="{y+30}" stroke="#9fb4d8" stroke-width="2" opacity="0.6"/>'
                   for x, y in [(random.Random(i).randint(0, 800), random.Random(i * 7).randint(0, 420)) for i in range(90)])


def gem():
    return ('<g transform="translate(600 190)"><path d="M0 -70 L60 -20 L38 60 L-38 60 L-60 -20 Z" fill="#4cc9f0"/>'
            '<path d="M0 -70 L20 -20 L0 60 L-20 -20 Z" fill="#b8f2ff" opacity="0.8"/><path d="M-60 -20 L60 -20" stroke="#fff" stroke-width="3" opacity="0.7"/></g>')


def pier_lights():
    colours = ['#ffbe0b', '#fb5607', '#ff006e', '#8338ec', '#3a86ff', '#ffbe0b', '#fb5607', '#ff006e', '#8338ec']
    s = '<rect x="360" y="300" width="440" height="16" fill="#5a4636"/>'
    s += ''.join(f'<rect x="{380+i*50}" y="316" width="8" height="40" fill="#3b2f26"/>' for i in range(9))
    s += '<path d="M360 240 ' + ' '.join(f'Q{385+i*50} 262 {410+i*50} 240' for i in range(9)) + '" stroke="#2d2d2d" stroke-width="2" fill="none"/>'
    s += ''.join(f'<circle cx="{385+i*50}" cy="254" r="7" fill="{c}"/><circle cx="{385+i*50}" cy="254" r="16" fill="{c}" opacity="0.25"/>' for i, c in enumerate(colours))
    s += ''.join(f'<circle cx="{x}" cy="{y}" r="2.5" fill="#fff"/>' for x, y in [(random.Random(i+100).randint(0, 800), random.Random(i+200).randint(0, 300)) for i in range(40)])
    return s


POSTS = [
    (sky('#1d2450', '#f08a5d', 's') + stars(40, 1) + '<circle cx="620" cy="250" r="60" fill="#ffd27f" opacity="0.9"/>'
     + sea(300, '#243b6b', '#8fb3e0') + cliff(300, '#1b1d2e') + lighthouse(250, 270), 'LANTERN COAST'),
    (sky('#7fc8f8', '#fdf0d5', 's') + '<circle cx="650" cy="90" r="40" fill="#fff3b0"/>' + sea(310, '#3a86c8', '#cde7ff') + houses()
     + '<rect x="400" y="300" width="400" height="14" fill="#6b4f3a"/>' + boat(230, 330) + boat(120, 360, '#ffd6a5'), 'The harbour'),
    (sky('#0b1021', '#34436b', 's') + '<path d="M0 60 Q200 20 400 70 T800 50 L800 0 L0 0 Z" fill="#1c2238"/>'
     + '<path d="M520 40 L480 150 L520 140 L470 260" stroke="#fff6c8" stroke-width="6" fill="none"/>' + rain()
     + sea(320, '#16213e', '#5c7ab8') + cliff(320, '#0e1020') + lighthouse(250, 290, beam_op=0.5) + boat(600, 350), 'Storm nights'),
    (sky('#3a0ca3', '#f72585', 's') + stars(25, 3) + sea(320, '#480ca8', '#b5179e') + cliff(320, '#240046') + lighthouse(250, 290) + gem(),
     'Pre-register: 50 gems'),
    (sky('#101935', '#3e4a89', 's') + stars(60, 5) + sea(320, '#1e2a5a', '#7d8fd6') + pier_lights() + cliff(320, '#0b1128')
     + lighthouse(200, 290, 0.85), 'Winter festival'),
]

ICON = ('<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128"><defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#1d2450"/><stop offset="1" stop-color="#f08a5d"/></linearGradient><clipPath id="c"><rect width="128" height="128" rx="28"/></clipPath></defs>'
        '<g clip-path="url(#c)"><rect width="128" height="128" fill="url(#g)"/><rect y="92" width="128" height="36" fill="#243b6b"/>'
        '<path d="M0 100 C30 84 50 80 80 92 L80 128 L0 128 Z" fill="#1b1d2e"/><path d="M44 30 L4 18 L4 44 Z" fill="#fff6c8" opacity="0.5"/>'
        '<path d="M36 92 L39 34 L49 34 L52 92 Z" fill="#f4f1ea"/><rect x="37" y="50" width="14" height="6" fill="#d9534f"/>'
        '<rect x="36" y="70" width="16" height="6" fill="#d9534f"/><rect x="38" y="24" width="12" height="10" rx="2" fill="#ffe27a"/>'
        '<path d="M37 24 L44 16 L51 24 Z" fill="#2d3047"/></g></svg>\n')

os.makedirs(OUT, exist_ok=True)
for i, (body, text) in enumerate(POSTS, 1):
    with open(os.path.join(OUT, f'post-{i}.svg'), 'w') as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">{body}{title(text)}</svg>\n')
with open(os.path.join(OUT, 'other-game.svg'), 'w') as f:
    f.write(ICON)

# White icons, tinted where they are drawn.
HEART = 'M32 56 C10 40 4 30 4 20 C4 11 11 5 19 5 C25 5 29 8 32 13 C35 8 39 5 45 5 C53 5 60 11 60 20 C60 30 54 40 32 56 Z'
ICONS = {
    'heart': f'<path d="{HEART}" fill="none" stroke="#fff" stroke-width="5" stroke-linejoin="round"/>',
    'heart-fill': f'<path d="{HEART}" fill="#fff"/>',
    'eye': '<path d="M4 32 C14 16 24 10 32 10 C40 10 50 16 60 32 C50 48 40 54 32 54 C24 54 14 48 4 32 Z" fill="none" stroke="#fff" stroke-width="5" stroke-linejoin="round"/><circle cx="32" cy="32" r="9" fill="#fff"/>',
}
for name, body in ICONS.items():
    with open(os.path.join(OUT, f'{name}.svg'), 'w') as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">{body}</svg>\n')
