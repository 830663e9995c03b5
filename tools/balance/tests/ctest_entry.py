"""CTest's way into the balance tool's tests: skips (exit 77, with the reason) when a Python
package they need is missing, else runs pytest on this folder."""

import importlib.util
import sys
from pathlib import Path

SKIP = 77
NEEDED = ["pytest", "matplotlib", "distributed", "tqdm"]


def main():
    missing = [name for name in NEEDED if importlib.util.find_spec(name) is None]
    if missing:
        print(f"balance tool tests skipped: Python package(s) {', '.join(missing)} missing "
              f"(scripts/deps.sh installs python3-pytest, python3-matplotlib, python3-distributed, python3-tqdm)")
        return SKIP
    import pytest
    return pytest.main(["-q", "-p", "no:cacheprovider", str(Path(__file__).parent)] + sys.argv[1:])


# The Dask test's worker processes import this module again: only the real start runs pytest.
if __name__ == "__main__":
    sys.exit(main())
