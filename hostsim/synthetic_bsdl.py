#!/usr/bin/env python3
"""Writes synthetic BSDL files for the eight Artix-7 packages, for the simulated host and the
tests. They are NOT the vendor's descriptions: the balls come from the plug-in's own pin tables
(devices/DevicePinSet_*.cpp, the rows the driver serves); ports, cells and their order follow the
fixed rules below, so the plug-in's reader, entity and viewer can be exercised without the
vendor's BSDL files, on any clone of the project.

    synthetic_bsdl.py DEVICES_FOLDER OUTPUT_FOLDER            from the committed pin tables
    synthetic_bsdl.py --vendor VENDOR_FOLDER OUTPUT_FOLDER    from the vendor's package files

Both give the same files byte for byte (a test compares them where the vendor files are at
hand). A pin table knows each ball's bank and whether it is a user I/O ball, but no pin names:
the balls of the configuration pins and of the transceiver data pins, which get cells or
directions, are listed in SIGNAL_BALLS below; every other ball is a linkage port named by its
bank. The package-file reader reduces the vendor's pin names to the same facts.

Rules:
  order      the balls in the order of the pin table: user I/O balls in package-file order,
             then every other ball in package-file order
  ports      user I/O ball -> IO_<ball> (inout); configuration pins -> <function>_<ball>
             (CCLK_E9, M0_P12): CCLK, INIT_B, DONE inout, M0, M1, M2, CFGBVS, PROGRAM_B, TCK,
             TDI, TMS in, TDO out; transceiver receive pins in, transmit pins out (each
             pair a DIFFERENTIAL_CURRENT group); any other ball is linkage: VCCO_<bank> in a
             bank with user I/O balls (that bank's output supply), LINKAGE_<bank> in any other
             bank (configuration bank 0, transceiver quads), LINKAGE without a bank (ground,
             core supplies, no-connects); a name on several balls is one bit_vector port.
             (A reader that types pins by name then sees VCCO_<bank> as power and the other
             linkage ports as normal pins: a pin table cannot tell ground from supply.)
  cells      0-2 CCLK (control, output, input); 3-6 one input cell each for M0, M1, M2,
             CFGBVS; 7 internal, safe 1; 8-10 INIT_B; 11-13 DONE; then the three cells of
             every user-I/O ball in order; then one cell per transceiver receive ball and per
             positive transmit ball in order; then internal cells (BC_2, *, internal, X) up to
             the part's boundary length.
Only the Python 3 standard library is used; the output depends only on the input files.
"""
import csv
import glob
import os
import re
import sys

PACKAGES = [
    # entity, boundary length, IDCODE, the plug-in's pin table, vendor package file (relative
    # to the vendor folder; only for the comparison)
    ("XC7A100T_CSG324", 989, 0x03631093, "XC7A100TCS324", "packages/xc7a100tcsg324pkg.txt"),
    ("XC7A100T_FTG256", 989, 0x03631093, "XC7A100TFT256", "packages/from_kicad/xc7a100tftg256_balls.csv"),
    ("XC7A100T_FGG484", 989, 0x03631093, "XC7A100TFG484", "packages/nonpristine/xc7a100tfgg484pkg.txt"),
    ("XC7A100T_FGG676", 989, 0x03631093, "XC7A100TFG676", "packages/xc7a100tfgg676pkg.csv"),
    ("XC7A200T_SBG484", 1658, 0x03636093, "XC7A200TSB484", "packages/xc7a200tfbg484pkg.txt"),
    ("XC7A200T_FBG484", 1658, 0x03636093, "XC7A200TFB484", "packages/xc7a200tfbg484pkg.txt"),
    ("XC7A200T_FBG676", 1658, 0x03636093, "XC7A200TFB676", "packages/xc7a200tfbg676pkg.txt"),
    ("XC7A200T_FFG1156", 1658, 0x03636093, "XC7A200TFF1156", "packages/xc7a200tffg1156pkg.txt"),
]

# Transceiver data balls per quad (bank): channel 0, 1, 2, 3, each TXP TXN RXP RXN.
_GT_484 = {"216": "B4 A4 B8 A8  D5 C5 D11 C11  B6 A6 B10 A10  D7 C7 D9 C9"}
_GT_676 = {"213": "AC10 AD10 AC12 AD12  AE9 AF9 AE13 AF13  AC8 AD8 AC14 AD14  AE7 AF7 AE11 AF11",
           "216": "B7 A7 B11 A11  D8 C8 D14 C14  B9 A9 B13 A13  D10 C10 D12 C12"}
