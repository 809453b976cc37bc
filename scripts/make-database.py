#!/usr/bin/env python3
"""Writes the component-database tables resources/Database/src/{Smartphone,Tablet,Cpu,OS}.csv.

Each characteristic is a block of seven columns: the key (the data rows hold the level number there),
the display text, the value, the unit price, the research-point price, the technology rate and the
research money. The game's build turns the tables into resources/Database/*.json (pf-database).

The economy of every level follows a few curves so the whole database stays coherent:
- unit price and technology rate rise from level 0 to the top level, faster near the top;
- each level belongs to a year between 2012 and about 2045; research points and research money of a
  level grow with that year, so early levels are cheap choices and late ones big investments;
- the more important a characteristic (its place in the line's order of importance), the more
  technology it brings and the more its research costs.

Run:  python3 scripts/make-database.py   (then build; the tables are committed with this script)
"""
import math
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "resources", "Database", "src")

# Research money is stored so that the game's scaling (line factor x (money / 10000) x 100) gives the
# planned dollars: the factors are 70, 70, 80 and 100 for the four lines.
MONEY_MULTS = {"Smartphone": 70, "Tablet": 70, "Cpu": 80, "OS": 100}
PRICE_MULTS = {"Smartphone": 1.0, "Tablet": 1.0, "Cpu": 0.65, "OS": 0.65}

FIRST_YEAR = 2012


class Key:
    """One characteristic: its levels as (text, value) pairs and the shape of its economy."""

    def __init__(self, key, levels, kind="comp", p=(0, 0), r=None, years=(2013, 2045), w=1.0):
        self.key = key
        self.levels = levels
        self.kind = kind  # comp: level 0 is a working part; feat: level 0 is none/off; look: styling only
        self.p = p  # unit price at level 0 and at the top level (dollars, before the line factor)
        self.r = r  # technology rate at level 0 and at the top level; None: from importance
        self.years = years  # the years of level 1 and of the top level
        self.w = w  # research cost weight on top of importance


def lv(texts, values):
    assert len(texts) == len(values), (texts, values)
    return list(zip(texts, values))


def toggle():
    return [("X", 0), ("V", 1)]


def nums(values, fmt="{}", scale=1):
    return [(fmt.format(v), v * scale) for v in values]


def mb(v):
    if v < 1024:
        return f"{v} MB"
    gb = v / 1024
    return f"{gb:g} GB"


def gb(v):
    if v < 1024:
        return f"{v} GB"
    return f"{v / 1024:g} TB"


def ghz(v):
    return f"{v / 1000:.1f} GHz"


def versions(n, none=True):
    out = [("X", 0)] if none else []
    out += [(f"v{i}", i) for i in range(1, n + 1)]
    return out


def styles(n):
    return [(f"#{i + 1}", i) for i in range(n)]


# ----------------------------------------------------------------------------------------------------
# Smartphones and tablets share most of their characteristics.

RAM_TYPES = ["LPDDR2", "LPDDR3", "LPDDR4", "LPDDR4X", "LPDDR5", "LPDDR5X", "LPDDR5T", "LPDDR6", "LPDDR6X",
             "LPDDR7", "LPDDR7X", "LPDDR8"]
RAM_TYPE_VALUES = [20, 30, 40, 45, 50, 55, 58, 60, 65, 70, 75, 80]
RAM_SIZES = [512, 1024, 1536, 2048, 3072, 4096, 6144, 8192, 12288, 16384, 24576, 32768, 49152, 65536, 98304, 131072]
RAM_CLOCKS = [533, 800, 933, 1066, 1600, 1866, 2133, 3200, 4266, 5500, 6400, 7500, 8533, 9600, 10667, 12800, 14400]


