"""The balance tool on small runs: the game's summary against its own trace, a local run
and its report, the same games on a two-worker Dask cluster, and the errors a designer meets."""

import json
import os
import shutil
import subprocess
import sys
import time
from argparse import Namespace
from pathlib import Path

import pytest

import report
import runner

FRAMES = 4000  # about a minute of play: a default bot's first round is under way, a novice's may end
TOOL = str(Path(runner.__file__).parent)


def run_args(out, tables="assets", skills="default,novice", games=2, **extra):
    args = dict(games=games, skills=skills, tables=tables, frames=FRAMES, out=str(out), seed=5, game=None,
                jobs=4, scheduler=None, quiet=True)
    args.update(extra)
    return Namespace(**args)


def read_runs(out):
    return {p.relative_to(out).as_posix(): p.read_text() for p in sorted(Path(out, runner.RUNS).rglob("*.json"))}


@pytest.fixture(scope="module")
def variant(tmp_path_factory):
    """The shipped tables with a busier first phase."""
    root = tmp_path_factory.mktemp("variant") / "busy"
    shutil.copytree(runner.REPO / "assets" / "Json", root / "Json")
    spawn = root / "Json" / "enemy-spawn.json"
    tables = json.loads(spawn.read_text())
    tables["enemy-spawn"]["phase_1"]["timeBetweenEnemy"] = 0.5
    spawn.write_text(json.dumps(tables))
    return root


@pytest.fixture(scope="module")
def local_run(game, tmp_path_factory, variant):
    out = tmp_path_factory.mktemp("local")
    runner.run(run_args(out, tables=f"assets,{variant}"))
    return out


def test_the_summary_counts_what_the_trace_shows_and_needs_no_trace(game, tmp_path):
    common = [game, "--headless", "--offline", "--bot", "--bot-skill", "novice", "--seed", "4", "--frames", "12000"]
    subprocess.run(common + ["--trace", str(tmp_path / "t.jsonl"), "--summary", str(tmp_path / "a.json"),
                             "--data-dir", str(tmp_path / "d1")], check=True, capture_output=True)
    subprocess.run(common + ["--summary", str(tmp_path / "b.json"), "--data-dir", str(tmp_path / "d2")],
                   check=True, capture_output=True)
    with_trace = json.loads((tmp_path / "a.json").read_text())
    assert with_trace == json.loads((tmp_path / "b.json").read_text())
    lines = [json.loads(line) for line in (tmp_path / "t.jsonl").read_text().splitlines()]
    kills = {}
    for line in lines:
        if line["k"] == "kill":
            kills[line["id"]] = kills.get(line["id"], 0) + 1
    assert {k: sum(v.values()) for k, v in with_trace["kills"].items()} == kills
    assert sum(v["Bullet"] for v in with_trace["kills"].values() if "Bullet" in v) >= 20
    deaths = [line for line in lines if line["k"] == "state" and line["to"] == "Death"]
    assert len(deaths) >= 1
    rounds = with_trace["rounds"]
    assert sum(len(r["deaths"]) for r in rounds) == len(deaths)
    assert all(d["by"].startswith("Enemy") for r in rounds for d in r["deaths"])
    assert sum(with_trace["planetDeaths"].values()) == len(deaths)
    scores = [line["params"]["score"] for line in lines if line["k"] == "analytics" and line["event"] == "score"]
    assert [r["score"] for r in rounds if r["deaths"]] == scores
    taken = sum(1 for line in lines if line["k"] == "pickup")
    assert sum(p["taken"] for p in with_trace["pickups"].values()) == taken
    first = rounds[0]
    assert first["finished"] and first["firstSpawn"] > 0
    assert sum(first["spawnPressure"]) > 10
    assert with_trace["timeToKill"]["EnemyNormal"]["count"] > 10
    assert with_trace["gold"] == sum(r["gold"] for r in rounds) > 0


