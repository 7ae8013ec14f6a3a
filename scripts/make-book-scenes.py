#!/usr/bin/env python3
"""Writes the five books' scenes from their generated content and their script tables, never by hand:
- data/Scenes/<Room>.json for each of the 34 rooms: every record of the room (by its name's room suffix,
  and the characters the room's set-ups name) as an entity with a placeholder picture per state the tables
  set, a caption showing its name, state, skin, mouth and gaze (RecordLabel), and for a character a walker,
  a skeleton with its skins, mouths and cloth groups, an animator with the bools it is given and a gaze;
  the places the scripts walk or jump to as scene objects; the drawing and jump-and-run rooms around the
  sample's mini games;
- data/Scenes/BooksMasterScene.json: the books' game (BooksContent), its flow (scripts/book-chapters.txt:
  the contexts under their flow parents in chapter order, each in its room) and its interface;
- the stand-ins for every name the tables run or hear: a short clip "AudioEffects/<name>" for a sound,
  a small task "Tasks/<name>" for a designers' task (scripts/book-stand-ins.txt lists what was made).
Run it again after a table or the content changes: ./scripts/make-book-scenes.py"""
import copy, json, math, pathlib, re, struct, sys, zlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
DATA = ROOT / "data"
INC = ROOT / "src/books/content/BooksContent.inc"
TABLES = DATA / "Resources/Content/Scripts"
CHAPTERS = ROOT / "scripts/book-chapters.txt"
sys.path.insert(0, str(ROOT / "scripts"))
from png_writer import png  # noqa: E402

# ---- the generated content

inc = INC.read_text()
ENTITIES = re.findall(r"^BOOKS_ENTITY\((\w+),", inc, re.M)
ROOMS = re.findall(r"^BOOKS_ROOM\((\w+)\)", inc, re.M)
CONTEXTS = re.findall(r"^BOOKS_CONTEXT\((\w+)\)", inc, re.M)
CATEGORIES = {m[0]: [x.strip() for x in m[1].split(",") if x.strip()]
              for m in re.findall(r"^BOOKS_CATEGORY\((\w+)((?:,\s*\w+)*)\)", inc, re.M)}
VARIABLES = {"Var_" + m[0]: [x.strip() for x in m[1].split(",") if x.strip()]
             for m in re.findall(r"^BOOKS_ENTITY_VARIABLE\((\w+)((?:,\s*\w+)*)\)", inc, re.M)}
ENTITY_SET = set(ENTITIES)
ROOMS_BY_LENGTH = sorted(ROOMS, key=len, reverse=True)


def room_of(name):
    for room in ROOMS_BY_LENGTH:
        if name.endswith("_" + room):
            return room
    return None


def members(name):
    """The records a subject stands for: itself, a category's members, a variable's allowed values."""
    if name in ENTITY_SET:
        return [name]
    if name in CATEGORIES:
        return [r for m in CATEGORIES[name] for r in members(m)]
    if name in VARIABLES:
        return [r for m in VARIABLES[name] for r in members(m)]
    return []


# ---- the flow data

def read_chapters():
    parents, current = {}, None
    for line in CHAPTERS.read_text().splitlines():
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        if line.startswith("["):
            current = line.strip("[]")
            parents[current] = []
            continue
        context, room = line.split()
        parents[current].append((context, room))
    return parents


PARENTS = read_chapters()
ROOM_OF_CONTEXT = {c: r for chapters in PARENTS.values() for c, r in chapters}
BOOK_OF_TABLE = {"Garden": "FENLO", "School": "MOSK", "Forest": "ZORV", "Circus": "TRUV", "Bear": "KALMO",
                 "Library": "Library"}

# The routines the set-ups share, in the tables' own words.
ROUTINES = {
    "CatBearBench": 'Cat "sitting"; Bear "sitting"; Cat jumps to "Cat_Bench"; Bear jumps to "Bear_Bench"; '
                    'Cat looks left; Bear looks left; Cat cloth "Head" "Smiling"; Bear cloth "Head" "Smiling"',
    "MorvaTobbeDesk": 'Morva on; Tobbe on; MorvasChair_School2 on; Morva "staticSit"; Tobbe "static"; Teacher on; '
                      'Morva looks at Teacher; Tobbe looks at Teacher; Morva mouth "Smiling"; Bag_School2 on',
    "DisableKalmoLettersStuff": "AllLetters_Castle2 off; Frogs_Castle2 off; Hat_Castle2 off; MagicCloud_Castle2 off; "
                                "Rabbit_Castle2 off; Puddle_Castle2 off",
    "AWordsAllInBubble": 'Pineapple_Castle1 "bubble"; Apple_Castle1 "bubble"; Anchor_Castle1 "bubble"; '
                         'Rabbit_Castle1 "bubble"; Lamp_Castle1 "bubble"',
    "DisableKangaroos": "KangarooBig off; KangarooSmall off",
    "TutorialKangarooSetup": "KangarooSmall on; KangarooBig on",
}


# ---- what the tables ask of the scenes

