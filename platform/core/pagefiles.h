// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

namespace fudena::pagefiles {

// Where the program's files go in the browser, which gives a page no files of its own (built for
// the browser only; pagefiles_wasm.cpp). The program sees an in-memory file system:
//
// - The files it keeps (the settings file) lie below keptFolder(), and the browser keeps them in
//   the page's local storage, written at once with every commit, so a tab that is being closed
//   still stores them. Each tab of the page reads them from there and hears of every change
//   another tab stores, so a second tab edits the file as it stands, key by key, as two copies
//   of the program on one desktop share one file.
// - A file written anywhere else becomes a download of the browser, named as the file is, and
//   leaves no file behind: nothing is ever replaced, and no overwrite question arises.
const QString& keptFolder();
const QString& downloadFolder();

// Brings the kept files from the local storage into the file system and follows the changes
// other tabs store; once, before the first of them is read.
void restoreKeptFiles();

bool isKept(const QString& path);
// The kept file as the local storage holds it now, whichever tab stored it; nullopt when none.
std::optional<QByteArray> keptNow(const QString& path);
// Stores the file in the local storage and in the file system; false when the browser refuses
// (storage full or turned off).
bool keep(const QString& path, QByteArrayView contents);

// Hands the bytes to the browser as a download named `name`.
void download(const QString& name, QByteArrayView contents);

}  // namespace fudena::pagefiles
