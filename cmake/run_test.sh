#!/usr/bin/env bash
# Runs one test for CTest and passes its result on, except that a QtTest run
# that passed while skipping some of its test functions (QSKIP anywhere, not
# only in initTestCase) exits with 77, which CTest shows as Skipped
# (SKIP_RETURN_CODE). A run that failed stays failed, skips or not.
output=$("$@" 2>&1)
status=$?
printf '%s\n' "$output"
if [ "$status" -eq 0 ] && grep -q '^SKIP   : ' <<<"$output"; then
  exit 77
fi
if [ "$status" -eq 77 ]; then
  exit 1 # 77 failed test functions are no skip
fi
exit "$status"