class Looks:
    def __init__(self):
        self.states, self.skins, self.mouths, self.bools, self.triggers = {}, {}, {}, {}, {}
        self.clothes = {}  # record -> group -> clothes
        self.characters = set()
        self.rooms = {}  # record -> rooms it is named in
        self.places = {}  # room -> place names
        self.runs, self.hears = set(), set()
        self.cover_read = {}  # book -> instruction key that marks its cover "read"
        self.last_chapter = {}  # book -> the context whose set-up writes LastBook

    def add(self, table, record, value):
        table.setdefault(record, [])
        if value not in table[record]:
            table[record].append(value)

    def place(self, room, name):
        if room:
            self.places.setdefault(room, set()).add(name)


LOOKS = Looks()
NAME_RE = re.compile(r"\b(\w+)\b")


def expand_its_name(text, member):
    """'its name + "_X"' and 'its name' said of a category's member."""
    text = re.sub(r'its name \+ "([^"]*)"', lambda m: '"' + member + m.group(1) + '"', text)
    return text.replace("its name", '"' + member + '"')


def scan_phrase(phrase, rooms):
    phrase = phrase.strip()
    if not phrase:
        return
    m = re.match(r"(?:each member of (\w+)|every member of (\w+) in turn|for ([\w, ]+)):\s*(.*)$", phrase)
    if m:
        said_of = members(m.group(1) or m.group(2)) if not m.group(3) else [r.strip() for r in m.group(3).split(",")]
        for member in said_of:
            for part in m.group(4).split(","):
                part = expand_its_name(part.strip(), member)
                scan_phrase(part if part.startswith(member) else member + " " + part, rooms)
        return
    # Only the fall-back state is made: which objects have the first one is the designers' choice.
    m = re.match(r'(\w+) when loaded "[^"]+" if it has that state else "([^"]+)"$', phrase)
    if m:
        scan_phrase(m.group(1) + ' "' + m.group(2) + '"', rooms)
        return
    if phrase in ROUTINES:
        for part in ROUTINES[phrase].split(";"):
            scan_phrase(part, rooms)
        return
    for word in NAME_RE.findall(phrase):
        for record in members(word):
            for room in rooms:
                LOOKS.rooms.setdefault(record, set()).add(room)
    m = re.match(r'(run|hear) "([^"]+)"', phrase)
    if m:
        (LOOKS.runs if m.group(1) == "run" else LOOKS.hears).add(m.group(2))
        return
    m = re.match(r"player is (\w+)|(\w+) (?:gaze \w+|looks (?:left|right|at \w+))", phrase)
    if m:
        LOOKS.characters.update(members(m.group(1) or m.group(2)))
        return
    m = re.match(r'(\w+) (walks|jumps) to "([^"]+)"', phrase)
    if m:
        LOOKS.characters.update(members(m.group(1)))
        for room in rooms:
            LOOKS.place(room, m.group(3))
        return
    m = re.match(r'(\w+) (skin|mouth|bool|trigger) "([^"]+)"', phrase)
    if m:
        table = {"skin": LOOKS.skins, "mouth": LOOKS.mouths, "bool": LOOKS.bools, "trigger": LOOKS.triggers}[m.group(2)]
        for record in members(m.group(1)):
            LOOKS.characters.add(record)
            LOOKS.add(table, record, m.group(3))
        return
    m = re.match(r'(\w+) cloth "([^"]+)" "([^"]+)"', phrase)
    if m:
        for record in members(m.group(1)):
            LOOKS.characters.add(record)
            if m.group(2) == "Mouth":
                LOOKS.add(LOOKS.mouths, record, m.group(3))
            else:
                LOOKS.add(LOOKS.clothes.setdefault(record, {}), m.group(2), m.group(3))
        return
    # A state: E "s", and in conditions E is "s", all C "s", any C "s".
    m = re.match(r'(?:all |any )?(\w+) (?:is )?"([^"]+)"$', phrase)
    if m and (m.group(1) in ENTITY_SET or m.group(1) in CATEGORIES or m.group(1) in VARIABLES):
        for record in members(m.group(1)):
            LOOKS.add(LOOKS.states, record, m.group(2))


def table_rows(path):
    """The rows of a table, each with its indented continuation lines joined on."""
    rows = []
    for raw in path.read_text().splitlines():
        line = raw.strip()
        if not line or line.startswith("#"):
            continue
        if raw[:1].isspace() and rows:
            rows[-1] += " " + line
        else:
            rows.append(line)
    return rows


def table_files():
    """The books' tables; a folder given on the command line adds the tables of books not yet in the tree."""
    files = {p.name: p for p in TABLES.glob("*.txt")}
    for folder in sys.argv[1:]:
        for p in pathlib.Path(folder).glob("*.txt"):
            files.setdefault(p.name, p)
    return [files[name] for name in sorted(files)]


