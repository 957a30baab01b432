# SPDX-FileCopyrightText: 2026 The Fudena developers
# SPDX-License-Identifier: MIT

"""The repository's own files, as the checks beside this file read them."""

import os
import subprocess


def repository_files(top, suffixes):
    """Paths relative to `top`, with '/' between folders, of the files whose names end in one of
    `suffixes`: what git tracks or would track (new files included, ignored ones not), or in a
    copy without git, every such file outside the build folders."""
    try:
        listed = subprocess.run(
            ["git", "-C", top, "ls-files", "-z", "--cached", "--others", "--exclude-standard"],
            check=True, capture_output=True).stdout.decode("utf-8").split("\0")
        files = [f for f in listed if f and os.path.isfile(os.path.join(top, f))]
    except (OSError, subprocess.CalledProcessError):
        files = []
        for folder, subfolders, names in os.walk(top):
            if folder == top:
                subfolders[:] = [s for s in subfolders
                                 if not s.startswith(("build", ".")) and s != "node_modules"]
            for name in names:
                files.append(os.path.relpath(os.path.join(folder, name), top).replace(os.sep, "/"))
    return sorted(f for f in files if f.endswith(tuple(suffixes)))