_GT_1156 = {"113": "AN17 AP17 AJ17 AK17  AN15 AP15 AL16 AM16  AL14 AM14 AJ15 AK15  AN13 AP13 AJ13 AK13",
            "116": "B13 A13 F13 E13  D14 C14 F15 E15  B15 A15 D16 C16  B17 A17 F17 E17",
            "213": "AN19 AP19 AL18 AM18  AN21 AP21 AJ19 AK19  AL22 AM22 AL20 AM20  AN23 AP23 AJ21 AK21",
            "216": "B23 A23 F21 E21  D22 C22 D20 C20  B21 A21 F19 E19  B19 A19 D18 C18"}
_CONFIG_324 = "CCLK=E9 INIT_B=P7 DONE=P10 M0=P12 M1=P13 M2=P11 CFGBVS=P8 PROGRAM_B=P9 TCK=E10 TDI=E11 TMS=E12 TDO=E13"
_CONFIG_256 = "CCLK=E8 INIT_B=K10 DONE=H10 M0=M9 M1=M10 M2=M11 CFGBVS=E7 PROGRAM_B=L9 TCK=L7 TDI=N7 TMS=M7 TDO=N8"
_CONFIG_484 = "CCLK=L12 INIT_B=U12 DONE=G11 M0=U11 M1=U10 M2=U9 CFGBVS=U8 PROGRAM_B=N12 TCK=V12 TDI=R13 TMS=T13 TDO=U13"
_CONFIG_676 = "CCLK=H13 INIT_B=V11 DONE=W10 M0=AB7 M1=Y9 M2=W9 CFGBVS=AB15 PROGRAM_B=AE16 TCK=H12 TDI=H10 TMS=H11 TDO=J10"
_CONFIG_1156 = "CCLK=W11 INIT_B=V11 DONE=P11 M0=L22 M1=K22 M2=K21 CFGBVS=M12 PROGRAM_B=N11 TCK=AE12 TDI=AE14 TMS=AE13 TDO=AD13"
# The balls a pin table cannot name, from the vendor's package files (the comparison with them
# checks this list): pin set -> (configuration pins, transceiver quads).
SIGNAL_BALLS = {
    "XC7A100TCS324": (_CONFIG_324, {}),
    "XC7A100TFT256": (_CONFIG_256, {}),
    "XC7A100TFG484": (_CONFIG_484, _GT_484),
    "XC7A100TFG676": (_CONFIG_676, _GT_676),
    "XC7A200TSB484": (_CONFIG_484, _GT_484),
    "XC7A200TFB484": (_CONFIG_484, _GT_484),
    "XC7A200TFB676": (_CONFIG_676, _GT_676),
    "XC7A200TFF1156": (_CONFIG_1156, _GT_1156),
}
OPCODES = [
    ("IDCODE", "001001"), ("BYPASS", "111111"), ("EXTEST", "100110"), ("SAMPLE", "000001"),
    ("PRELOAD", "000001"), ("USERCODE", "001000"), ("HIGHZ", "001010"), ("EXTEST_PULSE", "111100"),
    ("EXTEST_TRAIN", "111101"), ("ISC_ENABLE", "010000"), ("ISC_PROGRAM", "010001"), ("ISC_NOOP", "010100"),
    ("XSC_READ_RSVD", "010101"), ("ISC_DISABLE", "010110"), ("XSC_PROGRAM_KEY", "010010"), ("XSC_DNA", "010111"),
    ("CFG_OUT", "000100"), ("CFG_IN", "000101"), ("JPROGRAM", "001011"), ("JSTART", "001100"),
    ("JSHUTDOWN", "001101"), ("FUSE_CTS", "110000"), ("FUSE_KEY", "110001"), ("FUSE_DNA", "110010"),
    ("FUSE_USER", "110011"), ("FUSE_CNTL", "110100"), ("USER1", "000010"), ("USER2", "000011"),
    ("USER3", "100010"), ("USER4", "100011"), ("XADC_DRP", "110111"), ("INTEST_RSVD", "000111"),
]
REGISTERS = [("DATAREG[57]", ["XSC_DNA"]), ("BYPASS", ["HIGHZ", "BYPASS"]), ("DEVICE_ID", ["USERCODE", "IDCODE"]),
             ("BOUNDARY", ["SAMPLE", "PRELOAD", "EXTEST", "EXTEST_PULSE", "EXTEST_TRAIN"])]

