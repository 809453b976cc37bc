#!/usr/bin/env python3
"""Checks one translation against English.

    scripts/check-translations.py N [--root DIR]

N is the language number (1..12). For resources/Languages, Training and Reviews the file lang-N.json
must be valid UTF-8 JSON of the shape {"values":[{"id":..,"value":..}, ...]} with the ids of lang-0 in
the same order (no missing, extra or repeated ids). Every value keeps the placeholders ({0}), tags
(<...>), "\\n", "^" and "`" of its English text, as a multiset; a plural id (scripts/plural-ids.txt)
holds exactly as many "|" forms as the language needs, each with the English placeholders (the
"one" form of a language where it means exactly 1 may leave one placeholder, the count, out); a value
equal to its English text must be listed in the glossary's "same_as_english" (texts without letters,
such as "{0}%" or "30", need no listing). resources/Languages/glossary/lang-N.json must be valid:
{"terms":[{"en","tr","note"}...], "same_as_english":[ids]}.
Exit status 0 when the language passes, 1 otherwise; every fault is printed.
"""
import argparse
import collections
import json
import os
import re
import sys

FOLDERS = ("Languages", "Training", "Reviews")
CODES = ["en", "ru", "de", "fr", "es", "pt", "it", "hi", "pl", "uk", "zh-CN", "tr", "id"]
# Forms a plural text holds, by language number (src/core/PluralForms.cpp).
FORM_COUNT = {1: 3, 8: 3, 9: 3, 10: 1, 12: 1}
# Languages whose first form is for exactly 1: it may leave the count out ("letzte Woche").
ONE_IS_ONE = {0, 2, 4, 6, 8, 11}
MARKS = re.compile(r"\{\d+(?:,-?\d+)?(?::[^}]*)?\}|<[^<>]*>|\\n|\n|\^|`")
LETTER = re.compile(r"[^\W\d_]", re.UNICODE)


def form_count(language):
    return FORM_COUNT.get(language, 2)


def marks(text):
    return collections.Counter(m if m != "\\n" else "\n" for m in MARKS.findall(text))


def load(path, faults):
    try:
        with open(path, "rb") as f:
            raw = f.read()
    except OSError as error:
        faults.append(f"{path}: cannot be read ({error.strerror})")
        return None
    try:
        text = raw.decode("utf-8")
    except UnicodeDecodeError as error:
        faults.append(f"{path}: not UTF-8 ({error})")
        return None
    try:
        return json.loads(text)
    except json.JSONDecodeError as error:
        faults.append(f"{path}: not valid JSON (line {error.lineno}: {error.msg})")
        return None


def entries(data, path, faults):
    values = data.get("values") if isinstance(data, dict) else None
    if not isinstance(values, list):
        faults.append(f'{path}: no "values" array')
        return None
    out = []
    for i, entry in enumerate(values):
        if not (isinstance(entry, dict) and isinstance(entry.get("id"), str) and isinstance(entry.get("value"), str)):
            faults.append(f"{path}: entry {i + 1} is not {{\"id\": text, \"value\": text}}")
            continue
        out.append((entry["id"], entry["value"]))
    return out


def plural_ids(root):
    path = os.path.join(root, "scripts", "plural-ids.txt")
    with open(path, encoding="utf-8") as f:
        return {line.strip() for line in f if line.strip() and not line.startswith("#")}