def device_keys(tablet):
    d = "tablet" if tablet else "smartphone"
    k = []
    if tablet:
        k.append(Key("tablet_width", nums(range(120, 221, 10), "{} mm"), "look", p=(8, 16), r=(0, 6), years=(2013, 2034)))
        k.append(Key("tablet_height", nums(range(180, 311, 10), "{} mm"), "look", p=(8, 18), r=(0, 6), years=(2013, 2034)))
        thick = [110, 100, 92, 85, 78, 72, 66, 61, 56, 52, 48, 44, 40]
    else:
        k.append(Key("smartphone_width", nums(range(58, 79, 2), "{} mm"), "look", p=(4, 8), r=(0, 5), years=(2013, 2032)))
        k.append(Key("smartphone_height", nums(range(115, 171, 5), "{} mm"), "look", p=(4, 9), r=(0, 5), years=(2013, 2032)))
        thick = [120, 112, 105, 98, 92, 86, 80, 74, 68, 62, 56, 50]
    k.append(Key(f"{d}_thickness", [(f"{t / 10:.1f} mm", t) for t in thick], "comp", p=(3, 18), years=(2013, 2042)))
    k.append(Key(f"{d}_angles", nums([2, 4, 6, 8, 10, 12], "{} mm"), "look", p=(0, 2), r=(0, 4), years=(2012, 2026), w=0.5))
    k.append(Key("side_angles", [(f"{v} mm", v) for v in [4, 3, 2, 1, 0]], "look", p=(0, 2), r=(0, 4), years=(2013, 2024), w=0.5))
    if tablet:
        k.append(Key("screen_width", nums(range(90, 211, 10), "{} mm"), "comp", p=(4, 16), years=(2013, 2036)))
        k.append(Key("screen_height", nums(range(150, 301, 10), "{} mm"), "comp", p=(4, 18), years=(2013, 2036)))
    else:
        k.append(Key("screen_width", nums(range(50, 77, 2), "{} mm"), "comp", p=(3, 12), years=(2013, 2034)))
        k.append(Key("screen_height", nums(range(85, 166, 5), "{} mm"), "comp", p=(3, 14), years=(2013, 2034)))
    k.append(Key("screen_angles", nums([0, 1, 2, 3, 4, 5, 6], "{} mm"), "look", p=(0, 1), r=(0, 4), years=(2012, 2024), w=0.5))
    k.append(Key("screen_border", [("X", 0)] + [(f"{v / 10:.1f} mm", v) for v in [30, 25, 20, 15, 10, 5]], "look",
                 p=(0, 4), r=(0, 6), years=(2012, 2030), w=0.6))
    if not tablet:
        k.append(Key("curved_screen", toggle(), "feat", p=(0, 14), years=(2015, 2015)))
    techs = ["TFT LCD", "IPS LCD", "OLED", "AMOLED", "Dynamic AMOLED", "LTPO OLED", "LTPO 2.0", "Tandem OLED",
             "QD-OLED", "Micro LED", "Quantum Micro LED", "Holo Micro LED"]
    k.append(Key("screen_technology", lv(techs, list(range(1, 13))), "comp", p=(14, 110) if tablet else (12, 95)))
    res = [("800x480", 800), ("960x540", 960), ("1280x720", 1280), ("1920x1080", 1920), ("2400x1080", 2400),
           ("2560x1440", 2560), ("3200x1440", 3200), ("3840x2160", 3840), ("5120x2880", 5120), ("6016x3384", 6016),
           ("7680x4320", 7680)]
    if tablet:
        res = [("1024x600", 1024), ("1280x800", 1280), ("1920x1200", 1920), ("2048x1536", 2048), ("2560x1600", 2560),
               ("2732x2048", 2732), ("3200x2000", 3200), ("3840x2400", 3840), ("5120x3200", 5120), ("6144x3840", 6144),
               ("7680x4800", 7680)]
    k.append(Key("screen_resolution", res, "comp", p=(6, 60) if tablet else (5, 48)))
    k.append(Key("screen_refresh_rate", nums([60, 75, 90, 120, 144, 165, 240, 360], "{} Hz"), "comp", p=(2, 20), years=(2015, 2044)))
    k.append(Key("screen_brightness", nums([350, 450, 550, 700, 850, 1000, 1300, 1600, 2000, 2600, 3200, 4000, 5000], "{} nits"),
                 "comp", p=(2, 22)))
    k.append(Key("always_on_display", toggle(), "feat", p=(0, 3), years=(2016, 2016)))
    k.append(Key("hdr_support", lv(["X", "HDR10", "HDR10+", "Dolby Vision", "Dolby Vision 2", "HDR Infinity"], [0, 1, 2, 3, 4, 5]),
                 "feat", p=(0, 8), years=(2016, 2040)))
    glass = ["Plastic", "Glass", "Hardened glass", "Gorilla Glass 3", "Gorilla Glass 5", "Gorilla Glass 6", "Victus",
             "Victus 2", "Ceramic Shield", "Ceramic Shield 2", "Sapphire", "Nano-sapphire"]
    k.append(Key("screen_protection", lv(glass, list(range(12))), "comp", p=(1, 16)))
    k.append(Key("home_button", lv(["Physical", "Sensor", "X"], [0, 1, 2]), "comp", p=(2, 3), r=None, years=(2014, 2018), w=0.7))
    k.append(Key("back_cover_screen", lv(["X", '1.1"', '1.9"', '3.4"'], [0, 11, 19, 34]), "feat", p=(0, 30), years=(2019, 2036)))
    k.append(Key("camera", lv(["1", "2", "3", "4"], [1, 2, 3, 4]), "feat", p=(0, 18), years=(2015, 2026)))
    k.append(Key("camera_style", styles(10 if tablet else 8), "look", p=(0, 1), r=(0, 4), years=(2013, 2030), w=0.4))
    k.append(Key("portrait_mode", versions(5), "feat", p=(0, 4), years=(2016, 2040)))
    k.append(Key("night_mode", versions(6), "feat", p=(0, 4), years=(2017, 2042)))
    k.append(Key("max_frame_rate", nums([30, 60, 90, 120, 144, 240], "{} fps"), "comp", p=(1, 8), years=(2014, 2040)))
    k.append(Key("video_resolution", lv(["720p", "1080p", "2K", "4K", "5K", "6K", "8K", "12K", "16K"],
                                        [720, 1080, 1440, 2160, 2880, 3240, 4320, 6480, 8640]), "comp", p=(1, 12)))
    k.append(Key("slow_motion", [("X", 0)] + nums([120, 240, 480, 960, 1920, 3840], "{} fps"), "feat", p=(0, 6), years=(2014, 2042)))
    k.append(Key("cinema_effect", versions(4), "feat", p=(0, 4), years=(2021, 2042)))
    k.append(Key("optical_stabilization", lv(["X", "OIS", "Dual OIS", "Sensor-shift", "Sensor-shift 2", "Gimbal OIS"],
                                             [0, 1, 2, 3, 4, 5]), "feat", p=(0, 12), years=(2014, 2038)))
    mp = [5, 8, 10, 12, 13, 16, 20, 24, 32, 40, 48, 50, 64, 100, 108, 150, 200, 250, 320]
    k.append(Key("camera_resolution", nums(mp, "{} MP"), "comp", p=(3, 40)))
    apertures = [28, 26, 24, 22, 20, 19, 18, 17, 16, 15, 14, 13, 12]
    k.append(Key("camera_aperture", [(f"f/{a / 10:.1f}", a) for a in apertures], "comp", p=(1, 12)))
    zooms = [1, 1.2, 1.4, 1.6, 1.8, 2, 2.2, 2.4, 2.6, 2.8, 3, 3.2, 3.5, 3.8, 4, 4.5, 5, 5.5, 6, 6.5, 7, 7.5, 8, 9, 10,
             11, 12, 13, 14, 15, 16, 18, 20]
    k.append(Key("camera_zoom", [(f"{z:g}x", int(round(z * 10))) for z in zooms], "comp", p=(0, 20)))
    k.append(Key("front_camera", lv(["X", "1", "2"], [0, 1, 2]), "feat", p=(0, 5), years=(2012, 2018)))
    k.append(Key("front_camera_style", lv(["Bezel", "Notch", "Punch-hole", "Under-display"], [0, 1, 2, 3]), "look",
                 p=(0, 6), r=(0, 12), years=(2017, 2030), w=0.8))
    k.append(Key("front_camera_resolution", nums([2, 5, 8, 10, 12, 16, 20, 24, 32, 40, 50, 64, 100], "{} MP"), "comp", p=(1, 14)))
    k.append(Key("ram_type", lv(RAM_TYPES, RAM_TYPE_VALUES), "comp", p=(2, 26)))
    k.append(Key("ram_size", [(mb(v), v) for v in RAM_SIZES], "comp", p=(4, 60)))
    k.append(Key("memory_clock", nums(RAM_CLOCKS, "{} MHz"), "comp", p=(1, 14)))
    storage = [4, 8, 16, 32, 64, 128, 256, 512, 1024, 2048, 4096, 8192]
    k.append(Key("storage", [(gb(v), v) for v in storage], "comp", p=(4, 80)))
    k.append(Key("active_cooling", lv(["X", "Graphite", "Heat pipe", "Vapor chamber", "Large vapor chamber", "Micro fan"],
                                      [0, 1, 2, 3, 4, 5]), "feat", p=(0, 12), years=(2015, 2040)))
    k.append(Key("micro_sd", [("X", 0)] + [(gb(v), v) for v in [32, 64, 128, 256, 512, 1024, 2048]], "feat", p=(0, 3),
                 years=(2012, 2034), w=0.6))
    k.append(Key("touch_id", lv(["X", "Rear", "Side", "In-display", "Ultrasonic", "Full-screen"], [0, 1, 2, 3, 4, 5]), "feat",
                 p=(0, 10), years=(2013, 2036)))
    k.append(Key("face_id", lv(["X", "2D", "3D", "Under-display 3D"], [0, 1, 2, 3]), "feat", p=(0, 16), years=(2017, 2034)))
    k.append(Key("optic_id", toggle(), "feat", p=(0, 14), years=(2030, 2030)))
    k.append(Key("speakers", lv(["1", "2", "3", "4"] + (["6"] if tablet else []), [1, 2, 3, 4] + ([6] if tablet else [])),
                 "comp", p=(1, 8), years=(2014, 2034)))
    k.append(Key("noise_cancellation", versions(3), "feat", p=(0, 3), years=(2014, 2036)))
    k.append(Key("spatial_audio", toggle(), "feat", p=(0, 2), years=(2020, 2020)))
    k.append(Key("mini_jack", toggle(), "feat", p=(0, 1), years=(2012, 2012), w=0.4))
    k.append(Key("sim_slots", lv(["1", "2", "1+eSIM", "2+eSIM", "3+eSIM"], [1, 2, 2, 3, 4]), "comp", p=(1, 4), years=(2013, 2032)))
    k.append(Key("waterproof", lv(["X", "IPX2", "IP52", "IP54", "IP65", "IP67", "IP68", "IP69", "IP69K"],
                                  [0, 2, 52, 54, 65, 67, 68, 69, 70]), "feat", p=(0, 10), years=(2013, 2040)))
    k.append(Key("mobile_network", lv(["3G", "4G", "4G+", "5G", "5G+", "5.5G", "6G", "6G+"], [30, 40, 45, 50, 55, 58, 60, 65]),
                 "comp", p=(4, 30), years=(2013, 2042)))
    k.append(Key("wifi_version", lv(["Wi-Fi 4", "Wi-Fi 5", "Wi-Fi 6", "Wi-Fi 6E", "Wi-Fi 7", "Wi-Fi 8", "Wi-Fi 9", "Wi-Fi 10"],
                                    [4, 5, 6, 6, 7, 8, 9, 10]), "comp", p=(1, 8), years=(2014, 2042)))
    bt = [40, 41, 42, 50, 51, 52, 53, 54, 60, 61, 62, 70]
    k.append(Key("bluetooth_version", [(f"{b / 10:.1f}", b) for b in bt], "comp", p=(1, 5), years=(2013, 2042)))
    if tablet:
        bat = [4000, 5000, 6000, 7000, 8000, 9000, 10000, 11000, 12000, 13000, 14000, 15000, 16000, 18000, 20000]
    else:
        bat = [1500, 1800, 2100, 2400, 2700, 3000, 3300, 3600, 4000, 4400, 4800, 5200, 5600, 6000, 6500, 7000, 7500,
               8000, 9000, 10000]
    k.append(Key("battery_capacity", nums(bat, "{} mAh"), "comp", p=(3, 36) if tablet else (2, 30)))
    k.append(Key("charging_speed", nums([5, 10, 15, 18, 25, 33, 45, 65, 80, 100, 120, 150, 200, 240, 300], "{} W"), "comp",
                 p=(1, 16)))
    k.append(Key("wireless_charging", [("X", 0)] + [(f"{v / 10:g} W", v) for v in [50, 75, 100, 150, 250, 500, 800, 1000]],
                 "feat", p=(0, 14), years=(2014, 2042)))
    k.append(Key("reversed_charging", [("X", 0)] + [(f"{v / 10:g} W", v) for v in [45, 100, 150, 250]], "feat", p=(0, 6),
                 years=(2019, 2040)))
    k.append(Key("stylus_support", toggle(), "feat", p=(0, 4), years=(2013, 2013)))
    if tablet:
        k.append(Key("keyboard_support", toggle(), "feat", p=(0, 3), years=(2014, 2014)))
    k.append(Key("charger", toggle(), "feat", p=(0, 2), r=(0, 2), years=(2012, 2012), w=0.4))
    k.append(Key("charger_power", nums([5, 10, 18, 25, 33, 45, 65, 100, 120, 150, 200, 240, 300], "{} W"), "comp",
                 p=(1, 18), years=(2013, 2042), w=0.6))
    k.append(Key("case", toggle(), "feat", p=(0, 2), r=(0, 2), years=(2012, 2012), w=0.4))
    k.append(Key("screen_protector", toggle(), "feat", p=(0, 1), r=(0, 2), years=(2012, 2012), w=0.4))
    k.append(Key("stylus", toggle(), "feat", p=(0, 6), r=(0, 3), years=(2014, 2014), w=0.5))
    if tablet:
        k.append(Key("keyboard", toggle(), "feat", p=(0, 18), r=(0, 4), years=(2015, 2015), w=0.5))
    return k


