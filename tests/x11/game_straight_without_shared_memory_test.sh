#!/usr/bin/env bash
# The same on an X server without the shared-memory extension, as a server on another machine
# is to the program: the window's pixels then go through the connection itself.
XVFB_ARGS="-extension MIT-SHM" exec bash "$(dirname "$0")/game_straight_test.sh" "$@"
