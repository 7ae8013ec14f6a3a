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


def pixel(position):
    return round(512 + 76.8 * position[0]), round(384 - 76.8 * position[1])


# The book's buttons over the room: "Weiter" and "Zurück" at the top left, "Pause" and "Tasche" at the right.
BUTTONS = [(0, 0, 150, 150), (870, 0, 1024, 90), (870, 680, 1024, 768)]


def tappable_things(room, walking):
    """The room's entities that can be tapped (walking ones or still ones) and that no button covers, by
    name, with their window pixels."""
    scene = json.loads((ROOT / f"data/Scenes/{room}.json").read_text())["objects"][0]
    out = {}
    for o in scene.get("children", []):
        types = [c["type"] for c in o.get("components", [])]
        x, y = pixel(o.get("position", [0, 0]))
        covered = any(left <= x <= right and top <= y <= bottom for left, top, right, bottom in BUTTONS)
        if "Entity" in types and ("Movement" in types) == walking and "BoxCollider2D" in types and not covered:
            out[o["name"]] = (x, y)
    return out


def categories():
    inc = (ROOT / "src/books/content/BooksContent.inc").read_text()
    return {m[0]: [x.strip() for x in m[1].split(",") if x.strip()]
            for m in re.findall(r"^BOOKS_CATEGORY\((\w+)((?:,\s*\w+)*)\)", inc, re.M)}


def pick(body, things, members, named):
    """What the set-up switches on last (a category: its members), then what it gives a state, among the
    things that stay where the room has them; not named: a thing of the room the set-up leaves alone."""
    switched = {}
    for name, switch in re.findall(r"(\w+) (on|off)\b", body):
        for member in members.get(name, [name]):
            switched[member] = switch == "on"
    moved = set(re.findall(r"(\w+) (?:jumps to|walks to|snapped to|start here)", body))
    stated = re.findall(r'(\w+) "[^"]*"', body)
    if named:
        return next((n for n in [n for n, on in switched.items() if on] + [n for n in stated if switched.get(n, True)]
                     if n in things and n not in moved), None)
    return next((n for n in things if n not in moved and n not in switched and n not in body), None)


def main():
    book = sys.argv[1] if len(sys.argv) > 1 else ""
    if book not in TABLE_OF_BOOK:
        sys.exit("usage: book-playtest-taps.py " + "|".join(TABLE_OF_BOOK))
    rows = set_ups(book)
    members = categories()
    for context, room in chapters(book):
        game = "_Game_Draw" in context or context.endswith("_JumpAndRun")
        name = None
        for named, walking in ([] if game else [(True, False), (False, False), (True, True), (False, True)]):
            name = pick(rows.get(context, ""), tappable_things(room, walking), members, named)
            if name:
                break
        if not name:
            print(context, room, "- - -")
            continue
        x, y = (tappable_things(room, False) | tappable_things(room, True))[name]
        print(context, room, x, y, name)


if __name__ == "__main__":
    main()
