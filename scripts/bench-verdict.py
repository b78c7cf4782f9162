#!/usr/bin/python3
# SPDX-License-Identifier: BSD-3-Clause
# The verdicts of a benchmark run, from the rounds that the benchmark programs and
# scripts/bench-programs.sh print (ROUNDS, SLOPE, LIMIT and MEMORY lines, see
# bench/BenchReport.h). Prints one table; exits 1 on a MISSED row or a row that lacks a
# side. A goal is MISSED only when the whole 95% interval lies above it, "ok" when the
# whole interval lies at or below it, "unsure" otherwise.
#   ratio of each round's times: median, interval from order statistics;
#   ratio of the two sides' median times: paired bootstrap interval;
#   growth: the slope of log time over log size fitted in each round, median and
#   order-statistics interval, of the slope itself or of its excess over the floor's;
#   limit: a counter taken once a round against its highest value, median and
#   order-statistics interval, the floor's median beside it.
# Usage: bench-verdict.py [--smoke] [--plot FILE] RESULTS
#   --smoke: no goal is judged (a quick run says nothing about speed); only a missing
#   side fails. --plot writes one line per judged row for scripts/bench-plot.sh.
import argparse
import math
import random
import statistics
import sys


def order_interval(values):
    """Distribution-free 95% interval of the median: the k-th smallest and largest
    values, for the largest k with P(Binomial(n, 1/2) < k) <= 2.5 %. None below 6."""
    n = len(values)
    ordered = sorted(values)
    k = 0
    cumulative = 0.0
    while k < n:
        cumulative += math.comb(n, k) / 2.0**n
        if cumulative > 0.025:
            break
        k += 1
    if k == 0:
        return None
    return ordered[k - 1], ordered[n - k]


def bootstrap_interval(subject, floor, resamples=4000):
    """95% interval of median(subject) / median(floor), resampling the rounds in pairs;
    seeded, so that the same rounds give the same interval."""
    if len(subject) < 6:
        return None
    rng = random.Random(1)
    n = len(subject)
    ratios = []
    for _ in range(resamples):
        picks = [rng.randrange(n) for _ in range(n)]
        ratios.append(statistics.median(subject[i] for i in picks) /
                      statistics.median(floor[i] for i in picks))
    ratios.sort()
    return ratios[int(0.025 * resamples)], ratios[int(0.975 * resamples) - 1]


def verdict(interval, goal, smoke):
    if smoke:
        return 'not judged'
    if interval is None:
        return 'unsure'
    low, high = interval
    if low > goal:
        return 'MISSED'
    if high <= goal:
        return 'ok'
    return 'unsure'


def rounds(text):
    """Seconds per round; None when a round lacks its time."""
    values = text.split()
    if not values or '-' in values:
        return None
    return [float(value) for value in values]


def slope(sizes, seconds):
    xs = [math.log(size) for size in sizes]
    ys = [math.log(value) for value in seconds]
    mean_x, mean_y = statistics.fmean(xs), statistics.fmean(ys)
    return (sum((x - mean_x) * (y - mean_y) for x, y in zip(xs, ys)) /
            sum((x - mean_x) ** 2 for x in xs))


def round_slopes(sizes, text):
    """The fitted slope of each round; None when a size lacks a round."""
    per_size = [rounds(part) for part in text.split(';')]
    if any(part is None for part in per_size) or len(per_size) != len(sizes):
        return None
    count = min(len(part) for part in per_size)
    return [slope(sizes, [part[i] for part in per_size]) for i in range(count)]


