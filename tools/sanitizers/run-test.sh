#!/usr/bin/env bash
# Runs a test of a sanitizer build, and runs it once more when the leak checker itself broke down at exit.
#
# The leak checker stops the process's threads from a thread of its own when the process ends and reads their memory.
# Now and then that thread of the checker's takes a segmentation fault ("Tracer caught signal 11"), whatever the test
# did, and the run then fails although the test passed and nothing leaked. Only that failure is tried again, and only
# when the run reported nothing else: a finding of a sanitizer, or a test that failed, stands as it is.
set -uo pipefail

output=$(mktemp)
trap 'rm -f "$output"' EXIT

"$@" 2>&1 | tee "$output"
status=${PIPESTATUS[0]}
((status == 0)) && exit 0

if grep -q 'LeakSanitizer has encountered a fatal error' "$output" &&
  ! grep -q -e 'ERROR: [A-Za-z]*Sanitizer' -e 'runtime error:' -e 'WARNING: ThreadSanitizer' -e '\[  FAILED  \]' "$output"; then
  echo "The leak checker broke down at exit, not the test: running it once more"
  exec "$@"
fi
exit "$status"
