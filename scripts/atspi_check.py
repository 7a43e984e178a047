#!/usr/bin/python3
"""Walks the accessibility tree of the viewer and of the editor as a screen
reader does, through AT-SPI (pyatspi), inside the session that
scripts/atspi-check.sh sets up. Prints what it finds; exits non-zero when a
role, a name or the text a reader needs is missing."""

import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

OBJECT_CHARACTER = "\ufffc"
failures = []


def check(condition, what):
    print(("  ok    " if condition else "  MISSING ") + what)
    if not condition:
        failures.append(what)


def role(obj):
    return obj.getRoleName()


def walk(obj, depth=0, out=None):
    """Every object under obj, with its depth."""
    if out is None:
        out = []
    out.append((depth, obj))
    for i in range(obj.childCount):
        child = obj.getChildAtIndex(i)
        if child is not None:
            walk(child, depth + 1, out)
    return out


def states(obj):
    s = obj.getState()
    names = []
    for name in ("focused", "focusable", "selected", "editable", "multi_line", "read_only"):
        state = getattr(pyatspi, "STATE_" + name.upper(), None)
        if state is not None and s.contains(state):
            names.append(name)
    return names


def print_tree(app, limit=60):
    for depth, obj in walk(app)[:limit]:
        print("  " * (depth + 1) + "%s %r %s" % (role(obj), obj.name, ",".join(states(obj))))


def text_of(obj):
    try:
        return obj.queryText()
    except NotImplementedError:
        return None


def describe_text(obj):
    text = text_of(obj)
    if text is None:
        return None
    whole = text.getText(0, -1)
    print("    text: %r" % whole[:200])
    print("    caret offset: %d" % text.caretOffset)
    selections = [text.getSelection(i) for i in range(text.getNSelections())]
    print("    selections: %s" % selections)
    if text.characterCount > 0:
        print("    extents of character 0: %s" % (text.getCharacterExtents(0, pyatspi.DESKTOP_COORDS),))
        word = text.getTextAtOffset(0, pyatspi.TEXT_BOUNDARY_WORD_START)
        line = text.getTextAtOffset(0, pyatspi.TEXT_BOUNDARY_LINE_START)
        print("    word at 0: %r   line at 0: %r" % (tuple(word), tuple(line)))
    return whole


def find_app(desktop, predicate, seconds=20):
    """The application whose tree satisfies predicate, waiting for it to come."""
    deadline = time.time() + seconds
    while time.time() < deadline:
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is None:
                continue
            try:
                if predicate(app):
                    return app
            except Exception:  # an application going away while it is read
                pass
        time.sleep(0.5)
    return None


def has_role(app, name):
    return any(role(o) == name for _, o in walk(app))


def check_viewer(desktop):
    print("viewer:")
    app = find_app(desktop, lambda a: has_role(a, "page tab list") or "smilies" in (a.name or "").lower())
    check(app is not None, "the viewer's application on the AT-SPI bus")
    if app is None:
        return
    # The window fills in once the first refresh has run.
    deadline = time.time() + 20
    while time.time() < deadline and not has_role(app, "page tab list"):
        time.sleep(0.5)
    print("  application %r" % app.name)
    print_tree(app)
    objects = [o for _, o in walk(app)]
    tab_lists = [o for o in objects if role(o) == "page tab list"]
    check(len(tab_lists) == 1, "a page tab list of groups")
    if tab_lists:
        tabs = [tab_lists[0].getChildAtIndex(i) for i in range(tab_lists[0].childCount)]
        check(len(tabs) >= 2 and all(role(t) == "page tab" for t in tabs), "page tabs in it")
        check(all(t.name for t in tabs), "every tab named by its group: %s" % [t.name for t in tabs])
        selected = [t.name for t in tabs if t.getState().contains(pyatspi.STATE_SELECTED)]
        check(len(selected) == 1, "one tab selected: %s" % selected)
    # The page that says no set is here stays hidden behind the panel.
    documents = [o for o in objects if role(o) in ("document frame", "document text")
                 and o.getState().contains(pyatspi.STATE_SHOWING)]
    check(len(documents) == 1, "the page of smilies as a document")
    if not documents:
        return
    page = documents[0]
    print("  page %r" % page.name)
    check(bool(page.name), "the page named by its group")
    whole = describe_text(page) or ""
    check(whole and set(whole) == {OBJECT_CHARACTER}, "the page's text: one object character a smiley")
    links = [page.getChildAtIndex(i) for i in range(page.childCount)]
    check(links and all(role(l) == "link" for l in links), "each smiley a link")
    if links:
        link = links[0]
        print("    first link: %r at %s" % (link.name, link.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)))
        action = link.queryAction()
        print("    its actions: %s" % [action.getName(i) for i in range(action.nActions)])
        check(bool(link.name), "the link named by the smiley's code")
        pictures = [link.getChildAtIndex(i) for i in range(link.childCount)]
        check(len(pictures) == 1 and role(pictures[0]) == "image" and pictures[0].name == link.name,
              "a graphic in it named by the code: %s" % [(role(p), p.name) for p in pictures])