def scan_tables():
    found = []
    for path in table_files():
        book = BOOK_OF_TABLE.get(path.stem)
        if not book:
            continue
        book_rooms = sorted({r for c, r in PARENTS.get(book, [])})
        section = None
        for line in table_rows(path):
            if line.startswith("["):
                section = line.strip("[]")
                continue
            head, _, body = line.partition(":")
            head = head.strip()
            if section == "set-ups" and "LastBook :=" in body:
                LOOKS.last_chapter[book] = head
            if section == "instructions" and re.search(r'\w+_LibraryInside "read"', body):
                LOOKS.cover_read[book] = re.findall(r'"([0-9A-F]{8})"', head)[0]
            if section == "set-ups" and head in ROOM_OF_CONTEXT:
                rooms = [ROOM_OF_CONTEXT[head]]
            else:
                rooms = []  # a script's room is known only through the records it names
            for phrase in re.split(r";(?![^\"]*\"[^\"]*$)", body):
                for part in re.split(r"\s+(?:then|unless [^:]*:)\s+", phrase):
                    scan_phrase(part.strip().rstrip(","), rooms)
            if section != "set-ups":
                scan_script_places(body, book_rooms)
        found.append(path.name)
    return found


def scan_script_places(body, book_rooms):
    """A script's walk or jump target lies in the rooms where the walking character is."""
    for who, target in re.findall(r'(\w+) (?:walks|jumps) to "([^"]+)"', body):
        rooms = set()
        for record in members(who):
            rooms |= LOOKS.rooms.get(record, set()) | ({room_of(record)} if room_of(record) else set())
        for room in (rooms & set(book_rooms)) or book_rooms[:1]:
            LOOKS.place(room, target)
        for record in members(who):
            if not LOOKS.rooms.get(record) and not room_of(record) and book_rooms:
                LOOKS.rooms.setdefault(record, set()).add(book_rooms[0])


# ---- pictures

COLOURS = [(0.85, 0.45, 0.3), (0.35, 0.6, 0.35), (0.35, 0.5, 0.8), (0.8, 0.7, 0.3), (0.6, 0.4, 0.7),
           (0.3, 0.65, 0.65), (0.8, 0.45, 0.6), (0.55, 0.55, 0.55)]


def colour(name):
    return COLOURS[sum(name.encode()) % len(COLOURS)]


def write_if_changed(path, data):
    path.parent.mkdir(parents=True, exist_ok=True)
    if isinstance(data, str):
        data = data.encode()
    if not path.exists() or path.read_bytes() != data:
        path.write_bytes(data)


# The mouths are dark on every body colour, so a set-up's mouth shows in a screenshot.
MOUTH_COLOUR = (0.35, 0.08, 0.1)


def write_solid_sprites():
    for name, (r, g, b) in [(f"Colour{i}", c) for i, c in enumerate(COLOURS)] + [("Mouth", MOUTH_COLOUR)]:
        row = [(int(r * 255), int(g * 255), int(b * 255), 255)] * 8
        write_if_changed(DATA / f"Resources/Sprites/Books/{name}.png", png([row] * 8))


def sprite_of(name):
    return f"Books/Colour{COLOURS.index(colour(name))}"


# ---- characters: skeleton, animator, skin changer

def skeleton_of(record):
    skins = LOOKS.skins.get(record, [])
    mouths = LOOKS.mouths.get(record, [])
    groups = LOOKS.clothes.get(record, {})
    slots = [{"name": "body", "bone": "root", "attachment": "body"},
             {"name": "mouth", "bone": "root", "attachment": mouths[0] if mouths else ""},
             {"name": "eyes", "bone": "root", "attachment": "Forward"}]
    default = {"body": {"body": {"sprite": sprite_of(record), "width": 1.2, "height": 1.6}},
               # each of the record's mouths a size of its own: a change of mouth is seen, not only read
               "mouth": {m: {"sprite": "Books/Mouth", "width": round(0.3 + 0.12 * i, 2),
                             "height": round(0.08 + 0.05 * i, 2), "y": 0.3}
                         for i, m in enumerate(mouths)},
               "eyes": {e: {"sprite": "Books/Colour7", "width": 0.6, "height": 0.12, "y": 0.6,
                            "x": {"Left": -0.2, "Right": 0.2}.get(e, 0)}
                        for e in ("Forward", "Back", "Up", "Down", "Left", "Right")}}
    for group, clothes in groups.items():
        slots.append({"name": group, "bone": "root", "attachment": clothes[0]})
        default[group] = {c: {"sprite": sprite_of(c), "width": 0.8, "height": 0.3, "y": 0.9} for c in clothes}
    skin_table = {"default": default}
    for skin in skins:
        skin_table[skin] = {"body": {"body": {"sprite": sprite_of(skin), "width": 1.2, "height": 1.6}}}
    return {"bones": [{"name": "root"}], "slots": slots, "skins": skin_table}


def animator_of(record):
    states = [{"name": "Idle", "length": 1, "loop": True}]
    params = [{"name": b, "type": "Bool"} for b in LOOKS.bools.get(record, [])]
    params += [{"name": t, "type": "Trigger"} for t in LOOKS.triggers.get(record, [])]
    return {"parameters": params, "defaultState": "Idle", "states": states, "clips": [], "transitions": []}


