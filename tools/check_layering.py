#!/usr/bin/env python3
"""Checks that every folder of the plug-in includes only from itself and the folders below it.

The folders, lowest first: platform, widgets, host, bsdl, devices, jtag, options, flow,
clockcore, viewer, plugin (the composition root). The option model sits below the flow (a
vendor stage owns its option set). The control library sits right on the platform: the host
integration layer's forms, the options dialog and the viewer are made of its controls. A folder may include from any folder before
it in this list. hostsim, the simulated host, may include platform and host only: it reaches
the plug-in through DISPIDs. tools, tests, bench and fuzz are not checked.

    check_layering.py SOURCE_DIR     prints every include against the order; fails if any
    check_layering.py --self-test    runs the check on a small tree with known faults
"""
import pathlib
import re
import sys
import tempfile

LAYERS = ["platform", "widgets", "host", "bsdl", "devices", "jtag", "options", "flow", "clockcore",
          "viewer", "plugin"]
HOSTSIM_MAY_USE = {"platform", "host", "hostsim"}
SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".inc"}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"/]+)/')


def allowed(folder, included):
    if folder == "hostsim":
        return included in HOSTSIM_MAY_USE
    if included == "hostsim":
        return False
    return LAYERS.index(included) <= LAYERS.index(folder)


def violations(source_dir):
    root = pathlib.Path(source_dir)
    found = []
    for folder in LAYERS + ["hostsim"]:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in SOURCE_SUFFIXES or not path.is_file():
                continue
            lines = path.read_text(encoding="utf-8", errors="replace").splitlines()
            for number, line in enumerate(lines, 1):
                match = INCLUDE.match(line)
                if match is None:
                    continue
                included = match.group(1)
                if included in LAYERS or included == "hostsim":
                    if not allowed(folder, included):
                        found.append(f"{path.relative_to(root)}:{number}: {folder}/ must not include {included}/")
    return found


def self_test():
    tree = {
        "platform/Low.h": '#include <string>\n#include "host/High.h"\n',       # upwards: fault
        "host/High.h": '#include "platform/Low.h"\n',                           # downwards: fine
        "bsdl/Entity.h": '#include "devices/Device.h"\n',                      # bsdl is below devices: fault
        "devices/Device.h": '#include "bsdl/Entity.h"\n#include "devices/Pin.h"\n',  # fine
        "viewer/View.cpp": '#include "widgets/Lamp.h"\n',                      # widgets is below viewer: fine
        "widgets/Lamp.cpp": '  #  include "viewer/View.h"\n',                  # fault, spacing kept
        "plugin/Driver.cpp": '#include "viewer/View.h"\n#include "jtag/Reset.h"\n',  # composition root: fine
        "hostsim/Sim.cpp": '#include "host/Dispatch.h"\n#include "jtag/Reset.h"\n',   # fault
        "flow/Stage.cpp": '#include "hostsim/HostSim.h"\n// #include "plugin/Driver.h"\n',  # fault; comment ignored
    }
    expected = [
        "bsdl/Entity.h:1: bsdl/ must not include devices/",
        "flow/Stage.cpp:1: flow/ must not include hostsim/",
        "hostsim/Sim.cpp:2: hostsim/ must not include jtag/",
        "platform/Low.h:2: platform/ must not include host/",
        "widgets/Lamp.cpp:1: widgets/ must not include viewer/",
    ]
    with tempfile.TemporaryDirectory() as folder:
        for name, text in tree.items():
            path = pathlib.Path(folder) / name
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text, encoding="utf-8")
        found = sorted(violations(folder))
    if found != expected:
        print("self-test failed: found\n  " + "\n  ".join(found) + "\nexpected\n  " + "\n  ".join(expected))
        return 1
    print("self-test passed")
    return 0


def main(arguments):
    if arguments == ["--self-test"]:
        return self_test()
    if len(arguments) != 1:
        print(__doc__, file=sys.stderr)
        return 2
    found = violations(arguments[0])
    for line in found:
        print(line)
    if found:
        print(f"{len(found)} include(s) against the layer order", file=sys.stderr)
        return 1
    print("every include follows the layer order")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
