// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

// The page's local storage holds each kept file as one item: its path after "fudena:" for key,
// its bytes as a string of one character per byte. Local storage, not IndexedDB: its writes are
// done when the call returns, even in a tab that is closing.
#include "platform/core/pagefiles.h"

#include <emscripten.h>

#include <QDir>
#include <QFile>

namespace {

// clang-format off
EM_JS(void, fudena_restore_kept, (const char* prefix), {
    const start = UTF8ToString(prefix);
    const put = (key, value) => {
        const path = key.slice(start.length);
        if (value === null) {
            // A null value comes from a storage event for an item another tab removed. unlink
            // throws when this tab has no such file, which is already the wanted state.
            try { FS.unlink(path); } catch (e) {}
            return;
        }
        const bytes = new Uint8Array(value.length);
        for (let i = 0; i < value.length; ++i)
            bytes[i] = value.charCodeAt(i) & 0xff;
        FS.mkdirTree(path.slice(0, path.lastIndexOf('/')));
        FS.writeFile(path, bytes);
    };
    let storage = null;
    try { storage = window.localStorage; } catch (e) {}
    if (!storage)
        return;
    for (let i = 0; i < storage.length; ++i) {
        const key = storage.key(i);
        if (key.startsWith(start))
            put(key, storage.getItem(key));
    }
    window.addEventListener('storage', (event) => {
        if (event.storageArea === storage && event.key !== null && event.key.startsWith(start))
            put(event.key, event.newValue);
    });
});

// Gives -1 both when there is no item and when the storage cannot be reached, so 0 is left to mean
// a kept file that is empty.
EM_JS(int, fudena_kept_size, (const char* key), {
    let value = null;
    try { value = window.localStorage.getItem(UTF8ToString(key)); } catch (e) {}
    return value === null ? -1 : value.length;
});

// Call only after fudena_kept_size gave more than 0 for the same key: a missing item is not
// checked for here, and out must have room for that many bytes. No terminating NUL is written.
EM_JS(void, fudena_kept_bytes, (const char* key, char* out), {
    const value = window.localStorage.getItem(UTF8ToString(key));
    for (let i = 0; i < value.length; ++i)
        HEAPU8[out + i] = value.charCodeAt(i) & 0xff;
});

// apply passes each byte as an argument of its own, and engines limit how many a call may take,
// hence the pieces: 20000 bytes go as 8192, 8192 and 3616.
EM_JS(int, fudena_keep, (const char* key, const char* data, int size), {
    const parts = [];
    for (let i = 0; i < size; i += 8192)
        parts.push(String.fromCharCode.apply(null, HEAPU8.subarray(data + i, data + Math.min(size, i + 8192))));
    try {
        window.localStorage.setItem(UTF8ToString(key), parts.join(""));
        return 1;
    } catch (e) {
        return 0;
    }
});

// slice copies the bytes out of the program's memory, so the caller may free them on return. The
// browser may fetch the URL after click() returns, so it is revoked only a minute later.
EM_JS(void, fudena_download, (const char* name, const char* data, int size), {
    const blob = new Blob([HEAPU8.slice(data, data + size)], { type: 'application/octet-stream' });
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = UTF8ToString(name);
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
});
// clang-format on

const char kPrefix[] = "fudena:";

// Cleaning the path gives one file one key however it is spelled: "/a/./b" and "/a/c/../b" both
// become "fudena:/a/b".
QByteArray keyOf(const QString& path) {
    return kPrefix + QDir::cleanPath(path).toUtf8();
}

}  // namespace

namespace fudena::pagefiles {

const QString& keptFolder() {
    static const QString folder = QStringLiteral("/home/web_user/.config");
    return folder;
}

const QString& downloadFolder() {
    static const QString folder = [] {
        const QString path = QStringLiteral("/home/web_user/ダウンロード");
        QDir().mkpath(path);
        return path;
    }();
    return folder;
}

// The static runs the restore on the first call only; a second run would add another storage
// listener and write older stored contents over the files again.
void restoreKeptFiles() {
    static const bool restored = [] {
        fudena_restore_kept(kPrefix);
        return true;
    }();
    (void)restored;
}

// The added slash keeps out the folder itself and neighbours such as "/home/web_user/.config2/a",
// and cleaning first resolves a ".." that leads out of the folder.
bool isKept(const QString& path) {
    return QDir::cleanPath(path).startsWith(keptFolder() + u'/');
}

std::optional<QByteArray> keptNow(const QString& path) {
    const QByteArray key = keyOf(path);
    const int size = fudena_kept_size(key.constData());
    if (size < 0)
        return std::nullopt;
    QByteArray contents(size, Qt::Uninitialized);
    if (size > 0)
        fudena_kept_bytes(key.constData(), contents.data());
    return contents;
}

bool keep(const QString& path, QByteArrayView contents) {
    // The storage comes first, so a refusal leaves the file in memory unchanged. The temporary key
    // lives until the call has returned.
    if (fudena_keep(keyOf(path).constData(), contents.data(), int(contents.size())) == 0)
        return false;
    // The tab's own copy, which Qt reads; other tabs hear of it from the storage.
    QDir().mkpath(path.left(path.lastIndexOf(u'/')));
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(contents.data(), contents.size()) == contents.size();
}

void download(const QString& name, QByteArrayView contents) {
    fudena_download(name.toUtf8().constData(), contents.data(), int(contents.size()));
}

}  // namespace fudena::pagefiles