THREE_CELL_CONFIG = ("CCLK", "INIT_B", "DONE")
INPUT_CELL_CONFIG = ("M0", "M1", "M2", "CFGBVS")
CONFIG_MODES = {"CCLK": "inout", "INIT_B": "inout", "DONE": "inout", "M0": "in", "M1": "in", "M2": "in",
                "CFGBVS": "in", "PROGRAM_B": "in", "TCK": "in", "TDI": "in", "TMS": "in", "TDO": "out"}
BALL = re.compile(r"^[A-Z]{1,2}[0-9]{1,2}$")


TRANSCEIVER = re.compile(r"^MGT[A-Z]*[RT]X[PN]")
TABLE_ROW = re.compile(r'^\s*\{"([A-Z0-9]+)", "([^"]*)", "[^"]*", "[^"]*", 0x([0-9A-Fa-f]+), [ASN]\},\s*$')
IO_OPTION = 0x1


def read_balls(path):
    """(ball, pin name) in file order, from a fixed-column .txt or a .csv package file."""
    balls = []
    with open(path, newline="", encoding="ascii", errors="replace") as f:
        rows = csv.reader(f) if path.endswith(".csv") else (line.split() for line in f)
        for row in rows:
            if len(row) >= 2 and BALL.match(row[0].strip()):
                balls.append((row[0].strip(), row[1].strip()))
    return balls


def function_of(name):
    """The configuration function of a pin name (TCK_0 -> TCK), or None."""
    base = re.sub(r"_0$", "", name)
    return base if base in CONFIG_MODES else None


def linkage_name(bank, io_banks):
    """The port of a ball that is neither user I/O nor a configuration or transceiver pin."""
    if not bank:
        return "LINKAGE"
    return ("VCCO_" if bank in io_banks else "LINKAGE_") + bank


def signal_names(pin_set):
    """Ball -> pin name of the configuration and transceiver data balls of a pin set."""
    config, quads = SIGNAL_BALLS[pin_set]
    names = {}
    for entry in config.split():
        function, ball = entry.split("=")
        names[ball] = function + "_0"
    for bank, balls in quads.items():
        for i, ball in enumerate(balls.split()):
            channel, role = divmod(i, 4)
            names[ball] = "MGTP%s%d_%s" % (("TXP", "TXN", "RXP", "RXN")[role], channel, bank)
    return names


def read_pin_table(devices, pin_set):
    """(ball, bank, user I/O) in row order, from the committed table that defines pin_set."""
    definition = re.compile(r"^extern const TPinSetParameters kPinSet_%s\{" % pin_set, re.M)
    for path in sorted(glob.glob(os.path.join(devices, "DevicePinSet_*.cpp"))):
        with open(path, encoding="ascii") as f:
            text = f.read()
        if not definition.search(text):
            continue
        rows = []
        for line in text.splitlines():
            m = TABLE_ROW.match(line)
            if m:
                rows.append((m.group(1), m.group(2), bool(int(m.group(3), 16) & IO_OPTION)))
        if not rows:
            raise SystemExit("%s: no pin rows" % path)
        return rows
    raise SystemExit("%s: no pin table defines %s" % (devices, pin_set))


def balls_from_pin_table(devices, pin_set):
    """(ball, pin name) in table order, the names as the package file's would reduce to."""
    rows = read_pin_table(devices, pin_set)
    signals = signal_names(pin_set)
    io_banks = {bank for _, bank, io in rows if io}
    balls = []
    for ball, bank, io in rows:
        if io:
            balls.append((ball, "IO_" + ball))
        elif ball in signals:
            balls.append((ball, signals.pop(ball)))
        else:
            balls.append((ball, linkage_name(bank, io_banks)))
    if signals:
        raise SystemExit("%s: the pin table has no non-I/O ball %s" % (pin_set, ", ".join(sorted(signals))))
    return balls


def bank_of(name):
    """The bank a package file's pin name ends in (VCCO_14 -> 14, GND -> none)."""
    m = re.search(r"_([0-9]+)$", name)
    return m.group(1) if m else ""


