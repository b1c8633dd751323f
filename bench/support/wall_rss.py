#!/usr/bin/env python3
"""wall_rss.py RESULT COMMAND...: runs COMMAND (its output and errors where this script's go)
and writes "seconds kilobytes" to RESULT: the wall time from just before the spawn to the
child's end, to the microsecond, and the child's peak resident size. The interpreter's own
start-up is outside the time. Exits with the command's status."""
import os
import sys
import time

result, command = sys.argv[1], sys.argv[2:]
# posix_spawn shares the interpreter's memory until the exec instead of copying its page
# tables, as a small program's fork would cost.
start = time.perf_counter()
pid = os.posix_spawnp(command[0], command, os.environ)
_, status, usage = os.wait4(pid, 0)
elapsed = time.perf_counter() - start
with open(result, "w") as out:
    out.write(f"{elapsed:.6f} {usage.ru_maxrss}\n")
sys.exit(os.waitstatus_to_exitcode(status))
