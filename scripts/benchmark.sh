#!/usr/bin/env bash
# Builds the tree in release mode into build-release/ (or $PIXORY_BENCH_DIR),
# installs the comparison tools the benchmarks name, runs every benchmark
# executable in <build>/benchmarks/ and prints each figure beside its
# reference as a ratio.
#
# A benchmark BM_<Name>/<args> is compared with BM_<Name>_Reference/<args>;
# ratio = reference time / our time, so 1.0 is as fast as the reference and
# higher is better. Comparison tools are Debian packages listed one per line
# in a benchmarks/packages file beside the benchmarks that use them; they
# serve the benchmarks only, never the product.
#
# Each figure is the median of five runs, as these machines are shared and
# noisy. Extra arguments go to every benchmark executable, e.g.
#   scripts/benchmark.sh --benchmark_filter=Copy
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${PIXORY_BENCH_DIR:-$root/build-release}"

wanted=(python3)
while IFS= read -r list; do
  while IFS= read -r package; do
    package="${package%%#*}"
    package="${package//[[:space:]]/}"
    [ -n "$package" ] && wanted+=("$package")
  done < "$list"
done < <(find "$root/Libraries" "$root/Products" "$root/Plug-Ins" -path '*/benchmarks/packages' -type f 2>/dev/null | sort)
"$root/scripts/install-deps.sh" "${wanted[@]}"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPIXORY_BUILD_TESTS=OFF > /dev/null
# Only the benchmark executables and what they link.
mapfile -t targets < <(ninja -C "$build" -t targets all | sed -n 's#^\(benchmarks/[^:]*\): .*#\1#p')
if [ ${#targets[@]} -eq 0 ]; then
  echo "No benchmark targets (is libbenchmark-dev installed?)" >&2
  exit 1
fi
cmake --build "$build" --parallel "$(nproc)" --target "${targets[@]}"

results="$build/benchmark-results"
rm -rf "$results"
mkdir -p "$results"
shopt -s nullglob
executables=("$build"/benchmarks/*)
if [ ${#executables[@]} -eq 0 ]; then
  echo "No benchmark executables in $build/benchmarks (is libbenchmark-dev installed?)" >&2
  exit 1
fi
for exe in "${executables[@]}"; do
  [ -x "$exe" ] && [ -f "$exe" ] || continue
  name="$(basename "$exe")"
  echo "== $name"
  "$exe" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_out="$results/$name.json" --benchmark_out_format=json "$@" > "$results/$name.txt"
done

python3 - "$results" <<'PY'
import glob, json, os, platform, sys

def cpu_model():
    try:
        with open("/proc/cpuinfo") as f:
            for line in f:
                if line.startswith("model name"):
                    return line.split(":", 1)[1].strip()
    except OSError:
        pass
    return platform.processor() or "unknown processor"

for path in sorted(glob.glob(os.path.join(sys.argv[1], "*.json"))):
    if os.path.getsize(path) == 0:
        continue  # a filter that left none of this executable's benchmarks
    with open(path) as f:
        data = json.load(f)
    ctx = data.get("context", {})
    print()
    print("%s on %s: %s, %s CPUs at %s MHz, load %s" % (
        os.path.basename(path)[:-5], ctx.get("host_name"), cpu_model(), ctx.get("num_cpus"), ctx.get("mhz_per_cpu"),
        " ".join("%.1f" % l for l in ctx.get("load_avg", []))))
    # The median of repeated runs when there is one, else the single run.
    runs = {}
    for b in data.get("benchmarks", []):
        key = b.get("run_name", b["name"])
        if b.get("run_type") == "aggregate":
            if b.get("aggregate_name") == "median":
                runs[key] = b
        elif key not in runs:
            runs[key] = b
    rows = []
    for name, ours in runs.items():
        base, _, rest = name.partition("/")
        if base.endswith("_Reference"):
            continue
        ref = runs.get(base + "_Reference" + ("/" + rest if rest else ""))
        if not ref:
            rows.append((name, ours["real_time"], None, None, ours["time_unit"]))
            continue
        rows.append((name, ours["real_time"], ref["real_time"], ref["real_time"] / ours["real_time"], ours["time_unit"]))
    width = max([len(r[0]) for r in rows] + [9])
    print("%-*s %12s %12s %7s" % (width, "benchmark", "ours", "reference", "ratio"))
    for name, ours, ref, ratio, unit in rows:
        if ratio is None:
            print("%-*s %9.3f %s %12s %7s" % (width, name, ours, unit, "-", "-"))
        else:
            print("%-*s %9.3f %s %9.3f %s %7.2f" % (width, name, ours, unit, ref, unit, ratio))
PY
