"""Balance lab: play many bot games headless and report what they show.

    python3 tools/balance run --games N --skills novice,skilled --tables assets[,DIR ...]
                              --frames F --out DIR [--seed S] [--jobs J] [--scheduler ADDRESS]
    python3 tools/balance report DIR
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import runner  # noqa: E402


def main(argv=None):
    parser = argparse.ArgumentParser(prog="balance", description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    commands = parser.add_subparsers(dest="command", required=True)

    run = commands.add_parser("run", help="play the games and keep one summary per game")
    run.add_argument("--games", type=int, required=True, help="games per skill and table set")
    run.add_argument("--skills", default="default", help="comma-separated bot skills or profile files")
    run.add_argument("--tables", default="assets",
                     help="comma-separated folders holding Json/ (the first is the baseline)")
    run.add_argument("--frames", type=int, required=True, help="frames each game runs")
    run.add_argument("--out", required=True, help="folder for the summaries and the report")
    run.add_argument("--seed", type=int, default=1, help="seed of the first game; game i has seed + i")
    run.add_argument("--game", help="the orbitguard binary (default: $ORBITGUARD, else build/orbitguard)")
    run.add_argument("--jobs", type=int, default=os.cpu_count(), help="local processes at once (default: every core)")
    run.add_argument("--scheduler", help="address of a Dask distributed scheduler to run the games on")
    run.add_argument("--quiet", action="store_true", help="no progress bar")

    report = commands.add_parser("report", help="write report.html and its plots from a run's summaries")
    report.add_argument("dir", help="the --out folder of a run")

    args = parser.parse_args(argv)
    try:
        if args.command == "run":
            runner.run(args)
        else:
            import report as report_module
            path = report_module.write_report(args.dir)
            print(f"balance: wrote {path}")
    except runner.BalanceError as error:
        print(f"balance: {error}", file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main())
