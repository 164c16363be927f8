#!/usr/bin/env python3
"""Runs a command and prints what it cost: CPU seconds (user + sys of the
command and every process it started) and wall time.

    cost.py NAME [--before USER SYS WALL] -- COMMAND...

Daemons that a command leaves behind (wine's server, for one) are orphans
that the system would otherwise hand to init, taking their CPU time out of
the count: this process takes them in (a child subreaper) and waits for them.
--before adds the CPU and wall time spent before the command (the installs
that had to come first). The exit status is the command's.
"""

import ctypes
import errno
import os
import resource
import signal
import subprocess
import sys
import time

PR_SET_CHILD_SUBREAPER = 36
# Orphans still running this long after the command ends are left uncounted
# rather than waited for.
ORPHAN_WAIT_SECONDS = 30


def become_subreaper():
    libc = ctypes.CDLL(None, use_errno=True)
    return libc.prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0) == 0


def reap_orphans():
    """Waits for the processes the command left; returns how many still run."""
    deadline = time.monotonic() + ORPHAN_WAIT_SECONDS
    while True:
        try:
            pid, _ = os.waitpid(-1, os.WNOHANG)
        except ChildProcessError:
            return 0
        if pid == 0:
            if time.monotonic() > deadline:
                return count_children()
            time.sleep(0.1)


def count_children():
    me = str(os.getpid())
    count = 0
    for entry in os.listdir('/proc'):
        if not entry.isdigit():
            continue
        try:
            with open(f'/proc/{entry}/stat') as stat:
                fields = stat.read().rsplit(')', 1)[1].split()
        except OSError:
            continue
        if fields[1] == me:
            count += 1
    return count


def main(argv):
    if len(argv) < 3 or '--' not in argv:
        print(__doc__, file=sys.stderr)
        return 2
    name = argv[0]
    options = argv[1:argv.index('--')]
    command = argv[argv.index('--') + 1:]
    before_user = before_sys = before_wall = 0.0
    if options[:1] == ['--before'] and len(options) == 4:
        before_user, before_sys, before_wall = map(float, options[1:])
    elif options:
        print(__doc__, file=sys.stderr)
        return 2
    counted_orphans = become_subreaper()
    start = time.monotonic()
    child = subprocess.Popen(command)
    # The command gets the terminal's interrupt and decides for itself.
    signal.signal(signal.SIGINT, signal.SIG_IGN)
    status = child.wait()
    wall = time.monotonic() - start + before_wall
    left = reap_orphans() if counted_orphans else 0
    usage = resource.getrusage(resource.RUSAGE_CHILDREN)
    user = usage.ru_utime + before_user
    system = usage.ru_stime + before_sys
    note = ''
    if not counted_orphans:
        note = ' (daemons the run left are not counted)'
    elif left:
        note = f' ({left} processes still running are not counted)'
    print(f'{name}: cost: {user + system:,.0f} CPU s (user {user:,.0f} s + sys {system:,.0f} s), '
          f'wall {wall:,.0f} s ({wall / 60:.1f} minutes){note}', flush=True)
    return status if status >= 0 else 128 - status


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
