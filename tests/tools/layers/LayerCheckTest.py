"""Cases of the layer check on small trees: each writes a src/ folder, a layer table and a list of
known upward includes, and compares the faults the check reports."""
import os
import tempfile
import unittest

import check_layers

LAYERS = """
low   low
mid   mid
high  high board board/view board/modes
"""


class LayerCheckTest(unittest.TestCase):
    def run_check(self, files, known=""):
        with tempfile.TemporaryDirectory() as root:
            src = os.path.join(root, "src")
            for rel, text in files.items():
                path = os.path.join(src, rel)
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, "w", encoding="utf-8") as f:
                    f.write(text)
            layers = os.path.join(root, "layers.txt")
            with open(layers, "w", encoding="utf-8") as f:
                f.write(LAYERS)
            listed = os.path.join(root, "known.txt")
            with open(listed, "w", encoding="utf-8") as f:
                f.write(known)
            faults = check_layers.check(src, layers, listed)
            return [fault.replace(root + "/", "") for fault in faults]

    def test_cases(self):
        cases = [
            ("downward and sideways includes are fine",
             {"low/A.h": "", "mid/B.h": '#include "low/A.h"\n', "mid/C.cpp": '#include "mid/B.h"\n'}, "", []),
            ("an include a layer up is reported with its line",
             {"high/H.h": "", "low/A.cpp": '// x\n#include "high/H.h"\n'}, "",
             ["low/A.cpp:2: includes high/H.h, a layer up (low -> high)"]),
            ("a listed upward include passes",
             {"high/H.h": "", "low/A.cpp": '#include "high/H.h"\n'}, "low/A.cpp -> high/H.h\n", []),
            ("a listed include that no longer runs up must leave the list",
             {"high/H.h": "", "low/A.cpp": ""}, "low/A.cpp -> high/H.h\n",
             ["known.txt: 'low/A.cpp -> high/H.h' no longer runs up; take it off the list"]),
            ("a file outside every layer is reported",
             {"elsewhere/E.cpp": ""}, "", ["elsewhere/E.cpp: in no layer of layers.txt"]),
            ("folders of one layer that include each other form a cycle",
             {"high/H.h": '#include "board/B.h"\n', "board/B.h": '#include "high/H.h"\n'}, "",
             ["folders that include each other round a cycle: board, high"]),
            ("the board's view and modes are libraries of their own: including each other is a cycle",
             {"board/view/V.h": '#include "board/modes/M.h"\n', "board/modes/M.h": '#include "board/view/V.h"\n'},
             "", ["folders that include each other round a cycle: board/modes, board/view"]),
            ("headers that do not exist in the tree (system or generated) are not followed",
             {"low/A.cpp": '#include "nowhere/X.h"\n#include <vector>\n'}, "", []),
        ]
        for name, files, known, expected in cases:
            with self.subTest(name):
                self.assertEqual(self.run_check(files, known), expected)


if __name__ == "__main__":
    unittest.main()
