#!/usr/bin/python3
"""The folder-level include graph of engine/ and src/.

Each `#include "..."` is resolved as the compiler finds it: beside the including file first,
then under src/ (the game's folders are included by their names), then under the project
root (engine/...). Includes that resolve to no file of the project (the standard library,
third-party headers) are left out. A folder is engine/<name> or src/<name>; src/main.cpp and
its neighbours form the folder "src".

Without options the tool prints one line per folder with the folders it includes and how
many includes lead there. --edges lists every include behind each line. --check compares the
graph with the declared layer order (tools/include_layers.txt) and exits 1 naming each cycle
and each include that climbs the order; includes the order lists as pending are reported but
do not fail the check.
"""

import argparse
import collections
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp")


def folder_of(path):
    """The folder a project-relative path belongs to."""
    parts = path.split("/")
    if len(parts) > 2:
        return "/".join(parts[:2])
    return parts[0]


def resolve(root, including, target):
    """The project-relative path the compiler would open for `#include "target"`, or None."""
    search = [os.path.dirname(including)]
    if including.startswith("src/"):
        search.append("src")
    search.append("")
    for base in search:
        candidate = os.path.normpath(os.path.join(base, target))
        if os.path.isfile(os.path.join(root, candidate)):
            return candidate
    return None


def source_files(root, tops):
    for top in tops:
        for directory, subdirs, files in os.walk(os.path.join(root, top)):
            subdirs.sort()
            for name in sorted(files):
                if name.endswith(SOURCE_SUFFIXES):
                    yield os.path.relpath(os.path.join(directory, name), root)


def include_edges(root, tops=("engine", "src")):
    """{(from folder, to folder): [(including file, included file), ...]} between folders."""
    edges = collections.defaultdict(list)
    for path in source_files(root, tops):
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as source:
            for line in source:
                match = INCLUDE.match(line)
                if not match:
                    continue
                included = resolve(root, path, match.group(1))
                if included is None:
                    continue
                source_folder, target_folder = folder_of(path), folder_of(included)
                if source_folder != target_folder:
                    edges[(source_folder, target_folder)].append((path, included))
    return edges


class LayerOrder:
    """The declared order: a rank per folder pattern, and the headers still pending."""

    def __init__(self, path):
        self.ranks = []  # (pattern, rank); a pattern ending in "/*" names a group of peers
        self.pending = set()
        rank = 0
        with open(path, encoding="utf-8") as order:
            for number, raw in enumerate(order, 1):
                line = raw.split("#", 1)[0].strip()
                if not line:
                    continue
                words = line.split()
                if words[0] == "pending":
                    if len(words) != 2:
                        raise ValueError(f"{path}:{number}: 'pending' takes one header")
                    self.pending.add(words[1])
                    continue
                for pattern in words:
                    self.ranks.append((pattern, rank))
                rank += 1

    def rank(self, folder):
        for pattern, rank in self.ranks:
            if pattern == folder or (pattern.endswith("/*") and folder.startswith(pattern[:-1])):
                return rank
        return None


def find_cycles(nodes, successors):
    """Every strongly connected component of more than one folder, each as a sorted list."""
    index, low, stack, on_stack, components = {}, {}, [], set(), []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for successor in sorted(successors.get(node, ())):
            if successor not in index:
                visit(successor)
                low[node] = min(low[node], low[successor])
            elif successor in on_stack:
                low[node] = min(low[node], index[successor])
        if low[node] == index[node]:
            component = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                component.append(member)
                if member == node:
                    break
            if len(component) > 1:
                components.append(sorted(component))

    sys.setrecursionlimit(max(1000, 4 * len(nodes)))
    for node in sorted(nodes):
        if node not in index:
            visit(node)
    return sorted(components)


def check(edges, order, scope):
    """Problems as printable lines, and the pending includes."""
    problems, pending = [], []
    successors = collections.defaultdict(set)
    for (source, target), includes in sorted(edges.items()):
        if not source.startswith(scope):
            continue
        source_rank, target_rank = order.rank(source), order.rank(target)
        if source_rank is None:
            problems.append(f"unlisted folder: {source} (add it to the layer order)")
            continue
        if target_rank is None:
            problems.append(f"unlisted folder: {target}, included by {source}")
            continue
        for including, included in includes:
            climbs = target_rank > source_rank
            if climbs and included in order.pending:
                pending.append(f"pending: {including} -> {included}")
                continue
            successors[source].add(target)
            if climbs:
                problems.append(f"climbs the layer order: {including} -> {included} ({source} is below {target})")
    nodes = set(successors) | {target for targets in successors.values() for target in targets}
    for cycle in find_cycles(nodes, successors):
        problems.append("cycle: " + " <-> ".join(cycle))
    return sorted(set(problems)), pending


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("root", nargs="?", default=os.path.dirname(here), help="project root (default: this tool's project)")
    parser.add_argument("--edges", action="store_true", help="list every include behind each folder edge")
    parser.add_argument("--check", action="store_true", help="fail on cycles and on includes that climb the layer order")
    parser.add_argument("--layers", default=None, help="layer order file (default: tools/include_layers.txt under the root)")
    parser.add_argument("--scope", default="", help="with --check, only folders whose name starts with this prefix")
    args = parser.parse_args(argv)

    edges = include_edges(args.root)
    by_source = collections.defaultdict(dict)
    for (source, target), includes in edges.items():
        by_source[source][target] = includes
    for source in sorted(by_source):
        targets = by_source[source]
        print(source, "->", ", ".join(f"{target}({len(targets[target])})" for target in sorted(targets)))
        if args.edges:
            for target in sorted(targets):
                for including, included in targets[target]:
                    print(f"    {including} -> {included}")

    if not args.check:
        return 0
    order = LayerOrder(args.layers or os.path.join(args.root, "tools", "include_layers.txt"))
    problems, pending = check(edges, order, args.scope)
    for line in pending:
        print(line)
    for line in problems:
        print(line)
    print(f"{len(problems)} problem(s), {len(pending)} pending include(s)")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
