# SPDX-FileCopyrightText: 2026 The Fudena developers
# SPDX-License-Identifier: MIT

"""Every C++ file of the repository against its .clang-format: clang-format names each line that
is off it, and the check fails. To put a file right: clang-format -i <file>.

    python3 format.py <clang-format> <top folder>
"""

import subprocess
import sys

from repofiles import repository_files


def main():
    clang_format, top = sys.argv[1:3]
    files = repository_files(top, (".cpp", ".h"))
    if not files:
        print(f"format: no C++ file found under {top}")
        return 1
    result = subprocess.run([clang_format, "--dry-run", "--Werror", *files], cwd=top,
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    print(result.stdout, end="")
    if result.returncode != 0:
        print("format: the files above are off .clang-format; clang-format -i <file> puts one "
              "right")
        return 1
    print(f"format: {len(files)} files follow .clang-format")
    return 0


if __name__ == "__main__":
    sys.exit(main())
