"""Installs the build into a temporary prefix, runs the installed program on the X server in
DISPLAY and closes it: its settings go to the per-user configuration folder, nothing into the
prefix.

usage: check_installed_run.py --cmake CMAKE --build-dir DIR
"""

import argparse
import os
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True
from installed_tree import Checks, environment_without_display, files_below, run  # noqa: E402


def xdotool(*arguments, timeout=10):
    try:
        return subprocess.run(["xdotool", *arguments], capture_output=True, text=True, timeout=timeout).stdout
    except subprocess.TimeoutExpired:
        return ""


def run_and_close(c, program, env, work):
    """Starts program, waits for its window and closes it with Escape; True when it ended well."""
    process = subprocess.Popen([program], cwd=work, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                               text=True)
    try:
        window = xdotool("search", "--sync", "--onlyvisible", "--pid", str(process.pid), "--name",
                         r"^Hueset 1\.0", timeout=30).split("\n")[0]
        if not c.check(bool(window), "the installed program showed no window"):
            return False
        # Without a window manager a click activates the window; repeat until it is ready.
        for _ in range(40):
            if process.poll() is not None:
                break
            xdotool("mousemove", "--window", window, "700", "400", "click", "1")
            time.sleep(0.1)
            xdotool("key", "Escape")
            try:
                process.wait(timeout=0.3)
            except subprocess.TimeoutExpired:
                pass
        try:
            process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            c.check(False, "the installed program did not end on Escape")
            return False
        out, err = process.communicate()
        return c.check(process.returncode == 0, f"the installed program ended with {process.returncode}: {out}{err}")
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cmake", required=True)
    parser.add_argument("--build-dir", required=True)
    args = parser.parse_args()

    c = Checks()
    if not c.check(bool(os.environ.get("DISPLAY")), "no X server in DISPLAY"):
        return c.finish("installed run")
    with tempfile.TemporaryDirectory(prefix="hueset-installed-run-") as work:
        prefix = os.path.join(work, "prefix")
        result = run([args.cmake, "--install", args.build_dir, "--prefix", prefix])
        if not c.check(result.returncode == 0, f"cmake --install: {result.stdout}{result.stderr}"):
            return c.finish("installed run")
        installed = files_below(prefix)
        home = os.path.join(work, "home")
        config = os.path.join(work, "config")
        data = os.path.join(work, "data")
        for folder in (home, config, data):
            os.makedirs(folder)
        user = dict(HOME=home, XDG_CONFIG_HOME=config, XDG_DATA_HOME=data)
        program = os.path.join(prefix, "bin", "hueset")
        settings = os.path.join(config, "Hueset", "hueset.ini")

        result = run([program, "--help"], env=environment_without_display(**user))
        c.check(result.returncode == 0 and f"\nSettings file: {settings}\n" in result.stdout,
                f"--help does not name {settings}: {result.stdout!r}")

        env = dict(os.environ, QT_QPA_PLATFORM="xcb", **user)
        if run_and_close(c, program, env, work):
            c.check(os.path.isfile(settings), f"no settings file at {settings}")
            if os.path.isfile(settings):
                with open(settings, "rb") as f:
                    content = f.read()
                c.check(b"[MAIN]\r\n" in content and b"[FormMain]\r\n" in content,
                        f"{settings} lacks the window's sections: {content!r}")
        after = files_below(prefix)
        for path in sorted(set(after) - set(installed)):
            c.check(False, f"the run wrote {path} into the prefix")
    return c.finish("installed run")


if __name__ == "__main__":
    sys.exit(main())
