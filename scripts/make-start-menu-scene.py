#!/usr/bin/env python3
"""Writes data/Scenes/StartMenu.json: the library with its covers, the parents' gate and the parents' menu;
and data/Scenes/ReloadScene.json, where a reset restarts the game.
The canvas is centred: an anchored position (x, y) is window pixel (512 + x, 384 + y), origin bottom left."""
import json, pathlib

def rect(x, y, w, h, anchor=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": [0.5, 0.5],
            "sizeDelta": [w, h], "anchoredPosition": [x, y]}

def text(t, size=24, color=(1, 1, 1), bold=False):
    c = {"type": "Text", "text": t, "fontSize": size, "alignment": "MiddleCenter", "color": list(color),
         "raycastTarget": False}
    if bold: c["fontStyle"] = "Bold"
    return c

def label(name, t, x, y, w, h, size=24, bold=False, color=(1, 1, 1)):
    return {"name": name, "layer": "UI", "components": [rect(x, y, w, h), text(t, size, color, bold)]}


def button(name, caption, x, y, w, h, extra=(), color=None, size=24):
    img = {"type": "Image", "sprite": "Sprites/Button"}
    if color: img = {"type": "Image", "color": list(color)}
    lab = {"name": "Label", "layer": "UI", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        text(caption, size, bold=True)]}
    return {"name": name, "layer": "UI", "components": [rect(x, y, w, h), img, {"type": "Button"}, *extra],
            "children": [lab]}

# The covers select their book; which game scene plays it is the app's book table.
covers = [("Beispiel", (0.85, 0.45, 0.25)),
          ("Rankelgrund", (0.35, 0.6, 0.3)),
          ("Tralloppa", (0.7, 0.3, 0.45)),
          ("Wundelhof", (0.3, 0.45, 0.75)),
          ("Brummeling", (0.6, 0.45, 0.2)),
          ("Tannwisper", (0.25, 0.5, 0.45))]
