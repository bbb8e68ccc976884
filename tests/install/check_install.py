"""Installs the build into a temporary prefix and checks the tree with the desktop's own tools.

usage: check_install.py --cmake CMAKE --build-dir DIR --version VERSION --version-text TEXT
                        --palette-dir DIR --source-dir DIR
"""

import argparse
import configparser
import gzip
import hashlib
import os
import re
import shutil
import sys
import tempfile
import xml.etree.ElementTree as ET

sys.dont_write_bytecode = True
from installed_tree import (APP_ID, COPYRIGHT_FILE, GPL3_SHA256, ICON_SIZES, MIME_TYPE,  # noqa: E402
                            PROJECT_LICENSE, Checks, check_copyright, check_version,
                            environment_without_display, expected_files, expected_versions, files_below,
                            png_info, run)

# Variables through which xdg-mime would pick a desktop's own tool or a user's choices.
DESKTOP_VARIABLES = ("XDG_CURRENT_DESKTOP", "XDG_SESSION_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION",
                     "KDE_SESSION_VERSION", "GNOME_DESKTOP_SESSION_ID", "MATE_DESKTOP_SESSION_ID")


def check_tree(c, prefix):
    found = files_below(prefix)
    expected = expected_files()
    for path in sorted(set(expected) - set(found)):
        c.check(False, f"not installed: {path}")
    for path in sorted(set(found) - set(expected)):
        c.check(False, f"installed but not expected: {path}")
    for name in ("hueset", "hueset-cli"):
        path = os.path.join(prefix, "bin", name)
        c.check(os.access(path, os.X_OK), f"bin/{name} is not executable")


def check_programs(c, prefix, version, version_text):
    for name, expected in expected_versions(version, version_text):
        path = os.path.join(prefix, "bin", name)
        if os.path.exists(path):
            check_version(c, path, name, expected)


def check_icons(c, prefix):
    svg = os.path.join(prefix, f"share/icons/hicolor/scalable/apps/{APP_ID}.svg")
    if os.path.exists(svg):
        try:
            root = ET.parse(svg).getroot()
            c.check(root.tag == "{http://www.w3.org/2000/svg}svg", f"{svg}: the root is {root.tag}, not an SVG")
            c.check(bool(root.get("viewBox")), f"{svg}: no viewBox")
        except ET.ParseError as error:
            c.check(False, f"{svg}: {error}")
    for size in ICON_SIZES:
        png = os.path.join(prefix, f"share/icons/hicolor/{size}x{size}/apps/{APP_ID}.png")
        if not os.path.exists(png):
            continue
        try:
            width, height, colour_type, visible = png_info(png)
        except (ValueError, OSError) as error:
            c.check(False, f"{png}: {error}")
            continue
        c.check((width, height) == (size, size), f"{png}: {width}x{height} pixels, expected {size}x{size}")
        c.check(colour_type == 6, f"{png}: colour type {colour_type}, expected RGBA (6)")
        c.check(visible, f"{png}: no visible pixel")


def check_desktop_entry(c, prefix):
    path = os.path.join(prefix, f"share/applications/{APP_ID}.desktop")
    if not os.path.exists(path):
        return
    result = run(["desktop-file-validate", path])
    c.check(result.returncode == 0 and not (result.stdout + result.stderr).strip(),
            f"desktop-file-validate: status {result.returncode}: {result.stdout}{result.stderr}")
    entry = configparser.RawConfigParser(interpolation=None)
    entry.optionxform = str
    entry.read(path, encoding="utf-8")
    group = entry["Desktop Entry"] if entry.has_section("Desktop Entry") else {}
    program = group.get("Exec", "").split(" ")[0]
    c.check(os.path.exists(os.path.join(prefix, "bin", program)), f"Exec names {program!r}, not an installed program")
    c.check(group.get("Icon") == APP_ID, f"Icon is {group.get('Icon')!r}, expected {APP_ID}")
    c.check(MIME_TYPE in group.get("MimeType", "").split(";"), f"MimeType does not name {MIME_TYPE}")


