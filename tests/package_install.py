#!/usr/bin/python3
"""The Debian package, installed for real into a scratch root.

Builds the package with CPack from the build folder, checks its file list and control fields,
validates the desktop entry and the AppStream metadata, unpacks it with dpkg-deb, starts the
unpacked program under Xvfb (offscreen when Xvfb is missing) with a scratch home, and checks that
the login window appears and that fresh data files, the same as the data-file tool writes, were
written under the scratch home's data folder and nowhere else.
"""

import argparse
import os
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

APP_ID = "kr.co.sodamsoft.SodamLedger"
ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256, 512)
EXPECTED_FILES = {
    "usr/bin/sodam-ledger",
    "usr/lib/sodam-ledger/SodamLedger",
    f"usr/share/applications/{APP_ID}.desktop",
    f"usr/share/metainfo/{APP_ID}.metainfo.xml",
} | {f"usr/share/icons/hicolor/{n}x{n}/apps/{APP_ID}.png" for n in ICON_SIZES}
# Package names (without their soname digits) the program needs at run time.
REQUIRED_DEPENDS = (
    "libqt6core", "libqt6gui", "libqt6widgets", "libqt6charts", "libqt6printsupport",
    "libzip", "libcurl", "libcrypto++", "libsqlite3",
    "fonts-nanum", "fonts-nanum-coding", "qt6-translations-l10n",
)
LOGIN_TITLE = "소담장부"
LOGIN_SIZE = "194x87"

failures = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what, flush=True)
    if not condition:
        failures.append(what)
    return condition


def run(args, **kwargs):
    return subprocess.run(args, check=True, capture_output=True, text=True, **kwargs).stdout


def files_under(folder):
    found = set()
    for dirpath, dirnames, filenames in os.walk(folder):
        for name in filenames + [d for d in dirnames if os.path.islink(os.path.join(dirpath, d))]:
            found.add(os.path.relpath(os.path.join(dirpath, name), folder))
    return found


def snapshot(folder):
    return {path: os.lstat(os.path.join(folder, path)).st_mtime_ns for path in files_under(folder)}


def dump(path):
    with sqlite3.connect(f"file:{path}?mode=ro", uri=True) as db:
        version = db.execute("pragma user_version").fetchone()[0]
        return [f"version {version}"] + list(db.iterdump())


def build_package(args, scratch):
    out = os.path.join(scratch, "pkg")
    run([args.cpack, "-G", "DEB", "--config", os.path.join(args.build_dir, "CPackConfig.cmake"),
         "-B", out], cwd=args.build_dir)
    debs = [f for f in os.listdir(out) if f.endswith(".deb")]
    if not check(len(debs) == 1, f"cpack made one .deb: {debs}"):
        sys.exit(1)
    return os.path.join(out, debs[0])


def check_package(deb):
    fields = dict(
        line.split(": ", 1) for line in run(
            ["dpkg-deb", "-f", deb, "Package", "Version", "Architecture", "Depends"]).splitlines())
    check(fields.get("Package") == "sodam-ledger", f"package name: {fields.get('Package')}")
    check(fields.get("Architecture") == run(["dpkg", "--print-architecture"]).strip(),
          f"architecture: {fields.get('Architecture')}")
    depends = [alt.strip().split(" ")[0].split("(")[0]
               for dep in fields.get("Depends", "").split(",") for alt in dep.split("|")]
    for name in REQUIRED_DEPENDS:
        check(any(d == name or (d.startswith(name) and d[len(name):].replace("-", "").isdigit())
                  for d in depends), f"Depends names {name}")

    listed = set()
    for line in run(["dpkg-deb", "-c", deb]).splitlines():
        path = line.split(None, 5)[5].split(" -> ")[0]
        if not path.endswith("/"):
            listed.add(path[2:] if path.startswith("./") else path)
    check(listed == EXPECTED_FILES,
          f"file list (missing {sorted(EXPECTED_FILES - listed)}, extra {sorted(listed - EXPECTED_FILES)})")


def check_metadata(root):
    desktop = os.path.join(root, f"usr/share/applications/{APP_ID}.desktop")
    metainfo = os.path.join(root, f"usr/share/metainfo/{APP_ID}.metainfo.xml")
    result = subprocess.run(["desktop-file-validate", desktop], capture_output=True, text=True)
    check(result.returncode == 0 and not result.stdout.strip(),
          f"desktop-file-validate {result.stdout.strip()}")
    result = subprocess.run(["appstreamcli", "validate", "--no-net", metainfo],
                            capture_output=True, text=True)
    check(result.returncode == 0, f"appstreamcli validate {result.stdout.strip()}")
    with open(desktop, encoding="utf-8") as f:
        entry = dict(line.rstrip("\n").split("=", 1) for line in f if "=" in line)
    check(entry.get("Name") == "소담장부", f"desktop Name={entry.get('Name')}")
    check(entry.get("Categories") == "Office;Finance;", f"Categories={entry.get('Categories')}")
    check(os.access(os.path.join(root, "usr/bin", entry.get("Exec", "").split()[0]), os.X_OK),
          f"Exec={entry.get('Exec')} runs a program of the package")
    check(entry.get("Icon") == APP_ID, f"Icon={entry.get('Icon')}")


