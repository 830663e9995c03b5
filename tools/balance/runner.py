"""Runs the games: one `orbitguard --headless --bot` process per game, on this machine's cores
or on a Dask distributed cluster, and keeps each game's --summary."""

import concurrent.futures
import json
import os
import subprocess
import tempfile
from pathlib import Path

REPO = Path(__file__).resolve().parents[2]
MANIFEST = "manifest.json"
RUNS = "runs"


class BalanceError(Exception):
    pass


def find_game(explicit=None):
    """The binary from --game, else $ORBITGUARD, else the default build folder."""
    candidate = explicit or os.environ.get("ORBITGUARD") or str(REPO / "build" / "orbitguard")
    path = Path(candidate).resolve()
    if not path.is_file() or not os.access(path, os.X_OK):
        raise BalanceError(f"no orbitguard binary at {path} (build it, or give --game PATH or ORBITGUARD)")
    return str(path)


def resolve_tables(text):
    """A table folder as given, else relative to the repository (so `assets` works anywhere)."""
    for base in (Path.cwd(), REPO):
        path = (base / text).resolve()
        if (path / "Json").is_dir():
            return path
    raise BalanceError(f"{text}: not a folder holding Json/")


def skill_label(skill):
    """A folder-safe name for a skill: the profile's name, or a profile file's stem."""
    return Path(skill).stem if ("/" in skill or skill.endswith(".json")) else skill


def check_tables(game, tables):
    result = subprocess.run([game, "--check-tables", str(tables)], capture_output=True, text=True)
    if result.returncode != 0:
        raise BalanceError(f"the tables under {tables} do not pass the check:\n{result.stdout}{result.stderr}")


def plan(args):
    """Every game to play, in a fixed order: variant, skill, seed."""
    variants = []
    for text in args.tables.split(","):
        path = resolve_tables(text.strip())
        name = path.name
        if any(v["name"] == name for v in variants):
            raise BalanceError(f"two table folders named {name}: give them different names")
        variants.append({"name": name, "tables": str(path)})
    skills = [s.strip() for s in args.skills.split(",") if s.strip()]
    if args.games < 1 or args.frames < 1:
        raise BalanceError("--games and --frames must be at least 1")
    jobs = []
    for variant in variants:
        for skill in skills:
            for i in range(args.games):
                skill_arg = str(Path(skill).resolve()) if skill_label(skill) != skill else skill
                jobs.append({"variant": variant["name"], "tables": variant["tables"], "skill": skill_arg,
                             "skill_label": skill_label(skill), "seed": args.seed + i, "frames": args.frames})
    manifest = {"games": args.games, "frames": args.frames, "seed": args.seed,
                "skills": [skill_label(s) for s in skills], "variants": variants}
    return manifest, jobs


def play_one(game, job):
    """Plays one game and returns its summary's text. Runs on a worker too: it needs only the
    binary and the table folder at the paths in `job`."""
    with tempfile.TemporaryDirectory(prefix="orbitguard-balance-") as data:
        summary = os.path.join(data, "summary.json")
        command = [game, "--headless", "--offline", "--bot", "--bot-skill", job["skill"], "--seed",
                   str(job["seed"]), "--frames", str(job["frames"]), "--tables", job["tables"], "--summary", summary,
                   "--data-dir", os.path.join(data, "save")]
        result = subprocess.run(command, capture_output=True, text=True)
        if result.returncode != 0:
            raise RuntimeError(f"{' '.join(command)} exited {result.returncode}: {result.stderr[-2000:]}")
        with open(summary, encoding="utf-8") as file:
            return file.read()


def summary_path(out, job):
    return Path(out) / RUNS / job["variant"] / job["skill_label"] / f"seed-{job['seed']}.json"


def progress(iterable, total, quiet):
    if quiet:
        return iterable
    from tqdm import tqdm
    return tqdm(iterable, total=total, unit="game", desc="balance")


def run_local(game, jobs, workers, quiet):
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, workers)) as pool:
        futures = {pool.submit(play_one, game, job): job for job in jobs}
        for future in progress(concurrent.futures.as_completed(futures), len(futures), quiet):
            yield futures[future], future.result()


def run_dask(game, jobs, scheduler, quiet):
    from distributed import Client, as_completed
    with Client(scheduler) as client:
        # The workers get this module from here, so they need no checkout of the tool.
        client.upload_file(__file__)
        futures = client.map(play_one, [game] * len(jobs), jobs, pure=False)
        index = {future.key: job for future, job in zip(futures, jobs)}
        for future in progress(as_completed(futures), len(futures), quiet):
            yield index[future.key], future.result()


def run(args):
    game = find_game(args.game)
    manifest, jobs = plan(args)
    for variant in manifest["variants"]:
        check_tables(game, variant["tables"])
    out = Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    (out / MANIFEST).write_text(json.dumps(manifest, indent=1) + "\n", encoding="utf-8")
    results = run_dask(game, jobs, args.scheduler, args.quiet) if args.scheduler else \
        run_local(game, jobs, args.jobs, args.quiet)
    try:
        for job, text in results:
            path = summary_path(out, job)
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text, encoding="utf-8")
    except Exception as error:  # a game or a worker failed: say what, not where in here
        raise BalanceError(f"a game failed: {error}") from error
    if not args.quiet:
        print(f"balance: {len(jobs)} games in {out / RUNS}")


def load_summaries(out):
    """The manifest and every summary of a run folder, as {(variant, skill): [summary by seed]}."""
    out = Path(out)
    try:
        manifest = json.loads((out / MANIFEST).read_text(encoding="utf-8"))
    except FileNotFoundError:
        raise BalanceError(f"{out}: no {MANIFEST}; run `balance run --out {out}` first") from None
    summaries = {}
    for variant in manifest["variants"]:
        for skill in manifest["skills"]:
            folder = out / RUNS / variant["name"] / skill
            games = []
            for seed in range(manifest["seed"], manifest["seed"] + manifest["games"]):
                path = folder / f"seed-{seed}.json"
                if not path.is_file():
                    raise BalanceError(f"{path}: missing; the run did not finish")
                games.append(json.loads(path.read_text(encoding="utf-8")))
            summaries[(variant["name"], skill)] = games
    return manifest, summaries
