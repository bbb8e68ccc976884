#!/usr/bin/env python3
"""Times Python's json.load and json.dump(indent="\\t") on one palette file.

Usage: palette_json.py FILE [REPETITIONS]

Prints two lines, "load SECONDS" and "dump SECONDS": the median over the
repetitions. Loading includes opening and reading the file; dumping writes the
loaded document to a scratch file beside FILE, which is removed afterwards.
"""
import json
import os
import statistics
import sys
import time


def main() -> int:
    path = sys.argv[1]
    repetitions = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    loads = []
    document = None
    for _ in range(repetitions):
        start = time.perf_counter()
        with open(path, encoding="utf-8") as stream:
            document = json.load(stream)
        loads.append(time.perf_counter() - start)
    scratch = path + ".python.json"
    dumps = []
    try:
        for _ in range(repetitions):
            start = time.perf_counter()
            with open(scratch, "w", encoding="utf-8") as stream:
                json.dump(document, stream, indent="\t")
            dumps.append(time.perf_counter() - start)
    finally:
        if os.path.exists(scratch):
            os.remove(scratch)
    print(f"load {statistics.median(loads):.9f}")
    print(f"dump {statistics.median(dumps):.9f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
