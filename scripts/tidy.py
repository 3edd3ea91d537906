#!/usr/bin/env python3
"""Runs clang-tidy with the checks of .clang-tidy over the sources of the release build's compile database
and exits with 1 on any finding: tidy.py BUILD [REGEX]. REGEX picks the files (by default every source
of ours, bench/floor.cpp aside, which is kept exactly as it was given).

A source whose preprocessed text, comments included, was found clean under the same checks and the same
clang-tidy is not checked again: the clean ones are remembered in the user's cache folder."""

import concurrent.futures
import hashlib
import json
import os
import re
import shlex
import subprocess
import sys

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
build = os.path.abspath(sys.argv[1])
sources = re.compile(sys.argv[2] if len(sys.argv) > 2 else
                     re.escape(root) + r'/(platform|src|tools|tests|bench/(?!floor\.cpp))[^ ]*\.cpp$')
cache = os.path.join(os.environ.get('XDG_CACHE_HOME', os.path.expanduser('~/.cache')), 'vor-tidy')
tidy = os.path.join(build, 'tidy')
os.makedirs(cache, exist_ok=True)
os.makedirs(tidy, exist_ok=True)


def readable(match):
    """clang cannot read the precompiled headers that GCC wrote: it is given their text instead."""
    header = match.group(1)
    text = os.path.join(tidy, re.sub(r'\W', '_', os.path.relpath(header, build)) + '.h')
    with open(header) as source, open(text + '.new', 'w') as copy:
        copy.write(source.read())
    os.replace(copy.name, text)
    return '-include ' + text


everything = json.load(open(os.path.join(build, 'compile_commands.json')))
for entry in everything:
    entry['command'] = re.sub(r'-Winvalid-pch -include (\S+cmake_pch\.hxx)', readable, entry['command'])
with open(os.path.join(tidy, 'compile_commands.json.new'), 'w') as database:
    json.dump(everything, database, indent=1)
os.replace(database.name, os.path.join(tidy, 'compile_commands.json'))
entries = [entry for entry in everything if sources.search(entry['file'])]

same = hashlib.sha256()
same.update(subprocess.run(['clang-tidy', '--version'], capture_output=True, check=True).stdout)
same.update(open(os.path.join(root, '.clang-tidy'), 'rb').read())


def key(entry):
    """What the result depends on: the source as the compiler sees it, comments (NOLINT) kept."""
    words = shlex.split(entry['command'])
    output = words.index('-o')
    del words[output:output + 2]
    words = [word for word in words if word != '-c'] + ['-E', '-C']
    text = subprocess.run(words, cwd=entry['directory'], capture_output=True).stdout
    digest = same.copy()
    digest.update(text)
    return digest.hexdigest()


def check(entry):
    remembered = os.path.join(cache, key(entry))
    if os.path.exists(remembered):
        return True, ''
    run = subprocess.run(['clang-tidy', '-p', tidy, '--quiet', entry['file']], capture_output=True, text=True)
    if run.returncode == 0:
        open(remembered, 'w').close()
        return True, ''
    report = run.stdout + '\n'.join(line for line in run.stderr.splitlines()
                                    if not re.fullmatch(r'\d+ warnings? (generated|treated as errors)\.', line))
    return False, report


failed = 0
with concurrent.futures.ThreadPoolExecutor(int(os.environ.get('VOR_TIDY_JOBS', os.cpu_count()))) as pool:
    for clean, report in pool.map(check, entries):
        if not clean:
            failed += 1
            print(report, flush=True)
print(f'clang-tidy: {len(entries)} sources, {failed} with findings')
sys.exit(1 if failed else 0)