def cpu_keys():
    k = []
    k.append(Key("performance_cores", nums([1, 2, 3, 4, 6, 8, 10, 12]), "comp", p=(2, 12), years=(2012, 2042)))
    k.append(Key("efficiency_cores", nums([0, 1, 2, 3, 4, 6, 8]), "comp", p=(0, 6), r=(0, None), years=(2013, 2040)))
    k.append(Key("ai_cores", nums([0, 1, 2, 4, 8, 12, 16, 24, 32]), "comp", p=(0, 10), r=(0, None), years=(2017, 2044)))
    # The frequency rows are weighted by the core counts in the evaluation, so their own figures stay small.
    k.append(Key("base_frequency", [(ghz(v), v) for v in range(1000, 3201, 200)], "comp", p=(2, 7), r=(1, 12)))
    k.append(Key("max_frequency", [(ghz(v), v) for v in range(1200, 4801, 200)], "comp", p=(2, 8), r=(1, 14)))
    nm = [450, 400, 320, 280, 220, 200, 160, 140, 120, 100, 80, 70, 60, 50, 40, 30, 20, 18, 14, 10, 7]
    k.append(Key("tech_process", [(f"{v / 10:g} nm", v) for v in nm], "comp", p=(3, 30), years=(2012, 2045)))
    k.append(Key("memory_type", lv(RAM_TYPES, RAM_TYPE_VALUES), "comp", p=(1, 10)))
    k.append(Key("max_memory_size", [(mb(v), v) for v in RAM_SIZES[1:]], "comp", p=(1, 8)))
    k.append(Key("max_memory_clock", nums(RAM_CLOCKS[1:], "{} MHz"), "comp", p=(1, 8)))
    k.append(Key("l1_cache", nums([32, 64, 96, 128, 192, 256, 320, 384, 512], "{} KB"), "comp", p=(1, 6)))
    l2 = [256, 512, 1024, 1536, 2048, 3072, 4096, 6144, 8192, 12288, 16384]
    k.append(Key("l2_cache", [(f"{v} KB" if v < 1024 else f"{v / 1024:g} MB", v) for v in l2], "comp", p=(1, 8)))
    l3 = [1, 2, 4, 6, 8, 12, 16, 24, 32, 48, 64]
    k.append(Key("l3_cache", [("X", 0)] + [(f"{v} MB", v * 1024) for v in l3], "feat", p=(0, 10), years=(2013, 2044)))
    k.append(Key("video_memory_size", [(mb(v), v) for v in [128, 256, 512, 1024, 2048, 3072, 4096, 6144, 8192, 12288, 16384]],
                 "comp", p=(1, 12)))
    k.append(Key("video_memory_clock", nums([400, 533, 667, 800, 1066, 1333, 1600, 2000, 2400, 2800, 3200, 3600, 4000], "{} MHz"),
                 "comp", p=(1, 8)))
    vt = ["DDR2", "DDR3", "GDDR5", "GDDR5X", "GDDR6", "GDDR6X", "GDDR7", "GDDR7X", "GDDR8"]
    k.append(Key("video_memory_type", lv(vt, [20, 30, 50, 55, 60, 65, 70, 75, 80]), "comp", p=(1, 8)))
    k.append(Key("memory_bus_width", nums([32, 64, 96, 128, 192, 256, 384, 512], "{}-bit"), "comp", p=(1, 8)))
    k.append(Key("video_core_frequency", nums([200, 300, 400, 500, 600, 700, 800, 900, 1000, 1200, 1400, 1600, 1800,
                                                2000, 2200, 2400], "{} MHz"), "comp", p=(1, 8)))
    # Graphics units are weighted by the graphics clock (up to about 6.5 times), so they start small too.
    k.append(Key("unified_processors", nums([16, 32, 64, 96, 128, 192, 256, 384, 512, 768, 1024, 1536, 2048, 3072, 4096]),
                 "comp", p=(1, 7), r=(1, 40)))
    k.append(Key("texture_mapping_units", nums([4, 8, 12, 16, 24, 32, 48, 64, 96, 128, 192, 256]), "comp", p=(1, 4), r=(1, 20)))
    k.append(Key("raster_operation_units", nums([2, 4, 8, 12, 16, 24, 32, 48, 64, 96, 128]), "comp", p=(1, 4), r=(1, 20)))
    k.append(Key("ray_tracing_support", toggle(), "feat", p=(0, 4), years=(2022, 2022)))
    k.append(Key("ray_tracing_units", nums([1, 2, 4, 6, 8, 12, 16, 24, 32, 48, 64]), "comp", p=(1, 5), r=(1, 24),
                 years=(2023, 2045)))
    sm = [30, 40, 50, 51, 60, 65, 66, 68, 70, 75, 80]
    k.append(Key("shaders_version", [(f"SM {v / 10:.1f}", v) for v in sm], "comp", p=(0, 3)))
    return k


