#!/usr/bin/env bash
# The Windows builds, checked here: cross-builds the 32-bit plug-in (windows-x86) and the
# 64-bit plug-in with quillhost (windows-x64) with mingw-w64; checks the 32-bit DLL's file
# format, exports and imports with objdump (this machine runs no 32-bit code); runs the 64-bit
# quillhost.exe under wine64 on the simulated chain, the options dialog painted with GDI, and the
# system's hidden message windows. Skips, with a message, when mingw-w64 or
# wine64 is missing. LINUX_QUILLHOST names a Linux quillhost whose `list` the Windows one must
# match line for line (default: the release build's).
set -uo pipefail
cd "$(dirname "$0")/.."
# Debian's wine64 package keeps its programs in /usr/lib/wine (the wine package links them).
export PATH=$PATH:/usr/lib/wine
for tool in i686-w64-mingw32-g++-posix x86_64-w64-mingw32-g++-posix wine64 wineserver; do
  if ! command -v "$tool" >/dev/null; then
    echo "=== windows: SKIPPED: $tool is not installed (scripts/install-deps.sh installs it)"
    exit 0
  fi
done
linux_quillhost=${LINUX_QUILLHOST:-build/release/bin/quillhost}
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }
seconds() { date +%s; }

sources=$(bash scripts/fetch-windows-sources.sh) || { echo "cannot fetch the Windows sources"; exit 1; }
export ARTIX7_WINDOWS_SOURCES=$sources
# Only what the checks use: the plug-in folder, and quillhost with its modules and tools.
targets_windows_x86="Device_Artix7 artix7_config"
targets_windows_x64="quillhost windows_check"
for preset in windows-x86 windows-x64; do
  start=$(seconds)
  targets_of="targets_${preset//-/_}"
  # shellcheck disable=SC2086
  if ! cmake --preset "$preset" >/dev/null || ! cmake --build --preset "$preset" --target ${!targets_of}; then
    echo "=== $preset: build FAILED"
    exit 1
  fi
  echo "=== $preset: built in $(($(seconds) - start)) s"
done

# The 32-bit DLL as the host loads it.
dll=build/windows-x86/bin/Device_Artix7.QLL
dump=$(objdump -p "$dll")
grep -q "file format pei-i386" <<<"$dump" && pass "$dll is PE32 (pei-i386)" || fail "$dll is not pei-i386"
# "[Ordinal/Name Pointer] Table" lists "[INDEX] NAME"; a name's ordinal is INDEX + the base.
base=$(sed -n 's/^Ordinal Base[[:space:]]*\([0-9]*\).*/\1/p' <<<"$dump")
names=$(sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/p' <<<"$dump" \
  | sed -n 's/^[[:space:]]*\[ *\([0-9]*\)\] \(.*\)$/\1 \2/p' | while read -r index name; do
    echo "$((index + base)) $name"; done | sort)
[ "$names" = "$(printf '1 GetQuillDriver_Plugin\n2 GetQuillDriverCount')" ] \
  && pass "exports exactly GetQuillDriver_Plugin @1 and GetQuillDriverCount @2" \
  || fail "exports are not exactly the two with ordinals 1 and 2: $(echo $names)"
# stdcall: each export removes its own arguments (two and one 32-bit words).
image_base=$(sed -n 's/^ImageBase[[:space:]]*\([0-9a-fA-F]*\).*/\1/p' <<<"$dump")
for expected in "1 0x8" "2 0x4"; do
  read -r ordinal pop <<<"$expected"
  rva=$(sed -n "s/^[[:space:]]*\[ *[0-9]*\] +base\[ *$ordinal\] \([0-9a-f]*\) Export RVA.*/\1/p" <<<"$dump")
  start=$((0x$image_base + 0x$rva))
  ret=$(i686-w64-mingw32-objdump -d "$dll" --start-address=$start --stop-address=$((start + 4096)) \
    | grep -m1 -oE "ret +(\\\$0x[0-9a-f]+)?$")
  [ "$(tr -s ' ' <<<"$ret")" = "ret \$$pop" ] && pass "ordinal $ordinal is stdcall ($ret)" \
    || fail "ordinal $ordinal does not return as stdcall: '$ret'"
done
system_dlls='^(KERNEL32|USER32|ADVAPI32|OLEAUT32|OLE32|GDI32|SHELL32|WS2_32|msvcrt|api-ms-win-.*)\.dll$'
imports=$(awk '/DLL Name:/{print $3}' <<<"$dump")
others=$(grep -viE "$system_dlls" <<<"$imports")
[ -z "$others" ] && pass "imports only system DLLs: $(echo $imports)" || fail "imports non-system DLLs: $(echo $others)"

# The 64-bit quillhost under wine.
start=$(seconds)
prefix=$(mktemp -d)
trap 'WINEPREFIX=$prefix wineserver -k 2>/dev/null; rm -rf "$prefix" "$work"' EXIT
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
bin=build/windows-x64/bin
host() { wine64 "$bin/quillhost.exe" "$@" 2>&1 | tr -d '\r'; }
wine64 wineboot -i >/dev/null 2>&1
work=$(mktemp -d)
winwork=$(wine64 winepath -w "$work" 2>/dev/null | tr -d '\r')