def interval_text(interval):
    return '-' if interval is None else '%.2f-%.2f' % interval


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--smoke', action='store_true')
    parser.add_argument('--plot')
    parser.add_argument('results')
    options = parser.parse_args()
    ratio_rows, growth_rows, limit_rows, memory_rows, plot_rows = [], [], [], [], []
    counts = {'MISSED': 0, 'MISSING': 0, 'unsure': 0, 'ok': 0}
    with open(options.results, errors='replace') as results:
        lines = [line.rstrip('\n').split('|') for line in results]
    # Rows whose name says no Qt version belong to the one of the rows before them.
    qt = 'Qt 6'
    for fields in lines:
        kind = fields[0]
        if kind in ('ROUNDS', 'SLOPE', 'LIMIT', 'MEMORY') and len(fields) > 1:
            if 'Qt 6' in fields[1]:
                qt = 'Qt 6'
            elif 'Qt 5' in fields[1]:
                qt = 'Qt 5'
            else:
                fields[1] += ', ' + qt
        if kind == 'ROUNDS' and len(fields) == 6:
            what, goal, statistic = fields[1], float(fields[2]), fields[3]
            subject, floor = rounds(fields[4]), rounds(fields[5])
            if subject is None or floor is None or len(subject) != len(floor):
                ratio_rows.append((what, '-', '-', '-', '-', fields[2], 'MISSING'))
                counts['MISSING'] += 1
                continue
            if statistic == 'ratio-of-medians':
                ratio = statistics.median(subject) / statistics.median(floor)
                interval = bootstrap_interval(subject, floor)
            else:
                per_round = [s / f for s, f in zip(subject, floor)]
                ratio = statistics.median(per_round)
                interval = order_interval(per_round)
            result = 'info' if goal <= 0 else verdict(interval, goal, options.smoke)
            ratio_rows.append((what, '%.4g' % (statistics.median(subject) * 1000),
                               '%.4g' % (statistics.median(floor) * 1000), '%.2f' % ratio,
                               interval_text(interval), '-' if goal <= 0 else '%.2f' % goal,
                               result))
            if goal > 0 and interval is not None:
                plot_rows.append((what, ratio / goal, interval[0] / goal, interval[1] / goal,
                                  result))
        elif kind == 'SLOPE' and len(fields) == 6:
            what, sizes = fields[1], [int(size) for size in fields[2].split()]
            rule, limit = fields[3].split()[0], float(fields[3].split()[1])
            subject = round_slopes(sizes, fields[4])
            floor = None if fields[5] == '-' else round_slopes(sizes, fields[5])
            if subject is None or (fields[5] != '-' and floor is None):
                growth_rows.append((what, fields[2], '-', '-', '-', '-', 'MISSING'))
                counts['MISSING'] += 1
                continue
            if floor is None:
                judged = subject
                goal_text = '<= %.2f' % limit
            else:
                judged = [s - f for s, f in zip(subject, floor)]
                goal_text = 'floor + %.2f' % limit
            interval = order_interval(judged)
            result = verdict(interval, limit, options.smoke)
            growth_rows.append((what, fields[2], '%.2f' % statistics.median(subject),
                                '-' if floor is None else '%.2f' % statistics.median(floor),
                                interval_text(interval), goal_text, result))
            if interval is not None:
                # Drawn against a goal of 1: the slope over 1.25, or 1 + the excess.
                shift, scale = (0.0, limit) if floor is None else (1.0 - limit, 1.0)
                plot_rows.append(('growth: ' + what,
                                  (statistics.median(judged) + shift) / scale,
                                  (interval[0] + shift) / scale, (interval[1] + shift) / scale,
                                  result))
        elif kind == 'LIMIT' and len(fields) == 6:
            what, limit, unit = fields[1], float(fields[2]), fields[3]
            subject = rounds(fields[4])
            floor = None if fields[5] == '-' else rounds(fields[5])
            if subject is None or (fields[5] != '-' and floor is None):
                limit_rows.append((what, '-', '-', '-', '-', fields[2], 'MISSING'))
                counts['MISSING'] += 1
                continue
            suffix = ' ' + unit if unit else ''
            interval = order_interval(subject)
            result = verdict(interval, limit, options.smoke)
            limit_rows.append((what, '%.4g%s' % (statistics.median(subject), suffix),
                               '-' if floor is None else
                               '%.4g%s' % (statistics.median(floor), suffix),
                               '%.4g' % max(subject), interval_text(interval),
                               '%g' % limit, result))
            if interval is not None:
                plot_rows.append(('limit: ' + what, statistics.median(subject) / limit,
                                  interval[0] / limit, interval[1] / limit, result))
        elif kind == 'MEMORY' and len(fields) == 6:
            result = fields[5]
            if options.smoke and result in ('ok', 'MISSED'):
                result = 'not judged'
            memory_rows.append((fields[1], fields[2], fields[3], fields[4], result))
            if result == 'MISSING':
                counts['MISSING'] += 1
        elif kind == 'STOPPED':
            print('A benchmark was stopped: ' + '|'.join(fields[1:]))
            counts['MISSING'] += 1
    for row in ratio_rows + growth_rows + limit_rows + memory_rows:
        if row[-1] in ('MISSED', 'unsure', 'ok'):
            counts[row[-1]] += 1

    if ratio_rows:
        print('\n%-86s %10s %10s %6s %11s %6s  %s' % (
            'Comparison (plug-in / floor), median of the rounds', 'plug-in ms', 'floor ms',
            'ratio', '95% interval', 'goal', 'result'))
        for row in ratio_rows:
            print('%-86s %10s %10s %6s %11s %6s  %s' % row)
    if growth_rows:
        print('\n%-56s %-12s %8s %8s %12s %12s  %s' % (
            'Growth with size (fitted slope: 1 linear)', 'sizes', 'plug-in', 'floor',
            '95% interval', 'goal', 'result'))
        for row in growth_rows:
            print('%-56s %-12s %8s %8s %12s %12s  %s' % row)
    if limit_rows:
        print('\n%-86s %10s %10s %8s %11s %7s  %s' % (
            'Limit (a value a round, median of the rounds)', 'plug-in', 'floor', 'highest',
            '95% interval', 'at most', 'result'))
        for row in limit_rows:
            print('%-86s %10s %10s %8s %11s %7s  %s' % row)
    if memory_rows:
        print('\n%-86s %-16s %-16s %-9s %s' % ('Heap', 'plug-in', 'floor', 'goal', 'result'))
        for row in memory_rows:
            print('%-86s %-16s %-16s %-9s %s' % row)
    if options.smoke:
        print('\nSmoke run: goals are not judged (too few rounds); every row has both sides'
              if counts['MISSING'] == 0 else '\nSmoke run: goals are not judged')
    else:
        print('\nGoals met: %d\nGoals missed: %d\nUnsure (the interval holds the goal): %d'
              % (counts['ok'], counts['MISSED'], counts['unsure']))
    print('Rows missing a side: %d' % counts['MISSING'])
    if options.plot:
        with open(options.plot, 'w') as plot:
            for index, (what, value, low, high, result) in enumerate(plot_rows):
                plot.write('%d\t%.4f\t%.4f\t%.4f\t%s\t"%s"\n' % (
                    index, value, low, high, result, what.replace('"', "'")))
    return 1 if counts['MISSING'] > 0 or counts['MISSED'] > 0 else 0


if __name__ == '__main__':
    sys.exit(main())
