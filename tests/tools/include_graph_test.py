#!/usr/bin/python3
"""The include-graph tool on small trees written for each case."""

import contextlib
import io
import os
import sys
import tempfile
import textwrap
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import include_graph  # noqa: E402

ORDER = textwrap.dedent("""\
    engine/*
    src/base
    src/play   # a comment after a folder
    src/top
    src
    pending src/top/Manager.h
""")


class IncludeGraphTest(unittest.TestCase):
    def setUp(self):
        self._tmp = tempfile.TemporaryDirectory()
        self.root = self._tmp.name
        self.write("tools/include_layers.txt", ORDER)
        self.write("engine/core/Log.h", "#pragma once\n")
        self.write("src/base/Bus.h", '#include "engine/core/Log.h"\n#include <vector>\n')
        self.write("src/play/Ship.h", '#include "base/Bus.h"\n#include "nlohmann/json.hpp"\n')
        self.write("src/top/Manager.h", '#include "play/Ship.h"\n')
        self.write("src/top/Scenes.h", '#include "play/Ship.h"\n')
        self.write("src/main.cpp", '#include "top/Scenes.h"\n')

    def tearDown(self):
        self._tmp.cleanup()

    def write(self, path, text):
        full = os.path.join(self.root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as out:
            out.write(text)

    def run_tool(self, *args):
        out = io.StringIO()
        with contextlib.redirect_stdout(out):
            code = include_graph.main([self.root, *args])
        return code, out.getvalue()

    def test_graph_counts_includes_between_folders_only(self):
        self.write("src/play/Shot.h", '#include "Ship.h"\n#include "base/Bus.h"\n')
        code, out = self.run_tool()
        self.assertEqual(code, 0)
        self.assertIn("src/play -> src/base(2)\n", out)
        self.assertIn("src/base -> engine/core(1)\n", out)
        self.assertIn("src -> src/top(1)\n", out)
        self.assertNotIn("src/play -> src/play", out)

    def test_a_layered_tree_passes_the_check(self):
        code, out = self.run_tool("--check")
        self.assertEqual(code, 0, out)
        self.assertIn("0 problem(s), 0 pending include(s)", out)

    def test_an_include_beside_the_file_wins_over_a_folder_of_the_same_name(self):
        # "play/Ship.h" from src/top/ is src/top/play/Ship.h when that file exists.
        self.write("src/top/play/Ship.h", "#pragma once\n")
        code, out = self.run_tool("--edges")
        self.assertEqual(code, 0)
        self.assertNotIn("src/top -> src/play", out)
        self.assertIn("src -> src/top(1)\n", out)

    def test_climbing_includes_and_cycles_fail_by_name(self):
        cases = [
            ("src/base/Bus.h", '#include "play/Ship.h"\n',
             ["climbs the layer order: src/base/Bus.h -> src/play/Ship.h (src/base is below src/play)",
              "cycle: src/base <-> src/play"]),
            # The project root is on the engine's include path, so a path from it is found too.
            ("src/base/Bus.h", '#include "src/top/Scenes.h"\n',
             ["climbs the layer order: src/base/Bus.h -> src/top/Scenes.h (src/base is below src/top)"]),
            ("engine/core/Log.h", '#include "engine/ui/Label.h"\n',
             ["cycle: engine/core <-> engine/ui"]),
            ("src/play/Ship.h", '#include "top/Scenes.h"\n',
             ["climbs the layer order: src/play/Ship.h -> src/top/Scenes.h (src/play is below src/top)",
              "cycle: src/play <-> src/top"]),
        ]
        for path, text, expected in cases:
            with self.subTest(path=path):
                self.tearDown()
                self.setUp()
                self.write("engine/ui/Label.h", '#include "engine/core/Log.h"\n')
                self.write(path, text)
                code, out = self.run_tool("--check")
                self.assertEqual(code, 1, out)
                for line in expected:
                    self.assertIn(line + "\n", out)

    def test_a_pending_header_is_reported_without_failing(self):
        self.write("src/play/Ship.h", '#include "top/Manager.h"\n')
        code, out = self.run_tool("--check")
        self.assertEqual(code, 0, out)
        self.assertIn("pending: src/play/Ship.h -> src/top/Manager.h\n", out)
        self.assertIn("0 problem(s), 1 pending include(s)", out)

    def test_a_pending_header_included_from_above_is_a_plain_include(self):
        self.write("src/main.cpp", '#include "top/Manager.h"\n')
        code, out = self.run_tool("--check")
        self.assertEqual(code, 0, out)
        self.assertNotIn("pending:", out)

    def test_a_folder_missing_from_the_order_fails(self):
        self.write("src/extra/Thing.h", '#include "base/Bus.h"\n')
        code, out = self.run_tool("--check")
        self.assertEqual(code, 1)
        self.assertIn("unlisted folder: src/extra (add it to the layer order)", out)

    def test_scope_limits_the_check_to_one_tree(self):
        self.write("engine/core/Log.h", '#include "engine/ui/Label.h"\n')
        self.write("engine/ui/Label.h", '#include "engine/core/Log.h"\n')
        self.assertEqual(self.run_tool("--check")[0], 1)
        code, out = self.run_tool("--check", "--scope", "src")
        self.assertEqual(code, 0, out)


if __name__ == "__main__":
    unittest.main()
