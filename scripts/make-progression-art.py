#!/usr/bin/env python3
"""Writes the SVG sources of progression's art under resources/sprites/src/progression/ (the slot
machine's symbols and highlight frame, gifts, day cells, tickets, quest rows, the main prize, the gauge,
an icon per ladder reward, the no-internet mark, item frames, exchange icons and the gem shop's item
pictures). scripts/render-sprites.sh turns them into the PNGs the game loads."""
import json
import pathlib

root = pathlib.Path(__file__).resolve().parent.parent
src = root / "resources" / "sprites" / "src" / "progression"
(src / "items").mkdir(parents=True, exist_ok=True)


def svg(name, body, w=128, h=128):
    (src / f"{name}.svg").write_text(
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">{body}</svg>\n')


GEM = '<path d="M34 20 L94 20 L118 50 L64 112 L10 50 Z" fill="{c}"/><path d="M10 50 L118 50 M34 20 L52 50 L64 112 L76 50 L94 20" fill="none" stroke="#1B2035" stroke-width="4" opacity="0.35"/>'

# Slot symbols 0..5: rarest first (3 %) to the most common (30 %).
symbols = [
    GEM.format(c="#7CF3FF"),
    '<path d="M14 92 L22 36 L46 62 L64 24 L82 62 L106 36 L114 92 Z" fill="#FFD84A"/><rect x="14" y="96" width="100" height="14" rx="4" fill="#F2A93B"/>',
    '<path d="M64 8 C86 28 92 58 84 88 L44 88 C36 58 42 28 64 8 Z" fill="#F4F6FF"/><circle cx="64" cy="50" r="11" fill="#5B6CFF"/><path d="M44 70 L24 100 L46 92 Z M84 70 L104 100 L82 92 Z" fill="#FF6B8B"/><path d="M52 92 L64 120 L76 92 Z" fill="#FFB347"/>',
    '<rect x="28" y="28" width="72" height="72" rx="10" fill="#5BE38F"/><rect x="46" y="46" width="36" height="36" rx="4" fill="#1B2035" opacity="0.55"/>' + ''.join(
        f'<rect x="{x}" y="12" width="8" height="16" fill="#5BE38F"/><rect x="{x}" y="100" width="8" height="16" fill="#5BE38F"/><rect x="12" y="{x}" width="16" height="8" fill="#5BE38F"/><rect x="100" y="{x}" width="16" height="8" fill="#5BE38F"/>'
        for x in (38, 60, 82)),
    '<rect x="36" y="8" width="56" height="112" rx="12" fill="#B07CFF"/><rect x="42" y="20" width="44" height="82" rx="4" fill="#1B2035" opacity="0.5"/><circle cx="64" cy="111" r="4" fill="#fff"/>',
    '<rect x="22" y="36" width="78" height="56" rx="10" fill="#FF8A5C"/><rect x="100" y="52" width="10" height="24" rx="3" fill="#FF8A5C"/><rect x="32" y="46" width="40" height="36" rx="4" fill="#fff" opacity="0.85"/>',
]
for i, body in enumerate(symbols):
    svg(f"symbol-{i}", body)

# The highlight frame of a payout line (white: tinted when it lights).
svg("stroke", '<rect x="6" y="6" width="468" height="68" rx="18" fill="none" stroke="#fff" stroke-width="8"/>', 480, 80)
svg("reel", '<rect x="0" y="0" width="160" height="220" rx="26" fill="#0F1330"/><rect x="4" y="4" width="152" height="212" rx="22" fill="none" stroke="#fff" stroke-opacity="0.12" stroke-width="4"/>', 160, 220)

svg("gift", '<rect x="14" y="52" width="100" height="64" rx="8" fill="#FF5FA2"/><rect x="8" y="36" width="112" height="22" rx="6" fill="#FF86BB"/><rect x="56" y="36" width="16" height="80" fill="#FFE27A"/><path d="M64 36 C44 8 22 18 36 36 Z M64 36 C84 8 106 18 92 36 Z" fill="#FFE27A"/>')
svg("gift-quests", '<rect x="14" y="52" width="100" height="64" rx="8" fill="#7C6CFF"/><rect x="8" y="36" width="112" height="22" rx="6" fill="#9D90FF"/><rect x="56" y="36" width="16" height="80" fill="#7CF3FF"/><path d="M64 36 C44 8 22 18 36 36 Z M64 36 C84 8 106 18 92 36 Z" fill="#7CF3FF"/>')
svg("gauge", '<circle cx="64" cy="64" r="54" fill="none" stroke="#fff" stroke-width="14"/>')
svg("day-cell", '<rect x="4" y="4" width="192" height="232" rx="28" fill="#fff"/>', 200, 240)
svg("day-stroke", '<rect x="5" y="5" width="190" height="230" rx="28" fill="none" stroke="#fff" stroke-width="10"/>', 200, 240)
svg("ticket", '<path d="M8 8 H152 V34 A14 14 0 0 0 152 62 V88 H8 V62 A14 14 0 0 0 8 34 Z" fill="#fff"/><path d="M48 12 V84" stroke="#1B2035" stroke-opacity="0.25" stroke-width="3" stroke-dasharray="6 6"/>', 160, 96)
svg("quest-row", '<rect x="2" y="2" width="716" height="92" rx="22" fill="#fff"/>', 720, 96)
svg("prize", '<path d="M40 16 H88 V52 C88 70 76 80 64 80 C52 80 40 70 40 52 Z" fill="#FFD84A"/><path d="M40 24 H20 C20 44 30 52 40 52 M88 24 H108 C108 44 98 52 88 52" fill="none" stroke="#FFD84A" stroke-width="8"/><rect x="56" y="80" width="16" height="18" fill="#F2A93B"/><rect x="36" y="98" width="56" height="16" rx="4" fill="#F2A93B"/>')
svg("no-internet", '<path d="M16 52 C44 24 84 24 112 52" fill="none" stroke="#fff" stroke-width="10" stroke-linecap="round"/><path d="M34 72 C52 54 76 54 94 72" fill="none" stroke="#fff" stroke-width="10" stroke-linecap="round"/><circle cx="64" cy="96" r="9" fill="#fff"/><path d="M20 20 L108 108" stroke="#FF6464" stroke-width="10" stroke-linecap="round"/>')
svg("item-frame", '<rect x="4" y="4" width="352" height="352" rx="40" fill="#fff"/>', 360, 360)
svg("money", '<rect x="10" y="32" width="108" height="64" rx="10" fill="#5BE38F"/><circle cx="64" cy="64" r="20" fill="#1B2035" opacity="0.35"/><text x="64" y="74" font-family="sans-serif" font-weight="bold" font-size="30" text-anchor="middle" fill="#fff">$</text>')
svg("research", '<path d="M50 12 H78 M56 12 V50 L22 108 H106 L72 50 V12" fill="none" stroke="#7CF3FF" stroke-width="9" stroke-linejoin="round"/><path d="M36 86 H92 L106 108 H22 Z" fill="#7CF3FF"/>')
svg("gems-advert", GEM.format(c="#7CF3FF") + '<circle cx="100" cy="100" r="24" fill="#FF5FA2"/><path d="M92 88 L114 100 L92 112 Z" fill="#fff"/>')
svg("check", '<circle cx="64" cy="64" r="56" fill="#47D985"/><path d="M36 66 L56 86 L94 44" fill="none" stroke="#fff" stroke-width="12" stroke-linecap="round" stroke-linejoin="round"/>')
svg("info", '<circle cx="64" cy="64" r="56" fill="#fff" fill-opacity="0.16"/><circle cx="64" cy="36" r="9" fill="#fff"/><rect x="56" y="54" width="16" height="46" rx="6" fill="#fff"/>')
svg("level", '<path d="M64 6 L80 44 L122 46 L90 72 L100 114 L64 92 L28 114 L38 72 L6 46 L48 44 Z" fill="#FFD84A"/>')

# Ladder reward icons, one per kind of reward.
rewards = {
    "reward-gems": GEM.format(c="#7CF3FF"),
    "reward-app": '<rect x="14" y="14" width="100" height="100" rx="26" fill="#5B6CFF"/><path d="M64 40 V88 M40 64 H88" stroke="#fff" stroke-width="12" stroke-linecap="round"/>',
    "reward-presentation": '<rect x="12" y="18" width="104" height="68" rx="8" fill="#FFB347"/><path d="M64 86 V110 M40 112 H88" stroke="#FFB347" stroke-width="8" stroke-linecap="round"/><path d="M30 70 L52 48 L68 60 L96 32" fill="none" stroke="#fff" stroke-width="8" stroke-linecap="round"/>',
    "reward-offices": '<rect x="18" y="30" width="44" height="84" rx="6" fill="#7CF3FF"/><rect x="66" y="54" width="44" height="60" rx="6" fill="#5B6CFF"/>' + ''.join(
        f'<rect x="{x}" y="{y}" width="10" height="10" fill="#1B2035" opacity="0.4"/>' for x in (28, 44) for y in (42, 62, 82)),
    "reward-factory": '<path d="M10 114 V58 L42 76 V58 L74 76 V58 L106 76 V18 H118 V114 Z" fill="#FF8A5C"/>',
    "reward-hard-mode": '<path d="M64 8 C96 40 104 62 92 88 C84 106 44 106 36 88 C24 62 32 40 64 8 Z" fill="#FF5F5F"/><path d="M64 50 C78 66 80 78 72 90 C68 96 60 96 56 90 C48 78 50 66 64 50 Z" fill="#FFD84A"/>',
    "reward-halloween": '<ellipse cx="64" cy="72" rx="52" ry="42" fill="#FF8A1F"/><rect x="58" y="16" width="12" height="20" rx="4" fill="#5BE38F"/><path d="M38 60 L50 72 L62 60 Z M66 60 L78 72 L90 60 Z" fill="#1B2035"/><path d="M40 88 Q64 104 88 88" fill="none" stroke="#1B2035" stroke-width="6"/>',
    "reward-design": '<rect x="34" y="8" width="60" height="112" rx="14" fill="#B07CFF"/><circle cx="52" cy="30" r="9" fill="#1B2035" opacity="0.5"/><path d="M34 70 Q64 50 94 80 V106 Q94 120 80 120 H48 Q34 120 34 106 Z" fill="#FF5FA2"/>',
}
for name, body in rewards.items():
    svg(name, body)

# The shop's item pictures: each paid design drawn in its own colours.
palette = ["#FF5FA2", "#7C6CFF", "#5BE38F", "#FFB347", "#7CF3FF", "#FF6B6B", "#FFD84A", "#B07CFF", "#47D985", "#5B6CFF",
           "#FF8A5C", "#E0E4FF"]
shop = json.loads((root / "resources" / "Progression" / "shop.json").read_text())
for item in shop["items"]:
    name = item["sprite"].rsplit("/", 1)[1]
    kind, n = name.rsplit("-", 1)
    n = int(n)
    a, b = palette[n % len(palette)], palette[(n * 5 + 3) % len(palette)]
    if kind.endswith("cover"):
        w = 120 if kind.startswith("smartphone") else 190
        x = (256 - w) // 2
        body = (f'<rect x="{x}" y="20" width="{w}" height="216" rx="26" fill="{a}"/>'
                f'<path d="M{x} {100 + n * 6} Q128 {60 + n * 8} {x + w} {120 + n * 4} V210 Q{x + w} 236 {x + w - 26} 236 H{x + 26} Q{x} 236 {x} 210 Z" fill="{b}"/>'
                f'<rect x="{x + 14}" y="34" width="36" height="52" rx="12" fill="#1B2035" opacity="0.7"/>'
                f'<circle cx="{x + 32}" cy="50" r="8" fill="#fff" opacity="0.6"/><circle cx="{x + 32}" cy="72" r="8" fill="#fff" opacity="0.6"/>')
    elif kind.endswith("box"):
        body = (f'<path d="M40 78 L128 40 L216 78 L216 200 L128 238 L40 200 Z" fill="{a}"/>'
                f'<path d="M40 78 L128 116 L216 78 M128 116 V238" fill="none" stroke="#1B2035" stroke-opacity="0.3" stroke-width="6"/>'
                f'<path d="M128 116 L216 78 L216 200 L128 238 Z" fill="{b}" opacity="0.8"/>'
                f'<circle cx="84" cy="150" r="{14 + n * 2}" fill="#fff" opacity="0.7"/>')
    else:
        body = (f'<rect x="48" y="48" width="160" height="160" rx="18" fill="{a}"/>'
                f'<rect x="78" y="78" width="100" height="100" rx="10" fill="{b}"/>'
                + ''.join(f'<rect x="{p}" y="24" width="12" height="24" fill="{a}"/><rect x="{p}" y="208" width="12" height="24" fill="{a}"/>'
                          f'<rect x="24" y="{p}" width="24" height="12" fill="{a}"/><rect x="208" y="{p}" width="24" height="12" fill="{a}"/>'
                          for p in (70, 100, 130, 160, 190))
                + f'<text x="128" y="142" font-family="sans-serif" font-weight="bold" font-size="34" text-anchor="middle" fill="#1B2035">X{n}</text>')
    (src / "items" / f"{name}.svg").write_text(
        f'<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">{body}</svg>\n')
print("progression art: sources written")
