#!/usr/bin/env python3
"""Writes the SVG sources of the statistics and benchmarks apps under resources/sprites/src/: the pie
chart's ring (white, tinted per slice), the notice shown while the graph has too little data, and the
mark of the player's own products in the benchmark ranking. scripts/render-sprites.sh renders them."""
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "sprites", "src")


def write(rel, body, w, h):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">{body}</svg>\n')


# A thick white ring: the radial fill cuts it into slices.
write("statistic/pie.svg", '<circle cx="128" cy="128" r="98" fill="none" stroke="#fff" stroke-width="52"/>', 256, 256)

# A chart frame with a dashed, still-empty line and an hourglass: the graph is waiting for data.
write("statistic/graph-unavailable.svg",
      '<rect x="14" y="14" width="172" height="132" rx="22" fill="#fff" opacity="0.08"/>'
      '<path d="M40 40v80h120" fill="none" stroke="#9fb0ff" stroke-width="8" stroke-linecap="round" stroke-linejoin="round"/>'
      '<path d="M52 104l26-22 22 12 26-30" fill="none" stroke="#9fb0ff" stroke-width="7" stroke-linecap="round" '
      'stroke-dasharray="2 14" opacity="0.8"/>'
      '<path d="M138 40h28M138 84h28M142 40c0 14 20 14 20 22s-20 8-20 22M162 40c0 14-20 14-20 22s20 8 20 22" fill="none" '
      'stroke="#ffd43b" stroke-width="5" stroke-linecap="round" stroke-linejoin="round"/>', 200, 160)

# A star in a disc: this product is the player's.
write("benchmarks/player-mark.svg",
      '<circle cx="32" cy="32" r="30" fill="#5b6bff"/>'
      '<path d="M32 12l6 13 14 1.5-10.5 9.5 3 14L32 43l-12.5 7 3-14L12 26.5 26 25z" fill="#fff"/>', 64, 64)
