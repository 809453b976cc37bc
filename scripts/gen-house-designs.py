#!/usr/bin/env python3
"""Writes src/market/NewsDesigns.inc: the rivals' house design strings, one per product line and company.

The first section (design values) is each house's fixed look; colours come from each house's palette,
sizes and positions from the line's standard layout nudged per house, and the levels section carries a
mid-range set of levels (the drawing takes a product's own levels beside the string). Run from the
repository root: python3 scripts/gen-house-designs.py
"""
import os

LINES = ["Smartphone", "Tablet", "Cpu", "OS"]
LEVEL_COUNTS = {"Smartphone": 62, "Tablet": 63, "OS": 36}

DESIGN_VALUES = {
    "Smartphone": {0: "0;0;0;1;17;0;0;1;0;0;0;15", 1: "1;0;0;1;11;0;0;0;0;0;2;11", 2: "1;0;0;0;16;0;0;1;0;0;2;16",
                   3: "1;1;0;1;11;0;0;1;0;0;0;11", 4: "8;1;0;1;15;0;0;0;0;0;0;10", 5: "7;1;0;0;15;0;0;1;0;0;0;16",
                   6: "9;1;0;0;15;0;0;1;0;0;0;9", 7: "4;1;0;0;15;0;0;1;0;0;0;9"},
    "Tablet": {0: "9;0;0;0;16;0;0;1;0;0;0;19", 1: "9;1;0;0;16;0;0;1;0;0;2;19", 3: "1;1;0;0;16;0;0;1;0;0;6;19",
               4: "1;1;0;0;16;0;0;1;0;0;5;19", 8: "7;1;0;1;16;0;0;0;0;0;2;19"},
    "Cpu": {0: "1;19", 1: "4;16", 2: "5;16", 9: "6;16", 10: "2;5"},
    "OS": {0: "1;14;16;0;3;312;0;8", 2: "1;10;7;0;51;312;1;7", 3: "0;12;12;0;12;312;2;8", 4: "1;20;7;0;27;312;1;7",
           11: "0;11;0;0;50;312;1;8"},
}

# Each house's palette: body, accent, light, dark (r, g, b in 0..1).
PALETTES = {
    0: [(0.851, 0.851, 0.867), (0.200, 0.200, 0.220), (0.980, 0.980, 0.980), (0.110, 0.110, 0.120)],
    1: [(0.118, 0.176, 0.361), (0.333, 0.525, 0.902), (0.925, 0.933, 0.957), (0.071, 0.086, 0.157)],
    2: [(0.918, 0.933, 0.945), (0.259, 0.522, 0.957), (0.984, 0.737, 0.020), (0.204, 0.659, 0.325)],
    3: [(0.157, 0.157, 0.176), (0.808, 0.067, 0.149), (0.925, 0.918, 0.902), (0.075, 0.075, 0.086)],
    4: [(0.996, 0.412, 0.004), (0.176, 0.176, 0.176), (0.976, 0.976, 0.976), (0.090, 0.090, 0.090)],
    5: [(0.106, 0.529, 0.357), (0.294, 0.800, 0.600), (0.937, 0.965, 0.953), (0.047, 0.247, 0.165)],
    6: [(0.239, 0.353, 0.996), (0.420, 0.667, 1.000), (0.945, 0.953, 0.996), (0.086, 0.122, 0.392)],
    7: [(0.078, 0.435, 0.847), (0.000, 0.749, 1.000), (0.933, 0.961, 0.992), (0.031, 0.165, 0.337)],
    8: [(0.890, 0.102, 0.161), (0.302, 0.302, 0.322), (0.961, 0.961, 0.965), (0.137, 0.137, 0.145)],
    9: [(0.976, 0.741, 0.090), (0.388, 0.388, 0.400), (0.988, 0.973, 0.925), (0.141, 0.141, 0.149)],
    10: [(0.216, 0.384, 0.835), (0.871, 0.184, 0.208), (0.929, 0.941, 0.969), (0.094, 0.133, 0.286)],
    11: [(0.000, 0.471, 0.831), (0.486, 0.737, 0.000), (0.949, 0.961, 0.973), (0.0, 0.224, 0.400)],
}


def colour(c, a=1.0):
    return "%.3f;%.3f;%.3f;%.3f" % (c[0], c[1], c[2], a)


def pairs(values):
    return ";".join("%.2f" % v for v in values)


def device_colours(p):
    body, accent, light, dark = p
    mid = tuple((x + y) / 2 for x, y in zip(body, dark))
    return ";".join([colour(body), colour(mid), colour(dark), colour(light), colour(accent), colour(light),
                     colour(accent), colour(body), colour(light), colour(dark), colour(dark), colour(accent)])


def shift(company):
    return (company % 4 - 1.5) * 4.0


def smartphone(company):
    s = shift(company)
    sizes = [278.88, 67.20, 100.00, 100.00, 271.56, 100.00, 198.29, 198.29]
    positions = [190.00, 176.16 + s, 190.00, 61.40 + s, -128.05 + s, 295.55, 100.55, 287.60, 0.00, -262.56 + s,
                 0.00, 0.00, 0.00, -250.69, 0.00, 0.00]
    return sizes, positions


def tablet(company):
    s = shift(company)
    sizes = [360.40, 80.00, 120.00, 120.00, 300.00, 110.00, 210.00, 210.00]
    # Tablets have no back-cover screen: its position stays (0, 0).
    positions = [260.00, 240.00 + s, 260.00, 120.00 + s, -190.00 + s, 330.00, 0.00, 0.00, 0.00, -300.00 + s,
                 0.00, 0.00, 0.00, -280.00, 0.00, 0.00]
    return sizes, positions


def cpu(company):
    s = shift(company)
    return [279.51, 125.72, 120.75, 120.75], [0.00, -83.64 + s, 0.00, 85.89 + s]


def os_look(company):
    s = shift(company)
    sizes = [160.00, 160.00, 420.00, 72.00, 300.00, 56.00, 300.00, 48.00]
    positions = [0.00, 120.00 + s, 0.00, -20.00, 0.00, -80.00 + s, 0.00, -130.00 + s]
    return sizes, positions


def os_colours(p):
    body, accent, light, dark = p
    return ";".join([colour(body), colour(dark, 0.6), colour(light), colour(accent), colour(body), colour(light),
                     colour(accent), colour(light)])


def levels(count):
    return ";".join("1" for _ in range(count))


def design(line, company):
    values = DESIGN_VALUES[line].get(company)
    if values is None:
        return "-"  # the house releases nothing in this line
    p = PALETTES[company]
    if line == "Cpu":
        sizes, positions = cpu(company)
        body, accent, light, dark = p
        return "|".join([values, colour(light) + ";" + colour(accent), pairs(sizes), pairs(positions)])
    if line == "OS":
        sizes, positions = os_look(company)
        return "|".join([values, os_colours(p), pairs(sizes), pairs(positions), levels(LEVEL_COUNTS[line])])
    sizes, positions = smartphone(company) if line == "Smartphone" else tablet(company)
    return "|".join([values, device_colours(p), pairs(sizes), pairs(positions), levels(LEVEL_COUNTS[line])])


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    out = os.path.join(root, "src", "market", "NewsDesigns.inc")
    with open(out, "w") as f:
        f.write("// Generated by scripts/gen-house-designs.py; edit the script, not this file.\n")
        for line in LINES:
            f.write("{{\n")
            for company in range(12):
                f.write('    "%s",\n' % design(line, company))
            f.write("}},\n")


if __name__ == "__main__":
    main()