def os_keys():
    k = []
    k.append(Key("apps_design", styles(6), "look", p=(0, 2), r=(1, 30), years=(2013, 2040)))
    k.append(Key("home_screen_design", styles(6), "look", p=(0, 2), r=(1, 30), years=(2013, 2040)))
    k.append(Key("lock_screen_design", styles(5), "look", p=(0, 2), r=(1, 24), years=(2014, 2040)))
    k.append(Key("installer", styles(4), "look", p=(0, 1), r=(1, 14), years=(2014, 2036)))
    k.append(Key("dark_mode", toggle(), "feat", p=(0, 1), years=(2018, 2018)))
    walls = [1, 2, 3, 4, 6, 8, 10, 12, 15, 18, 21, 24]
    k.append(Key("integrated_wallpapers", nums(walls), "comp", p=(0, 2), r=(0, None), years=(2012, 2036), w=0.6))
    k.append(Key("animations", lv(["X", "Basic", "Rich"], [0, 1, 2]), "feat", p=(0, 2), years=(2013, 2022)))
    k.append(Key("voice_assistant", versions(5), "feat", p=(0, 3), years=(2013, 2042)))
    k.append(Key("performance", [("x1.0", 100), ("x1.1", 110), ("x1.2", 120), ("x1.35", 135), ("x1.5", 150), ("x1.7", 170),
                                 ("x1.9", 190), ("x2.1", 210), ("x2.4", 240), ("x2.7", 270), ("x3.0", 300), ("x3.4", 340)],
                 "comp", p=(1, 4)))
    k.append(Key("security", nums(range(1, 13)), "comp", p=(1, 4)))
    k.append(Key("resource_intensity", nums([100, 90, 82, 75, 68, 62, 56, 50, 45, 40], "{}%"), "comp", p=(1, 3)))
    k.append(Key("storage_usage", [(f"{v / 10:g} GB", v) for v in [80, 70, 60, 50, 40, 35, 30, 25, 20, 15]], "comp",
                 p=(1, 3)))
    k.append(Key("compatibility", nums([65, 70, 75, 80, 85, 90, 95, 99], "{}%"), "comp", p=(1, 3), years=(2013, 2040)))
    k.append(Key("localization", nums([10, 20, 30, 40, 50, 60, 80, 100, 120, 150]), "comp", p=(1, 3), years=(2013, 2040)))
    k.append(Key("web_services", nums([3, 5, 8, 12, 16, 20, 25, 30]), "comp", p=(1, 3), years=(2013, 2042)))
    k.append(Key("ai_features", versions(8), "feat", p=(0, 4), years=(2016, 2045)))
    big = ["phone_app", "messenger", "camera_app", "gallery", "settings", "apps_market", "web_browser"]
    apps = ["phone_app", "messenger", "camera_app", "gallery", "clock_app", "settings", "calculator", "notes_app",
            "file_explorer", "apps_market", "web_browser", "calendar", "music_app", "email", "weather", "maps", "movies",
            "health_app", "books", "translator"]
    first = {"phone_app": 2012, "settings": 2012, "messenger": 2012, "camera_app": 2012, "gallery": 2012, "clock_app": 2012,
             "calculator": 2012, "web_browser": 2012, "apps_market": 2012, "email": 2012, "calendar": 2012,
             "notes_app": 2013, "music_app": 2013, "weather": 2013, "maps": 2013, "file_explorer": 2014, "movies": 2015,
             "health_app": 2016, "books": 2015, "translator": 2017}
    for a in apps:
        n = 5 if a in big else 3
        years = (first[a], first[a] + (26 if n == 5 else 20))
        if first[a] == FIRST_YEAR:
            # Every system of 2012 could already call, browse and take photos: these apps start at v1.
            k.append(Key(a, versions(n + 1, none=False), "comp", p=(0, 1), years=years, w=0.7))
        else:
            k.append(Key(a, versions(n), "feat", p=(0, 1), years=years, w=0.7))
    return k


