"""What an installation of Hueset holds, and helpers shared by the install and package checks."""

import glob
import os
import struct
import subprocess
import zlib

APP_ID = "org.hueset.Hueset"
MIME_TYPE = "application/x-hueset-palette"
ICON_SIZES = (16, 32, 48, 64, 128, 256)
PROGRAMS = ("hueset", "hueset-cli")
COPYRIGHT_FILE = "share/doc/hueset/copyright"
# The licence of the project and the text of each licence file the copyright file may name.
PROJECT_LICENSE = "GPL-3.0-or-later"
# SHA-256 of the GNU GPL version 3 as Debian ships it (/usr/share/common-licenses/GPL-3).
GPL3_SHA256 = "3972dc9744f6499f0f9b2dbf76696f2ae7ad8af9b23dde66d6af86c9dfb36986"


def expected_files():
    """The files below the prefix, relative to it."""
    files = [f"bin/{name}" for name in PROGRAMS]
    files += [f"share/man/man1/{name}.1.gz" for name in PROGRAMS]
    files += [
        f"share/applications/{APP_ID}.desktop",
        f"share/metainfo/{APP_ID}.metainfo.xml",
        f"share/mime/packages/{APP_ID}.xml",
        f"share/icons/hicolor/scalable/apps/{APP_ID}.svg",
        COPYRIGHT_FILE,
    ]
    files += [f"share/icons/hicolor/{s}x{s}/apps/{APP_ID}.png" for s in ICON_SIZES]
    return sorted(files)


def copyright_paragraphs(text):
    """The paragraphs of a machine-readable copyright file, each a dict of its fields (a
    field's continuation lines joined with newlines); ValueError on a line of no field."""
    paragraphs = []
    for block in text.split("\n\n"):
        fields = {}
        name = None
        for line in block.splitlines():
            if line.startswith((" ", "\t")) and name:
                fields[name] += "\n" + line.strip()
            elif ":" in line and not line.startswith((" ", "\t")):
                name, _, value = line.partition(":")
                fields[name] = value.strip()
            elif line.strip():
                raise ValueError(f"not a field: {line!r}")
        if fields:
            paragraphs.append(fields)
    return paragraphs


def check_copyright(c, path, source_dir=None):
    """The copyright file at path is in Debian's machine-readable format, puts the whole project
    under GPL-3+ with the licence's text at hand, and gives the licences of the bundled test
    palettes (every GIMP palette in source_dir's tests/data, when given)."""
    if not c.check(os.path.isfile(path), f"no copyright file at {path}"):
        return
    with open(path, encoding="utf-8") as f:
        text = f.read()
    try:
        paragraphs = copyright_paragraphs(text)
    except ValueError as error:
        c.check(False, f"copyright file: {error}")
        return
    header = paragraphs[0] if paragraphs else {}
    c.check(header.get("Format") == "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/",
            f"copyright file has Format {header.get('Format')!r}")
    c.check(header.get("Upstream-Name") == "Hueset", "copyright file names no Upstream-Name Hueset")
    files = {p["Files"]: p for p in paragraphs[1:] if "Files" in p}
    standalone = {p["License"].split("\n")[0]: p["License"] for p in paragraphs[1:] if "Files" not in p
                  and "License" in p}
    everything = files.get("*", {})
    c.check(everything.get("License") == "GPL-3+" and everything.get("Copyright"),
            f"copyright file: Files: * is not GPL-3+ with a copyright: {everything}")
    for fields in files.values():
        c.check(bool(fields.get("Copyright")), f"copyright file: no Copyright for {fields['Files']}")
        name = fields.get("License", "").split("\n")[0]
        c.check(name in standalone, f"copyright file: licence {name!r} of {fields['Files']} has no text")
    for name, body in standalone.items():
        c.check(len(body.splitlines()) > 2, f"copyright file: licence {name} has no text")
    c.check("/usr/share/common-licenses/GPL-3" in standalone.get("GPL-3+", ""),
            "copyright file: GPL-3+ does not point to /usr/share/common-licenses/GPL-3")
    palettes = {f: p["License"] for f, p in files.items() if f.startswith("tests/") and f.endswith(".gpl")}
    c.check(any(lic.startswith("GPL") for lic in palettes.values()) and "CC0-1.0" in palettes.values(),
            f"copyright file: the bundled palettes are not named with their GPL and CC0 licences: {palettes}")
    if source_dir:
        # Every palette of another project kept for the tests (in tests/data) is named with its licence.
        bundled = sorted(os.path.relpath(path, source_dir)
                         for path in glob.glob(os.path.join(source_dir, "tests", "data", "**", "*.gpl"),
                                               recursive=True))
        for name in bundled:
            c.check(name in palettes, f"{name} is not named in the copyright file")


def files_below(root):
    """Every file and symbolic link below root, relative to it."""
    found = []
    for folder, _, names in os.walk(root):
        for name in names:
            found.append(os.path.relpath(os.path.join(folder, name), root))
    return sorted(found)


def environment_without_display(**extra):
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    env.update(extra)
    return env


def expected_versions(version, version_text):
    """Each program's name and the line its --version prints: the same version text in both."""
    return (("hueset", f"hueset {version_text}\n"), ("hueset-cli", f"hueset-cli {version_text}\n"))


def check_version(c, path, label, expected):
    """The program at path prints expected for --version without a display and ends well."""
    result = run([path, "--version"], env=environment_without_display())
    c.check(result.returncode == 0 and result.stdout == expected,
            f"{label} --version without a display gave status {result.returncode}, "
            f"{result.stdout!r} {result.stderr!r}; expected {expected!r}")


def run(command, **kwargs):
    """Runs command; the completed process with its output as text."""
    return subprocess.run(command, capture_output=True, text=True, timeout=240, **kwargs)


def png_info(path):
    """(width, height, colour type, has a visible pixel) of a PNG file; ValueError if it is none."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG file")
    pos = 8
    header = None
    compressed = b""
    while pos + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            compressed += body
        pos += 12 + length
    if header is None:
        raise ValueError("no IHDR chunk")
    width, height, depth, colour_type = header[:4]
    raw = zlib.decompress(compressed)
    if depth != 8 or colour_type != 6:
        return width, height, colour_type, False
    # Each row is a filter byte and RGBA pixels; with every filter, an all-transparent
    # picture gives only zero bytes after the filter byte.
    stride = 1 + 4 * width
    visible = any(any(raw[row * stride + 1:(row + 1) * stride]) for row in range(height))
    return width, height, colour_type, visible


class Checks:
    """Collects failed checks, so one run reports every fault."""

    def __init__(self):
        self.failures = []

    def check(self, condition, message):
        if not condition:
            self.failures.append(message)
        return condition

    def finish(self, what):
        for failure in self.failures:
            print(f"FAIL: {failure}")
        if self.failures:
            print(f"{what}: {len(self.failures)} check(s) failed")
            return 1
        print(f"{what}: all checks passed")
        return 0
