#!/usr/bin/env python3
"""Sorts ThreadSanitizer's reports into those that involve the project's own code and those
inside the framework alone; exits 1 when there is any of the first kind.
    tsan-reports.py SOURCE_ROOT LOG_FOLDER"""
import pathlib
import re
import sys

root, logs = sys.argv[1], pathlib.Path(sys.argv[2])
folders = ("source", "formats", "tests", "tools")
own = [f"{root}/{folder}/" for folder in folders]


def is_own(path):
    # A build may name its files relative to the build folder (ccache's base folder does).
    relative = path
    while relative.startswith("../"):
        relative = relative[3:]
    return path.startswith(tuple(own)) or relative.startswith(tuple(f"{folder}/" for folder in folders))


frame = re.compile(r"^\s+#\d+ \S+ .*?(\S+):\d+ \(")

ours, theirs = [], []
for log in sorted(logs.glob("report*")):
    for report in log.read_text(errors="replace").split("==================")[1:]:
        if "WARNING: ThreadSanitizer" not in report:
            continue
        # Where the threads were made says nothing about who raced.
        accesses = re.split(r"\n\s+Thread T\d+ .*created by|\n\s+Mutex M\d+ .*created at", report)[0]
        files = [m.group(1) for line in accesses.splitlines() if (m := frame.match(line))]
        (ours if any(is_own(f) for f in files) else theirs).append(report.strip())

for report in ours:
    print(report, "\n", file=sys.stderr)
print(f"ThreadSanitizer: {len(ours)} report(s) in the project's code, {len(theirs)} inside the framework alone")
sys.exit(1 if ours else 0)