LINES = {
    "Smartphone": device_keys(False),
    "Tablet": device_keys(True),
    "Cpu": cpu_keys(),
    "OS": os_keys(),
}

# Order of importance, most important first (the game's own table); it scales technology and research.
IMPORTANCE = {
    "Smartphone": "screen_technology screen_resolution battery_capacity ram_size storage camera ram_type camera_resolution "
                  "screen_refresh_rate charging_speed screen_brightness memory_clock portrait_mode night_mode front_camera "
                  "front_camera_resolution camera_zoom always_on_display camera_aperture sim_slots screen_width screen_height "
                  "smartphone_height smartphone_width smartphone_thickness waterproof face_id touch_id hdr_support wifi_version "
                  "bluetooth_version max_frame_rate video_resolution curved_screen micro_sd mobile_network speakers slow_motion "
                  "cinema_effect optical_stabilization active_cooling smartphone_angles side_angles screen_angles "
                  "screen_protection front_camera_style noise_cancellation spatial_audio home_button back_cover_screen "
                  "wireless_charging reversed_charging optic_id mini_jack stylus_support charger charger_power case "
                  "screen_protector stylus screen_border camera_style",
    "Tablet": "screen_technology screen_resolution battery_capacity ram_size storage camera ram_type camera_resolution "
              "screen_refresh_rate charging_speed screen_brightness memory_clock portrait_mode night_mode front_camera "
              "front_camera_resolution camera_zoom always_on_display camera_aperture sim_slots screen_width screen_height "
              "tablet_height tablet_width tablet_thickness waterproof face_id touch_id hdr_support wifi_version "
              "bluetooth_version max_frame_rate video_resolution micro_sd mobile_network speakers slow_motion cinema_effect "
              "optical_stabilization active_cooling tablet_angles side_angles screen_angles screen_protection "
              "front_camera_style noise_cancellation spatial_audio home_button back_cover_screen wireless_charging "
              "reversed_charging optic_id mini_jack stylus_support keyboard_support charger charger_power case "
              "screen_protector stylus keyboard screen_border camera_style",
    "Cpu": "performance_cores efficiency_cores ai_cores tech_process max_frequency video_memory_size video_core_frequency "
           "video_memory_clock video_memory_type ray_tracing_support memory_type max_memory_size max_memory_clock "
           "memory_bus_width base_frequency l1_cache l2_cache l3_cache unified_processors texture_mapping_units "
           "raster_operation_units ray_tracing_units shaders_version",
    "OS": "apps_design home_screen_design lock_screen_design performance animations security dark_mode voice_assistant "
          "resource_intensity storage_usage installer compatibility localization web_services ai_features apps_market "
          "web_browser integrated_wallpapers phone_app gallery calendar weather maps music_app settings messenger "
          "camera_app clock_app calculator notes_app file_explorer email movies health_app books translator",
}

