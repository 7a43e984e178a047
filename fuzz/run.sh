#!/usr/bin/env bash
# fuzz/run.sh [SECONDS [TARGET...]]: builds the fuzzing mode (clang,
# QUORIX_FUZZ=ON) in build/fuzz and runs every target (or the TARGETs named,
# such as html_import_fuzz) for SECONDS (default 60), one after another. A target is every fuzz/NAME_fuzz.cpp; it starts from the committed
# seeds in fuzz/corpus/NAME_fuzz/ and grows its corpus in
# build/fuzz/corpus/NAME_fuzz/, outside the repository. Crashes, leaks and
# timeouts leave their input in build/fuzz/artifacts/; the log of each run is
# build/fuzz/logs/NAME_fuzz.log. Extra libFuzzer flags for one target may
# stand in fuzz/NAME_fuzz.options. Exits 1 when any target failed.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-60}"
if ! [[ "$seconds" =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: fuzz/run.sh [SECONDS [TARGET...]]   (SECONDS per target, default 60)" >&2
  exit 2
fi

build=build/fuzz
if [[ ! -f "$build/CMakeCache.txt" ]]; then
  launcher=()
  if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  fi
  cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DQUORIX_FUZZ=ON -DQUORIX_BENCHMARKS=OFF -DQUORIX_WERROR=ON "${launcher[@]}" >/dev/null
fi
targets=("${@:2}")
if ((${#targets[@]})); then
  # Only what the named targets need.
  cmake --build "$build" -j"$(nproc)" --target "${targets[@]}"
else
  cmake --build "$build" -j"$(nproc)"
  for source in fuzz/*_fuzz.cpp; do targets+=("$(basename "$source" .cpp)"); done
fi

export QT_QPA_PLATFORM=offscreen
# Leaks inside system libraries are none of ours: the targets that run the
# toolkit carry LeakSanitizer's suppressions for them (platform/qt/leak_suppressions.cpp).
mkdir -p "$build/artifacts" "$build/logs"

failed=()
for target in "${targets[@]}"; do
  if [[ ! -f "fuzz/$target.cpp" ]]; then
    echo "fuzz/run.sh: no target $target" >&2
    exit 2
  fi
  program="$build/fuzz/$target"
  corpus="$build/corpus/$target"
  log="$build/logs/$target.log"
  mkdir -p "$corpus"
  seeds=()
  [[ -d "fuzz/corpus/$target" ]] && seeds=("fuzz/corpus/$target")
  options=()
  [[ -f "fuzz/$target.options" ]] && read -r -a options <"fuzz/$target.options"
  echo "== $target: ${seconds} s"
  if nice -n 10 "$program" -max_total_time="$seconds" -timeout=25 -max_len=16384 -print_final_stats=1 \
       -artifact_prefix="$build/artifacts/$target-" "${options[@]}" "$corpus" "${seeds[@]}" >"$log" 2>&1; then
    # The run's last status line and its totals.
    grep -E '^#[0-9]+[[:space:]]+DONE|^stat::(number_of_executed_units|average_exec_per_sec)' "$log" || true
  else
    echo "$target FAILED; its log follows, the input is in $build/artifacts/"
    tail -n 60 "$log"
    failed+=("$target")
  fi
done

if ((${#failed[@]})); then
  echo "failed: ${failed[*]}"
  exit 1
fi
echo "every target ran ${seconds} s without a finding"
