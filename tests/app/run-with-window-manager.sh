#!/bin/sh
# Runs a command on the current X display under a window manager: the first
# argument is the window manager's program (empty: none), the rest the
# command. The window manager is stopped when the command ends.
wm="$1"
shift
if [ -n "$wm" ]; then
    "$wm" >/dev/null 2>&1 &
    wm_pid=$!
    # Time for it to take the display before the first window shows.
    sleep 1
fi
"$@"
status=$?
if [ -n "$wm" ]; then
    kill "$wm_pid" 2>/dev/null
fi
exit $status
