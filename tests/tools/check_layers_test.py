#!/usr/bin/env python3
"""The layer check over small source trees: which includes it lets pass and which it reports."""
import contextlib
import io
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools"))
import check_layers  # noqa: E402

# Headers every case may name; each case adds one including file.
HEADERS = [
    "platform/error.h", "platform/db/connection.h", "platform/shell/program_folder.h",
    "platform/shell/desktop.h", "platform/ui/message.h", "platform/report/report.h",
    "platform/calendar/festivals.h", "app/vmdata.h", "app/store/settings_store.h",
    "refdata/pick.h", "refdata/store/ybqh_store.h", "followup/httx.h",
    "followup/store/change_items.h", "stats/criteria.h", "stats/store/count_statement.h",
    "register/main.h", "register/store/contract_deletion.h",
]
QT = {"QtCore": ["QString", "QDate", "qstring.h"], "QtGui": ["QColor", "QAction"],
      "QtWidgets": ["QWidget", "qwidget.h"], "QtCharts": ["QChart"], "QtPrintSupport": ["QPrinter"]}

# (including file, include line, reported?)
CASES = [
    ("platform/db/dataset.cpp", '"platform/error.h"', False),
    ("platform/db/dataset.cpp", '"platform/shell/program_folder.h"', False),
    ("platform/db/dataset.cpp", '"platform/ui/message.h"', True),
    ("platform/db/dataset.cpp", "<QString>", False),
    ("platform/db/dataset.cpp", "<QWidget>", True),
    ("platform/sheet/reader.cpp", "<QtGui/QColor>", True),
    ("platform/ui/grid.cpp", "<QWidget>", False),
    ("platform/ui/grid.cpp", "<QtGui/QColor>", False),
    ("platform/sheet/reader.cpp", '"platform/shell/desktop.h"', True),
    ("platform/ui/grid.cpp", '"platform/report/report.h"', True),
    ("platform/calendar/widget.cpp", '"platform/report/report.h"', True),
    ("platform/report/grid_print.cpp", '"platform/ui/data_grid.h"', False),
    ("app/helpers.cpp", '"platform/report/report.h"', False),
    ("platform/report/report.cpp", '"platform/ui/message.h"', False),
    ("platform/ui/grid.cpp", '"platform/shell/desktop.h"', False),
    ("platform/ui/grid.cpp", '"app/vmdata.h"', True),
    ("platform/calendar/widget.cpp", '"refdata/pick.h"', True),
    ("app/helpers.cpp", '"platform/ui/message.h"', False),
    ("app/main.cpp", '"register/main.h"', True),
    ("app/helpers.cpp", '"refdata/pick.h"', True),
    ("refdata/wldwzl.cpp", '"app/vmdata.h"', False),
    ("refdata/wldwzl.cpp", '"followup/httx.h"', True),
    ("refdata/wldwzl.cpp", '"stats/criteria.h"', True),
    ("followup/httx.cpp", '"refdata/pick.h"', False),
    ("followup/httx.cpp", '"stats/criteria.h"', True),
    ("followup/httx.cpp", '"register/main.h"', True),
    ("stats/criteria.cpp", '"refdata/pick.h"', False),
    ("stats/criteria.cpp", '"followup/httx.h"', True),
    ("register/main.cpp", '"followup/httx.h"', False),
    ("register/main.cpp", '"stats/criteria.h"', False),
    ("program/main.cpp", '"register/main.h"', False),
    ("register/main.cpp", '"main.h"', False),
    ("register/store/deletion.cpp", '"register/store/contract_deletion.h"', False),
    ("register/store/deletion.cpp", '"followup/store/change_items.h"', False),
    ("register/store/deletion.cpp", '"app/store/settings_store.h"', False),
    ("register/store/deletion.cpp", '"platform/db/connection.h"', False),
    ("register/store/deletion.cpp", '"platform/error.h"', False),
    ("register/store/deletion.cpp", "<QString>", False),
    ("register/store/deletion.cpp", "<QDate>", False),
    ("register/store/deletion.cpp", "<vector>", False),
    ("register/store/deletion.cpp", '"register/main.h"', True),
    ("register/store/deletion.cpp", '"app/vmdata.h"', True),
    ("register/store/deletion.cpp", '"platform/ui/message.h"', True),
    ("register/store/deletion.cpp", '"platform/report/report.h"', True),
    ("register/store/deletion.cpp", '"platform/calendar/festivals.h"', True),
    ("register/store/deletion.cpp", '"platform/shell/desktop.h"', True),
    ("register/store/deletion.cpp", "<QWidget>", True),
    ("register/store/deletion.cpp", "<QColor>", True),
    ("register/store/deletion.cpp", "<QAction>", True),
    ("register/store/deletion.cpp", "<QChart>", True),
    ("register/store/deletion.cpp", "<QPrinter>", True),
    ("register/store/deletion.cpp", "<QtWidgets/QWidget>", True),
    ("register/store/deletion.cpp", "<qwidget.h>", True),
    ("register/store/deletion.cpp", "<qstring.h>", False),
    ("followup/store/notices.cpp", '"refdata/store/ybqh_store.h"', False),
    ("followup/store/notices.cpp", '"stats/store/count_statement.h"', True),
    ("stats/store/counts.cpp", '"refdata/pick.h"', True),
    ("app/store/settings.cpp", '"refdata/store/ybqh_store.h"', True),
    ("refdata/pinyin.cpp", "<QWidget>", False),
    ("tools/helper.cpp", '"platform/error.h"', True),
]


def make_tree(root, including, line):
    for path in HEADERS + [including]:
        full = os.path.join(root, "src", path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as file:
            file.write(f"#include {line}\n" if path == including else "#pragma once\n")
    for module, names in QT.items():
        os.makedirs(os.path.join(root, "qt", module), exist_ok=True)
        for name in names:
            open(os.path.join(root, "qt", module, name), "w").close()
    return os.path.join(root, "src"), os.path.join(root, "qt")


class LayerCheck(unittest.TestCase):
    def test_cases(self):
        for including, line, reported in CASES:
            with self.subTest(file=including, include=line), tempfile.TemporaryDirectory() as root:
                src, qt = make_tree(root, including, line)
                offences = check_layers.check(src, qt)
                if reported:
                    self.assertEqual(len(offences), 1, offences)
                    self.assertEqual(offences[0][0], including)
                else:
                    self.assertEqual(offences, [])

    def test_prints_each_offence_and_fails(self):
        with tempfile.TemporaryDirectory() as root:
            src, qt = make_tree(root, "app/main.cpp", '"register/main.h"')
            with contextlib.redirect_stdout(io.StringIO()) as output:
                self.assertEqual(check_layers.main(["check_layers.py", src, qt]), 1)
            self.assertIn("src/app/main.cpp: register/main.h\n", output.getvalue())

    def test_refuses_to_run_without_qt_headers(self):
        with tempfile.TemporaryDirectory() as root:
            src, _ = make_tree(root, "program/main.cpp", '"register/main.h"')
            with contextlib.redirect_stderr(io.StringIO()) as errors:
                self.assertEqual(check_layers.main(["check_layers.py", src, root]), 2)
            self.assertIn("no Qt headers", errors.getvalue())

    def test_clean_tree_passes(self):
        with tempfile.TemporaryDirectory() as root:
            src, qt = make_tree(root, "program/main.cpp", '"register/main.h"')
            with contextlib.redirect_stdout(io.StringIO()) as output:
                self.assertEqual(check_layers.main(["check_layers.py", src, qt]), 0)
            self.assertEqual(output.getvalue(), "")


if __name__ == "__main__":
    unittest.main()