def character_parts(record):
    write_if_changed(DATA / f"Resources/Skeletons/Books/{record}.json", json.dumps(skeleton_of(record), indent=1) + "\n")
    write_if_changed(DATA / f"Resources/Animators/Books/{record}.json", json.dumps(animator_of(record), indent=1) + "\n")
    groups = [{"name": "Mouth", "boneSlots": ["mouth"], "clothes": LOOKS.mouths.get(record, [])}]
    groups += [{"name": g, "boneSlots": [g], "clothes": c} for g, c in LOOKS.clothes.get(record, {}).items()]
    body = {"name": "Body", "position": [0, -0.1, 0], "components": [
        {"type": "Skeleton", "skeletonData": f"Skeletons/Books/{record}", "sortingOrder": 5},
        {"type": "Animator", "controller": f"Animators/Books/{record}"},
        {"type": "GazeDirection", "eyesSlotName": "eyes", "eyesForward": "Forward", "eyesBackwards": "Back",
         "eyesUp": "Up", "eyesDown": "Down"}]}
    changer = {"type": "SkinChanger", "skeletonSkins": LOOKS.skins.get(record, []), "clothesGroups": groups,
               "groupNames": [g["name"] for g in groups]}
    walker = {"type": "Movement", "FollowClick": False, "WalkSpeed": 2.5, "RunSpeed": 4.5, "MovementTolerance": 0.1}
    body["components"].append(changer)  # beside the skeleton it dresses
    return [walker], body


# ---- rooms

def caption(room, path, width, height):
    return {"name": "Caption", "position": [0, -height / 2 - 0.05, 0], "scale": [0.01, 0.01, 1], "components": [
        {"type": "RectTransform", "sizeDelta": [width * 100, 90], "pivot": [0.5, 1]},
        {"type": "Canvas", "renderMode": "WorldSpace", "sortingOrder": 20}],
        "children": [{"name": "Text", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "Text", "text": path.rsplit("/", 1)[-1], "fontSize": 15, "alignment": "UpperCenter",
             "color": [0.1, 0.1, 0.1], "raycastTarget": False}]}]}


# The library room's covers: the book records, titled as the app's book table has them.
COVERS = {"RankelgrundBook_LibraryInside": "Rankelgrund", "TralloppaBook_LibraryInside": "Tralloppa",
          "WundelhofBook_LibraryInside": "Wundelhof", "KalmoReads_LibraryInside": "Brummeling",
          "TannwisperBook_LibraryInside": "Tannwisper"}


def record_object(room, record, x, y, w, h):
    path = f"{room}/{record}"
    character = record in LOOKS.characters
    states = LOOKS.states.get(record, [])
    comps = [{"type": "Entity", "ApplySavedPosition": False},
             {"type": "BoxCollider2D", "size": [w, h]},
             {"type": "RecordLabel", "caption": {"object": path + "/Caption/Text", "component": "Text"}}]
    children = []
    size = [w * 0.9, h * 0.55 if character else h * 0.7]
    if record in COVERS:
        comps.append({"type": "SelectBook", "BookToLoad": COVERS[record], "zoomScale": 2})
        states = ["default", "read"]
    if states:
        for i, state in enumerate(states):
            children.append({"name": state, "active": i == 0, "components": [
                {"type": "ShapeRenderer", "shape": "Rectangle" if i % 2 == 0 else "Ellipse", "size": size,
                 "color": list(colour(record + state)), "sortingOrder": 2},
                {"type": "EntityState"}]})
    else:
        comps.insert(1, {"type": "ShapeRenderer", "shape": "Rectangle", "size": size,
                         "color": list(colour(record)), "sortingOrder": 2})
    if character:
        extra, body = character_parts(record)
        comps += extra
        children.append(body)
    children.append(caption(room, path, w, h * 0.7))
    return {"name": record, "position": [round(x, 3), round(y, 3), 0], "components": comps, "children": children}


def grid(n, left=-6.4, top=3.9, width=12.8, height=7.6):
    cols = max(1, math.ceil(math.sqrt(n * width / height)))
    rows = max(1, math.ceil(n / cols))
    w, h = width / cols, height / rows
    return [(left + w * (i % cols + 0.5), top - h * (i // cols) - h * 0.35, w * 0.8, min(h * 0.6, 2.2))
            for i in range(n)], w


def room_records(room):
    own = [e for e in ENTITIES if room_of(e) == room]
    shared = [e for e in ENTITIES if room_of(e) is None and room in LOOKS.rooms.get(e, set())
              and e not in ("Narrator", "BookText")]
    return own + shared


def camera(room):
    return {"name": "Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [
        {"type": "Camera", "orthographicSize": 5, "backgroundColor": list(room_background(room))},
        {"type": "Physics2DRaycaster"},
        {"type": "SystemCamera", "horizontalScrollTolerance": 0, "verticalScrollTolerance": 0,
         "horizontal": [0, 0], "vertical": [0, 0]}]}


def room_background(room):
    r, g, b = colour(room)
    return (0.75 + r * 0.25, 0.75 + g * 0.25, 0.75 + b * 0.25)


def title(room):
    return {"name": "Title", "position": [0, 4.6, 0], "scale": [0.01, 0.01, 1], "components": [
        {"type": "RectTransform", "sizeDelta": [1400, 60]},
        {"type": "Canvas", "renderMode": "WorldSpace", "sortingOrder": 1}],
        "children": [{"name": "Text", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "Text", "text": room, "fontSize": 40, "fontStyle": "Bold", "alignment": "MiddleCenter",
             "color": [0.2, 0.2, 0.2], "raycastTarget": False}]}]}