# Technology rate of the most important characteristic at its top level; the least gets a fifth of it.
TOP_RATE = {"Smartphone": 180, "Tablet": 180, "Cpu": 150, "OS": 120}
# The parts of a level-0 product cost this much more than the table's figures: a 2012 phone sold by a rival
# (price = 2 x cost at its factory factor) then lands near the founding price caps of 300, 350, 50 and 10.
BASE_BILL = {"Smartphone": 1.8, "Tablet": 1.8, "Cpu": 1.3, "OS": 1.0}
# Research points of a level of 2012 for an average characteristic, and its research money in dollars.
BASE_RP = {"Smartphone": 12, "Tablet": 14, "Cpu": 16, "OS": 12}
BASE_MONEY = {"Smartphone": 110_000, "Tablet": 130_000, "Cpu": 150_000, "OS": 120_000}
RP_GROWTH = 1.115
MONEY_GROWTH = 1.14


def economy(line, key, rank, count):
    m = len(key.levels) - 1
    imp = 2.0 - 1.6 * rank / (count - 1)  # 2.0 for the most important, 0.4 for the least
    top = TOP_RATE[line] * imp
    if key.kind == "look":
        top = min(top, 10)
    r0, r1 = (None, None) if key.r is None else key.r
    if r1 is None:
        r1 = max(2, round(top))
    if r0 is None:
        r0 = 0 if key.kind == "feat" else max(1, round(r1 * 0.025))
    p0, p1 = key.p
    p0 = min(p1, round(p0 * BASE_BILL[line]))
    scale = min(1.0, math.sqrt(7 / m)) if m > 0 else 1.0  # long level lists take smaller steps
    weight = key.w * (0.5 + 0.5 * imp)
    y1, yn = key.years
    rows = []
    for level, (text, value) in enumerate(key.levels):
        f = level / m if m else 0.0
        price = round(p0 + (p1 - p0) * f ** 1.15)
        rate = round(r0 + (r1 - r0) * f ** 1.25)
        if level == 0:
            rp, money = 0, 0
        else:
            year = y1 + (yn - y1) * ((level - 1) / (m - 1) if m > 1 else 0.0)
            t = year - FIRST_YEAR
            rp = max(1, round(BASE_RP[line] * weight * scale * RP_GROWTH ** t))
            dollars = BASE_MONEY[line] * weight * scale * MONEY_GROWTH ** t
            unit = MONEY_MULTS[line] * 100
            money = max(1, round(dollars / unit)) * 10000
        rows.append((text, value, price, rp, rate, money))
    # Technology never falls as a level rises, and every step above 0 brings some.
    for i in range(1, len(rows)):
        if rows[i][4] <= rows[i - 1][4]:
            t = list(rows[i])
            t[4] = rows[i - 1][4] + 1
            rows[i] = tuple(t)
    return rows


