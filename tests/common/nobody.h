// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#pragma once

// The unprivileged user nobody and its group (nogroup), as Debian numbers them: the account that
// the tests running as root hand files and programs to when they need somebody else.
namespace testusers {

inline constexpr unsigned kNobodyUid = 65534;
inline constexpr unsigned kNobodyGid = 65534;

}  // namespace testusers