def floor():
    return {"name": "Floor", "layer": "navMesh", "position": [0, -4.2, 0], "components": [
        {"type": "ShapeRenderer", "shape": "Rectangle", "size": [16, 1.2], "color": [0.5, 0.45, 0.4, 0.35],
         "sortingOrder": -9},
        {"type": "PolygonCollider2D", "paths": [[[-8, -0.6], [8, -0.6], [8, 0.6], [-8, 0.6]]]},
        {"type": "MovementArea"}]}


def places(room):
    names = sorted(LOOKS.places.get(room, set()))
    out = []
    for i, name in enumerate(names):
        x = -7.5 + 15 * (i + 0.5) / max(1, len(names))
        out.append({"name": name, "position": [round(x, 3), -4.2, 0], "components": [
            {"type": "ShapeRenderer", "shape": "Ellipse", "size": [0.25, 0.12], "color": [0.2, 0.2, 0.2, 0.5],
             "sortingOrder": -8}]})
    return out


def retarget(value, old, new):
    """A copied scene's references moved from its old root to the new one."""
    if isinstance(value, dict):
        return {k: retarget(v, old, new) for k, v in value.items()}
    if isinstance(value, list):
        return [retarget(v, old, new) for v in value]
    if isinstance(value, str) and (value == old or value.startswith(old + "/")):
        return new + value[len(old):]
    return value


def sample_children(scene, room, keep=None):
    data = json.loads((DATA / f"Scenes/{scene}.json").read_text())
    children = [c for c in data["objects"][0]["children"] if c["name"] != "Camera" and (keep is None or keep(c))]
    return retarget(copy.deepcopy(children), scene, room), data["objects"][0]["components"]


def jump_run_room(room, records):
    """The sample's jump-and-run field with the book's platformer kangaroo as runner and the room's
    collectables as its berries."""
    children, comps = sample_children("DemoJump", room, keep=lambda c: not c["name"].startswith("Berry"))
    runner = next((r for r in records if r.startswith("KangarooPlatformer")), None)
    collectables = [r for r in records if room_of(r) == room]
    for c in children:
        if c["name"] == "Runner" and runner:
            c["name"] = runner
            c["components"].append({"type": "Entity", "ApplySavedPosition": False})
            # The runner turns its drawing to the way it runs, which an entity does through its skeleton;
            # its running is told by the field's own controls, not by an animator.
            body = character_parts(runner)[1]
            body["components"] = [b for b in body["components"] if b["type"] != "Animator"]
            c.setdefault("children", []).append(body)
    for i, name in enumerate(collectables):
        children.append({"name": name, "position": [round(-3.5 + 1.4 * i, 2), -1.2 - 0.6 * (i % 2), 0], "components": [
            {"type": "ShapeRenderer", "shape": "Ellipse", "size": [0.5, 0.5], "color": list(colour(name)),
             "sortingOrder": 2},
            {"type": "BoxCollider2D", "size": [0.5, 0.5], "isTrigger": True},
            {"type": "Entity", "ApplySavedPosition": False},
            {"type": "JumpRunTrigger", "kind": "Collectable"}]})
    others = [r for r in records if r != runner and r not in collectables]
    return children, comps, others


def room_scene(room):
    records = room_records(room)
    children = [camera(room), title(room)]
    comps = [{"type": "Room", "sunStrength": 1}]
    kind = "story"
    if room.endswith("_JumpRun"):
        game, comps, records = jump_run_room(room, records)
        children += game
        kind = "jump"
    elif room.endswith("_Drawing"):
        game, comps = sample_children("DemoDrawing", room)
        children += game
        kind = "drawing"
    else:
        children.append(floor())
    if kind == "story":
        cells, _ = grid(len(records))
        for record, (x, y, w, h) in zip(records, cells):
            children.append(record_object(room, record, x, y, w, h))
    else:
        for i, record in enumerate(records):
            children.append(record_object(room, record, -7 + 1.6 * i, 3.2, 1.4, 1.0))
    children += places(room) + [voice(name) for name in VOICES]
    if room == "LibraryInside":
        children.append(sample_cover())
    return {"objects": [{"name": room, "components": comps, "children": children}]}


# The voices that speak in every room: the book's text and the narrator, without a picture.
VOICES = ("Narrator", "BookText")