def check_file(root, folder, language, plurals, same, faults, warnings):
    base = os.path.join(root, "resources", folder)
    english_path = os.path.join(base, "lang-0.json")
    path = os.path.join(base, f"lang-{language}.json")
    english_data = load(english_path, faults)
    data = load(path, faults)
    if english_data is None or data is None:
        return 0
    english = entries(english_data, english_path, faults)
    translation = entries(data, path, faults)
    if english is None or translation is None:
        return 0
    name = f"{folder}/lang-{language}.json"

    counts = collections.Counter(i for i, _ in translation)
    for key, n in counts.items():
        if n > 1:
            faults.append(f"{name}: id {key!r} appears {n} times")
    english_ids = [i for i, _ in english]
    english_set = set(english_ids)
    for key in counts:
        if key not in english_set:
            faults.append(f"{name}: id {key!r} is not in lang-0")
    missing = [i for i in english_ids if i not in counts]
    for key in missing:
        faults.append(f"{name}: id {key!r} of lang-0 is missing")
    if not missing and len(counts) == len(translation):
        order = [i for i, _ in translation if i in english_set]
        if order != english_ids:
            first = next(k for k, (a, b) in enumerate(zip(order, english_ids)) if a != b)
            faults.append(f"{name}: ids are not in lang-0's order (entry {first + 1} is {order[first]!r}, "
                          f"lang-0 has {english_ids[first]!r})")

    english_values = dict(english)
    wanted_forms = form_count(language)
    for key, value in translation:
        if key not in english_values:
            continue
        source = english_values[key]
        where = f"{name}: {key!r}"
        if folder == "Languages" and key in plurals:
            english_forms = source.split("|")
            forms = value.split("|")
            if len(forms) != wanted_forms:
                faults.append(f"{where}: {len(forms)} plural form(s), {CODES[language]} needs {wanted_forms}")
            want = marks(english_forms[-1])
            for k, form in enumerate(forms):
                got = marks(form)
                if k == 0 and language in ONE_IS_ONE and len(forms) > 1 and not (got - want) and \
                        len(want - got) == 1 and all(m.startswith("{") for m in want - got):
                    continue  # the count alone left out of the "one" form
                if got != want:
                    faults.append(f"{where}: form {k + 1} has {sorted(marks(form).elements())}, "
                                  f"English has {sorted(want.elements())}")
                if not form.strip():
                    faults.append(f"{where}: form {k + 1} is empty")
        else:
            if "|" in value and "|" not in source:
                faults.append(f'{where}: "|" in a text that has no plural forms')
            if marks(value) != marks(source):
                faults.append(f"{where}: placeholders/tags {sorted(marks(value).elements())} differ from "
                              f"English {sorted(marks(source).elements())}")
        if not value.strip() and source.strip():
            faults.append(f"{where}: empty text")
        listed = key in same or f"{folder}/{key}" in same
        if value == source and source and LETTER.search(source) and not listed:
            faults.append(f"{where}: same as English and not in the glossary's same_as_english")
        if listed and value != source:
            warnings.append(f"{where}: listed in same_as_english but differs from English")
    return len(translation)


def check_glossary(root, language, faults):
    path = os.path.join(root, "resources", "Languages", "glossary", f"lang-{language}.json")
    if not os.path.exists(path):
        faults.append(f"glossary/lang-{language}.json: missing")
        return set()
    data = load(path, faults)
    if data is None:
        return set()
    if not isinstance(data, dict):
        faults.append(f"glossary/lang-{language}.json: not an object")
        return set()
    terms = data.get("terms")
    if not isinstance(terms, list) or not all(isinstance(t, dict) and isinstance(t.get("en"), str) and
                                              isinstance(t.get("tr"), str) for t in terms):
        faults.append(f'glossary/lang-{language}.json: "terms" must be a list of {{"en","tr","note"}}')
    same = data.get("same_as_english", [])
    if not isinstance(same, list) or not all(isinstance(s, str) for s in same):
        faults.append(f'glossary/lang-{language}.json: "same_as_english" must be a list of ids')
        return set()
    return set(same)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("language", type=int, help="language number, 1..12")
    parser.add_argument("--root", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                        help="checkout to check (default: this one)")
    args = parser.parse_args()
    if not 1 <= args.language <= 12:
        parser.error("the language number is 1..12 (0 is English itself)")
    faults, warnings = [], []
    same = check_glossary(args.root, args.language, faults)
    plurals = plural_ids(args.root)
    sizes = [check_file(args.root, folder, args.language, plurals, same, faults, warnings) for folder in FOLDERS]
    for line in warnings:
        print("warning: " + line)
    for line in faults:
        print(line)
    status = "passes" if not faults else f"has {len(faults)} fault(s)"
    print(f"lang-{args.language} ({CODES[args.language]}): {status}; "
          + ", ".join(f"{folder} {n} texts" for folder, n in zip(FOLDERS, sizes)))
    return 0 if not faults else 1


if __name__ == "__main__":
    sys.exit(main())