def check_editor(desktop, name):
    """The editor of the application called name (its program name)."""
    print("editor %s:" % name)

    def is_editor(app):
        return (app.name or "") == name and any(
            role(o) in ("text", "entry", "document text", "editable text")
            and o.getState().contains(pyatspi.STATE_EDITABLE) for _, o in walk(app))

    app = find_app(desktop, is_editor)
    check(app is not None, "%s with an editable text on the AT-SPI bus" % name)
    if app is None:
        return
    print("  application %r" % app.name)
    print_tree(app)
    editors = [o for _, o in walk(app)
               if o.getState().contains(pyatspi.STATE_EDITABLE) and text_of(o) is not None
               and "Hello" in text_of(o).getText(0, -1)]
    check(len(editors) >= 1, "the document as editable text")
    if not editors:
        return
    editor = editors[0]
    print("  %s %r %s" % (role(editor), editor.name, ",".join(states(editor))))
    whole = describe_text(editor) or ""
    check(whole.startswith("Hello screen reader\nSecond line of text"), "the document's text, paragraph by paragraph")
    text = editor.queryText()
    check(text.caretOffset >= 0, "a caret offset")
    word = text.getTextAtOffset(0, pyatspi.TEXT_BOUNDARY_WORD_START)
    check(word[0].startswith("Hello"), "the word at the start")
    x, y, w, h = text.getCharacterExtents(0, pyatspi.DESKTOP_COORDS)
    check(w > 0 and h > 0, "character extents from the layout")
    # A reader selects and moves the caret through the same interface.
    text.setSelection(0, 0, 5)
    time.sleep(0.3)
    print("    after selecting 0..5: %s" % [text.getSelection(i) for i in range(text.getNSelections())])
    check(text.getNSelections() == 1 and tuple(text.getSelection(0)) == (0, 5), "a selection set by a reader")


heard = []


def hear(event):
    try:
        heard.append((event.type, role(event.source), event.source.name, event.detail1))
    except Exception:  # the source went away
        pass


def pump(seconds):
    """Lets the events that came in reach hear()."""
    context = GLib.MainContext.default()
    end = time.time() + seconds
    while time.time() < end:
        while context.iteration(False):
            pass
        time.sleep(0.02)


def focus_window(window_name):
    """Gives the window the keyboard (there is no window manager to do it)."""
    subprocess.run(["xdotool", "search", "--name", window_name, "windowfocus", "--sync"], check=False,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def press(key):
    """A key typed as a keyboard types it, into the window that has the keyboard."""
    subprocess.run(["xdotool", "key", key], check=False)


def check_announcements(desktop):
    """The keys move the focus among the tabs and among the smileys; each
    move reaches a reader as a focus event naming the tab or the smiley."""
    print("announcements:")
    app = find_app(desktop, lambda a: has_role(a, "page tab list"))
    if app is None:
        check(False, "the viewer for the keys")
        return
    objects = [o for _, o in walk(app)]
    tab_list = next(o for o in objects if role(o) == "page tab list")
    page = next(o for o in objects if role(o) == "document frame" and o.getState().contains(pyatspi.STATE_SHOWING))
    pyatspi.Registry.registerEventListener(hear, "object:state-changed:focused", "object:state-changed:selected",
                                           "object:text-caret-moved")
    focus_window("Quorix smilies viewer")
    pump(0.5)

    def press_on(target, key):
        """Gives target the focus, presses the key, and prints what was heard."""
        target.queryComponent().grabFocus()
        pump(0.5)
        del heard[:]
        press(key)
        pump(1.0)
        for event in heard:
            print("    heard %s %s %r %s" % event)

    press_on(tab_list, "Right")
    check(any(e[0].startswith("object:state-changed:focused") and e[1] == "page tab" and e[3] == 1 for e in heard),
          "Right on the tabs: the next tab announced as focused")
    check(any(e[0].startswith("object:state-changed:selected") and e[1] == "page tab" for e in heard),
          "and as selected")
    press_on(page, "Right")
    check(any(e[0].startswith("object:state-changed:focused") and e[1] == "link" and e[3] == 1 for e in heard),
          "Right on the page: the next smiley announced by its code")
    check(any(e[0] == "object:text-caret-moved" for e in heard), "the page's caret moved with it")


def main():
    desktop = pyatspi.Registry.getDesktop(0)
    check_viewer(desktop)
    # The demo's word processor, and the Qt Widgets example built on the
    # component's editor widget.
    for name in sys.argv[1:]:
        check_editor(desktop, name)
    check_announcements(desktop)
    if failures:
        print("atspi-check: %d missing" % len(failures))
        return 1
    print("atspi-check: all present")
    return 0


if __name__ == "__main__":
    sys.exit(main())