def voice(name):
    return {"name": name, "position": [0, -3.2, 0], "components": [{"type": "Entity", "ApplySavedPosition": False},
                                                                  {"type": "AudioSource"}]}


def sample_cover():
    """The sample adventure's cover beside the books' covers: it has no record, so it is a button."""
    return {"name": "BeispielBook", "position": [-4.8, -2.7, 0], "scale": [0.01, 0.01, 1], "components": [
        {"type": "RectTransform", "sizeDelta": [180, 130]},
        {"type": "Canvas", "renderMode": "WorldSpace", "sortingOrder": 5}, {"type": "GraphicRaycaster"},
        {"type": "Image", "color": list(colour("Beispiel"))}, {"type": "Button"},
        {"type": "SelectBook", "BookToLoad": "Beispiel", "zoomScale": 2}],
        "children": [{"name": "Label", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "Text", "text": "Beispiel", "fontSize": 28, "fontStyle": "Bold", "alignment": "MiddleCenter",
             "color": [1, 1, 1], "raycastTarget": False}]}]}


# ---- the books' game: facade, flow, interface, shared entities

PASSING = {"QuillmoorAnimation": 2, "IntroCutscene": 3}


def came_from_book_condition():
    """The library's condition that asks whether the child comes back from a book."""
    for line in table_rows(TABLES / "Library.txt"):
        head, _, body = line.partition(":")
        if body.strip() == "Settings_CameFromBook":
            return head.strip().strip('"')
    sys.exit("Library.txt: no condition reads Settings_CameFromBook")


def flow_scene():
    objects, wires = [{"name": "Start", "components": [{"type": "FlowElement", "Inputs": 1, "Outputs": 1},
                                                       {"type": "FlowStart"}]}], []
    # A book's parent is entered by the library's choice, not by wires; its last chapter (the skip button
    # there, or the jump-and-run won) leaves it for the library, where the finished book's cover shows "read".
    # The library asks whether the child comes from a book: then straight to the shelf, else the logo first.
    wires += ["Start.out0 -> Library.in0", "Library.in0 -> Library/FromBook.in0",
              "Library/FromBook.out0 -> Library/StartMenu.in0", "Library/FromBook.out1 -> Library/QuillmoorAnimation.in0"]
    wires += [f"{parent}.out0 -> Library.in0" for parent in PARENTS if parent != "Library"]
    for parent, chapters in PARENTS.items():
        kids = []
        for i, (context, room) in enumerate(chapters):
            game = "_Game_DrawPet" in context or "_Game_Drawing" in context or context.endswith("_JumpAndRun")
            # The chapter holds while the child reads (its page ends the branch inside the context);
            # the logo and the intro pass on by themselves.
            page = {"type": "FlowElement", "Inputs": 1, "Outputs": 1 if context in PASSING else 0}
            if context in PASSING:
                page["Task"] = {"type": "Flow/Wait", "secs": PASSING[context]}
                wires.append(f"{parent}/{context}/Page.out0 -> {parent}/{context}.out0")
            inner = [{"name": "Page", "components": [page]}]
            wires.append(f"{parent}/{context}.in0 -> {parent}/{context}/Page.in0")
            if LOOKS.last_chapter.get(parent) == context and parent in LOOKS.cover_read:
                inner.append({"name": "CoverRead", "components": [
                    {"type": "FlowElement", "Inputs": 1, "Outputs": 0,
                     "Task": {"type": "ScriptedInstruction", "ScriptId": LOOKS.cover_read[parent]}}]})
                wires.append(f"{parent}/{context}.in0 -> {parent}/{context}/CoverRead.in0")
            if game:
                inner.append({"name": "Won", "components": [
                    {"type": "FlowElement", "Inputs": 0, "Outputs": 1},
                    {"type": "EventListener", "_Event": {"Action": "win", "Objects": ["something"]}}]})
                wires.append(f"{parent}/{context}/Won.out0 -> {parent}/{context}.out0")
            kids.append({"name": context, "components": [
                {"type": "FlowElement", "Inputs": 1, "Outputs": 1},
                {"type": "FlowContext", "Location": room, "activationBehaviour": "AutoloadRoom"}],
                "children": inner})
            if i + 1 < len(chapters):
                wires.append(f"{parent}/{context}.out0 -> {parent}/{chapters[i + 1][0]}.in0")
            elif parent != "Library":
                wires.append(f"{parent}/{context}.out0 -> {parent}.out0")
        if parent == "Library":
            kids.insert(0, {"name": "FromBook", "components": [
                {"type": "FlowElement", "Inputs": 1, "Outputs": 2},
                {"type": "GeneratedBinaryFlowDecision", "ConditionID": came_from_book_condition()}]})
        objects.append({"name": parent, "components": [{"type": "FlowElement", "Inputs": 1, "Outputs": 1}],
                        "children": kids})
    return {"name": "Flow", "components": [{"type": "Flow", "StartPoint": {"object": "Flow/Start", "component": "FlowElement"},
                                            "wires": wires}], "children": objects}


