#!/usr/bin/env bash
# Runs one end-to-end script against the real program on an accessibility bus of its own.
# Usage: run.sh PROGRAM OUTPUT_FOLDER SCRIPT (started under xvfb-run and dbus-run-session).
set -u
here="$(cd "$(dirname "$0")" && pwd)"
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
launcher=$!
sleep 1
/usr/bin/python3 "$here/$3" "$1" "$2"
rc=$?
kill "$launcher" 2>/dev/null
exit $rc
