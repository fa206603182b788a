#!/usr/bin/env python3
"""Checks that src/ keeps its layers: no include runs up the layer order (tools/layers/layers.txt)
beyond the known ones (tools/layers/known-upward.txt), and no two folders include each other's
headers round a cycle. Exits 1 with one line per fault, 0 when the tree keeps its layers."""
import argparse
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
# Folders that are parts of one library and may include each other both ways (none now).
SAME_LIBRARY = {}
# Folders that hold two libraries: files whose path starts so belong to the second.
SECOND_LIBRARY = {"home/scene/HelpGameScene": "home/scene (screen)"}


def read_rows(path):
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if line:
                yield line


def load_layers(path):
    order, folders = [], {}
    for row in read_rows(path):
        name, *owned = row.split()
        order.append(name)
        for folder in owned:
            if folder in folders:
                raise SystemExit(f"{path}: {folder} is in two layers")
            folders[folder] = len(order) - 1
    return order, folders


def layer_of(rel, folders):
    """The layer of a path below src/, by the longest folder that holds it; None when none does."""
    parts = rel.split("/")
    for n in range(len(parts), 0, -1):
        key = "/".join(parts[:n])
        if key in folders:
            return folders[key]
    return None


def library_of(rel):
    for start, library in SECOND_LIBRARY.items():
        if rel.startswith(start):
            return library
    folder = os.path.dirname(rel)
    return SAME_LIBRARY.get(folder, folder)


def scan(src):
    """Every source file below src/ with the includes of it that name a file of the tree."""
    for root, _, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(root, name)
            rel = os.path.relpath(path, src).replace(os.sep, "/")
            includes = []
            with open(path, encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if m and os.path.isfile(os.path.join(src, m.group(1))):
                        includes.append((number, m.group(1)))
            yield rel, includes


def cycles(edges):
    """Strongly connected components of more than one node (Tarjan)."""
    index, low, stack, on, out = {}, {}, [], set(), []
    counter = [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on.add(v)
        for w in sorted(edges.get(v, ())):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            comp = []
            while True:
                w = stack.pop()
                on.discard(w)
                comp.append(w)
                if w == v:
                    break
            if len(comp) > 1:
                out.append(sorted(comp))

    sys.setrecursionlimit(10000)
    for v in sorted(edges):
        if v not in index:
            visit(v)
    return out


def check(src, layers_path, known_path):
    order, folders = load_layers(layers_path)
    known = set()
    for row in read_rows(known_path):
        left, _, right = row.partition("->")
        known.add((left.strip(), right.strip()))
    faults, seen, edges = [], set(), {}
    for rel, includes in scan(src):
        here = layer_of(rel, folders)
        if here is None:
            faults.append(f"{rel}: in no layer of {layers_path}")
            continue
        for number, header in includes:
            there = layer_of(header, folders)
            if there is None:
                continue  # reported as a file of its own
            a, b = library_of(rel), library_of(header)
            if there > here:
                seen.add((rel, header))
                if (rel, header) in known:
                    continue  # listed already; its cycle, if any, goes with it
                faults.append(f"{rel}:{number}: includes {header}, a layer up ({order[here]} -> {order[there]})")
            if a != b:
                edges.setdefault(a, set()).add(b)
    for rel, header in sorted(known - seen):
        faults.append(f"{known_path}: '{rel} -> {header}' no longer runs up; take it off the list")
    for comp in cycles(edges):
        faults.append("folders that include each other round a cycle: " + ", ".join(comp))
    return sorted(set(faults))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--src", default=os.path.join(here, "..", "..", "src"))
    parser.add_argument("--layers", default=os.path.join(here, "layers.txt"))
    parser.add_argument("--known", default=os.path.join(here, "known-upward.txt"))
    args = parser.parse_args()
    faults = check(args.src, args.layers, args.known)
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