def ui_button(name, caption, x, y, w, h, extra, anchor=(0.5, 0.5), pivot=(0.5, 0.5)):
    return {"name": name, "layer": "UI", "components": [
        {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot),
         "sizeDelta": [w, h], "anchoredPosition": [x, y]},
        {"type": "Image", "sprite": "Sprites/Button"}, {"type": "Button"}, *extra],
        "children": [{"name": "Label", "layer": "UI", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "Text", "text": caption, "fontSize": 24, "fontStyle": "Bold", "alignment": "MiddleCenter",
             "color": [1, 1, 1], "raycastTarget": False}]}]}


def library_panel():
    """The library room's panel: an opaque frame around the zoomed cover, which the room's camera draws
    under the interface, so the frame leaves exactly the zoomed cover's place open (the cover zooms to one
    unit below the camera, at twice its size; 76.8 pixels a unit on the 1024x768 layout)."""
    (_, _, w, h), = grid(len(room_records("LibraryInside")))[0][:1]
    hole_w, hole_h = round(w * 0.9 * 2 * 76.8), round(h * 0.7 * 2 * 76.8)
    hole_y = -76.8
    left, right, bottom, top = -480, 480, -340, 260
    hole_top, hole_bottom = hole_y + hole_h / 2, hole_y - hole_h / 2

    def piece(name, x0, y0, x1, y1):
        return {"name": name, "layer": "UI", "components": [
            {"type": "RectTransform", "sizeDelta": [x1 - x0, y1 - y0], "anchoredPosition": [(x0 + x1) / 2, (y0 + y1) / 2]},
            {"type": "Image", "color": [0.2, 0.13, 0.08, 1]}]}
    return {"name": "LibraryUI", "layer": "UI", "active": False, "components": [
        {"type": "RectTransform", "sizeDelta": [right - left, top - bottom], "anchoredPosition": [0, 0]},
        {"type": "UIElement"}],
        "children": [
            piece("Top", left, hole_top, right, top),
            piece("Bottom", left, bottom, right, hole_bottom),
            piece("Left", left, hole_bottom, -hole_w / 2, hole_top),
            piece("Right", hole_w / 2, hole_bottom, right, hole_top),
            {"name": "BookTitleText", "layer": "UI", "components": [
                {"type": "RectTransform", "sizeDelta": [500, 60], "anchoredPosition": [0, 200]},
                {"type": "Text", "text": "", "fontSize": 40, "fontStyle": "Bold", "alignment": "MiddleCenter",
                 "color": [1, 1, 1], "raycastTarget": False}, {"type": "UIElement"}]},
            ui_button("ReadOn", "Weiterlesen", -150, 90, 260, 70,
                      [{"type": "GoToBookButton", "loadType": "Alone"}, {"type": "BookContinueCaption"}]),
            ui_button("ReadTogether", "Gemeinsam lesen", 150, 90, 260, 70,
                      [{"type": "GoToBookButton", "loadType": "Together"}]),
            ui_button("JumpAndRun", "Hüpfspiel", -150, -260, 260, 70,
                      [{"type": "GoToBookButton", "loadType": "JumpNRun"}]),
            ui_button("FromStart", "Von vorn", 150, -260, 260, 70, [{"type": "GoToStartOfBookButton"}]),
            ui_button("Close", "X", 440, 220, 56, 56, [{"type": "HideUIOnClick", "Target": "LibraryUI"}])]}


def books_interface():
    """The sample's interface scene with the books' named elements: the skip buttons of a book, the
    restart of a book in the pause panel, and the library panel of the library room."""
    ui = json.loads((DATA / "Scenes/UserInterface.json").read_text())["objects"][0]
    registry = next(c for c in ui["components"] if c["type"] == "UserInterface")
    registry.pop("ReactToValueChange", None)
    library_rooms = [r for c, r in PARENTS["Library"]]
    registry["ActivationSettings"] = [
        {"Target": "PauseButton", "HideOnInteractionLock": True, "HiddenBy": ["PausePanel", "LibraryUI"]},
        *({"Target": t, "roomListType": "Blacklist", "RoomList": library_rooms, "HideOnInteractionLock": True,
           "HiddenBy": ["PausePanel"]} for t in ("SkipButtonBook", "SkipBackButton"))]
    kept = []
    for child in ui["children"]:
        if child["name"] == "SkipButton":
            child["name"] = "SkipButtonBook"
            kept.append(child)
            back = copy.deepcopy(child)
            back["name"] = "SkipBackButton"
            rect = back["components"][0]
            rect["anchoredPosition"] = [16, -80]
            back["components"] = [c if c["type"] != "SkipToNextContext" else {"type": "GoToLastContextButton"}
                                  for c in back["components"]]
            for c in back["children"][0]["components"]:
                if c["type"] == "Text":
                    c["text"] = "Zurück"
            back["children"][0]["components"] = [c for c in back["children"][0]["components"] if c["type"] != "UIText"]
            kept.append(back)
            continue
        if child["name"] == "PausePanel":
            # The sample's volume sliders set variables of the sample's own content, which the books'
            # content lacks; "Buch von vorn" takes their place, clear of the panel's other buttons.
            child["children"] = [c for c in child["children"] if not c["name"].startswith(("Volume", "Voice"))
                                 or c["name"].startswith("VoiceOver")]
            child["children"].append(ui_button("RestartBookButton", "Buch von vorn", 0, 60, 260, 56,
                                               [{"type": "UIElement"}, {"type": "GoToStartOfBookButton"}]))
        kept.append(child)
    kept.append(library_panel())
    ui["children"] = kept
    return ui