@pytest.mark.parametrize("profile, message", [
    ('{"aim_error_degrees": 400}', "aim_error_degrees"),
    ('{"reaction": 3}', "unknown key"),
    ('[1]', "JSON object"),
])
def test_a_bad_skill_profile_stops_before_the_run(game, tmp_path, profile, message):
    path = tmp_path / "skill.json"
    path.write_text(profile)
    r = subprocess.run([game, "--headless", "--bot", "--bot-skill", str(path), "--frames", "5", "--data-dir",
                        str(tmp_path / "d")], capture_output=True, text=True)
    assert r.returncode == 2
    assert message in r.stderr and str(path) in r.stderr
    assert not (tmp_path / "d").exists()


def test_a_profile_file_plays_like_the_named_profile_it_copies(game, tmp_path):
    path = tmp_path / "mine.json"
    path.write_text(json.dumps({"reaction_frames": 24, "aim_error_degrees": 35, "shot_pause": 40, "shot_jitter": 30,
                                "pickup_chance": 0.25, "continue_chance": 1}))
    out = {}
    for skill in ("novice", str(path)):
        summary = tmp_path / f"{Path(skill).stem}.json"
        subprocess.run([game, "--headless", "--offline", "--bot", "--bot-skill", skill, "--seed", "2", "--frames",
                        str(FRAMES), "--summary", str(summary), "--data-dir", str(tmp_path / Path(skill).stem)],
                       check=True, capture_output=True)
        out[skill] = json.loads(summary.read_text())
    assert out["novice"]["rounds"] == out[str(path)]["rounds"]
    assert out["novice"]["kills"] == out[str(path)]["kills"]


def test_a_profile_plays_only_through_input_so_its_recording_replays_to_the_same_trace(game, tmp_path):
    data = str(tmp_path / "data")
    subprocess.run([game, "--headless", "--offline", "--bot", "--bot-skill", "casual", "--seed", "6", "--frames",
                    str(FRAMES), "--trace", str(tmp_path / "bot.jsonl"), "--record", str(tmp_path / "bot.rec"),
                    "--data-dir", data], check=True, capture_output=True)
    shutil.rmtree(data)
    subprocess.run([game, "--replay", str(tmp_path / "bot.rec"), "--offline", "--trace", str(tmp_path / "replay.jsonl"),
                    "--data-dir", data], check=True, capture_output=True)
    played = (tmp_path / "bot.jsonl").read_text()
    assert '"k":"kill"' in played
    assert (tmp_path / "replay.jsonl").read_text() == played


def test_the_game_refuses_tables_that_fail_the_check(game, tmp_path):
    broken = tmp_path / "broken"
    shutil.copytree(runner.REPO / "assets" / "Json", broken / "Json")
    (broken / "Json" / "enemy.json").unlink()
    r = subprocess.run([game, "--headless", "--tables", str(broken), "--frames", "5", "--data-dir",
                        str(tmp_path / "d")], capture_output=True, text=True)
    assert r.returncode == 2
    assert "do not pass the check" in r.stderr and "Json/enemy" in r.stderr
    assert not (tmp_path / "d").exists()


def test_online_a_profile_that_takes_continues_presses_the_continue_and_the_default_never_does(game, tmp_path):
    closed = "http://127.0.0.1:1/"  # nothing listens: the cloud fails at once, the simulated ads still fill
    settings = tmp_path / "online.json"
    settings.write_text(json.dumps({"apiBaseUrl": closed + "api/", "region": "local", "identityPoolId": "local:test",
                                    "cognitoEndpoint": closed, "dynamoDbEndpoint": closed,
                                    "houseAdsBucketUrl": closed + "bucket/"}))
    continues = {}
    for skill in ("novice", "default"):
        summary = tmp_path / f"{skill}.json"
        subprocess.run([game, "--headless", "--online-settings", str(settings), "--bot", "--bot-skill", skill,
                        "--seed", "3", "--frames", "12000", "--summary", str(summary), "--data-dir",
                        str(tmp_path / skill)], check=True, capture_output=True)
        out = json.loads(summary.read_text())
        assert sum(len(r["deaths"]) for r in out["rounds"]) >= 1, skill
        continues[skill] = out["continues"]
        assert out["continues"] == sum(r["continues"] for r in out["rounds"])
    assert continues["novice"] >= 1
    assert continues["default"] == 0


