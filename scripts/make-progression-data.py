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

# The achievements: (key, fill value, measured key, type, target, gem reward, secret).
# Types: 0 save int, 1 save float, 2 save long, 3 save bool, 4 setting int, 5 setting bool.
SAVE_INT, SAVE_FLOAT, SAVE_LONG, SAVE_BOOL, SETTING_INT, SETTING_BOOL = range(6)
M = 1_000_000
B = 1_000 * M
T = 1_000 * B
ACHIEVEMENTS = [
    ("earned_1", "1,000,000$", "TotalEarned", SAVE_LONG, 1 * M, 5, False),
    ("earned_2", "10,000,000$", "TotalEarned", SAVE_LONG, 10 * M, 10, False),
    ("earned_3", "100,000,000$", "TotalEarned", SAVE_LONG, 100 * M, 15, False),
    ("earned_4", "1,000,000,000$", "TotalEarned", SAVE_LONG, 1 * B, 20, False),
    ("earned_5", "10,000,000,000$", "TotalEarned", SAVE_LONG, 10 * B, 25, False),
    ("earned_6", "100,000,000,000$", "TotalEarned", SAVE_LONG, 100 * B, 30, False),
    ("earned_7", "1,000,000,000,000$", "TotalEarned", SAVE_LONG, 1 * T, 40, False),
    ("fans_1", "1,000", "Fans", SAVE_LONG, 1_000, 5, False),
    ("fans_2", "10,000", "Fans", SAVE_LONG, 10_000, 10, False),
    ("fans_3", "100,000", "Fans", SAVE_LONG, 100_000, 15, False),
    ("fans_4", "1,000,000", "Fans", SAVE_LONG, 1 * M, 20, False),
    ("fans_5", "10,000,000", "Fans", SAVE_LONG, 10 * M, 25, False),
    ("fans_6", "100,000,000", "Fans", SAVE_LONG, 100 * M, 30, False),
    ("value_1", "50,000,000$", "CompanyPrice", SAVE_LONG, 50 * M, 5, False),
    ("value_2", "250,000,000$", "CompanyPrice", SAVE_LONG, 250 * M, 10, False),
    ("value_3", "1,000,000,000$", "CompanyPrice", SAVE_LONG, 1 * B, 15, False),
    ("value_4", "10,000,000,000$", "CompanyPrice", SAVE_LONG, 10 * B, 20, False),
    ("value_5", "100,000,000,000$", "CompanyPrice", SAVE_LONG, 100 * B, 30, False),
    ("value_6", "1,000,000,000,000$", "CompanyPrice", SAVE_LONG, 1 * T, 40, False),
    ("office_1", "2", "OfficeLevel", SAVE_INT, 1, 5, False),
    ("office_2", "4", "OfficeLevel", SAVE_INT, 3, 10, False),
    ("office_3", "6", "OfficeLevel", SAVE_INT, 5, 15, False),
    ("office_4", "8", "OfficeLevel", SAVE_INT, 7, 20, False),
    ("office_5", "10", "OfficeLevel", SAVE_INT, 9, 30, False),
    ("lines_1", "2", "OfficesUnlocked", SAVE_INT, 2, 10, False),
    ("lines_2", "3", "OfficesUnlocked", SAVE_INT, 3, 15, False),
    ("lines_3", "4", "OfficesUnlocked", SAVE_INT, 4, 20, False),
    ("days_1", "30", "GameDays", SAVE_INT, 30, 5, False),
    ("days_2", "365", "GameDays", SAVE_INT, 365, 10, False),
    ("days_3", "1,825", "GameDays", SAVE_INT, 1_825, 20, False),
    ("days_4", "3,650", "GameDays", SAVE_INT, 3_650, 30, False),
    ("research_1", "25", "ResearchesProgress", SAVE_INT, 250, 10, False),
    ("research_2", "50", "ResearchesProgress", SAVE_INT, 500, 15, False),
    ("research_3", "75", "ResearchesProgress", SAVE_INT, 750, 20, False),
    ("research_4", "", "ResearchesProgress", SAVE_INT, 1_000, 30, False),
    ("minutes_1", "1", "Minutes", SETTING_INT, 60, 5, False),
    ("minutes_2", "10", "Minutes", SETTING_INT, 600, 10, False),
    ("minutes_3", "50", "Minutes", SETTING_INT, 3_000, 20, False),
    ("ladder_1", "10", "PTGLevel", SETTING_INT, 10, 10, False),
    ("ladder_2", "25", "PTGLevel", SETTING_INT, 25, 20, False),
    ("ladder_3", "50", "PTGLevel", SETTING_INT, 50, 30, False),
    ("hard_1", "50", "HardModeProgress", SETTING_INT, 500, 25, False),
    ("hard_2", "", "HardModeProgress", SETTING_INT, 1_000, 50, False),
    ("microwave", "", "MicrowaveRebel", SETTING_BOOL, 1, 15, True),
    ("fans_secret", "1,000,000,000", "Fans", SAVE_LONG, 1 * B, 50, True),
]
achievements = [{"key": k, "fill": f, "measured": m, "type": t, "target": n, "gems": g, "secret": s}
                for k, f, m, t, n, g, s in ACHIEVEMENTS]
assert len({a["key"] for a in achievements}) == len(achievements)
cloud = [f"pf_ach_{a['key']}" for a in achievements]
google = [f"CgkIpfAch{''.join(w.capitalize() for w in a['key'].split('_'))}" for a in achievements]
(out / "achievements.json").write_text(json.dumps(
    {"achievements": achievements, "cloud_keys": cloud, "google_play_keys": google}, indent=1) + "\n")

# The sandbox editor's rows: (key, type, min, max). Types: 0 save int, 1 save long, 2 setting int,
# 3 save float multiplier on a slider. No key that pays rewards or feeds a leaderboard.
SANDBOX = [
    ("Balance", 1, 0, 9_000_000_000_000_000_000),
    ("Fans", 1, 0, 9_000_000_000_000_000_000),
    ("ResearchPoints", 0, 0, 2_000_000_000),
    ("OfficeLevel", 0, 0, 9),
    ("OfficeRent", 1, 0, 1_000_000_000_000),
    ("ShopSalesMultiplier", 0, 0, 2_000),
    ("DowntimeTimer", 0, 0, 60),
    ("EmployeesStrikeTimer", 0, 0, 60),
    ("TeambuildingTimer", 0, 0, 60),
    ("TimeFlowSpeed", 3, 0.5, 5),
    ("FansSandboxMultiplier", 3, 0.1, 10),
    ("SandboxSalesMultiplier", 3, 0.2, 10),
    ("SalaryMultiplier", 3, 0.5, 3),
    ("FactoryMultiplier", 3, 0.3, 1),
]
(out / "sandbox.json").write_text(json.dumps(
    {"rows": [{"key": k, "type": t, "min": lo, "max": hi, "disableSandbox": True} for k, t, lo, hi in SANDBOX]},
    indent=1) + "\n")
print(f"progression data: {len(rows)} ladder rows, {len(items)} shop items, {len(achievements)} achievements, "
      f"{len(SANDBOX)} sandbox rows")