def master_scene():
    sample = json.loads((DATA / "Scenes/MasterScene.json").read_text())["objects"][0]
    keep = [c for c in sample["children"] if c["name"] in ("EventSystem", "GlobalLight")]
    game = {"name": "BooksMasterScene", "components": [
        {"type": "BooksContent", "StartScene": "QuillmoorLogo", "AutoLoadAtStart": True,
         "autoSaveBehaviour": "OnRoomChange | OnContextChange", "IdleEventTime": 12,
         "ContextActivationBehaviour": "AutoloadRoom"},
        {"type": "OpenChosenBook"}],
        "children": copy.deepcopy(keep)}
    return {"objects": [game, flow_scene(), books_interface()]}


# ---- stand-ins for the names the tables run or hear

TASK_WORDS = ("Walk", "Tutorial", "Spawn", "Hide", "Enter", "Leave", "Move", "Summon", "Returns", "Animation",
              "Arrives", "Continue", "Out", "In", "Stand", "Goes", "Run", "Sleep", "Lazy", "Waving", "Fall",
              "Formation", "Dive", "Shoot", "Break", "Magic")


def is_task(name):
    return any(w in name for w in TASK_WORDS) and not name.startswith(("Human", "Circus", "School", "Garden"))


def wav(seconds, pitch):
    rate, n = 22050, int(22050 * seconds)
    samples = [int(9000 * math.sin(2 * math.pi * pitch * i / rate) * (1 - i / n)) for i in range(n)]
    data = struct.pack("<%dh" % n, *samples)
    return (b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVEfmt " +
            struct.pack("<IHHIIHH", 16, 1, 1, rate, rate * 2, 2, 16) + b"data" + struct.pack("<I", len(data)) + data)


def tutorial_target(name):
    """The character a tutorial's hand shows on: the record its name ends with."""
    for record in sorted(ENTITY_SET, key=len, reverse=True):
        if name.endswith(record):
            return record
    return None


def task_of(name):
    target = tutorial_target(name) if "Tutorial" in name else None
    if not target:
        return {"type": "Log", "line": name}
    # The hand pressed on the character for a moment, as the designers' tutorial shows it.
    return {"type": "Sequence", "tasks": [
        {"type": "Log", "line": name},
        {"type": "UI/PointerHelp", "positionTarget": target, "action": "Down", "explicitlyShowAtStart": True},
        {"type": "Flow/Wait", "secs": 1.5},
        {"type": "UI/PointerHelp", "action": "Up", "hidePointerAfterAction": True}]}


STAND_INS = ROOT / "scripts/book-stand-ins.txt"


def write_stand_ins():
    # What this script made before is made again; every other sound or task is the designers' own.
    made_before = set()
    if STAND_INS.exists():
        made_before = {line.split()[1] for line in STAND_INS.read_text().splitlines() if line and line[0] != "#"}
    own_sounds = {p.stem for p in (DATA / "Resources/AudioEffects").glob("*")} - made_before
    own_tasks = {p.stem for p in (DATA / "Resources/Tasks").glob("*.json")} - made_before
    made = []
    for name in sorted(LOOKS.runs | LOOKS.hears):
        if name in own_sounds or name in own_tasks:
            continue
        if name in LOOKS.runs and is_task(name) and name not in LOOKS.hears:
            write_if_changed(DATA / f"Resources/Tasks/{name}.json", json.dumps(task_of(name), indent=1) + "\n")
            made.append(f"task {name}")
        else:
            pitch = 300 + (sum(name.encode()) % 9) * 60
            write_if_changed(DATA / f"Resources/AudioEffects/{name}.wav", wav(0.25, pitch))
            made.append(f"sound {name}")
    write_if_changed(STAND_INS, "# Written by scripts/make-book-scenes.py: the stand-ins made for the names the "
                                "tables run or hear.\n" + "".join(m + "\n" for m in made))


def main():
    tables = scan_tables()
    write_solid_sprites()
    for room in ROOMS:
        write_if_changed(DATA / f"Scenes/{room}.json", json.dumps(room_scene(room), indent=1) + "\n")
    write_if_changed(DATA / "Scenes/BooksMasterScene.json", json.dumps(master_scene(), indent=1) + "\n")
    write_stand_ins()
    print(f"{len(ROOMS)} rooms from {len(tables)} tables ({', '.join(tables) or 'none yet'}); "
          f"{len(LOOKS.characters)} characters, {sum(len(p) for p in LOOKS.places.values())} places")


if __name__ == "__main__":
    main()
