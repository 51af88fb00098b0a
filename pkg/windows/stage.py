#!/usr/bin/env python3
"""Stages the Windows program's folder and zips it.

    stage.py BUILD PREFIX

BUILD is the program's build folder (quelvora.exe and the generated data/),
PREFIX the libraries' prefix. Makes BUILD/Quelvora/ with the program, every
DLL it imports beyond Windows' own, found recursively through objdump -p in
PREFIX/bin and the cross compiler's library folders, the data tree and the
libraries' licences; then BUILD/Quelvora.zip holding that folder. A DLL that
is found nowhere stops the staging, named with the file that imports it.
"""
import os
import re
import shutil
import subprocess
import sys
import zipfile

HOST = "x86_64-w64-mingw32"
OBJDUMP = HOST + "-objdump"
STRIP = HOST + "-strip"
CXX = HOST + "-g++-posix"

# DLLs every Windows installation has; compared in lower case.
WINDOWS_DLLS = {
    "kernel32.dll", "user32.dll", "gdi32.dll", "winmm.dll", "advapi32.dll",
    "msvcrt.dll", "shell32.dll", "ole32.dll", "oleaut32.dll", "imm32.dll",
    "version.dll", "ws2_32.dll", "comdlg32.dll", "comctl32.dll",
    "ddraw.dll", "dsound.dll", "dinput.dll",
}


def imported_dlls(path):
    out = subprocess.run([OBJDUMP, "-p", path], check=True, capture_output=True, text=True).stdout
    return re.findall(r"^\s*DLL Name: (\S+)\s*$", out, re.MULTILINE)


def compiler_library_dirs():
    out = subprocess.run([CXX, "-print-search-dirs"], check=True, capture_output=True, text=True).stdout
    for line in out.splitlines():
        if line.startswith("libraries: ="):
            return [os.path.realpath(d) for d in line[len("libraries: ="):].split(":") if d]
    return []


def find_dll(name, dirs):
    for folder in dirs:
        if os.path.isdir(folder):
            for entry in os.listdir(folder):
                if entry.lower() == name.lower():
                    return os.path.join(folder, entry)
    return None


def collect_dlls(program, dirs):
    """Every DLL the program needs beyond Windows' own, by name."""
    found = {}
    pending = [program]
    while pending:
        importer = pending.pop()
        for name in imported_dlls(importer):
            key = name.lower()
            if key in WINDOWS_DLLS or key in found:
                continue
            path = find_dll(name, dirs)
            if path is None:
                sys.exit(f"stage.py: {name}, imported by {os.path.basename(importer)}, is not in "
                         + ", ".join(dirs))
            found[key] = path
            pending.append(path)
    return sorted(found.values(), key=lambda p: os.path.basename(p).lower())


def debian_package(path):
    """The Debian package a file came from, or None."""
    result = subprocess.run(["dpkg", "-S", os.path.realpath(path)], capture_output=True, text=True)
    if result.returncode != 0:
        return None
    return result.stdout.split(":", 1)[0]


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    build, prefix = (os.path.realpath(a) for a in sys.argv[1:])
    program = os.path.join(build, "quelvora.exe")
    folder = os.path.join(build, "Quelvora")
    archive = os.path.join(build, "Quelvora.zip")
    dirs = [os.path.join(prefix, "bin")] + compiler_library_dirs()
    dlls = collect_dlls(program, dirs)

    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    # The player's copies without debugging information (the compiler's
    # libstdc++ carries 20 MB of it); the build folder's program keeps it.
    for binary in [program] + dlls:
        subprocess.run([STRIP, "--strip-debug", "-o", os.path.join(folder, os.path.basename(binary)), binary],
                       check=True)
    licences = os.path.join(folder, "licenses")
    shutil.copytree(os.path.join(prefix, "share", "licenses"), licences)
    for dll in dlls:
        if not os.path.realpath(dll).startswith(prefix + os.sep):
            # The compiler's runtime: its Debian package's copyright file.
            package = debian_package(dll)
            if package is None:
                sys.exit(f"stage.py: no Debian package holds {dll}, so its licence is unknown")
            os.makedirs(os.path.join(licences, package), exist_ok=True)
            shutil.copyfile(f"/usr/share/doc/{package}/copyright",
                            os.path.join(licences, package, "copyright"))
    shutil.copytree(os.path.join(build, "data"), os.path.join(folder, "data"),
                    ignore=shutil.ignore_patterns(".generated"))

    if os.path.exists(archive):
        os.remove(archive)
    with zipfile.ZipFile(archive + ".part", "w", zipfile.ZIP_DEFLATED, compresslevel=9) as z:
        for root, subdirs, files in os.walk(folder):
            subdirs.sort()
            for name in sorted(files):
                path = os.path.join(root, name)
                z.write(path, os.path.relpath(path, build))
    os.replace(archive + ".part", archive)
    print("Staged " + folder + " with " + ", ".join(os.path.basename(d) for d in dlls))
    print(f"Made {archive} ({os.path.getsize(archive) // 1024} KiB)")


if __name__ == "__main__":
    main()
