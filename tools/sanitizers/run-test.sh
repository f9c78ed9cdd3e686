#!/usr/bin/env bash
# Runs a test of a sanitizer build, and runs it once more when the leak checker itself broke down at exit.
#
# The leak checker stops the process's threads from a thread of its own when the process ends and reads their memory.
# Now and then that thread of the checker's takes a segmentation fault ("Tracer caught signal 11"), whatever the test
# did, and the run then fails although nothing leaked, be it in the test's own process or in a program whose status the
# test checks. Only that failure is tried again, and only when no sanitizer reported a finding: a finding stands as it
# is, and a test that fails on its own merits fails again.
set -uo pipefail

output=$(mktemp)
trap 'rm -f "$output"' EXIT

"$@" 2>&1 | tee "$output"
status=${PIPESTATUS[0]}
((status == 0)) && exit 0

if grep -q 'LeakSanitizer has encountered a fatal error' "$output" &&
  ! grep -q -e 'ERROR: [A-Za-z]*Sanitizer' -e 'runtime error:' -e 'WARNING: ThreadSanitizer' "$output"; then
  echo "The leak checker broke down at exit, not the test: running it once more"
  rm -f "$output"
  exec "$@"
fi
exit "$status"