def check_metainfo(c, prefix, version):
    path = os.path.join(prefix, f"share/metainfo/{APP_ID}.metainfo.xml")
    if not os.path.exists(path):
        return
    result = run(["appstreamcli", "validate", "--no-net", path])
    c.check(result.returncode == 0, f"appstreamcli validate: status {result.returncode}: {result.stdout}{result.stderr}")
    root = ET.parse(path).getroot()
    c.check(root.findtext("id") == APP_ID, f"metainfo id is {root.findtext('id')!r}")
    c.check(root.findtext("launchable") == f"{APP_ID}.desktop", "metainfo launchable is not the desktop entry")
    c.check(len("".join(root.find("description").itertext()).strip()) > 80 if root.find("description") is not None
            else False, "metainfo has no description")
    images = [i.text for i in root.iterfind("screenshots/screenshot/image")]
    c.check(bool(images) and all(i and i.startswith("https://") for i in images), f"metainfo screenshots: {images}")
    release = root.find("releases/release")
    c.check(release is not None and release.get("version") == version
            and re.fullmatch(r"\d{4}-\d{2}-\d{2}", release.get("date") or "") is not None,
            f"metainfo has no release {version} with a date")
    c.check(MIME_TYPE in [m.text for m in root.iterfind("provides/mediatype")],
            f"metainfo does not provide {MIME_TYPE}")
    binaries = sorted(b.text for b in root.iterfind("provides/binary"))
    c.check(binaries == ["hueset", "hueset-cli"], f"metainfo provides the binaries {binaries}")
    c.check(root.findtext("project_license") == PROJECT_LICENSE,
            f"metainfo project_license is {root.findtext('project_license')!r}, expected {PROJECT_LICENSE!r}")
    c.check(root.findtext("metadata_license") == "CC0-1.0",
            f"metainfo metadata_license is {root.findtext('metadata_license')!r}, expected 'CC0-1.0'")


def check_licence(c, prefix, source_dir):
    """The source tree's LICENSE is the GPL version 3 as Debian ships it, every build file starts
    with the project's SPDX line, and the installed copyright file describes the licences."""
    with open(os.path.join(source_dir, "LICENSE"), "rb") as f:
        digest = hashlib.sha256(f.read()).hexdigest()
    c.check(digest == GPL3_SHA256, f"LICENSE is not the text of the GPL version 3 (SHA-256 {digest})")
    spdx = f"# SPDX-License-Identifier: {PROJECT_LICENSE}"
    for folder, dirs, names in os.walk(source_dir):
        dirs[:] = [d for d in dirs if not d.startswith((".", "build"))]
        for name in names:
            if name == "CMakeLists.txt" or name.endswith(".cmake"):
                path = os.path.join(folder, name)
                with open(path, encoding="utf-8") as f:
                    first = f.readline().rstrip("\n")
                c.check(first == spdx, f"{os.path.relpath(path, source_dir)} does not start with {spdx!r}")
    check_copyright(c, os.path.join(prefix, COPYRIGHT_FILE), source_dir)