def test_a_local_run_keeps_a_summary_per_game_and_reports_them(local_run, variant):
    runs = read_runs(local_run)
    assert len(runs) == 2 * 2 * 2
    assert set(runs) >= {"runs/assets/novice/seed-5.json", "runs/busy/default/seed-6.json"}
    path = report.write_report(local_run)
    page = path.read_text()
    for plot in report.PLOTS:
        assert (local_run / plot).stat().st_size > 1000
        assert f'src="{plot}"' in page
    data = json.loads((local_run / report.REPORT_JSON).read_text())
    first_unit = data["skills"]["default"]
    # The busier first phase shows: more units in the first minute, on the same seeds.
    base = first_unit["assets"]["figures"]["units in first 60 s"]
    busy = first_unit["busy"]["figures"]["units in first 60 s"]
    assert busy["mean"] > base["mean"] and busy["diff"] > 0
    assert "busy − assets" in page


@pytest.fixture
def cluster(tmp_path):
    """A Dask scheduler and two single-thread workers on 127.0.0.1, started as a user would
    (their own processes, in a folder without the tool), stopped at the end."""
    distributed = pytest.importorskip("distributed")
    scheduler_file = tmp_path / "scheduler.json"
    env = {k: v for k, v in os.environ.items() if k != "PYTHONPATH"}
    started = [subprocess.Popen([sys.executable, "-m", "distributed.cli.dask_scheduler", "--host", "127.0.0.1",
                                 "--port", "0", "--no-dashboard", "--scheduler-file", str(scheduler_file)],
                                cwd=tmp_path, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)]
    try:
        deadline = time.monotonic() + 60
        while not scheduler_file.exists() and time.monotonic() < deadline:
            time.sleep(0.1)
        started.append(subprocess.Popen([sys.executable, "-m", "distributed.cli.dask_worker", "--scheduler-file",
                                         str(scheduler_file), "--host", "127.0.0.1", "--nworkers", "2", "--nthreads",
                                         "1", "--no-dashboard"], cwd=tmp_path, env=env, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL))
        with distributed.Client(scheduler_file=str(scheduler_file), timeout=60) as client:
            client.wait_for_workers(2, timeout=60)
            yield client.scheduler.address
    finally:
        for process in reversed(started):
            process.terminate()
            process.wait(timeout=30)


def test_a_two_worker_dask_cluster_gives_the_same_summaries_and_report(game, local_run, variant, cluster, tmp_path):
    out = tmp_path / "cluster-run"
    runner.run(run_args(out, tables=f"assets,{variant}", scheduler=cluster))
    assert read_runs(out) == read_runs(local_run)
    report.write_report(out)
    report.write_report(local_run)
    assert (out / report.REPORT_JSON).read_text() == (local_run / report.REPORT_JSON).read_text()
    assert (out / "report.html").read_text() == (local_run / "report.html").read_text()


@pytest.mark.parametrize("tables, skills, message", [
    ("no-such-folder", "default", "not a folder holding Json/"),
    ("assets,assets", "default", "two table folders named assets"),
])
def test_the_tool_names_what_is_wrong(game, tmp_path, tables, skills, message):
    r = subprocess.run([sys.executable, TOOL, "run", "--games", "1", "--frames", "10", "--tables", tables, "--skills",
                        skills, "--out", str(tmp_path / "out"), "--quiet"], capture_output=True, text=True)
    assert r.returncode == 2
    assert message in r.stderr


def test_tables_that_fail_the_check_are_refused_before_any_game(game, tmp_path):
    broken = tmp_path / "broken"
    shutil.copytree(runner.REPO / "assets" / "Json", broken / "Json")
    (broken / "Json" / "enemy-spawn.json").write_text("{ not json")
    r = subprocess.run([sys.executable, TOOL, "run", "--games", "1", "--frames", "10", "--tables", str(broken),
                        "--out", str(tmp_path / "out"), "--quiet"], capture_output=True, text=True)
    assert r.returncode == 2
    assert "do not pass the check" in r.stderr and "enemy-spawn" in r.stderr
    assert not (tmp_path / "out" / runner.RUNS).exists()
