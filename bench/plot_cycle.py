#!/usr/bin/env python3
"""Draws how the viewer's cycle grows with the size of the set, as an SVG.

    bench/plot_cycle.py CYCLE.json > cycle.svg

CYCLE.json is cycle_bench's Google Benchmark JSON output
(--benchmark_out=CYCLE.json --benchmark_out_format=json). Two panels side
by side: time against set size, and peak memory against set size, each with
our cycle and the bare-decode yardstick. Only the standard library is used,
so the plot can be drawn anywhere the benchmark runs.
"""

import json
import math
import re
import sys

# What is drawn: a label, the benchmark families summed for a point (a
# family is a benchmark's name before "/smilies:N", N being the number of
# smilies in the set), the time taken (the processes' wall time; the
# processor time of what runs in the benchmark's own process, which a busy
# machine disturbs less), the line's colour and whether it is dashed.
TIME_SERIES = [
    ("the viewer as a program, start to exit (wall)", ["BM_ViewerProcess"], "real_time", "#c0392b", False),
    ("bare decode as a program (wall)", ["BM_BareDecodeProcess"], "real_time", "#2471a3", False),
    ("ours in process: build, read, show (CPU)", ["BM_BuildPackage", "BM_ReadPackage", "BM_ShowGroup"], "cpu_time",
     "#c0392b", True),
    ("bare decode in process: giflib + libjpeg-turbo (CPU)", ["BM_BareDecode"], "cpu_time", "#2471a3", True),
]
# Peak memory is measured on the processes only.
MEMORY_SERIES = [
    ("the viewer", "peak_rss_mib", "BM_ViewerProcess", "#c0392b", False),
    ("bare decode", "peak_rss_mib", "BM_BareDecodeProcess", "#2471a3", False),
]

PANEL_W, PANEL_H = 400, 260
MARGIN_L, MARGIN_R, MARGIN_T, MARGIN_B = 64, 24, 40, 48
LEGEND_H = 56


def load_runs(path):
    """Maps (family, set size) to the run that stands for it: the median
    aggregate when the benchmark was repeated, the single run otherwise."""
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    runs = {}
    for bench in data.get("benchmarks", []):
        m = re.match(r"^([^/]+)/(?:smilies:)?(\d+)", bench.get("run_name", bench["name"]))
        if not m:
            continue
        key = (m.group(1), int(m.group(2)))
        aggregate = bench.get("aggregate_name")
        if aggregate == "median" or (aggregate is None and key not in runs):
            runs[key] = bench
    return runs


def in_ms(bench, field):
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[bench.get("time_unit", "ns")]
    return bench[field] * scale


def summed_ms(runs, families, field, sizes):
    """The families' times added up per set size, where all of them ran."""
    return {s: sum(in_ms(runs[(f, s)], field) for f in families)
            for s in sizes if all((f, s) in runs for f in families)}


def nice_ceiling(value):
    """The smallest of 1, 2, 2.5, 5 times a power of ten at or above value."""
    if value <= 0:
        return 1.0
    power = 10 ** math.floor(math.log10(value))
    for step in (1, 2, 2.5, 5, 10):
        if step * power >= value:
            return step * power
    return 10 * power


def escape(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def panel(x0, title, unit, series, sizes):
    """One panel: axes, grid, and a polyline with dots per series, where a
    series is (label, colour, {size: value})."""
    out = []
    plot_x, plot_y = x0 + MARGIN_L, MARGIN_T
    plot_w = PANEL_W - MARGIN_L - MARGIN_R
    plot_h = PANEL_H - MARGIN_T - MARGIN_B
    top = nice_ceiling(max([v for _, _, _, values in series for v in values.values()] + [0]))
    max_size = max(sizes)

    def px(size):
        return plot_x + plot_w * size / max_size

    def py(value):
        return plot_y + plot_h - plot_h * value / top

    out.append(f'<text x="{x0 + PANEL_W / 2}" y="22" text-anchor="middle" font-weight="bold">{escape(title)}</text>')
    for i in range(5):
        value = top * i / 4
        y = py(value)
        out.append(f'<line x1="{plot_x}" y1="{y:.1f}" x2="{plot_x + plot_w}" y2="{y:.1f}" stroke="#ddd"/>')
        out.append(f'<text x="{plot_x - 6}" y="{y + 4:.1f}" text-anchor="end">{value:g}</text>')
    for size in sizes:
        x = px(size)
        out.append(f'<line x1="{x:.1f}" y1="{plot_y + plot_h}" x2="{x:.1f}" y2="{plot_y + plot_h + 4}" stroke="#333"/>')
        out.append(f'<text x="{x:.1f}" y="{plot_y + plot_h + 18}" text-anchor="middle">{size}</text>')
    out.append(f'<rect x="{plot_x}" y="{plot_y}" width="{plot_w}" height="{plot_h}" fill="none" stroke="#333"/>')
    out.append(
        f'<text x="{plot_x + plot_w / 2}" y="{plot_y + plot_h + 38}" text-anchor="middle">smilies in the set</text>')
    out.append(f'<text transform="translate({x0 + 16},{plot_y + plot_h / 2}) rotate(-90)" '
               f'text-anchor="middle">{escape(unit)}</text>')
    for _, colour, dashed, values in series:
        points = [(px(s), py(values[s])) for s in sorted(values)]
        dash = ' stroke-dasharray="6,4"' if dashed else ""
        if len(points) > 1:
            path = " ".join(f"{x:.1f},{y:.1f}" for x, y in points)
            out.append(f'<polyline points="{path}" fill="none" stroke="{colour}" stroke-width="2"{dash}/>')
        for x, y in points:
            out.append(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="3" fill="{colour}"/>')
    return out


def legend(entries, y):
    out = []
    for i, (label, colour, dashed) in enumerate(entries):
        x = MARGIN_L + (i // 2) * PANEL_W
        row_y = y + (i % 2) * 20
        dash = ' stroke-dasharray="6,4"' if dashed else ""
        out.append(f'<line x1="{x}" y1="{row_y - 4}" x2="{x + 24}" y2="{row_y - 4}" stroke="{colour}" '
                   f'stroke-width="2"{dash}/>')
        out.append(f'<text x="{x + 30}" y="{row_y}">{escape(label)}</text>')
    return out


def main(argv):
    if len(argv) != 2:
        sys.stderr.write(__doc__)
        return 2
    runs = load_runs(argv[1])
    sizes = sorted({size for (_, size) in runs})
    if not sizes:
        sys.stderr.write(f"{argv[1]}: no benchmark named FAMILY/N\n")
        return 1
    times = [(label, colour, dashed, summed_ms(runs, families, field, sizes))
             for label, families, field, colour, dashed in TIME_SERIES]
    memory = [(label, colour, dashed,
               {s: b[counter] for (f, s), b in runs.items() if f == family and counter in b})
              for label, counter, family, colour, dashed in MEMORY_SERIES]
    width, height = 2 * PANEL_W, PANEL_H + LEGEND_H
    body = panel(0, "Time", "milliseconds", times, sizes)
    body += panel(PANEL_W, "Peak memory", "MiB", memory, sizes)
    body += legend([(label, colour, dashed) for label, _, _, colour, dashed in TIME_SERIES], PANEL_H + 16)
    print(f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
          f'viewBox="0 0 {width} {height}" font-family="sans-serif" font-size="12">')
    print(f'<rect width="{width}" height="{height}" fill="white"/>')
    print("\n".join(body))
    print("</svg>")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