def check_mime(c, prefix, work, palette_dir):
    share = os.path.join(prefix, "share")
    home = os.path.join(work, "home")
    for sub in ("data", "config", "cache"):
        os.makedirs(os.path.join(home, sub), exist_ok=True)
    # Only the temporary prefix is searched, so the answers come from the installed package.
    env = {k: v for k, v in os.environ.items() if k not in DESKTOP_VARIABLES}
    env.update(HOME=home, XDG_DATA_HOME=os.path.join(home, "data"), XDG_DATA_DIRS=share,
               XDG_CONFIG_HOME=os.path.join(home, "config"), XDG_CONFIG_DIRS=os.path.join(home, "config"),
               XDG_CACHE_HOME=os.path.join(home, "cache"))
    result = run(["update-mime-database", os.path.join(share, "mime")], env=env)
    c.check(result.returncode == 0 and not result.stderr.strip(),
            f"update-mime-database: status {result.returncode}: {result.stderr}")
    result = run(["update-desktop-database", os.path.join(share, "applications")], env=env)
    c.check(result.returncode == 0 and not result.stderr.strip(),
            f"update-desktop-database: status {result.returncode}: {result.stderr}")
    if not c.check(shutil.which("mimetype") is not None,
                   "mimetype is missing (libfile-mimeinfo-perl): xdg-mime would ask file(1), "
                   "which does not read the MIME database"):
        return

    samples = os.path.join(work, "samples")
    os.makedirs(samples)
    cases = [
        # (file, content source, expected type or None for "anything but ours")
        ("indented.hueset", "web_basics.hueset", MIME_TYPE),
        ("ini-content.hueset", "red_green.ini", MIME_TYPE),
        ("compact-without-extension", "web_basics_compact.hueset", MIME_TYPE),
        ("other-json", None, None),
    ]
    for name, source, _ in cases:
        target = os.path.join(samples, name)
        if source:
            shutil.copyfile(os.path.join(palette_dir, source), target)
        else:
            with open(target, "w", encoding="utf-8") as f:
                f.write('{\n\t"Name": "not a palette",\n\t"Colors": []\n}\n')

    # The generic route (no desktop) and GNOME's (GIO, as its file manager sees the type).
    for desktop in (None, "GNOME"):
        route_env = dict(env, XDG_CURRENT_DESKTOP=desktop) if desktop else env
        route = desktop or "generic"
        for name, _, expected in cases:
            result = run(["xdg-mime", "query", "filetype", os.path.join(samples, name)], env=route_env)
            answer = result.stdout.strip()
            if expected:
                c.check(answer == expected, f"xdg-mime ({route}) gives {answer!r} for {name}, expected {expected}")
            else:
                c.check(result.returncode == 0 and answer and answer != MIME_TYPE,
                        f"xdg-mime ({route}) gives {answer!r} for {name}, a JSON file that is no palette")
    result = run(["xdg-mime", "query", "default", MIME_TYPE], env=env)
    c.check(result.stdout.strip() == f"{APP_ID}.desktop",
            f"xdg-mime opens {MIME_TYPE} with {result.stdout.strip()!r}, expected {APP_ID}.desktop")


def check_manual_pages(c, prefix):
    for name in ("hueset", "hueset-cli"):
        page = os.path.join(prefix, f"share/man/man1/{name}.1.gz")
        program = os.path.join(prefix, "bin", name)
        if not os.path.exists(page) or not os.path.exists(program):
            continue
        with gzip.open(page, "rt", encoding="utf-8") as f:
            source = f.read()
        result = run(["groff", "-man", "-Tascii", "-ww", "-rLL=200n", "-rHY=0", "-P-cbou"], input=source)
        c.check(result.returncode == 0 and not result.stderr.strip(),
                f"{name}.1: groff status {result.returncode}: {result.stderr}")
        text = result.stdout
        c.check(re.search(rf"^NAME\s+{re.escape(name)} - ", text, re.MULTILINE) is not None,
                f"{name}.1: no NAME line for {name}")
        # Every long option the program's help names is described.
        help_text = run([program, "--help"], env=environment_without_display()).stdout
        options = sorted(set(re.findall(r"(?<![\w-])(--[a-z][a-z-]*)", help_text)))
        c.check(bool(options), f"{name} --help names no option")
        for option in options:
            c.check(re.search(rf"(?<![\w-]){re.escape(option)}(?![\w-])", text) is not None,
                    f"{name}.1 does not describe {option}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cmake", required=True)
    parser.add_argument("--build-dir", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--version-text", required=True)
    parser.add_argument("--palette-dir", required=True)
    parser.add_argument("--source-dir", required=True)
    args = parser.parse_args()

    c = Checks()
    with tempfile.TemporaryDirectory(prefix="hueset-install-") as work:
        prefix = os.path.join(work, "prefix")
        result = run([args.cmake, "--install", args.build_dir, "--prefix", prefix])
        if not c.check(result.returncode == 0, f"cmake --install: {result.stdout}{result.stderr}"):
            return c.finish("install")
        check_tree(c, prefix)
        check_programs(c, prefix, args.version, args.version_text)
        check_icons(c, prefix)
        check_desktop_entry(c, prefix)
        check_metainfo(c, prefix, args.version)
        check_licence(c, prefix, args.source_dir)
        check_manual_pages(c, prefix)
        check_mime(c, prefix, work, args.palette_dir)
    return c.finish("install")


if __name__ == "__main__":
    sys.exit(main())