listed=$(host list)
if [ -x "$linux_quillhost" ]; then
  [ "$listed" = "$("$linux_quillhost" list)" ] && pass "list: the same $(wc -l <<<"$listed") lines as the Linux build" \
    || fail "list differs from the Linux build"
else
  [ "$(wc -l <<<"$listed")" -eq 47 ] && pass "list: 47 lines" || fail "list: $(wc -l <<<"$listed") lines"
fi
# GetDeviceName (503380) and SupportsService (1023), answered alike on both systems.
for call in "46 503380" "0 1023 str:QuillDriver" "0 1023 str:DevicePin"; do
  # shellcheck disable=SC2086
  answer=$(host call $call)
  if [ -x "$linux_quillhost" ]; then
    # shellcheck disable=SC2086
    [ "$answer" = "$("$linux_quillhost" call $call)" ] && pass "call $call: $answer" || fail "call $call: $answer"
  else
    echo "call $call: $answer"
  fi
done

programmed=$(host make-bitstream 0 "$winwork\\top.bit" + program 0 "$winwork\\top.bit" + state 0)
tail -1 <<<"$programmed" | grep -q "state=2" && pass "make-bitstream + program + state: $(tail -1 <<<"$programmed")" \
  || fail "program did not end state=2: $programmed"

downloaded=$(host make-bitstream 0 "$winwork\\top.bit" + download 0 "$winwork\\top.edf")
grep -q "^result=Success$" <<<"$downloaded" \
  && pass "download flow: $(grep result= <<<"$downloaded")" || fail "download flow: $downloaded"

# A console program that starts a helper and waits for ever, ended by --timeout through its
# job object: quillhost reports the running program's code 259, and no process of it is left.
ngdbuild=$(wine64 winepath -w "$bin/ISE_DS/ISE/bin/lin64/ngdbuild.exe" 2>/dev/null | tr -d '\r')
started=$(seconds)
execd=$(ARTIX7_TOOL_SLEEP=hang host exec --timeout 3 -- "$ngdbuild")
grep -q "helper process" <<<"$execd" && grep -q $'^EXIT\t259$' <<<"$execd" \
  && pass "exec --timeout ended the hanging tool after $(($(seconds) - started)) s: $(tr '\n' ' ' <<<"$execd")" \
  || fail "exec --timeout: $execd"
if timeout 60 wineserver -w; then pass "no process of the ended tool is left"; else fail "the tool's helper outlived its job"; fi
# The hidden message windows of a process without a hosting desktop: the system's own windows,
# whose posted messages arrive through the pump.
checked=$(wine64 "$bin/windows_check.exe" 2>&1 | tr -d '\r')
status=$?
sed 's/^/  /' <<<"$checked"
[ $status -eq 0 ] && [ -n "$checked" ] && pass "the hidden message windows of a process without a hosting desktop" \
  || fail "the hidden message windows (windows_check ended $status)"

# The options dialog painted with GDI: a bitmap of the form's designed size (the SVG's), with
# the dialog's face colour over a good part of it and the dark pixels of its texts (an
# unpainted bitmap is all black).
painted=$(host ui 0 options Bitgen --svg "$winwork\\options.svg" --bmp "$winwork\\options.bmp")
bitmap_check=$(python3 - "$work/options.svg" "$work/options.bmp" <<'PYTHON' 2>&1
import re, struct, sys
svg = open(sys.argv[1]).read()
width, height = (int(v) for v in re.search(r'<svg [^>]*width="(\d+)" height="(\d+)"', svg).groups())
data = open(sys.argv[2], "rb").read()
assert data[:2] == b"BM", "not a BMP file"
offset, = struct.unpack_from("<I", data, 10)
w, h, planes, bits = struct.unpack_from("<iiHH", data, 18)
assert (w, h) == (width, height), f"{w}x{h}, designed {width}x{height}"
assert bits == 24, f"{bits} bits per pixel"
stride = (w * 3 + 3) // 4 * 4
counts = {}
for y in range(h):
    row = data[offset + y * stride: offset + y * stride + w * 3]
    for x in range(0, w * 3, 3):
        counts[row[x:x + 3]] = counts.get(row[x:x + 3], 0) + 1
face = bytes((240, 240, 240))
dark = sum(n for c, n in counts.items() if max(c) < 96)
assert counts.get(face, 0) * 10 > w * h, f"the face colour covers {counts.get(face, 0)} of {w * h} pixels"
assert 200 < dark < w * h // 4, f"{dark} dark (text) pixels of {w * h}"
print(f"{w}x{h}, {counts[face]} face pixels, {dark} dark pixels, {len(counts)} colours")
PYTHON
)
[ $? -eq 0 ] && pass "ui --bmp: the options dialog painted with GDI, $bitmap_check" \
  || fail "ui --bmp: $bitmap_check $(tail -3 <<<"$painted")"

echo "=== windows: wine run took $(($(seconds) - start)) s"

[ $failures -eq 0 ] && echo "=== windows: passed" || echo "=== windows: $failures check(s) FAILED"
[ $failures -eq 0 ]
