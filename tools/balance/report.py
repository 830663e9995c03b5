"""Turns a run folder's summaries into report.html, its PNG plots and report.json (the key
figures, the same for the same seeds wherever the games ran)."""

import html
import json
import math
from pathlib import Path

import runner
import stats

FPS = 60
PRESSURE_BIN_SECONDS = 10
REPORT_JSON = "report.json"


# --- figures per game -------------------------------------------------------------------------

def finished_rounds(game):
    return [r for r in game["rounds"] if r["finished"]]


def phase_thresholds(tables):
    """The score thresholds of the spawn phases, in phase order."""
    path = Path(tables) / "Json" / "enemy-spawn.json"
    phases = json.loads(path.read_text(encoding="utf-8"))["enemy-spawn"]
    return [p["score"] for p in sorted(phases.values(), key=lambda p: p["index"])]


def phase_reached(score, thresholds):
    """1 for the first phase; a phase counts once the score meets its threshold."""
    return sum(1 for t in thresholds if score >= t)


def per_game(game, thresholds):
    """One value per figure for a game; None where the game has none."""
    rounds = finished_rounds(game)
    first = rounds[0] if rounds else None
    # The start of a round counts once the round got that far, finished or not.
    opening = game["rounds"][0] if game["rounds"] else None
    minute = opening if opening and (opening["finished"] or opening["frames"] >= 60 * FPS) else None
    ttk = game["timeToKill"]

    def mean_ttk(enemy):
        entry = ttk.get(enemy)
        return entry["meanFrames"] / FPS if entry and entry["count"] else None

    def mean(values):
        return sum(values) / len(values) if values else None

    return {
        "first round, s": first["frames"] / FPS if first else None,
        "round, s": mean([r["frames"] / FPS for r in rounds]),
        "score per round": mean([r["score"] for r in rounds]),
        "phase reached": mean([phase_reached(r["score"], thresholds) for r in rounds]),
        "first unit, s": opening["firstSpawn"] / FPS if opening and opening["firstSpawn"] is not None else None,
        "units in first 60 s": sum(minute["spawnPressure"][:60 // PRESSURE_BIN_SECONDS]) if minute else None,
        "EnemyNormal time to kill, s": mean_ttk("EnemyNormal"),
        "EnemyShield time to kill, s": mean_ttk("EnemyShield"),
        "EnemyShield shot down, %": shot_down_share(game, "EnemyShield"),
    }


def shot_down_share(game, enemy):
    kills = game["kills"].get(enemy)
    total = sum(kills.values()) if kills else 0
    return 100.0 * kills.get("Bullet", 0) / total if total else None


FIGURES = list(per_game({"rounds": [], "timeToKill": {}, "kills": {}}, []).keys())


def figures(games, thresholds):
    """{figure: [value per game that has one]}."""
    out = {name: [] for name in FIGURES}
    for game in games:
        for name, value in per_game(game, thresholds).items():
            if value is not None:
                out[name].append(value)
    return out


def totals(games, key):
    """Sums of a {enemy: {cause: n}} or {enemy: n} field over games."""
    out = {}
    for game in games:
        for name, value in game[key].items():
            out[name] = out.get(name, 0) + (sum(value.values()) if isinstance(value, dict) else value)
    return dict(sorted(out.items()))


def pressure(games):
    """Mean units spawned per 10 s bin of play, over the finished rounds that lasted that long,
    while at least a quarter of the rounds did."""
    sums, counts = [], []
    for game in games:
        for r in finished_rounds(game):
            bins = r["spawnPressure"]
            for i, n in enumerate(bins):
                if len(sums) <= i:
                    sums.append(0)
                    counts.append(0)
                sums[i] += n
                counts[i] += 1
    # Past the point where most rounds have ended, a mean of a few is noise.
    enough = max(3, counts[0] // 4) if counts else 0
    return [s / c for s, c in zip(sums, counts) if c >= enough]


def key_figures(manifest, summaries):
    base = manifest["variants"][0]["name"]
    thresholds = {v["name"]: phase_thresholds(v["tables"]) for v in manifest["variants"]}
    out = {"games": manifest["games"], "frames": manifest["frames"], "seed": manifest["seed"], "baseline": base,
           "skills": {}}
    for skill in manifest["skills"]:
        per_variant = {}
        base_figures = figures(summaries[(base, skill)], thresholds[base])
        for variant in manifest["variants"]:
            name = variant["name"]
            games = summaries[(name, skill)]
            values = figures(games, thresholds[name])
            entry = {"figures": {}, "kills": totals(games, "kills"), "planetDeaths": totals(games, "planetDeaths"),
                     "pickups": pickup_totals(games), "pressure": pressure(games),
                     "timeToKill": time_to_kill(games)}
            for figure in FIGURES:
                mean, half = stats.mean_ci(values[figure])
                item = {"n": len(values[figure]), "mean": mean, "ci": half}
                if name != base:
                    diff, diff_half = stats.difference_ci(base_figures[figure], values[figure])
                    item.update({"diff": diff, "diff_ci": diff_half})
                entry["figures"][figure] = item
            entry["roundLengths"] = [r["frames"] / FPS for g in games for r in finished_rounds(g)]
            entry["scores"] = [r["score"] for g in games for r in finished_rounds(g)]
            per_variant[name] = entry
        out["skills"][skill] = per_variant
    return out


def pickup_totals(games):
    out = {}
    for game in games:
        for kind, counts in game["pickups"].items():
            slot = out.setdefault(kind, {"spawned": 0, "taken": 0})
            slot["spawned"] += counts["spawned"]
            slot["taken"] += counts["taken"]
    return dict(sorted(out.items()))


def time_to_kill(games):
    """Mean seconds from spawn to a bullet kill, per enemy type, over all games."""
    frames, counts = {}, {}
    for game in games:
        for enemy, entry in game["timeToKill"].items():
            frames[enemy] = frames.get(enemy, 0) + sum(entry["frames"])
            counts[enemy] = counts.get(enemy, 0) + entry["count"]
    return {e: frames[e] / counts[e] / FPS for e in sorted(frames) if counts[e]}


# --- plots -----------------------------------------------------------------------------------

def _pyplot():
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    plt.rcParams.update({"font.size": 8, "figure.dpi": 80})
    return plt


def save(fig, path):
    fig.tight_layout()
    fig.savefig(path, metadata={"Software": None})
    _pyplot().close(fig)


def plot_distributions(plt, data, field, title, path):
    skills = list(data["skills"])
    fig, axes = plt.subplots(1, len(skills), figsize=(3.2 * len(skills), 2.8), squeeze=False)
    for ax, skill in zip(axes[0], skills):
        variants = data["skills"][skill]
        values = [variants[v][field] or [0] for v in variants]
        ax.boxplot(values, labels=list(variants))
        ax.set_title(f"{title}: {skill}")
    save(fig, path)


def plot_bars(plt, data, field, title, path, value=lambda x: x):
    skills = list(data["skills"])
    fig, axes = plt.subplots(1, len(skills), figsize=(4.2 * len(skills), 3.0), squeeze=False)
    for ax, skill in zip(axes[0], skills):
        variants = data["skills"][skill]
        names = sorted({k for v in variants.values() for k in v[field]})
        width = 0.8 / max(1, len(variants))
        for i, (variant, entry) in enumerate(variants.items()):
            xs = [j + i * width for j in range(len(names))]
            ax.bar(xs, [value(entry[field].get(n, 0)) for n in names], width, label=variant)
        ax.set_xticks([j + 0.4 - width / 2 for j in range(len(names))])
        ax.set_xticklabels([n.replace("Enemy", "") for n in names], rotation=30)
        ax.set_title(f"{title}: {skill}")
        ax.legend()
    save(fig, path)


def plot_pressure(plt, data, path):
    fig, ax = plt.subplots(figsize=(5.5, 3.0))
    for skill, variants in data["skills"].items():
        for variant, entry in variants.items():
            xs = [PRESSURE_BIN_SECONDS * (i + 0.5) for i in range(len(entry["pressure"]))]
            ax.plot(xs, entry["pressure"], label=f"{variant}, {skill}")
    ax.set_xlabel("seconds into the round")
    ax.set_ylabel(f"units spawned per {PRESSURE_BIN_SECONDS} s")
    ax.set_title("Spawn pressure over a round")
    ax.legend(fontsize=6, ncol=2)
    save(fig, path)


PLOTS = ["scores.png", "round_lengths.png", "kills.png", "planet_deaths.png", "time_to_kill.png", "pickups.png",
         "spawn_pressure.png"]


def write_plots(data, out):
    plt = _pyplot()
    plot_distributions(plt, data, "scores", "Score per round", out / "scores.png")
    plot_distributions(plt, data, "roundLengths", "Round length, s", out / "round_lengths.png")
    plot_bars(plt, data, "kills", "Kills", out / "kills.png")
    plot_bars(plt, data, "planetDeaths", "Planet deaths by", out / "planet_deaths.png")
    plot_bars(plt, data, "timeToKill", "Time to kill, s", out / "time_to_kill.png")
    plot_bars(plt, data, "pickups", "Pickups taken", out / "pickups.png", value=lambda c: c["taken"] if c else 0)
    plot_pressure(plt, data, out / "spawn_pressure.png")


# --- the page --------------------------------------------------------------------------------

def fmt(mean, half):
    if mean is None:
        return "–"
    if half is None or math.isinf(half):
        return f"{mean:.2f}"
    return f"{mean:.2f} ± {half:.2f}"


def comparison_table(data):
    rows = []
    variants = None
    for skill, per_variant in data["skills"].items():
        variants = list(per_variant)
        for figure in FIGURES:
            cells = [html.escape(skill), html.escape(figure)]
            for i, variant in enumerate(variants):
                item = per_variant[variant]["figures"][figure]
                cells.append(fmt(item["mean"], item["ci"]) + f" (n={item['n']})")
                if i > 0:
                    cells.append(fmt(item.get("diff"), item.get("diff_ci")))
            rows.append("<tr>" + "".join(f"<td>{c}</td>" for c in cells) + "</tr>")
    head = ["skill", "figure"]
    for i, variant in enumerate(variants or []):
        head.append(html.escape(variant))
        if i > 0:
            head.append(f"{html.escape(variant)} − {html.escape(data['baseline'])}")
    return ("<table><tr>" + "".join(f"<th>{h}</th>" for h in head) + "</tr>" + "".join(rows) + "</table>")


def write_report(folder):
    out = Path(folder)
    manifest, summaries = runner.load_summaries(out)
    data = key_figures(manifest, summaries)
    (out / REPORT_JSON).write_text(json.dumps(data, indent=1, sort_keys=True) + "\n", encoding="utf-8")
    write_plots(data, out)
    images = "".join(f'<p><img src="{name}" alt="{name}"></p>' for name in PLOTS)
    page = f"""<!doctype html>
<html><head><meta charset="utf-8"><title>Orbit Guard balance report</title>
<style>body{{font-family:sans-serif}} td,th{{border:1px solid #999;padding:2px 6px}} table{{border-collapse:collapse}}</style>
</head><body>
<h1>Orbit Guard balance report</h1>
<p>{data['games']} games per skill and table set, {data['frames']} frames each, seeds {data['seed']} to
{data['seed'] + data['games'] - 1}. Means with 95% confidence intervals; differences against
<b>{html.escape(data['baseline'])}</b> on the same seeds.</p>
{comparison_table(data)}
{images}
</body></html>
"""
    path = out / "report.html"
    path.write_text(page, encoding="utf-8")
    return path
