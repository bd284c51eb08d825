#!/usr/bin/env python3
"""Checks that DISPIDs are written only in the contract lists (host/contract/*.h).

Every `enum class <Name> : DISPID { Member = number, ... }` there defines the DISPIDs of one
interface. Everywhere else in the C++ sources (*.cpp, *.h) a DISPID must be named through its
list. The check reports:

  * any number of four or more digits that a contract list defines, in code or in a comment,
    and in a string literal that holds nothing but the number (a quillhost command line);
  * a number that a contract list defines written as an event-log call inside a string
    literal ("Object.N(arguments)");
  * a smaller number that a contract list defines where a DISPID is written: as the first
    argument of Call / CallIfAssigned / TDispId, the second of Invoke(target, ...), the first
    of IDispatch::Invoke, a dispatch-table row `{N, Op<...>}`, a `case N:` label, or the DISPID
    of an event-log query `Calls("Object", N)` / `Count("Object", N)`.

Usage: check_dispids.py <source folder>. Exit status 1 lists the offending lines.
"""
import os
import re
import sys

CONTRACT_FOLDER = os.path.join("host", "contract")
SKIPPED_FOLDERS = {"build", ".git", "__pycache__"}

ENUM_START = re.compile(r"enum\s+class\s+(\w+)\s*:\s*DISPID\s*\{")
MEMBER = re.compile(r"^\s*(\w+)\s*=\s*(\d+)\s*,")
STRING = re.compile(r'"(?:[^"\\\n]|\\.)*"')


def contract_numbers(root):
    numbers = {}
    folder = os.path.join(root, CONTRACT_FOLDER)
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".h"):
            continue
        interface = None
        with open(os.path.join(folder, name), encoding="utf-8") as header:
            for line in header:
                start = ENUM_START.search(line)
                if start:
                    interface = start.group(1)
                    continue
                if interface is None:
                    continue
                if line.strip().startswith("}"):
                    interface = None
                    continue
                member = MEMBER.match(line)
                if member:
                    numbers.setdefault(int(member.group(2)), []).append(interface + "::" + member.group(1))
    return numbers


def call_site_pattern(numbers):
    alternatives = "|".join(str(n) for n in sorted(numbers, reverse=True))
    openers = [
        r"\b(?:Call|CallIfAssigned)\s*(?:<[^()]*?>)?\s*\(\s*",
        r"\bTDispId\s*[({]\s*",
        r"\bInvoke\s*\(\s*[^,;()]*(?:\([^()]*\))?[^,;()]*,\s*",
        r"->\s*Invoke\s*\(\s*",
        r"\{\s*(?=(?:%s)\s*,\s*Op<)" % alternatives,
        r"\bcase\s+",
        r"\b(?:Calls|Count)\s*\(\s*\"[^\"]*\"\s*,\s*",
    ]
    return re.compile(r"(?:%s)(%s)\b" % ("|".join(openers), alternatives))


def source_files(root):
    for folder, subfolders, files in os.walk(root):
        subfolders[:] = sorted(d for d in subfolders if d not in SKIPPED_FOLDERS and not d.startswith("."))
        relative = os.path.relpath(folder, root)
        if relative == CONTRACT_FOLDER:
            continue
        for name in sorted(files):
            if name.endswith((".cpp", ".h")):
                yield os.path.join(folder, name)


def offending_lines(path, long_numbers, call_site, logged_call):
    long_pattern = re.compile(r"(?<![\w.])(%s)(?![\w.])" % "|".join(str(n) for n in sorted(long_numbers, reverse=True)))
    with open(path, encoding="utf-8", errors="replace") as source:
        for number, line in enumerate(source, 1):
            # A string literal counts only when it is the bare number; other texts are blanked.
            def blank(match):
                inner = match.group(0)[1:-1]
                return inner if long_pattern.fullmatch(inner) else '""'

            code = STRING.sub(blank, line)
            logged = any(logged_call.search(text.group(0)) for text in STRING.finditer(line))
            if logged or long_pattern.search(code) or call_site.search(code):
                yield number, line.rstrip()


def main(argv):
    if len(argv) != 2:
        print(__doc__)
        return 2
    root = argv[1]
    numbers = contract_numbers(root)
    if not numbers:
        print("no contract lists found under " + os.path.join(root, CONTRACT_FOLDER))
        return 2
    long_numbers = [n for n in numbers if n >= 1000]
    call_site = call_site_pattern(numbers)
    logged_call = re.compile(r"\w\.(%s)\(" % "|".join(str(n) for n in sorted(numbers, reverse=True)))
    failures = 0
    for path in source_files(root):
        for number, line in offending_lines(path, long_numbers, call_site, logged_call):
            failures += 1
            print("%s:%d: DISPID written as a number: %s" % (os.path.relpath(path, root), number, line.strip()))
    if failures:
        print("%d line(s) write a DISPID as a number; name it from its list in host/contract/." % failures)
        return 1
    print("%d DISPIDs in the contract lists; none written as a number elsewhere." % len(numbers))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
