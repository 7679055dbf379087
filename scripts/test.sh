#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: first a normal build
# (build/), then one with AddressSanitizer and UndefinedBehaviorSanitizer
# (build-asan/). Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
tarvale_install_deps

jobs=$(nproc)

echo "== Normal build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure --timeout 300 -j "$jobs" | tee build/ctest.log

echo "== Build with AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTARVALE_SANITIZE=ON -DTARVALE_BENCH=OFF
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure --timeout 300 -j "$jobs" | tee build-asan/ctest.log

if command -v clang++ >/dev/null 2>&1; then
  echo "== Fuzzing the city file reader (bounded, about 60 seconds)"
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTARVALE_FUZZ=ON \
    -DTARVALE_SANITIZE=ON -DTARVALE_BENCH=OFF
  cmake --build build-fuzz -j "$jobs" --target tarvale_fuzz_city_file tarvale_fuzz_seeds
  fuzz_dir=$(mktemp -d)
  mkdir -p "$fuzz_dir/seeds" "$fuzz_dir/corpus"
  build-fuzz/bin/tarvale_fuzz_seeds "$fuzz_dir/seeds"
  # The fuzzer's progress goes to a log; only a failure shows it.
  if ! ASAN_OPTIONS=detect_leaks=1 build-fuzz/bin/tarvale_fuzz_city_file -max_total_time=60 -timeout=10 \
    -rss_limit_mb=2048 -artifact_prefix=build-fuzz/ "$fuzz_dir/corpus" "$fuzz_dir/seeds" \
    > build-fuzz/fuzz.log 2>&1; then
    tail -n 60 build-fuzz/fuzz.log
    echo "== The fuzz run found a fault (build-fuzz/fuzz.log)"
    exit 1
  fi
  grep -E '^Done [0-9]+ runs' build-fuzz/fuzz.log || true
  rm -rf "$fuzz_dir"
else
  echo "== clang not found: the fuzz run is skipped"
fi

# One closing line over both test runs.
count() { sed -n 's/.* tests failed out of \([0-9]*\).*/\1/p' "$1" | tail -n 1; }
normal=$(count build/ctest.log)
sanitized=$(count build-asan/ctest.log)
echo "== All tests passed"
echo "tests: $((normal + sanitized)) passed, 0 failed"
