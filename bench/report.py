#!/usr/bin/env python3
"""Turns the benchmarks' JSON output into one table: each measure beside its baseline, the
ratio, the target and whether it is met. Every figure is the best of the repetitions, since
on a shared machine noise only ever adds time.

Usage: report.py STORE.json STARTUP.json WINDOW.json  (a missing file leaves its rows out)
"""

import json
import re
import sys

times = {}  # measure name -> best real time in seconds
counters = {}  # measure name -> {counter: value} of the last repetition
errors = {}  # measure name -> error message

UNIT = {'ns': 1e-9, 'us': 1e-6, 'ms': 1e-3, 's': 1.0}


def key(run_name):
    return re.sub(r'/(iterations:\d+|repeats:\d+|manual_time)', '', run_name)


def load(path):
    try:
        with open(path) as f:
            data = json.load(f)
    except FileNotFoundError:
        return False
    for b in data['benchmarks']:
        if b.get('run_type') == 'aggregate':
            continue
        name = key(b.get('run_name', b['name']))
        if b.get('error_occurred'):
            errors[name] = b.get('error_message', 'error')
            continue
        t = b['real_time'] * UNIT[b['time_unit']]
        times[name] = min(times.get(name, t), t)
        counters[name] = {k: v for k, v in b.items()
                          if k in ('max_rss_kib', 'file_bytes', 'longest_stall_ms')
                          or k.endswith(('_ready_ms', '_cpu_ms'))}
    return True


def fmt_time(t):
    if t is None:
        return '-'
    if t >= 1:
        return f'{t:.2f} s'
    if t >= 1e-3:
        return f'{t * 1e3:.2f} ms'
    return f'{t * 1e6:.1f} us'


def fmt_mb(b):
    return f'{b / 1e6:.1f} MB'


rows = []  # (measure, value, baseline, ratio text, target text, met or None)


def ratio_row(label, measure, baseline, limit, baseline_label=None):
    if measure in errors or baseline in errors:
        rows.append((label, 'ERROR', errors.get(measure) or errors.get(baseline), '-',
                     f'<= {limit:g} x', False))
        return
    if measure not in times or baseline not in times:
        return
    m, b = times[measure], times[baseline]
    r = m / b
    base = fmt_time(b) + (f' ({baseline_label})' if baseline_label else '')
    rows.append((label, fmt_time(m), base, f'{r:.2f} x', f'<= {limit:g} x', r <= limit))


def turns_row(label, what, measure, baseline, limit, baseline_label):
    """From the starts taken in turns: `what` is 'ready' (time to the idle window) or 'cpu' (the
    processor time of the whole run, which waiting for a busy processor does not add to)."""
    turns = counters.get('BM_StartupInTurns', {})
    m, b = turns.get(f'{measure}_{what}_ms'), turns.get(f'{baseline}_{what}_ms')
    if m and b:
        rows.append((label, fmt_time(m / 1e3), f'{fmt_time(b / 1e3)} ({baseline_label})',
                     f'{m / b:.2f} x', f'<= {limit:g} x', m / b <= limit))


def info_row(label, measure, baseline):
    if measure in times and baseline in times:
        m, b = times[measure], times[baseline]
        rows.append((label, fmt_time(m), fmt_time(b), f'{m / b:.2f} x', '-', None))


SIZES = [(1000, '1,000'), (10000, '10,000'), (100000, '100,000')]
STORE = [
    ('LoadNotes', 'BM_LoadNotes', 'BM_ReadFileBuffer', 3, 'read into one buffer'),
    ('SaveNotes', 'BM_SaveNotes', 'BM_WriteFlushRename', 1.15,
     'write new file + flush + rename + flush folder'),
    ('AllNotesText', 'BM_AllNotesText', 'BM_CopyLines', 2.5, 'copy lines to one buffer'),
    ('FindInNotes, absent text', 'BM_FindInNotes', 'BM_MemmemLines', 1.5, 'memmem every line'),
]
MEMORY_LIMIT = 1.5  # peak memory above a one-note session, in times the note file's size
GROWTH_LIMIT = 1.2  # times the baseline's own growth from 10,000 to 100,000 notes
COMMANDS = [('"<"', 'BM_CommandPrev'), ('">"', 'BM_CommandNext'), ('"N"', 'BM_CommandNew'),
            ('"D"', 'BM_CommandDelete'), ('"P"', 'BM_CommandPriority')]


# A note of this many characters without a blank, as it is named, and the most that showing,
# leaving or returning to it may take, in seconds.
LONG_NOTES = [(1000000, '1 MB', 0.1), (50000000, '50 MB', 3)]
LONG_NOTE_STEPS = [('show', '">" shows'), ('leave', '"<" leaves'), ('return', '">" returns to')]
REST_LIMIT = 0.010  # processor seconds in a second of rest: 1 % of a core
LONG_NOTE_MEMORY_LIMIT = 1e9


def limit_row(label, measure, limit):
    if measure in errors:
        rows.append((label, 'ERROR', errors[measure], '-', f'< {fmt_time(limit)}', False))
    elif measure in times:
        t = times[measure]
        rows.append((label, fmt_time(t), '-', '-', f'< {fmt_time(limit)}', t < limit))


def growth_row(label, measure, baseline, what):
    """Growth from 10,000 to 100,000 notes beside the baseline's own growth: past the caches
    even a plain copy grows faster than the data, so the baseline's growth is the floor."""
    names = [f'{m}/{n}' for m in (measure, baseline) for n in (100000, 10000)]
    if any(n in errors for n in names):
        rows.append((label, 'ERROR', next(errors[n] for n in names if n in errors), '-',
                     f'<= {GROWTH_LIMIT:g} x', False))
        return
    if any(n not in times for n in names):
        return
    m = times[names[0]] / times[names[1]]
    b = times[names[2]] / times[names[3]]
    rows.append((label, f'{m:.2f} x', f'{b:.2f} x ({what})', f'{m / b:.2f} x',
                 f'<= {GROWTH_LIMIT:g} x', m / b <= GROWTH_LIMIT))


