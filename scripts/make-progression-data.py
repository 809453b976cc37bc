#!/usr/bin/env python3
"""Writes the ladder's rows (resources/Progression/ladder.json) and the gem shop's catalogue
(resources/Progression/shop.json). Run from anywhere; the output is committed."""
import json
import pathlib

root = pathlib.Path(__file__).resolve().parent.parent
out = root / "resources" / "Progression"
out.mkdir(parents=True, exist_ok=True)

ADD, SET_INT, SET_BOOL = 0, 1, 2


def gems(n):
    return {"key": "Gems", "value": n, "type": ADD}


def flag(key):
    return {"key": key, "value": 1, "type": SET_BOOL}


# Items that are both a ladder reward and a shop item (the shop weighs them half).
LADDER_DESIGNS = {
    24: "SmartphoneDesignUnlocked11",
    34: "TabletDesignUnlocked11",
    44: "CpuDesignUnlocked5",
    54: "SmartphoneBoxUnlocked7",
    64: "TabletBoxUnlocked7",
}

# row index (level - 1) -> (free, premium, info text key)
SPECIAL = {
    0: (gems(10), flag("AppUnlocked4"), "ptg_info_upgrades"),
    1: (flag("AppUnlocked5"), gems(15), "ptg_info_staff"),
    2: (flag("AppUnlocked6"), gems(15), "ptg_info_news"),
    3: (flag("AppUnlocked7"), flag("PresentationsUnlocked"), "ptg_info_rating"),
    4: (flag("AppUnlocked8"), gems(20), "ptg_info_marketing"),
    5: (flag("AppUnlocked9"), gems(20), "ptg_info_achievements"),
    6: (flag("AppUnlocked10"), gems(25), "ptg_info_shop"),
    7: (flag("AppUnlocked11"), gems(25), "ptg_info_statistics"),
    8: (flag("NewOfficesUnlocked"), gems(30), "ptg_info_new_offices"),
    9: (gems(20), flag("HardModeUnlocked"), "ptg_info_hard_mode"),
    14: (flag("FactoriesUnlocked"), gems(40), "ptg_info_factories"),
    19: (gems(25), flag("HaloweenMenuUnlocked"), "ptg_info_halloween"),
}

rows = []
for i in range(99):
    if i in SPECIAL:
        free, premium, info = SPECIAL[i]
    else:
        step = i // 10
        free = gems(10 + 5 * step)
        premium = flag(LADDER_DESIGNS[i]) if i in LADDER_DESIGNS else gems(20 + 5 * step)
        info = "ptg_info_design" if i in LADDER_DESIGNS else ""
    row = {"free": free, "premium": premium}
    if info:
        row["info"] = info
    rows.append(row)
(out / "ladder.json").write_text(json.dumps({"rows": rows}, indent=1) + "\n")

# The paid designs of the device tables: back covers 6..11 and boxes 4..7 of phones and tablets, chips 3..5.
devices = {name: json.loads((root / "resources" / "Devices" / f"{name}.json").read_text())
           for name in ("smartphone", "tablet", "processor")}
items = []


def add(key, price, office, kind, n):
    items.append({
        "key": key, "price": price, "chance": 10 if price < 60 else 6,
        "isPathToGlory": key in LADDER_DESIGNS.values(), "officeLabel": office,
        "sprite": f"sprites/progression/items/{kind}-{n}", "title": f"shop_item_{kind}", "scale": 1.0,
    })


for office, name in ((0, "smartphone"), (1, "tablet")):
    prefix = "Smartphone" if office == 0 else "Tablet"
    d = devices[name]
    for n, (free, price) in enumerate(zip(d["backCoverDesignUnlockedDefault"], d["backCoverDesignUnlockPrices"])):
        if not free and price > 0:
            add(f"{prefix}DesignUnlocked{n}", price, office, f"{name}-cover", n)
    for n, (free, price) in enumerate(zip(d["boxDesignUnlockedDefault"], d["boxDesignUnlockPrices"])):
        if not free and price > 0:
            add(f"{prefix}BoxUnlocked{n}", price, office, f"{name}-box", n)
for n, (free, price) in enumerate(zip(devices["processor"]["cpuDesignUnlockedDefault"],
                                      devices["processor"]["cpuDesignUnlockPrices"])):
    if not free and price > 0:
        add(f"CpuDesignUnlocked{n}", price, 2, "cpu", n)
(out / "shop.json").write_text(json.dumps({"items": items}, indent=1) + "\n")
print(f"progression data: {len(rows)} ladder rows, {len(items)} shop items")