def balls_from_package_file(path):
    """(ball, pin name) in the pin table's order, the names reduced to what a pin table knows."""
    named = read_balls(path)
    io_banks = {bank_of(name) for _, name in named if name.startswith("IO_")}
    balls = [(ball, "IO_" + ball) for ball, name in named if name.startswith("IO_")]
    for ball, name in named:
        if name.startswith("IO_"):
            continue
        function = function_of(name)
        if function:
            balls.append((ball, function + "_0"))
        elif TRANSCEIVER.match(name):
            balls.append((ball, name))
        else:
            balls.append((ball, linkage_name(bank_of(name), io_banks)))
    return balls


def describe(entity, length, idcode, pin_set, balls):
    ports = []          # (name, mode, width)
    pin_map = []        # (port, [balls])
    config = {}         # function -> port name
    user_io, rx, tx_p = [], [], []
    differential = []
    groups = {}
    counts = {}
    for _, name in balls:
        counts[name] = counts.get(name, 0) + 1
    for ball, name in balls:
        function = function_of(name)
        if name.startswith("IO_"):
            port = "IO_" + ball
            ports.append((port, "inout", 0))
            pin_map.append((port, [ball]))
            user_io.append(port)
        elif function:
            port = function + "_" + ball
            ports.append((port, CONFIG_MODES[function], 0))
            pin_map.append((port, [ball]))
            config[function] = (port, ball)
        elif counts[name] > 1:
            if name not in groups:
                groups[name] = []
                pin_map.append((name, groups[name]))
            groups[name].append(ball)
        elif re.match(r"^MGT[A-Z]*RX[PN]", name):
            ports.append((name, "in", 0))
            pin_map.append((name, [ball]))
            rx.append(name)
        elif re.match(r"^MGT[A-Z]*TX[PN]", name):
            ports.append((name, "out", 0))
            pin_map.append((name, [ball]))
            if re.match(r"^MGT[A-Z]*TXP", name):
                tx_p.append(name)
        else:
            ports.append((name, "linkage", 0))
            pin_map.append((name, [ball]))
    for name, members in groups.items():
        ports.append((name, "linkage", len(members)))
    for port in rx + [p for p, _, _ in ports if re.match(r"^MGT[A-Z]*TX[PN]", p)]:
        partner = re.sub(r"([RT]X)P", r"\1N", port, count=1)
        if partner != port and any(p == partner for p, _, _ in ports):
            differential.append((port, partner))

    cells = []

    def add(kind, port, function, safe, control=None):
        text = "%d (%s, %s, %s, %s" % (len(cells), kind, port, function, safe)
        if control is not None:
            text += ", %d, 1, Z" % control
        cells.append(text + ")")

    def three(port):
        control = len(cells)
        add("BC_2", "*", "controlr", "1")
        add("BC_2", port, "output3", "X", control)
        add("BC_2", port, "input", "X")

    missing = [f for f in THREE_CELL_CONFIG + INPUT_CELL_CONFIG + ("TCK", "TDI", "TDO", "TMS") if f not in config]
    if missing:
        raise SystemExit("%s: no ball for %s" % (entity, ", ".join(missing)))
    three(config["CCLK"][0])
    for function in INPUT_CELL_CONFIG:
        add("BC_2", config[function][0], "input", "X")
    add("BC_2", "*", "internal", "1")
    three(config["INIT_B"][0])
    three(config["DONE"][0])
    for port in user_io:
        three(port)
    for ball, name in balls:
        if name in rx:
            add("BC_4", name, "observe_only", "X")
        elif name in tx_p:
            add("AC_1", name, "output2", "X")
    if len(cells) > length:
        raise SystemExit("%s: %d cells do not fit the boundary length %d" % (entity, len(cells), length))
    while len(cells) < length:
        add("BC_2", "*", "internal", "X")

    out = []
    w = out.append
    w("-- SYNTHETIC boundary-scan description of %s, written by hostsim/synthetic_bsdl.py." % entity)
    w("-- This is NOT the vendor's BSDL file. The balls come from the plug-in's pin table %s;" % pin_set)
    w("-- ports, cells and their order follow fixed rules for simulation and tests.")
    w("")
    w("entity %s is" % entity)
    w("")
    w("generic (PHYSICAL_PIN_MAP : string := \"%s\");" % entity.split("_")[1])
    w("")
    w("port (")
    decls = []
    for name, mode, width in ports:
        decls.append("\t%s: %s %s" % (name, mode, "bit_vector (1 to %d)" % width if width else "bit"))
    w(";\n".join(decls))
    w(");")
    w("")
    w("use STD_1149_1_2001.all;")
    w("")
    w("attribute COMPONENT_CONFORMANCE of %s : entity is \"STD_1149_1_2001\";" % entity)
    w("attribute PIN_MAP of %s : entity is PHYSICAL_PIN_MAP;" % entity)
    w("")
    w("constant %s: PIN_MAP_STRING :=" % entity.split("_")[1])
    entries = []
    for port, mapped in pin_map:
        entries.append("%s:%s" % (port, mapped[0] if len(mapped) == 1 and port not in groups
                                   else "(" + ",".join(mapped) + ")"))
    w(" &\n".join("\t\"%s%s\"" % (e, "," if i + 1 < len(entries) else "") for i, e in enumerate(entries)) + ";")
    w("")
    if differential:
        w("attribute PORT_GROUPING of %s : entity is" % entity)
        w("\t\"DIFFERENTIAL_CURRENT (\" &")
        w(" &\n".join("\t\"(%s, %s)%s\"" % (p, n, "," if i + 1 < len(differential) else "")
                      for i, (p, n) in enumerate(differential)) + " &")
        w("\t\")\";")
        w("")
    w("attribute TAP_SCAN_IN of %s : signal is true;" % config["TDI"][0])
    w("attribute TAP_SCAN_MODE of %s : signal is true;" % config["TMS"][0])
    w("attribute TAP_SCAN_OUT of %s : signal is true;" % config["TDO"][0])
    w("attribute TAP_SCAN_CLOCK of %s : signal is (66.0e6, BOTH);" % config["TCK"][0])
    w("")
    w("attribute INSTRUCTION_LENGTH of %s : entity is 6;" % entity)
    w("attribute INSTRUCTION_OPCODE of %s : entity is" % entity)
    w(" &\n".join("\t\"%s (%s)%s\"" % (n, p, "," if i + 1 < len(OPCODES) else "") for i, (n, p) in enumerate(OPCODES)) + ";")
    w("attribute INSTRUCTION_CAPTURE of %s : entity is \"XXXX01\";" % entity)
    w("attribute IDCODE_REGISTER of %s : entity is \"XXXX%s\";" % (entity, format(idcode & 0x0FFFFFFF, "028b")))
    w("attribute USERCODE_REGISTER of %s : entity is \"%s\";" % (entity, "X" * 32))
    w("attribute REGISTER_ACCESS of %s : entity is" % entity)
    w(" &\n".join("\t\"%s (%s)%s\"" % (r, ", ".join(i), "," if k + 1 < len(REGISTERS) else "")
                  for k, (r, i) in enumerate(REGISTERS)) + ";")
    w("")
    w("attribute BOUNDARY_LENGTH of %s : entity is %d;" % (entity, length))
    w("attribute BOUNDARY_REGISTER of %s : entity is" % entity)
    w(" &\n".join("\t\"%s%s\"" % (c, "," if i + 1 < len(cells) else "") for i, c in enumerate(cells)) + ";")
    w("")
    w("attribute DESIGN_WARNING of %s : entity is" % entity)
    w("\t\"Synthetic description for simulation: not the vendor's BSDL file.\";")
    w("")
    w("end %s;" % entity)
    return "\n".join(out) + "\n"


def main():
    args = sys.argv[1:]
    from_vendor = bool(args) and args[0] == "--vendor"
    if from_vendor:
        args = args[1:]
    if len(args) != 2:
        raise SystemExit("usage: synthetic_bsdl.py [--vendor] DEVICES_OR_VENDOR_FOLDER OUTPUT_FOLDER")
    source, output = args
    os.makedirs(output, exist_ok=True)
    for entity, length, idcode, pin_set, package in PACKAGES:
        if from_vendor:
            path = os.path.join(source, package)
            if not os.path.isfile(path):
                print("synthetic_bsdl: %s missing, no file for %s" % (path, entity))
                continue
            balls = balls_from_package_file(path)
        else:
            balls = balls_from_pin_table(source, pin_set)
        text = describe(entity, length, idcode, pin_set, balls)
        with open(os.path.join(output, entity + ".bsd"), "w", newline="\n") as f:
            f.write(text)


if __name__ == "__main__":
    main()
