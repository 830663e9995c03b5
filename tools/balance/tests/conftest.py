import os
import sys
from pathlib import Path

import pytest

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))

import runner  # noqa: E402


@pytest.fixture(scope="session")
def game():
    try:
        return runner.find_game()
    except runner.BalanceError as error:
        pytest.skip(str(error))


def pytest_configure(config):
    os.environ.setdefault("MPLBACKEND", "Agg")