def start_xvfb(scratch):
    """Returns (process, display) or (None, None) when Xvfb is missing."""
    if not shutil.which("Xvfb"):
        return None, None
    read_end, write_end = os.pipe()
    # -noreset: a server that resets when its last client leaves refuses the next one meanwhile.
    xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
         "-noreset"],
        pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, cwd=scratch)
    os.close(write_end)
    with os.fdopen(read_end) as f:
        number = f.readline().strip()
    return xvfb, f":{number}"


def login_window_shown(env):
    tree = subprocess.run(["xwininfo", "-root", "-tree"], env=env, capture_output=True,
                          text=True, errors="replace").stdout
    return any(f'"{LOGIN_TITLE}"' in line and f" {LOGIN_SIZE}+" in line for line in tree.splitlines())


def run_program(args, root, scratch):
    home = os.path.join(scratch, "home")
    runtime = os.path.join(scratch, "run")
    cwd = os.path.join(scratch, "cwd")
    for folder in (home, runtime, cwd):
        os.makedirs(folder, mode=0o700)
    env = {
        "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
        "HOME": home,
        "XDG_RUNTIME_DIR": runtime,
        # Font and shader caches belong to the desktop, not to the program under test.
        "XDG_CACHE_HOME": os.path.join(scratch, "cache"),
        "LANG": "C.UTF-8",
    }
    xvfb, display = start_xvfb(scratch)
    if display:
        env["DISPLAY"] = display
        env["QT_QPA_PLATFORM"] = "xcb"
    else:
        env["QT_QPA_PLATFORM"] = "offscreen"
    before = snapshot(root)
    program = None
    try:
        program = subprocess.Popen([os.path.join(root, "usr/bin/sodam-ledger")], env=env, cwd=cwd,
                                   stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        data = os.path.join(home, ".local/share/sodam-ledger")
        deadline = time.monotonic() + 20
        shown = False
        while time.monotonic() < deadline and program.poll() is None:
            if display and shutil.which("xwininfo"):
                shown = login_window_shown(env)
            else:
                shown = os.path.exists(os.path.join(data, "Data/Mm-Data.mdb"))
            if shown:
                break
            time.sleep(0.2)
        if shown:
            time.sleep(1)  # still alive a moment later: no error box ended it
        alive = program.poll() is None
        check(shown and alive, "login window appears and the program keeps running"
              + ("" if display else " (offscreen)"))
    finally:
        if program:
            if program.poll() is None:
                program.send_signal(signal.SIGTERM)
                try:
                    program.wait(5)
                except subprocess.TimeoutExpired:
                    program.kill()
                    program.wait()
            output = program.stdout.read()
            if output.strip():
                print(output)
        if xvfb:
            xvfb.terminate()
            xvfb.wait()

    check(files_under(home) == {".local/share/sodam-ledger/Data/Jb-Data.mdb",
                                ".local/share/sodam-ledger/Data/Mm-Data.mdb"},
          f"the home holds the two fresh data files and nothing else: {sorted(files_under(home))}")
    check(files_under(cwd) == set(), "nothing written in the working folder")
    check(snapshot(root) == before, "nothing written beside the installed program")
    locks = files_under(runtime)
    check(len(locks) == 1 and next(iter(locks)).startswith("소담장부-"),
          f"single-copy lock in the runtime folder: {sorted(locks)}")

    tool = os.path.join(scratch, "tool")
    run([args.makedata, tool])
    for name in ("Jb-Data.mdb", "Mm-Data.mdb"):
        mine = os.path.join(data, "Data", name)
        if os.path.exists(mine):
            check(dump(mine) == dump(os.path.join(tool, "Data", name)),
                  f"{name} is the data-file tool's fresh file")
    if os.path.exists(os.path.join(data, "Data/Jb-Data.mdb")):
        with sqlite3.connect(os.path.join(data, "Data/Jb-Data.mdb")) as db:
            first = db.execute("select Group_Name from Group_Table order by Seq limit 1").fetchone()
        check(first == ("수입",), f"starter categories, first {first}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build-dir", required=True)
    parser.add_argument("--makedata", required=True)
    parser.add_argument("--cpack", default="cpack")
    args = parser.parse_args()

    scratch = tempfile.mkdtemp(prefix="sodam-package-")
    try:
        deb = build_package(args, scratch)
        check_package(deb)
        root = os.path.join(scratch, "root")
        run(["dpkg-deb", "-x", deb, root])
        check_metadata(root)
        run_program(args, root, scratch)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    if failures:
        print(f"{len(failures)} check(s) failed")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
