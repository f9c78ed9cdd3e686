#!/usr/bin/env bash
# Runs a test of a sanitizer build, and runs it once more when the leak checker itself broke down at exit.
#
# The leak checker stops the process's threads from a thread of its own when the process ends and reads their memory.
# Now and then that thread of the checker's takes a segmentation fault ("Tracer caught signal 11"), whatever the test
# did, and the run then fails although nothing leaked, be it in the test's own process or in a program whose status the
# test checks. Only that failure is tried again, and only when no sanitizer reported a finding and every failure that
# the test reported shows the breakdown in its own message (that of a program whose output the test shows): a finding
# stands as it is, and so does a test that failed on its own, whatever else broke down.
set -uo pipefail

output=$(mktemp)
trap 'rm -f "$output"' EXIT

"$@" 2>&1 | tee "$output"
status=${PIPESTATUS[0]}
((status == 0)) && exit 0

breakdown='LeakSanitizer has encountered a fatal error'

# Whether the test failed on its own: a failure whose message does not show the breakdown, or a test reported failed
# without any failure's message.
failed_on_its_own() {
  awk -v breakdown="$breakdown" '
    function end_failure() { if (in_failure && !explained) own = 1; in_failure = 0 }
    /^\[ RUN      \]/ { end_failure(); failures = 0; next }
    /: Failure$/ { end_failure(); in_failure = 1; explained = 0; ++failures; next }
    /^\[  FAILED  \]/ { end_failure(); if (!failures) own = 1; next }
    /^\[       OK \]/ { end_failure(); next }
    index($0, breakdown) { explained = 1 }
    END { end_failure(); exit !own }
  ' "$output"
}

if grep -q "$breakdown" "$output" &&
  ! grep -q -e 'ERROR: [A-Za-z]*Sanitizer' -e 'runtime error:' -e 'WARNING: ThreadSanitizer' "$output" &&
  ! failed_on_its_own; then
  echo "The leak checker broke down at exit, not the test: running it once more"
  rm -f "$output"
  exec "$@"
fi
exit "$status"