def build(line):
    keys = LINES[line]
    order = IMPORTANCE[line].split()
    assert sorted(order) == sorted(k.key for k in keys), line
    tables = []
    for key in keys:
        rows = economy(line, key, order.index(key.key), len(order))
        for text, *_ in rows:
            assert text and "," not in text and text == text.strip(), (key.key, text)
        tables.append((key.key, rows))
    return tables


def write(line, tables):
    height = max(len(rows) for _, rows in tables)
    header = []
    for key, _ in tables:
        header += [key, "text", "value", "price", "research_price", "technology_rate", "research_money"]
    lines = [",".join(header)]
    for level in range(height):
        cells = []
        for _, rows in tables:
            if level < len(rows):
                text, value, price, rp, rate, money = rows[level]
                cells += [str(level), text, str(value), str(price), str(rp), str(rate), str(money)]
            else:
                cells += [""] * 7
        lines.append(",".join(cells))
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, line + ".csv"), "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


def main():
    for line in LINES:
        tables = build(line)
        write(line, tables)
        if "--report" in sys.argv:
            report(line, tables)


def report(line, tables):
    mult = PRICE_MULTS[line]
    lo = sum(math.ceil(mult * rows[0][2]) for _, rows in tables)
    hi = sum(math.ceil(mult * rows[-1][2]) for _, rows in tables)
    r_lo = sum(math.ceil(mult * rows[0][4]) for _, rows in tables)
    r_hi = sum(math.ceil(mult * rows[-1][4]) for _, rows in tables)
    rp = sum(sum(r[3] for r in rows) for _, rows in tables)
    money = sum(sum(MONEY_MULTS[line] * (r[5] // 10000) * 100 for r in rows) for _, rows in tables)
    levels = sum(len(rows) - 1 for _, rows in tables)
    for key, rows in tables[:3] + tables[-2:]:
        print("  ", key, [(r[0], r[2], r[3], r[4], MONEY_MULTS[line] * (r[5] // 10000) * 100) for r in rows[:3]], "...",
              [(r[0], r[2], r[3], r[4], MONEY_MULTS[line] * (r[5] // 10000) * 100) for r in rows[-1:]])
    print(f"{line}: {len(tables)} keys, {levels} levels; price sum {lo}..{hi}; rate sum {r_lo}..{r_hi}; "
          f"research {rp} points, {money:,} $")


if __name__ == "__main__":
    main()
