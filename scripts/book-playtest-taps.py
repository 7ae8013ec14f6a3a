#!/usr/bin/env python3
"""Prints, for each chapter of a book in chapter order (scripts/book-chapters.txt), where the book's
play-through taps so that the chapter answers with a game event of its own:
    <context> <room> <window x> <window y> <record>
the record being a still thing of the chapter's room that its set-up switches on or puts in a state (else
the room's first still thing the set-up leaves alone; in a room without one, a character that stays put); "- - -" for a game (drawing, jump-and-run), where
the room's own "enter" is the chapter's event. Window pixels of the 1024x768 window: the room camera shows
10 units of height centred on the origin, so world (x, y) is pixel (512 + 76.8 x, 384 - 76.8 y).
Usage: scripts/book-playtest-taps.py FLOW_PARENT   (FENLO, TRUV, MOSK, KALMO or ZORV)"""
import json, pathlib, re, sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
TABLE_OF_BOOK = {"FENLO": "Garden", "TRUV": "Circus", "MOSK": "School", "KALMO": "Bear", "ZORV": "Forest"}


def chapters(parent):
    out, section = [], None
    for line in (ROOT / "scripts/book-chapters.txt").read_text().splitlines():
        line = line.split("#")[0].strip()
        if line.startswith("["):
            section = line.strip("[]")
        elif line and section == parent:
            out.append(line.split())
    return out


def set_ups(book):
    rows, section = {}, None
    last = None
    for raw in (ROOT / f"data/Resources/Content/Scripts/{TABLE_OF_BOOK[book]}.txt").read_text().splitlines():
        line = raw.strip()
        if not line or line.startswith("#"):
            continue
        if line.startswith("["):
            section, last = line.strip("[]"), None
        elif section == "set-ups" and raw[:1].isspace() and last:
            rows[last] += " " + line
        elif section == "set-ups":
            last, _, body = line.partition(":")
            rows[last] = body
    return rows


def tappable_things(room, walking):
    """The room's entities that can be tapped (walking ones or still ones), by name, with their positions."""
    scene = json.loads((ROOT / f"data/Scenes/{room}.json").read_text())["objects"][0]
    out = {}
    for o in scene.get("children", []):
        types = [c["type"] for c in o.get("components", [])]
        if "Entity" in types and ("Movement" in types) == walking and "BoxCollider2D" in types:
            out[o["name"]] = o["position"]
    return out


def pick(body, things):
    moved = set(re.findall(r"(\w+) (?:jumps to|walks to|snapped to|start here|off)", body))
    for pattern in (r"(\w+) on\b", r'(\w+) "[^"]*"'):
        for name in re.findall(pattern, body):
            if name in things and name not in moved:
                return name
    return next((n for n in things if n not in moved and n not in body), None)


def main():
    book = sys.argv[1] if len(sys.argv) > 1 else ""
    if book not in TABLE_OF_BOOK:
        sys.exit("usage: book-playtest-taps.py " + "|".join(TABLE_OF_BOOK))
    rows = set_ups(book)
    for context, room in chapters(book):
        game = "_Game_Draw" in context or context.endswith("_JumpAndRun")
        name = None
        for walking in ([] if game else [False, True]):
            things = tappable_things(room, walking)
            name = pick(rows.get(context, ""), things)
            if name:
                break
        if not name:
            print(context, room, "- - -")
            continue
        x, y = things[name][0], things[name][1]
        print(context, room, round(512 + 76.8 * x), round(384 - 76.8 * y), name)


if __name__ == "__main__":
    main()
