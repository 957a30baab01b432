// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

// The shell's own save dialog on Windows, with the user's Quick access, recent folders and
// language. Qt's native dialog is no use here: it gives the shell a default extension whenever
// it has none, and with one the shell appends it to a typed name and rewrites the name's suffix
// when the user switches the file type. Without one the shell does neither.
#include <QDir>
#include <QGuiApplication>
#include <QWidget>
#include <memory>
#include <string>

#include <windows.h>

#include <shobjidl.h>

#include "platform/widgets/tsavedialog_parts.h"

namespace fudena::savedialog {
namespace {

// Holds one COM interface and releases it.
template <typename Interface>
class ComPtr {
public:
    ComPtr() = default;
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;
    ~ComPtr() {
        if (m_pointer != nullptr)
            m_pointer->Release();
    }

    Interface* operator->() const { return m_pointer; }
    Interface* get() const { return m_pointer; }
    // Where a call that hands out an interface puts it; only ever asked of an empty holder.
    Interface** out() { return &m_pointer; }
    void** outVoid() { return reinterpret_cast<void**>(&m_pointer); }

private:
    Interface* m_pointer = nullptr;
};

struct CoTaskMemFreeing {
    void operator()(wchar_t* text) const { CoTaskMemFree(text); }
};

// The calling thread in a single-threaded apartment for as long as this lives, as the shell's
// dialogs need. Qt's Windows platform has already made the GUI thread one, so this only counts
// once more (S_FALSE), which is balanced all the same. A thread in the multi-threaded apartment
// cannot show the dialog on its own windows (RPC_E_CHANGED_MODE): it is not usable then.
class Apartment {
public:
    Apartment()
        : m_result(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE)) {}
    Apartment(const Apartment&) = delete;
    Apartment& operator=(const Apartment&) = delete;
    ~Apartment() {
        if (SUCCEEDED(m_result))
            CoUninitialize();
    }
    bool usable() const { return SUCCEEDED(m_result); }

private:
    HRESULT m_result;
};

std::wstring wide(const QString& text) {
    return text.toStdWString();
}

// The dialog's entries as the shell takes them: its patterns are ';'-separated as ours are.
// The table points into the strings, so it never moves.
struct FileTypes {
    explicit FileTypes(const std::vector<FilterEntry>& entries) {
        for (const FilterEntry& entry : entries) {
            names.push_back(wide(entry.description));
            specs.push_back(wide(entry.patterns.join(QLatin1Char(';'))));
        }
        for (size_t i = 0; i < names.size(); ++i)
            table.push_back({names[i].c_str(), specs[i].c_str()});
    }
    FileTypes(const FileTypes&) = delete;
    FileTypes& operator=(const FileTypes&) = delete;

    std::vector<std::wstring> names;
    std::vector<std::wstring> specs;
    std::vector<COMDLG_FILTERSPEC> table;
};

bool prepare(IFileSaveDialog& dialog, const Request& request, const FileTypes& types) {
    if (!types.table.empty()) {
        if (FAILED(
                dialog.SetFileTypes(static_cast<UINT>(types.table.size()), types.table.data())) ||
            FAILED(dialog.SetFileTypeIndex(static_cast<UINT>(request.entry))))
            return false;
    }
    FILEOPENDIALOGOPTIONS options = 0;
    if (FAILED(dialog.GetOptions(&options)))
        return false;
    // A name on disk in a folder that exists, since the save command writes to a path; the
    // process's current folder stays the program's; and the question before a file is replaced
    // is the save command's own.
    options |= FOS_FORCEFILESYSTEM | FOS_PATHMUSTEXIST | FOS_NOCHANGEDIR;
    options &= ~static_cast<FILEOPENDIALOGOPTIONS>(FOS_OVERWRITEPROMPT);
    if (FAILED(dialog.SetOptions(options)))
        return false;
    if (!request.folder.isEmpty()) {
        // A remembered folder that has gone since leaves the dialog where it would open anyway.
        const std::wstring path = wide(QDir::toNativeSeparators(request.folder));
        ComPtr<IShellItem> folder;
        if (SUCCEEDED(SHCreateItemFromParsingName(path.c_str(), nullptr, __uuidof(IShellItem),
                                                  folder.outVoid())))
            dialog.SetFolder(folder.get());
        if (FAILED(dialog.SetFileName(wide(request.name).c_str())))
            return false;
    }
    return true;
}

std::optional<Answer> answerOf(IFileSaveDialog& dialog) {
    ComPtr<IShellItem> item;
    if (FAILED(dialog.GetResult(item.out())) || item.get() == nullptr)
        return std::nullopt;
    wchar_t* path = nullptr;
    if (FAILED(item->GetDisplayName(SIGDN_FILESYSPATH, &path)) || path == nullptr)
        return std::nullopt;
    const std::unique_ptr<wchar_t, CoTaskMemFreeing> held(path);
    Answer answer{QDir::fromNativeSeparators(QString::fromWCharArray(path))};
    UINT entry = 0;
    if (SUCCEEDED(dialog.GetFileTypeIndex(&entry)))
        answer.entry = static_cast<int>(entry);
    return answer;
}

// A double click on a file ends the dialog at its second press, and the moves queued after it
// still carry the held button: the page would take them for a stroke. Only the last one is
// kept, with no button held.
void forgetMovesWithTheButtonHeld() {
    MSG message{};
    bool moved = false;
    while (PeekMessageW(&message, nullptr, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE))
        moved = true;
    if (moved)
        PostMessageW(message.hwnd, WM_MOUSEMOVE, 0, message.lParam);
}

}  // namespace

bool shellDialog(QWidget* owner, const Request& request, std::optional<Answer>& answer) {
    // Other platforms (offscreen) have no shell window to own the dialog.
    if (QGuiApplication::platformName() != QLatin1String("windows"))
        return false;
    const Apartment apartment;
    if (!apartment.usable())
        return false;
    ComPtr<IFileSaveDialog> dialog;
    if (FAILED(CoCreateInstance(CLSID_FileSaveDialog, nullptr, CLSCTX_INPROC_SERVER,
                                __uuidof(IFileSaveDialog), dialog.outVoid())))
        return false;
    const FileTypes types(request.entries);
    if (!prepare(*dialog.get(), request, types))
        return false;
    const HWND window =
        owner != nullptr ? reinterpret_cast<HWND>(owner->window()->winId()) : nullptr;
    const HRESULT shown = dialog->Show(window);
    forgetMovesWithTheButtonHeld();
    if (shown == HRESULT_FROM_WIN32(ERROR_CANCELLED)) {
        answer.reset();
        return true;
    }
    // A dialog that could not open at all leaves the user Qt's.
    if (FAILED(shown))
        return false;
    answer = answerOf(*dialog.get());
    return true;
}

}  // namespace fudena::savedialog
