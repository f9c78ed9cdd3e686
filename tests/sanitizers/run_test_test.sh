#!/usr/bin/env bash
# Holds the sanitizer builds' test runner (its path is the one argument) to its rule: a test runs once more only when
# the leak checker broke down at exit, no sanitizer reported a finding, and every failure that the test reported shows
# the breakdown in its own message. Each case runs a stand-in test whose first run prints the case's output and ends
# with its status, and whose second run ends with the status given for it.
set -uo pipefail

runner=$1
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT

cat >"$folder/stand-in" <<'STAND_IN'
#!/usr/bin/env bash
runs=$(($(cat "$1/runs" 2>/dev/null || echo 0) + 1))
echo "$runs" >"$1/runs"
if ((runs == 1)); then
  cat "$1/output"
  exit "$2"
fi
echo "[       OK ] the second run"
exit "$3"
STAND_IN
chmod +x "$folder/stand-in"

breakdown='==7==LeakSanitizer has encountered a fatal error.'
failures=0

# expect NAME FIRST_STATUS SECOND_STATUS STATUS RUNS OUTPUT: the runner's status and how often it ran the stand-in.
expect() {
  local name=$1 first=$2 second=$3 status=$4 runs=$5
  rm -f "$folder/runs"
  printf '%s\n' "$6" >"$folder/output"
  "$runner" "$folder/stand-in" "$folder" "$first" "$second" >"$folder/seen" 2>&1
  local seen_status=$? seen_runs
  seen_runs=$(cat "$folder/runs")
  if ((seen_status != status || seen_runs != runs)); then
    echo "FAILED: $name: status $seen_status after $seen_runs runs, where $status after $runs was expected"
    sed 's/^/    /' "$folder/seen"
    failures=$((failures + 1))
  elif ! grep -qF -- "$(head -n 1 "$folder/output")" "$folder/seen"; then
    echo "FAILED: $name: the first run's output was not shown"
    failures=$((failures + 1))
  fi
}

expect "a test that passes" 0 0 0 1 '[ RUN      ] Car.Drives
[       OK ] Car.Drives (1 ms)'
expect "a breakdown alone is run again" 1 0 0 2 "[ RUN      ] Car.Drives
[       OK ] Car.Drives (1 ms)
$breakdown"
expect "and the second run's status stands" 1 1 1 2 "[ RUN      ] Car.Drives
[       OK ] Car.Drives (1 ms)
$breakdown"
expect "a failure whose message shows the breakdown, of a program that the test ran" 1 0 0 2 "[ RUN      ] Program.Quits
program_test.cpp:20: Failure
Expected equality of these values: run.status Which is: 1
$breakdown
[  FAILED  ] Program.Quits (5 ms)"
for finding in 'ERROR: AddressSanitizer: heap-use-after-free' 'car.cpp:3:7: runtime error: signed integer overflow' \
  'WARNING: ThreadSanitizer: data race'; do
  expect "a finding stands: $finding" 1 0 1 1 "[ RUN      ] Car.Drives
$finding
[       OK ] Car.Drives (1 ms)
$breakdown"
done
expect "a failure of the test's own stands" 1 0 1 1 "[ RUN      ] Car.Drives
car_test.cpp:9: Failure
Expected: (speed) > (0), actual: 0 vs 0
[  FAILED  ] Car.Drives (1 ms)
$breakdown"
expect "so does one beside a failure that the breakdown explains" 1 0 1 1 "[ RUN      ] Program.Quits
program_test.cpp:20: Failure
$breakdown
program_test.cpp:21: Failure
Expected: (took) < (kQuitWithin)
[  FAILED  ] Program.Quits (5 ms)"
expect "and a test reported failed without any failure's message" 1 0 1 1 "[ RUN      ] Car.Drives
[  FAILED  ] Car.Drives (1 ms)
$breakdown"
expect "a failure without the breakdown stands" 1 0 1 1 '[ RUN      ] Car.Drives
car_test.cpp:9: Failure
[  FAILED  ] Car.Drives (1 ms)'

((failures == 0)) && echo "every case held"
exit $((failures > 0))
