#!/usr/bin/python3
# SPDX-License-Identifier: BSD-3-Clause
"""Functional groups of every record of an SD file, found on a Dask cluster.

The file is cut into byte ranges; each task reads the records whose "$$$$"
line starts in its range (kelvane.read_sd with byte_range), so the ranges
give every record once, and finds their groups. The results come back in
file order and print as `kelvane groups --auto --json` prints them: one
JSON object per record per line. Here the cluster is a LocalCluster on this
machine; pointing the Client at a scheduler's address runs the same tasks
on many machines that see the file.

    python3 annotate_sd.py compounds.sdf --workers 4 --parts 64 > groups.jsonl
"""

import argparse
import json
import os
import sys

from dask.distributed import Client, LocalCluster

METHOD = {"id": 1, "name": "Functional groups"}


def annotate_range(path, start, stop):
    """The reports of the records of one byte range, numbered from 1."""
    import kelvane

    reports = []
    for item in kelvane.read_sd(path, byte_range=(start, stop)):
        report = {"file": path, "record": item.record, "name": item.name}
        if isinstance(item, kelvane.DamagedRecord):
            report["errors"] = item.errors
        else:
            groups = [{"name": name, "atoms": atoms} for name, atoms in item.find_functional_groups()]
            report["methods"] = [dict(METHOD, groups=groups)]
        reports.append(report)
    return reports


def byte_ranges(path, parts):
    size = os.path.getsize(path)
    cuts = sorted({size * i // parts for i in range(parts + 1)})
    return list(zip(cuts, cuts[1:])) or [(0, 0)]


def annotate(client, path, parts):
    """Every record's report, in file order, numbered through the file."""
    ranges = byte_ranges(path, parts)
    futures = client.map(annotate_range, [path] * len(ranges), *zip(*ranges), pure=False)
    reports = []
    for part in client.gather(futures):
        before = len(reports)
        for report in part:
            report["record"] += before
        reports.extend(part)
    return reports


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("file", help="an SD file, not compressed (byte ranges need the bytes as they lie)")
    parser.add_argument("--workers", type=int, default=2, help="worker processes of the local cluster")
    parser.add_argument("--parts", type=int, default=0, help="byte ranges (default: 4 per worker)")
    args = parser.parse_args()
    with LocalCluster(n_workers=args.workers, threads_per_worker=1, processes=True,
                      dashboard_address=None) as cluster, Client(cluster) as client:
        reports = annotate(client, args.file, args.parts or 4 * args.workers)
    for report in reports:
        print(json.dumps(report, ensure_ascii=False, separators=(",", ":")))
    return 1 if any("errors" in r for r in reports) or not reports else 0


if __name__ == "__main__":
    sys.exit(main())