# The panel lies in the shelf after the covers, so a zoomed cover (the shelf's last child while it is
# zoomed) is drawn over the panel, and the panel hides the rest of the shelf.
panel_path = "StartMenu/Canvas/Shelf/LibraryPanel"
shelf = []
for i, (title, color) in enumerate(covers):
    path = "StartMenu/Canvas/Shelf/Book" + str(i)
    cover = button("Book" + str(i), title, -400 + 160 * i, 40, 140, 190,
                   [{"type": "SelectBook", "BookToLoad": title, "zoomScale": 2,
                     "LibraryUI": {"object": panel_path},
                     "BookTitleText": {"object": panel_path + "/Title", "component": "Text"},
                     "SoonHint": {"object": path + "/Soon"}, "ReadMark": {"object": path + "/Read"}}],
                   color=color, size=20)
    # A book still to come says so when tapped; a book read to its end wears a ribbon.
    cover["children"] += [
        {"name": "Soon", "layer": "UI", "active": False, "components": [
            rect(0, 120, 120, 44), {"type": "Image", "color": [1, 0.85, 0.3, 1], "raycastTarget": False}],
         "children": [{"name": "Label", "layer": "UI", "components": [
             {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
             text("Bald!", 24, (0.25, 0.15, 0.05), True)]}]},
        {"name": "Read", "layer": "UI", "active": False, "components": [
            rect(0, -70, 140, 34), {"type": "Image", "color": [0.95, 0.9, 0.75, 1], "raycastTarget": False}],
         "children": [{"name": "Label", "layer": "UI", "components": [
             {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
             text("gelesen \u2713", 20, (0.2, 0.4, 0.15), True)]}]}]
    shelf.append(cover)

# The chosen book's panel, around the zoomed cover at its centre (one unit below the camera): read on
# where the book was left (or read it, when there is nothing to continue), alone or together, or begin it
# again. Opaque: nothing of the room shows through it.
library_panel = {"name": "LibraryPanel", "layer": "UI", "active": False, "components": [
    rect(0, -40, 960, 600), {"type": "Image", "color": [0.2, 0.13, 0.08, 1]}],
    "children": [
        label("Title", "", 0, 220, 600, 60, 40, True),
        button("ReadOn", "Weiterlesen", -320, 40, 260, 70, [{"type": "GoToBookButton", "loadType": "Alone"},
                                                            {"type": "BookContinueCaption"}]),
        button("ReadTogether", "Gemeinsam lesen", -320, -70, 260, 70,
               [{"type": "GoToBookButton", "loadType": "Together"}]),
        button("FromStart", "Von vorn", 320, 40, 260, 70, [{"type": "GoToStartOfBookButton"}]),
        button("Close", "X", 440, 260, 56, 56, [{"type": "ActivateOnClick", "Target": {"object": panel_path},
                                               "active": False}])]}
shelf.append(library_panel)

gate_path = "StartMenu/Canvas/ParentsGate"
menu_path = "StartMenu/Canvas/ParentsMenu"
keys = []
for d in range(1, 10):
    r, c = divmod(d - 1, 3)
    keys.append(button(str(d), str(d), -90 + 90 * c, 60 - 80 * r, 80, 70))
keys.append(button("0", "0", 0, -180, 80, 70))
gate = {"name": "ParentsGate", "layer": "UI", "active": False, "components": [
    rect(0, 0, 520, 500), {"type": "Image", "color": [0.1, 0.12, 0.2, 1]},
    {"type": "AudioSource"},
    {"type": "ParentsLockScreen", "Operator1": {"object": gate_path + "/Operator1", "component": "Text"},
     "Operator2": {"object": gate_path + "/Operator2", "component": "Text"},
     "Result": {"object": gate_path + "/Result", "component": "Text"},
     "Keyboard": {"object": gate_path + "/Keyboard"}, "ParentsMenu": {"object": menu_path}}],
    "children": [
        label("Question", "Für Eltern: wie viel ist", 0, 210, 480, 40, 24),
        label("Operator1", "?", -130, 150, 70, 50, 36, True),
        label("Plus", "+", -70, 150, 40, 50, 36, True),
        label("Operator2", "?", -10, 150, 70, 50, 36, True),
        label("Equals", "=", 50, 150, 40, 50, 36, True),
        label("Result", "?", 130, 150, 90, 50, 36, True, (1, 0.85, 0.3)),
        {"name": "Keyboard", "layer": "UI", "components": [rect(0, 0, 300, 320)], "children": keys},
        button("Close", "X", 220, 210, 56, 56, [{"type": "ActivateOnClick", "Target": {"object": gate_path},
                                               "active": False}])]}

def toggle(name, caption, setting, y):
    box = {"name": name, "layer": "UI", "components": [
        rect(-220, y, 44, 44), {"type": "Image", "color": [1, 1, 1, 1]},
        {"type": "Toggle", "graphic": {"object": menu_path + "/" + name + "/Check"}},
        {"type": "ReadingSettingToggle", "setting": setting}],
        "children": [{"name": "Check", "layer": "UI", "components": [
            rect(0, 0, 28, 28), {"type": "Image", "color": [0.2, 0.6, 0.3, 1], "raycastTarget": False}]},
            {"name": "Caption", "layer": "UI", "components": [
                {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0, 0.5],
                 "sizeDelta": [380, 44], "anchoredPosition": [40, 0]},
                {**text(caption, 24), "alignment": "MiddleLeft"}]}]}
    return box

menu = {"name": "ParentsMenu", "layer": "UI", "active": False, "components": [
    rect(0, 0, 620, 520), {"type": "Image", "color": [0.12, 0.16, 0.28, 1]}],
    "children": [
        label("Title", "Für Eltern", 0, 215, 400, 50, 36, True),
        toggle("SpeechBubbles", "Sprechblasen", "SpeechBubbles", 140),
        toggle("DubbingBookText", "Buchtext vorlesen", "DubbingBookText", 80),
        toggle("DubbingCharacters", "Figuren sprechen", "DubbingCharacters", 20),
        toggle("Tandem", "Gemeinsam lesen", "Tandem", -40),
        button("Mail", "Hilfe", -190, -140, 160, 56, [{"type": "OpenEmail", "email": "hilfe@orbel.example",
                                                     "body": "Hallo,"}]),
        button("Website", "Webseite", 0, -140, 160, 56, [{"type": "OpenWebsite",
                                                         "websiteAndroid": "https://orbel.example/android",
                                                         "websiteUrlIOS": "https://orbel.example"}]),
        # The store link is an Android one.
        button("Review", "Bewerten", 190, -140, 160, 56, [{"type": "RequestReviewButton",
                                                          "AndroidStoreId": "org.orbel.books"},
                                                         {"type": "DisableOnPlatforms", "DisableOnIOS": True,
                                                          "DisableOnStandalone": True, "DisableOnWebGL": True}]),
        # The save is deleted only once the parent has said so.
        button("Reset", "Neu anfangen", 180, -212, 200, 44, [{"type": "ActivateOnClick",
                                                              "Target": {"object": menu_path + "/ResetQuestion"}}],
               size=20),
        {"name": "Version", "layer": "UI", "components": [rect(-180, -212, 200, 36), text("", 20),
                                                            {"type": "VersionNumberDisplay"}]},
        button("Close", "X", 270, 220, 56, 56, [{"type": "ActivateOnClick", "Target": {"object": menu_path},
                                               "active": False}]),
        {"name": "ResetQuestion", "layer": "UI", "active": False, "components": [
            rect(0, 0, 620, 520), {"type": "Image", "color": [0.12, 0.16, 0.28, 1]}],
         "children": [
             label("Question", "Wirklich neu anfangen?", 0, 110, 560, 50, 32, True),
             label("Warning", "Der Spielstand wird gelöscht.", 0, 50, 560, 40, 24),
             button("Yes", "Ja, löschen", -140, -80, 220, 64, [{"type": "ResetGameButton"}]),
             button("No", "Nein", 140, -80, 220, 64, [{"type": "ActivateOnClick",
                                                      "Target": {"object": menu_path + "/ResetQuestion"},
                                                      "active": False}])]}]}

canvas = {"name": "Canvas", "layer": "UI", "components": [
    {"type": "RectTransform"}, {"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": 10},
    {"type": "GraphicRaycaster"}, {"type": "UIGameLoader", "ButtonsToHide": {"object": "StartMenu/Canvas/Shelf"}}],
    "children": [
        {"name": "Background", "layer": "UI", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "Image", "color": [0.36, 0.24, 0.16, 1], "raycastTarget": False}]},
        label("Title", "Bibliothek", 0, 300, 600, 70, 48, True),
        {"name": "Shelf", "layer": "UI", "components": [rect(0, 0, 1024, 768)], "children": shelf},
        button("Parents", "Eltern", 430, 330, 140, 56, [{"type": "ActivateOnClick",
                                                        "Target": {"object": gate_path}}]),
        gate, menu]}

scene = {"objects": [{"name": "StartMenu", "children": [
    {"name": "Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [
        {"type": "Camera", "orthographicSize": 5, "backgroundColor": [0.36, 0.24, 0.16]}]},
    {"name": "EventSystem", "components": [{"type": "EventSystem"}, {"type": "OrbelInput"}]},
    canvas]}]}
scenes = pathlib.Path(__file__).resolve().parent.parent / "data/Scenes"
(scenes / "StartMenu.json").write_text(json.dumps(scene, indent=1, ensure_ascii=False) + "\n")

# The reload scene: the restarter with its own camera tears the game down and opens the game scene again;
# its black overlay lies over everything until the new game is loaded.
black = {"name": "Black", "layer": "UI", "components": [
    {"type": "RectTransform"}, {"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": 32000}],
    "children": [{"name": "Overlay", "layer": "UI", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "Image", "color": [0, 0, 0, 1]}]}]}
reload = {"objects": [{"name": "ReloadScene", "position": [0, 0, -10], "components": [
    {"type": "Camera", "orthographicSize": 5, "backgroundColor": [0, 0, 0]}, {"type": "GameRestarter"}],
    "children": [black]}]}
(scenes / "ReloadScene.json").write_text(json.dumps(reload, indent=1) + "\n")