def main(paths):
    for p in paths:
        load(p)

    for label, measure, baseline, limit, what in STORE:
        for n, shown in SIZES:
            ratio_row(f'{label}, {shown} notes', f'{measure}/{n}', f'{baseline}/{n}', limit, what)
    for label, measure, baseline, _, what in STORE:
        growth_row(f'{label} growth, 10,000 to 100,000 notes', measure, baseline, what)

    # What the targets' baselines leave out, for reference: a save that must rewrite every line
    # from its own storage, and what loading the fonts costs a bare window.
    for n, shown in SIZES:
        info_row(f'(reference) SaveNotes, {shown} notes, every line edited, vs the same floor',
                 f'BM_SaveNotesEveryLineEdited/{n}', f'BM_WriteFlushRename/{n}')
    info_row('(reference) bare window with one label vs without', 'BM_StartupBareWindowWithText',
             'BM_StartupBareWindow')

    ratio_row('start-up to idle window, one note', 'BM_Startup/1', 'BM_StartupBareWindowWithText',
              1.15, 'bare Qt window with one label')
    ratio_row('start-up to idle window, 100,000 notes', 'BM_Startup/100000', 'BM_Startup/1',
              1.15, 'one note')
    for what, shown in (('ready', 'start-up to idle window'),
                        ('cpu', 'processor time of a start to the idle window and quit')):
        turns_row(f'{shown}, one note, in turns', what, 'one', 'bare', 1.15,
                  'bare Qt window with one label')
        turns_row(f'{shown}, 100,000 notes, in turns', what, 'many', 'one', 1.15, 'one note')
    ratio_row('open the all-notes window, 100,000 notes', 'BM_OpenAllNotes/100000',
              'BM_OpenAllNotes/10', 3, '10 notes')
    for label, measure in COMMANDS:
        ratio_row(f'command {label}, 100,000 notes', f'{measure}/100000', f'{measure}/10', 2,
                  '10 notes')

    ratio_row('">" onto a note of 1 MB without a blank', 'BM_LongNote/show/1000000',
              'BM_LongNote/show/100000', 12, '100 KB')
    for length, shown, limit in LONG_NOTES:
        for step, what in LONG_NOTE_STEPS:
            limit_row(f'{what} a note of {shown} without a blank', f'BM_LongNote/{step}/{length}',
                      limit)
    for length, shown, _ in LONG_NOTES:
        limit_row(f'processor time in 1 s at rest, a note of {shown} without a blank shown',
                  f'BM_LongNoteAtRest/{length}', REST_LIMIT)
    peak = f'BM_LongNote/return/{LONG_NOTES[-1][0]}'
    if peak in counters and 'max_rss_kib' in counters[peak]:
        rss = counters[peak]['max_rss_kib'] * 1024
        rows.append((f'peak memory of the window process, a note of {LONG_NOTES[-1][1]} without '
                     'a blank shown, left and returned to', fmt_mb(rss), '-', '-',
                     f'< {fmt_mb(LONG_NOTE_MEMORY_LIMIT)}', rss < LONG_NOTE_MEMORY_LIMIT))
    stall = 'BM_AutosaveStall/100000'
    if stall in counters and 'longest_stall_ms' in counters[stall]:
        longest = counters[stall]['longest_stall_ms'] / 1000
        rows.append(('longest event-loop stall of an autosave, 100,000 notes', fmt_time(longest),
                     f'{fmt_time(times[stall])} (typical)', '-', '< 20 ms', longest < 0.020))

    big, small = 'BM_Session/100000', 'BM_Session/1'
    if big in errors or small in errors:
        rows.append(('peak memory, 100,000 notes', 'ERROR', errors.get(big) or errors.get(small),
                     '-', f'<= +{MEMORY_LIMIT:g} x file', False))
    elif big in counters and small in counters:
        rss_big = counters[big]['max_rss_kib'] * 1024
        rss_small = counters[small]['max_rss_kib'] * 1024
        size = counters[big]['file_bytes']
        r = (rss_big - rss_small) / size
        rows.append(('peak memory of a session, 100,000 notes', fmt_mb(rss_big),
                     f'{fmt_mb(rss_small)} (one note); file {fmt_mb(size)}',
                     f'+{r:.2f} x file', f'<= +{MEMORY_LIMIT:g} x file', r <= MEMORY_LIMIT))

    header = ('measure', 'time', 'baseline', 'ratio', 'target', 'result')
    table = [header] + [(a, b, c, d, e, '-' if ok is None else ('met' if ok else 'NOT met'))
                        for a, b, c, d, e, ok in rows]
    widths = [max(len(str(r[i])) for r in table) for i in range(len(header))]

    def line(r):
        return '| ' + ' | '.join(str(c).ljust(w) for c, w in zip(r, widths)) + ' |'

    print(line(header))
    print('|' + '|'.join('-' * (w + 2) for w in widths) + '|')
    for r in table[1:]:
        print(line(r))
    met = sum(1 for r in rows if r[5])
    targets = sum(1 for r in rows if r[5] is not None)
    print(f'\n{met} of {targets} targets met (best of the repetitions; peak memory is the '
          'largest max RSS of the runs).')
    return 1 if any(r[1] == 'ERROR' for r in rows) else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
