#!/usr/bin/env python3
"""Checks that every source under src/ includes only what its layer may use.

    check_layers.py SRC_DIR QT_HEADERS_DIR

The layers and the arrows between them (the build links the same way):

    platform_core  platform/error.h, db, text, cipher, sheet, shell (but desktop.*): no widgets
    platform_ui    platform/ui, calendar, shell/desktop.*               -> platform_core
    platform_report platform/report (templates, printing, grid printing) -> platform_ui
    app            src/app                                              -> platform
    refdata                                                             -> app, platform
    followup                                                            -> refdata, app, platform
    stats                                                               -> refdata, app, platform
    register                                 -> refdata, followup, stats, app, platform
    program        the composition root, src/program                    -> everything

A store unit (src/<app or subsystem>/store/*) does data work and knows no widgets: it
includes only platform_core headers, store headers of the folders its own may use, and
no header of Qt's widget, GUI, chart or print modules. Neither does platform_core: Qt's
module folders sit on its include path too, so <QtGui/...> would compile there.

Prints each offence as `file: include` and exits 1 when there is any.
"""
import os
import re
import sys

SUBSYSTEMS = ("app", "refdata", "followup", "stats", "register")
PLATFORM_CORE_FOLDERS = ("db", "text", "cipher", "sheet", "shell")
PLATFORM_UI_FOLDERS = ("ui", "calendar")

# What each layer may include besides itself.
MAY_USE = {
    "platform_core": set(),
    "platform_ui": {"platform_core"},
    "platform_report": {"platform_core", "platform_ui"},
    "app": {"platform_core", "platform_ui", "platform_report"},
    "refdata": {"platform_core", "platform_ui", "platform_report", "app"},
    "followup": {"platform_core", "platform_ui", "platform_report", "app", "refdata"},
    "stats": {"platform_core", "platform_ui", "platform_report", "app", "refdata"},
    "register": {"platform_core", "platform_ui", "platform_report", "app", "refdata", "followup", "stats"},
    "program": {"platform_core", "platform_ui", "platform_report", "app", "refdata", "followup", "stats",
                "register"},
}

# Qt modules a store unit may not use.
WIDGET_MODULES = ("QtWidgets", "QtGui", "QtCharts", "QtPrintSupport")

SOURCE_SUFFIXES = (".h", ".hpp", ".c", ".cpp")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def layer_of(path):
    """The layer of a path relative to src/ (forward slashes), or None."""
    parts = path.split("/")
    if parts[0] == "platform":
        if len(parts) == 2:
            return "platform_core"
        if parts[1:3] == ["shell", "desktop.h"] or parts[1:3] == ["shell", "desktop.cpp"]:
            return "platform_ui"  # opens files and links through Qt GUI
        if parts[1] in PLATFORM_CORE_FOLDERS:
            return "platform_core"
        if parts[1] in PLATFORM_UI_FOLDERS:
            return "platform_ui"
        if parts[1] == "report":
            return "platform_report"
        return None
    if parts[0] in SUBSYSTEMS or parts[0] == "program":
        return parts[0]
    return None


def is_store(path):
    parts = path.split("/")
    return len(parts) >= 3 and parts[0] in SUBSYSTEMS and parts[1] == "store"


def widget_module_of(header, qt_headers):
    """The widget module an angle-bracket include belongs to, or None."""
    first = header.split("/")[0]
    if first in WIDGET_MODULES:
        return first
    if "/" in header:
        return None
    if os.path.exists(os.path.join(qt_headers, "QtCore", header)):
        return None
    for module in WIDGET_MODULES:
        if os.path.exists(os.path.join(qt_headers, module, header)):
            return module
    return None


def resolve(src, including, name):
    """The included file relative to src/, or None when it is not one of src/'s."""
    for base in (src, os.path.dirname(os.path.join(src, including))):
        candidate = os.path.normpath(os.path.join(base, name))
        if os.path.isfile(candidate):
            relative = os.path.relpath(candidate, src).replace(os.sep, "/")
            if not relative.startswith("../"):
                return relative
    return None


def offences_in(src, path, qt_headers):
    """The offending includes of one file (path relative to src/)."""
    own = layer_of(path)
    if own is None:
        return ["(the folder is in no layer)"]
    store = is_store(path)
    widgetless = store or own == "platform_core"
    found = []
    with open(os.path.join(src, path), encoding="utf-8") as text:
        for line in text:
            match = INCLUDE.match(line)
            if not match:
                continue
            bracket, name = match.groups()
            if bracket == "<":
                if widgetless and widget_module_of(name, qt_headers):
                    found.append(name)
                continue
            target = resolve(src, path, name)
            if target is None:
                continue  # not a file of src/ (a generated one): the compiler judges it
            layer = layer_of(target)
            if layer is None or (layer != own and layer not in MAY_USE[own]):
                found.append(name)
            elif store and layer != "platform_core" and not is_store(target):
                found.append(name)
    return found


def check(src, qt_headers):
    """Every offence under src as (file, include), in file order."""
    offences = []
    for folder, dirs, files in os.walk(src):
        dirs.sort()
        for file in sorted(files):
            if not file.endswith(SOURCE_SUFFIXES):
                continue
            path = os.path.relpath(os.path.join(folder, file), src).replace(os.sep, "/")
            offences += [(path, name) for name in offences_in(src, path, qt_headers)]
    return offences


def main(argv):
    if len(argv) != 3:
        print("usage: check_layers.py SRC_DIR QT_HEADERS_DIR", file=sys.stderr)
        return 2
    src, qt_headers = argv[1], argv[2]
    if not os.path.isfile(os.path.join(qt_headers, "QtWidgets", "QWidget")):
        print(f"no Qt headers in {qt_headers}", file=sys.stderr)
        return 2
    offences = check(src, qt_headers)
    for path, name in offences:
        print(f"src/{path}: {name}")
    if offences:
        print(f"{len(offences)} include(s) break the layers (see tools/check_layers.py)")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
