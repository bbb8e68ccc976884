"""What an installation of Hueset holds, and helpers shared by the install and package checks."""

import os
import struct
import subprocess
import zlib

APP_ID = "org.hueset.Hueset"
MIME_TYPE = "application/x-hueset-palette"
ICON_SIZES = (16, 32, 48, 64, 128, 256)
PROGRAMS = ("hueset", "hueset-cli")


def expected_files():
    """The files below the prefix, relative to it."""
    files = [f"bin/{name}" for name in PROGRAMS]
    files += [f"share/man/man1/{name}.1.gz" for name in PROGRAMS]
    files += [
        f"share/applications/{APP_ID}.desktop",
        f"share/metainfo/{APP_ID}.metainfo.xml",
        f"share/mime/packages/{APP_ID}.xml",
        f"share/icons/hicolor/scalable/apps/{APP_ID}.svg",
    ]
    files += [f"share/icons/hicolor/{s}x{s}/apps/{APP_ID}.png" for s in ICON_SIZES]
    return sorted(files)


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
