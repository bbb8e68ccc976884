"""Builds the Debian package into a temporary folder and checks it with dpkg-deb.

usage: check_package.py --cpack CPACK --build-dir DIR --package-version VERSION
                        --version VERSION --version-text TEXT
"""

import argparse
import glob
import os
import re
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True
from installed_tree import (COPYRIGHT_FILE, Checks, check_copyright, check_version,  # noqa: E402
                            expected_files, expected_versions, run)

QT_LIBRARIES = ("libqt6core6", "libqt6gui6", "libqt6widgets6", "libqt6svg6")


def parse_depends(text):
    """The Depends field as a list of alternatives, each a list of (name, operator, version)."""
    groups = []
    for group in text.split(","):
        alternatives = []
        for item in group.split("|"):
            m = re.fullmatch(r"\s*([a-z0-9][a-z0-9+.-]*)(?::\w+)?\s*(?:\(\s*(<<|<=|=|>=|>>)\s*([^)\s]+)\s*\))?\s*",
                             item)
            if m:
                alternatives.append(m.groups())
        groups.append(alternatives)
    return groups


def installed_version(name):
    result = run(["dpkg-query", "-W", "-f=${Status}\t${Version}", name])
    status, _, version = result.stdout.partition("\t")
    return version if result.returncode == 0 and status.endswith(" installed") else None


def satisfied(name, operator, version):
    have = installed_version(name)
    if have is None:
        return False
    return operator is None or subprocess.run(["dpkg", "--compare-versions", have, operator, version]).returncode == 0


def check_control(c, deb, package_version):
    result = run(["dpkg-deb", "--info", deb])
    c.check(result.returncode == 0, f"dpkg-deb --info: {result.stderr}")
    info = result.stdout
    fields = {}
    for line in info.splitlines():
        m = re.match(r"^ ([A-Za-z-]+): (.*)$", line)
        if m:
            fields[m.group(1)] = m.group(2)
    architecture = run(["dpkg", "--print-architecture"]).stdout.strip()
    expected = {"Package": "hueset", "Version": package_version, "Section": "graphics",
                "Architecture": architecture}
    for key, value in expected.items():
        c.check(fields.get(key) == value, f"{key} is {fields.get(key)!r}, expected {value!r}")
    c.check(re.fullmatch(r".+ <[^@\s]+@[^@\s]+>", fields.get("Maintainer", "")) is not None,
            f"Maintainer {fields.get('Maintainer')!r} is no name with an address")
    c.check(len(fields.get("Description", "")) > 10 and re.search(r"^  \S", info, re.MULTILINE) is not None,
            "the description has no summary or no long text")

    depends = parse_depends(fields.get("Depends", ""))
    names = {name for group in depends for name, _, _ in group}
    for library in QT_LIBRARIES + ("qt6-qpa-plugins", "libc6", "libstdc++6"):
        c.check(library in names, f"Depends does not name {library}: {fields.get('Depends')!r}")
    for library in QT_LIBRARIES:
        versioned = any(name == library and version for group in depends for name, _, version in group)
        c.check(versioned, f"Depends gives no version for {library} (not from dpkg-shlibdeps?)")
    # This machine runs the programs, so it is one the package installs on.
    for group in depends:
        c.check(any(satisfied(*alternative) for alternative in group),
                f"dependency not met on this machine: {' | '.join(a[0] for a in group)}")


def check_contents(c, deb):
    result = run(["dpkg-deb", "--contents", deb])
    c.check(result.returncode == 0, f"dpkg-deb --contents: {result.stderr}")
    files = []
    for line in result.stdout.splitlines():
        parts = line.split()
        if len(parts) < 6:
            continue
        mode, owner, path = parts[0], parts[1], parts[-1]
        c.check(owner == "root/root", f"{path} belongs to {owner}")
        if mode.startswith("d"):
            c.check(mode == "drwxr-xr-x", f"{path} has mode {mode}")
            continue
        path = path.removeprefix("./")
        files.append(path)
        wanted = "-rwxr-xr-x" if path.startswith("usr/bin/") else "-rw-r--r--"
        c.check(mode == wanted, f"{path} has mode {mode}, expected {wanted}")
    expected = ["usr/" + path for path in expected_files()]
    for path in sorted(set(expected) - set(files)):
        c.check(False, f"not in the package: {path}")
    for path in sorted(set(files) - set(expected)):
        c.check(False, f"in the package but not expected: {path}")


def check_programs(c, deb, root, version, version_text):
    result = run(["dpkg-deb", "-x", deb, root])
    if not c.check(result.returncode == 0, f"dpkg-deb -x: {result.stderr}"):
        return
    for name, expected in expected_versions(version, version_text):
        path = os.path.join(root, "usr/bin", name)
        if not c.check(os.path.exists(path), f"usr/bin/{name} not extracted"):
            continue
        kind = run(["file", "-b", path]).stdout
        c.check("ELF" in kind and ", stripped" in kind, f"usr/bin/{name} is not a stripped program: {kind.strip()}")
        check_version(c, path, f"usr/bin/{name}", expected)
    check_copyright(c, os.path.join(root, "usr", COPYRIGHT_FILE))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cpack", required=True)
    parser.add_argument("--build-dir", required=True)
    parser.add_argument("--package-version", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--version-text", required=True)
    args = parser.parse_args()

    c = Checks()
    with tempfile.TemporaryDirectory(prefix="hueset-package-") as work:
        out = os.path.join(work, "out")
        result = run([args.cpack, "-G", "DEB", "--config", os.path.join(args.build_dir, "CPackConfig.cmake"),
                      "-B", out])
        if not c.check(result.returncode == 0, f"cpack: {result.stdout}{result.stderr}"):
            return c.finish("package")
        c.check("dpkg-shlibdeps" not in result.stderr, f"cpack reports: {result.stderr}")
        debs = glob.glob(os.path.join(out, "*.deb"))
        if not c.check(len(debs) == 1, f"cpack made {debs}, expected one .deb"):
            return c.finish("package")
        deb = debs[0]
        architecture = run(["dpkg", "--print-architecture"]).stdout.strip()
        wanted = f"hueset_{args.package_version}_{architecture}.deb"
        c.check(os.path.basename(deb) == wanted, f"the package is {os.path.basename(deb)}, expected {wanted}")
        check_control(c, deb, args.package_version)
        check_contents(c, deb)
        check_programs(c, deb, os.path.join(work, "root"), args.version, args.version_text)
    return c.finish("package")


if __name__ == "__main__":
    sys.exit(main())
